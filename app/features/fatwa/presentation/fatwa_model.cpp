/*
 * Shows the fatwa table to QML as a keyed list, refilled when the query changes, and turns an
 * entry's number into its look-up address.
 */
#include "app/features/fatwa/presentation/fatwa_model.h"

FatwaModel::FatwaModel(QObject* parent) : FatwaModel(StateContainer::instance(), parent) {}

FatwaModel::FatwaModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _entries(this, [](const FatwaEntry& e) { return e.number; },
               {{"number", [](const FatwaEntry& e) { return e.number; }},
                {"title", [](const FatwaEntry& e) { return e.title; }},
                {"year", [](const FatwaEntry& e) { return e.year; }}}) {
  // The query is still empty here, so the first fill is the whole table.
  rebuild();
}

void FatwaModel::setQuery(const QString& query) {
  if (_query.set(query)) rebuild();
}

void FatwaModel::rebuild() {
  const std::vector<FatwaEntry> shown = filterFatwas(_query);
  _entries.set(shown);
  _empty.set(shown.empty());
}

QUrl FatwaModel::link(const QString& number) const {
  // Goes through the whole table, so a number the query has filtered out still gets its address.
  for (const FatwaEntry& e : kFatwas) {
    if (e.number == number) return fatwaLookupUrl(e);
  }
  return {};
}
