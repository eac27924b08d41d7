#pragma once

#include "app/l10n/app_localizations.h"

#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// The texts of planned notifications in one language. Code outside any screen (the planner, the
// desktop adhan controller, the test notification) picks its language with appLanguage.

// The language of a setting for texts outside a screen: "system" is the platform locale's language
// (canonical, so the old code "in" is "id"); the result is "en", "id" or "ar", English for others.
QString planLocale(const QString& code, const QLocale& systemLocale = QLocale::system());

// The language for texts outside any screen, by the same rule as the root view: "system" resolves
// the platform's preferred languages against en, id, ar (the first supported one, else English);
// any other setting is planLocale of it.
QString appLanguage(const QString& setting, const QStringList& preferredLanguages);

// Texts of the daily reminders.
struct DailyText {
  QString morningTitle;
  QString morningBody;
  QString eveningTitle;
  QString eveningBody;
  QString kahfTitle;
  QString kahfBody;
  QString fastTitle;
  QString fastMonday;
  QString fastThursday;
  QString fastWhiteDays;
  QString fastArafah;
  QString fastAshura;
  QString historyTitle;
  QString bedtimeTitle;
  QString bedtimeBody;
  QString sedekahTitle;
  QString sedekahBody;
  std::function<QString(const QString& line)> onThisDay;  // "notifDailyOnThisDay" with {line}

  static DailyText of(const AppLocalizations& l10n);
};

// Texts of the Ramadan reminders.
struct RamadanText {
  QString suhoorTitle;
  QString iftarTitle;
  QString iftarBody;
  QString juzTitle;
  QString zakatTitle;
  QString zakatBody;
  std::function<QString(int minutes)> suhoorBody;                    // "notifRrSuhoorBody" with {n}
  std::function<QString(int juz, const QString& name)> juzWithName;  // "juzWithName" with {n}, {name}

  static RamadanText of(const AppLocalizations& l10n);
};

struct PlanStrings {
  QString lang;                        // "en", "id" or "ar"
  QMap<QString, QString> prayerNames;  // "fajr", "dhuhr", "asr", "maghrib", "isha"
  std::function<QString(const QString& name)> adhanTitle;
  QString adhanBody;
  QString prayedAction;
  std::function<QString(const QString& name, int minutes)> adhanSoon;  // an early alert's title
  DailyText daily;
  RamadanText ramadan;

  // The texts of planLocale(code).
  static PlanStrings forLocale(const QString& code);
  static PlanStrings of(const AppLocalizations& l10n);
};
