#include "app/features/history/presentation/history_cards_model.h"

#include "app/domain/history/history_cells.h"
#include "app/l10n/localization_scope.h"

#include <QVariantList>

QVariantMap historyEventSheetData(const HistoryEvent& event, const QString& language) {
  QStringList sources;
  for (const HistorySource& s : event.sources) {
    sources << (s.ref && !s.ref->isEmpty() ? s.title + QStringLiteral(", ") + *s.ref : s.title);
  }
  return {{QStringLiteral("id"), event.id},
          {QStringLiteral("dateLabel"), historyDateLabel(event, language)},
          {QStringLiteral("title"), event.title.text(language)},
          {QStringLiteral("summary"), event.summary.text(language)},
          {QStringLiteral("dateNote"), event.dateNote ? event.dateNote->text(language) : QString()},
          {QStringLiteral("sources"), sources},
          {QStringLiteral("link"), event.link.value_or(QString())}};
}

HistoryCardsModel::HistoryCardsModel(QObject* parent) : HistoryCardsModel(StateContainer::instance(), parent) {}

HistoryCardsModel::HistoryCardsModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _today(this, [](const Row& r) { return r.id; },
             {{"eventId", [](const Row& r) { return r.id; }},
              {"title", [](const Row& r) { return r.title; }},
              {"summary", [](const Row& r) { return r.summary; }},
              {"year", [](const Row& r) { return r.year; }}}) {
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &HistoryCardsModel::rebuild);
  onChange([this] { rebuild(); }, todayHistoryProvider);
  connect(container->cell(historyEventsProvider), &CellBase::changed, this, [this] {
    ++_revision;
    emit eventsChanged();
  });
}

QString HistoryCardsModel::language() const { return LocalizationScope::instance()->language(); }

void HistoryCardsModel::rebuild() {
  const QString lang = language();
  std::vector<Row> rows;
  for (const HistoryEvent& e : read(todayHistoryProvider)) {
    rows.push_back({e.id, e.title.text(lang), e.summary.text(lang), historyYearLabel(e, lang)});
  }
  _today.set(rows);
}

QVariantMap HistoryCardsModel::event(const QString& id) const {
  if (id.isEmpty()) return {};
  for (const HistoryEvent& e : read(historyEventsProvider)) {
    if (e.id == id) return historyEventSheetData(e, language());
  }
  return {};
}
