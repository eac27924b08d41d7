#include "app/app.h"

#include "app/core/preview/preview_options.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/theme/theme.h"
#include "app/desktop/desktop_shell.h"
#include "app/domain/notifications/plan_strings.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "app/l10n/qt_translations.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace {
AppFrame* gFrame = nullptr;
}  // namespace

double uiTextScaleFactor(UiTextScale scale) {
  switch (scale) {
    case UiTextScale::small: return 0.9;
    case UiTextScale::normal: return 1.0;
    case UiTextScale::large: return 1.15;
    case UiTextScale::xLarge: return 1.3;
    case UiTextScale::huge: return 1.5;
  }
  return 1.0;
}

double appTextScaler(double platformFactor, double userFactor) {
  const double f = (platformFactor > 0 ? platformFactor : 1.0) * userFactor;
  return std::clamp(f, kMinTextScale, kMaxTextScale);
}

QString resolveLanguage(const QString& setting, const QStringList& systemLanguages) {
  // One rule for the interface and for every text outside a screen (notifications, tray).
  return appLanguage(setting, systemLanguages);
}

AppFrame::AppFrame(QObject* parent) : QObject(parent) {
  if (!gFrame) gFrame = this;
  apply({});
}

AppFrame* AppFrame::create(QQmlEngine*, QJSEngine*) {
  AppFrame* frame = instance();
  QJSEngine::setObjectOwnership(frame, QJSEngine::CppOwnership);
  return frame;
}

AppFrame* AppFrame::instance() {
  if (!gFrame) gFrame = new AppFrame(QCoreApplication::instance());
  return gFrame;
}

void AppFrame::apply(const Inputs& in) {
  QStringList systemLanguages = in.systemLanguages;
  if (systemLanguages.isEmpty()) systemLanguages = QLocale::system().uiLanguages();
  QString language = resolveLanguage(in.locale, systemLanguages);
  if (const auto& preview = previewOptions()) {
    if (!preview->language.isEmpty()) language = resolveLanguage(preview->language, {});
  }
  _language.set(language);
  _rtl.set(language == u"ar");
  LocalizationScope::instance()->setLanguageSetting(language);
  useQtTranslations(language);
  _textScale.set(appTextScaler(in.platformTextFactor, uiTextScaleFactor(in.uiTextScale)));
  // The theme's text styles carry the scale, so every element that takes its sizes from them
  // follows the user's text size.
  Theme::instance()->setTextScale(_textScale);
  // The user's choice replaces the platform's reduce-motion setting; bold text follows either.
  _reduceMotion.set(in.reduceMotion);
  _boldText.set(in.boldBody || in.platformBold);
}

void AppFrame::followSettings(StateContainer& container) {
  auto update = [this, &container] {
    const SettingsStatePtr state = container.read(settingsStateProvider);
    Inputs in;
    in.locale = state->locale;
    in.uiTextScale = state->uiTextScale;
    in.reduceMotion = state->reduceMotion;
    in.boldBody = state->boldBody;
    apply(in);
  };
  connect(container.cell(settingsStateProvider), &CellBase::changed, this, update);
  update();
}

void AppFrame::leaveApplication() {
  // Leaving hides the window to the tray; where the program does end, the desktop's exit path
  // hands the adhans back first.
  if (auto* exit = DesktopExitListener::current())
    exit->leave();
  else
    QCoreApplication::quit();
}
