/*
 * Builds the more tab's menu as rows for QML. A language change, a signal from the settings
 * controller or a changed provider each lead to refresh(), which works out the effective language,
 * translates the whole menu anew and hands it to the live list. Nothing is kept between runs but
 * the published values.
 */
#include "app/features/more/presentation/more_screen_model.h"

#include "app/core/settings/settings_controller.h"
#include "app/domain/more/more_menu.h"
#include "app/l10n/localization_scope.h"

MoreScreenModel::MoreScreenModel(QObject* parent) : ViewModel(parent) { init(); }

MoreScreenModel::MoreScreenModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) { init(); }

void MoreScreenModel::init() {
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &MoreScreenModel::refresh);
  // The load's end is not always a new state (stored settings equal to the defaults).
  connect(read(settingsControllerProvider).get(), &SettingsController::stateChanged, this, &MoreScreenModel::refresh);
  onChange([this] { refresh(); }, settingsControllerProvider, settingsStateProvider);
}

void MoreScreenModel::refresh() {
  const std::shared_ptr<SettingsController> controller = read(settingsControllerProvider);
  // While the settings load the choice counts as "system".
  const QString locale = controller->isLoaded() ? read(settingsStateProvider)->locale : QStringLiteral("system");
  const QString language = effectiveLanguage(locale, LocalizationScope::instance()->language());
  const AppLocalizations l = AppLocalizations::of(this);
  std::vector<Group> groups;
  for (const MoreGroup& g : moreMenu(language)) {
    QVariantList tiles;
    for (const MoreTile& t : g.tiles) {
      // A tile without a text key shows its fixed label. The tile's key drops the route's first
      // character and turns the remaining slashes into dashes: "/a/b" becomes "more-a-b".
      tiles.append(QVariantMap{{QStringLiteral("icon"), t.icon},
                               {QStringLiteral("label"), t.labelKey.isEmpty() ? t.label : l.t(t.labelKey)},
                               {QStringLiteral("route"), t.route},
                               {QStringLiteral("key"), QStringLiteral("more-") + t.route.mid(1).replace(u'/', u'-')}});
    }
    groups.push_back({g.titleKey, l.t(g.titleKey), tiles});
  }
  _language.set(language);
  _groups.set(groups);
}
