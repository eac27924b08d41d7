/*
 * Shows the loaded names as list rows in the reading language. The future from namesProvider ends
 * in the `_names` sink, which stores the list in `_loaded` and calls rebuild(); language and
 * settings changes call rebuild() on the same stored list, without another load.
 */
#include "app/features/names/presentation/names_model.h"

#include "app/core/settings/settings_controller.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/share_ayah.h"

NamesModel::NamesModel(QObject* parent) : NamesModel(StateContainer::instance(), parent) {}

// The row key leaves out the meaning, so a language change keeps each key and alters just the
// row's content.
NamesModel::NamesModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _rows(this, [](const Row& r) { return QString::number(r.n) + u'/' + r.translit; },
            {{"number", [](const Row& r) { return r.n; }},
             {"translit", [](const Row& r) { return r.translit; }},
             {"meaning", [](const Row& r) { return r.meaning; }},
             {"arabic", [](const Row& r) { return r.arabic; }}}) {
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &NamesModel::rebuild);
  onChange([this] { rebuild(); }, settingsStateProvider);
  // A rebuilt cell (after a failed read) gives a new future to follow.
  onChange([this] { follow(_names, read(namesProvider)); }, namesProvider);
  // Follows the future that exists already; the handler above covers later ones.
  follow(_names, read(namesProvider));
}

QString NamesModel::meaningIn(const AsmaName& name, const QString& language) {
  if (language == u"id") return name.id;
  if (language == u"ar") return name.translit;
  return name.en;
}

void NamesModel::rebuild() {
  const SettingsStatePtr settings = read(settingsStateProvider);
  // Without a settings state the meanings are English. Before the load ends `_loaded` is empty,
  // and so are the rows.
  const QString language =
      settings ? readingLanguage(settings->locale, LocalizationScope::instance()->language()) : QStringLiteral("en");
  std::vector<Row> rows;
  rows.reserve(_loaded.size());
  for (const AsmaName& name : _loaded) rows.push_back({name.n, name.translit, meaningIn(name, language), name.ar});
  _rows.set(rows);
}
