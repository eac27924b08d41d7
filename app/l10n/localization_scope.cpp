#include "app/l10n/localization_scope.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

LocalizationScope::LocalizationScope(QObject* parent)
    : QObject(parent), localizations_(AppLocalizationsDelegate::resolve(QLocale::system().uiLanguages())) {}

LocalizationScope* LocalizationScope::instance() {
  // Lives for the whole process, like the table it reads.
  static LocalizationScope* scope = new LocalizationScope();
  return scope;
}

LocalizationScope* LocalizationScope::create(QQmlEngine*, QJSEngine*) {
  LocalizationScope* scope = instance();
  QJSEngine::setObjectOwnership(scope, QJSEngine::CppOwnership);
  return scope;
}

void LocalizationScope::setLanguageSetting(const QString& setting) {
  setLanguageSetting(setting, QLocale::system().uiLanguages());
}

void LocalizationScope::setLanguageSetting(const QString& setting, const QStringList& preferredLanguages) {
  // As the view hierarchy resolves it: a language the table does not hold falls back to English.
  const AppLocalizations next(setting == QLatin1StringView("system")
                                  ? AppLocalizationsDelegate::resolve(preferredLanguages)
                                  : AppLocalizationsDelegate::resolve({setting}));
  if (next == localizations_) return;
  localizations_ = next;
  ++revision_;
  emit languageChanged();
}

QString LocalizationScope::number(double n) const {
  if (!std::isfinite(n)) return {};
  // The largest doubles below 2^63 in magnitude: converting anything beyond is undefined.
  constexpr double kLimit = 9223372036854774784.0;
  return localizations_.number(qint64(std::clamp(n, -kLimit, kLimit)));
}
