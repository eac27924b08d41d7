#include "app/features/settings/presentation/settings_screen_model.h"

#include "app/core/remote/http_client.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/util/outside_pages.h"
#include "app/core/viewmodel/js_promise.h"
#include "app/domain/quran/surah_index.h"
#include "app/features/settings/data/settings_labels.h"
#include "app/features/settings/presentation/media_pause_permission.h"
#include "app/l10n/localization_scope.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSettingsScreen, "tavrel.settings", QtInfoMsg)

using namespace settings_labels;

SettingsScreenModel::SettingsScreenModel(QObject* parent) : ViewModel(parent) { init(); }

SettingsScreenModel::SettingsScreenModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  init();
}

void SettingsScreenModel::init() {
  connect(this, &SettingsScreenModel::updateInfoChanged, this, &SettingsScreenModel::refresh);
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &SettingsScreenModel::refresh);
  onChange([this] { refresh(); }, settingsStateProvider);
  follow(_update, read(updateInfoProvider), [](const UpdateInfo& info) { return std::optional<UpdateInfo>(info); });
}

void SettingsScreenModel::refresh() {
  const AppLocalizations l = AppLocalizations::of(this);
  const SettingsStatePtr s = read(settingsStateProvider);
  _goalText.set(detail::goalLabel(s->quranGoalKind, s->quranGoalTarget, l));
  _goalTarget.set(static_cast<int>(std::clamp<qint64>(s->quranGoalTarget, 0, 1000000)));
  _localeText.set(detail::localeLabel(s->locale, l));
  _themeText.set(themeLabel(enumName(s->themeMode)));
  _adhanCardText.set(detail::adhanCardLabel(s->adhanCard, l));
  _footerText.set(
      footerText(webDomain(), QStringLiteral(TAVREL_VERSION), QStringLiteral(TAVREL_BUILD_NUMBER), _update, l));
}

QString SettingsScreenModel::localeLabel(const QString& code) const {
  return detail::localeLabel(code, AppLocalizations::of(this));
}

QString SettingsScreenModel::localeDesc(const QString& code) const {
  return detail::localeDesc(code, AppLocalizations::of(this));
}

QString SettingsScreenModel::adhanCardLabel(const QString& style) const {
  return detail::adhanCardLabel(enumFromName<AdhanCardStyle>(style), AppLocalizations::of(this));
}

QString SettingsScreenModel::adhanCardDesc(const QString& style) const {
  return detail::adhanCardDesc(enumFromName<AdhanCardStyle>(style), AppLocalizations::of(this));
}

QString SettingsScreenModel::themeLabel(const QString& mode) const {
  const AppLocalizations l = AppLocalizations::of(this);
  switch (enumFromName<AppThemeMode>(mode)) {
    case AppThemeMode::system: return l.t(u"themeSystem");
    case AppThemeMode::light: return l.t(u"themeLight");
    case AppThemeMode::dark: return l.t(u"themeDark");
  }
  return {};
}

QString SettingsScreenModel::surahFieldLabel(int target) const { return settings_labels::surahFieldLabel(target); }

QJSValue SettingsScreenModel::saveGoal(const QString& kind, int target) {
  const QuranGoalKind k = enumFromName<QuranGoalKind>(kind);
  const qint64 t = target;
  QFuture<bool> stored = read(settingsControllerProvider)->mutate([k, t](const SettingsState& s) {
    return s.copyWith({.quranGoalKind = k, .quranGoalTarget = t});
  });
  return jsPromise(this, std::move(stored), lcSettingsScreen(), "goal not stored",
                   [](QJSEngine&, bool ok) { return QJSValue(ok); });
}

QJSValue SettingsScreenModel::setPauseMedia(bool on) {
  const std::shared_ptr<SettingsController> controller = read(settingsControllerProvider);
  controller->mutate([on](const SettingsState& s) { return s.copyWith({.pauseMediaAtAdhan = on}); });
  if (!on)
    return jsPromise(this, QtFuture::makeReadyFuture(true), lcSettingsScreen(), "media pause",
                     [](QJSEngine&, bool ok) { return QJSValue(ok); });
  QFuture<bool> granted = read(mediaPausePermissionProvider)().then(this, [controller](bool allowed) {
    if (!allowed) controller->mutate([](const SettingsState& s) { return s.copyWith({.pauseMediaAtAdhan = false}); });
    return allowed;
  });
  return jsPromise(this, std::move(granted), lcSettingsScreen(), "media pause permission",
                   [](QJSEngine&, bool ok) { return QJSValue(ok); });
}

void SettingsScreenModel::openCommunity() const { ::openCommunity(); }

QVariantList SettingsScreenModel::surahRows() const {
  QVariantList rows;
  rows.reserve(114);
  for (int n = 1; n <= 114; ++n) {
    const SurahMeta& s = SurahIndex::byNumber(n);
    rows.append(QVariantMap{
        {QStringLiteral("number"), n}, {QStringLiteral("name"), s.name}, {QStringLiteral("arabicName"), s.arabicName}});
  }
  return rows;
}
