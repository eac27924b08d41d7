/*
 * Picks a supported language for texts outside a screen and gathers that language's notification
 * texts into plain structs. Each struct is filled from one AppLocalizations: fixed texts become
 * strings, and texts with parameters become functions called later with the values.
 * PlanStrings::of builds the daily and Ramadan parts from the same object, so a plan never mixes
 * languages.
 */
#include "app/domain/notifications/plan_strings.h"

QString planLocale(const QString& code, const QLocale& systemLocale) {
  // The code is made canonical before the support test, so "in" is tested as "id" and kept, while
  // "fr" fails the test and becomes "en".
  const QString canonical = code == u"system" ? AppLocalizations::canonicalLanguageCode(systemLocale)
                                              : AppLocalizations::canonicalLanguageCode(code);
  return AppLocalizationsDelegate::isSupported(canonical) ? canonical : QStringLiteral("en");
}

QString appLanguage(const QString& setting, const QStringList& preferredLanguages) {
  // Here "system" looks through the whole preference list, while planLocale sees one locale: with
  // French first and Indonesian second this gives "id".
  if (setting == u"system") return AppLocalizationsDelegate::resolve(preferredLanguages);
  return planLocale(setting);
}

DailyText DailyText::of(const AppLocalizations& l) {
  // The function members capture l by value because they outlive this call; forLocale even passes
  // a temporary, which a captured reference would leave dangling. The initializers must follow the
  // declaration order of the struct.
  return {
      .morningTitle = l.notifDailyMorningTitle(),
      .morningBody = l.notifDailyMorningBody(),
      .eveningTitle = l.notifDailyEveningTitle(),
      .eveningBody = l.notifDailyEveningBody(),
      .kahfTitle = l.notifDailyKahfTitle(),
      .kahfBody = l.notifDailyKahfBody(),
      .fastTitle = l.notifDailyFastTitle(),
      .fastMonday = l.notifDailyFastMonday(),
      .fastThursday = l.notifDailyFastThursday(),
      .fastWhiteDays = l.notifDailyFastWhiteDays(),
      .fastArafah = l.notifDailyFastArafah(),
      .fastAshura = l.notifDailyFastAshura(),
      .historyTitle = l.notifDailyHistoryTitle(),
      .bedtimeTitle = l.notifDailyBedtimeTitle(),
      .bedtimeBody = l.notifDailyBedtimeBody(),
      .sedekahTitle = l.notifDailySedekahTitle(),
      .sedekahBody = l.notifDailySedekahBody(),
      .onThisDay = [l](const QString& line) { return l.notifDailyOnThisDay(line); },
  };
}

RamadanText RamadanText::of(const AppLocalizations& l) {
  return {
      .suhoorTitle = l.notifRrSuhoorTitle(),
      .iftarTitle = l.notifRrIftarTitle(),
      .iftarBody = l.notifRrIftarBody(),
      .juzTitle = l.notifRrJuzTitle(),
      .zakatTitle = l.notifRrZakatTitle(),
      .zakatBody = l.notifRrZakatBody(),
      .suhoorBody = [l](int minutes) { return l.notifRrSuhoorBody(minutes); },
      .juzWithName = [l](int juz, const QString& name) { return l.juzWithName(juz, name); },
  };
}

PlanStrings PlanStrings::forLocale(const QString& code) { return of(AppLocalizations(planLocale(code))); }

PlanStrings PlanStrings::of(const AppLocalizations& l) {
  QMap<QString, QString> names;
  for (const char* prayer : {"fajr", "dhuhr", "asr", "maghrib", "isha"}) {
    // One word serves as both map key and text key, so a name added to the list needs a text under
    // the same key.
    names.insert(QString::fromLatin1(prayer), l.t(prayer));
  }
  return {
      .lang = AppLocalizations::canonicalLanguageCode(l.languageCode()),
      .prayerNames = names,
      .adhanTitle = [l](const QString& name) { return l.notifAdhanTitle(name); },
      .adhanBody = l.notifAdhanBody(),
      .prayedAction = l.notifPrayedAction(),
      .adhanSoon = [l](const QString& name, int minutes) { return l.notifAdhanSoon(name, minutes); },
      .daily = DailyText::of(l),
      .ramadan = RamadanText::of(l),
  };
}
