#pragma once

#include "app/l10n/text_table.h"
#include "l10n/text_keys.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

class QObject;

// Every text the program shows, in English, Indonesian or Arabic. An AppLocalizations is an
// immutable value: it only remembers the canonical language code it was built for. Building one
// costs nothing, so code without a view (notification planner, tray, adhan engine) makes its own
// each time; screens take the one of the localization scope (LocalizationScope).
//
// Lookup: the text of the key in the chosen language, else its English text, else the key itself.
// Languages other than "en", "id" and "ar" read English.
class AppLocalizations {
 public:
  // Only the language of the locale is read.
  explicit AppLocalizations(const QLocale& locale);
  // A language code or tag such as "id", "in", "ar-SA" or "en_GB".
  explicit AppLocalizations(QStringView languageTag);

  // The localization object of the scope the given object lives in. There is one scope per
  // process (the root view's), so the context only documents where the call is made.
  static AppLocalizations of(const QObject* context);

  // The language subtag of a tag, lower-cased, with a deprecated subtag replaced by its preferred
  // value ("in" gives "id", "iw" gives "he"). Region and script are dropped.
  static QString canonicalLanguageCode(QStringView languageTag);
  static QString canonicalLanguageCode(const QLocale& locale);

  // The canonical code of this object's language; "fr" stays "fr" even though it reads English.
  QString languageCode() const { return code_; }
  // The table it reads: en, id or ar.
  TextLanguage textLanguage() const { return language_; }

  // Numbers and clock times in this language's digits (Arabic-Indic in Arabic): a count or ayah
  // number, a text's digits ("2:255"), a time of day as "04:44". Shown numbers go through these.
  QString number(qint64 n) const;
  QString digits(QStringView text) const;
  QString clock(const QDateTime& moment) const;

  // The text of a key; never fails, never empty for a key of the table.
  QString t(QStringView key) const;
  QString t(const char* key) const;
  QString text(TextKey key) const;

  // Plain accessors, one per key (generated).
#include "l10n/text_accessors.inc"

  // Choices: the rule picks the key.
  QString ayahCount(int n) const;
  QString chaptersCount(int n) const;
  QString storiesCount(int n) const;
  QString customRemindersCount(int n) const;
  QString trayDuration(int h, int m) const;
  QString inHoursMinutesShort(int h, int m) const;
  QString goalProgressSurah(const QString& surah, bool done) const;
  QStringList compassPoints() const;

  // Texts that hold a verse count from ayahCount.
  QString temaAyahCount(int n) const;
  QString playlistCount(int n) const;
  QString playlistAddN(int n) const;
  QString playlistAddedN(int n, const QString& name) const;

  // Fixed or computed values.
  QString khatamHomeTileWithJuz(int surah, int juz) const;
  QString goalProgressJuz(int doneTenths, int target) const;

  // Several placeholders.
  QString juzWithName(int n, const QString& name) const;
  QString notifAdhanSoon(const QString& name, int n) const;
  QString trayIn(const QString& prayer, const QString& dur) const;
  QString trayNext(const QString& prayer, const QString& time) const;
  QString trayTooltip(const QString& prayer, const QString& time, const QString& dur) const;
  QString a11yCounterOpen(const QString& name, int n) const;
  QString a11yCounter(const QString& name, int n, int target) const;
  QString umrahLapOf(int n, const QString& from, const QString& to) const;
  QString a11yTajweedSpan(const QString& text, const QString& rule) const;
  QString mushafPages(int a, int b) const;
  QString a11yQiblaCompass(int q, const QString& turn) const;
  QString khatamContinueAt(const QString& surah, int ayah) const;
  QString ramadanCurrentMonth(const QString& m, int y) const;
  QString ramadanDayN(int n, int y) const;
  QString travelYoureIn(const QString& city, int km, const QString& place) const;
  QString travelYoureAway(int km, const QString& place) const;
  QString backupFrom(const QString& date, const QString& app) const;
  QString khatamLifetimeRow(int n, const QString& span, const QString& duration) const;

  // One text placeholder, inserted unchanged.
  QString notifAdhanTitle(const QString& name) const;
  QString notifFor(const QString& name) const;
  QString startsAt(const QString& name) const;
  QString customReminderDeleteBody(const QString& name) const;
  QString playlistAdded(const QString& name) const;
  QString playlistRemoved(const QString& name) const;
  QString playlistAlreadyIn(const QString& name) const;
  QString playlistDeleteConfirm(const QString& name) const;
  QString obLocationSet(const QString& place) const;
  QString travelUseTimesFor(const QString& place) const;
  QString travelStillSetFor(const QString& place) const;
  QString travelSwitched(const QString& place) const;
  QString updateBannerTitle(const QString& v) const;
  QString whatsNewSubtitle(const QString& v) const;
  QString settingsUpdateAvailable(const QString& v) const;
  QString saveFailed(const QString& e) const;
  QString downloadFailed(const QString& e) const;
  QString tafsirLoadFailed(const QString& error) const;
  QString boardIn(const QString& t) const;
  QString dailyBedtimeWhen(const QString& t) const;
  QString sleepTimerStopsIn(const QString& t) const;
  QString ramadanSuhoorEnds(const QString& t) const;
  QString adhanMissedBody(const QString& time) const;
  QString masjidIqamahAt(const QString& time) const;
  QString zakatDeductions(const QString& c) const;
  QString zakatYourAssets(const QString& c) const;
  QString zakatNisabThresholds(const QString& c) const;
  QString zakatUpdated(const QString& w) const;
  QString shareSheetTitle(const QString& ref) const;
  QString loopPickerTitle(const QString& ref) const;
  QString khatamAddedToProgress(const QString& surah) const;
  QString notifDailyOnThisDay(const QString& line) const;
  QString khatamLastRead(const QString& when) const;
  QString hijriTodayContextStrip(const QString& label) const;
  QString powerMgrTitle(const QString& brand) const;
  QString powerMgrBody(const QString& brand) const;
  QString loopModeItem(const QString& mode) const;
  QString ramadanFastInProgress(const QString& d) const;
  QString qiblaKmToMakkah(const QString& n) const;

  // One integer placeholder, written in the language's digits ({n} unless the name says otherwise).
  QString notifRrSuhoorBody(int n) const;
  QString backupRestoredN(int n) const;
  QString backupRestoredLater(int n) const;
  QString backupCountPrefs(int n) const;
  QString backupCountReminders(int n) const;
  QString backupCountKhatams(int n) const;
  QString backupCountSurahReads(int n) const;
  QString backupCountPrayerLog(int n) const;
  QString backupCountBookmarks(int n) const;
  QString duaReciteN(int n) const;
  QString dhikrCounterValue(int n) const;
  QString dhikrItemCount(int n) const;
  QString umrahRoundOf(int n) const;
  QString juzN(int n) const;
  QString mushafPage(int n) const;
  QString a11yPageN(int n) const;
  QString a11yAyahN(int n) const;
  QString selectedCount(int n) const;
  QString autoScrollCustomLabel(int n) const;
  QString todayProgress(int done) const;
  QString zakatTotalForN(int n) const;
  QString notifAlertTimeMinBefore(int n) const;
  QString khatamCompletedCycleNumber(int n) const;
  QString khatamLifetimeN(int n) const;
  QString khatamCycleDurationDays(int n) const;
  QString streakNDay(int n) const;
  QString streakDays(int n) const;
  QString streakDaysN(int n) const;
  QString streakLongestLine(int n) const;
  QString dailyMorningWhen(int n) const;
  QString dailyEveningWhen(int n) const;
  QString dailySedekahWhen(int n) const;
  QString dailySedekahFridaysWhen(int n) const;
  QString rrSuhoorWhen(int n) const;
  QString qiblaTurnLeft(int n) const;
  QString qiblaTurnRight(int n) const;
  QString a11yQiblaBearing(int q) const;
  QString upNextN(int n) const;
  QString relTimeMinutesAgo(int n) const;
  QString relTimeHoursAgo(int n) const;
  QString relTimeDaysAgo(int n) const;
  QString playlistNewWithN(int n) const;
  QString imsakOffsetMin(int n) const;
  QString dhulHijjahContextStrip(int n) const;
  QString ramadanContextStrip(int n) const;

  friend bool operator==(const AppLocalizations& a, const AppLocalizations& b) { return a.code_ == b.code_; }

 private:
  struct Fill {
    QLatin1StringView placeholder;
    QString value;
  };
  // The text of the key with each placeholder replaced in turn, every occurrence of it.
  QString fill(TextKey key, std::initializer_list<Fill> fills) const;
  QString textAt(int index) const;

  QString code_;
  TextLanguage language_ = TextLanguage::en;
};

// The three languages the table holds, in the order offered to the platform's list resolution.
QStringList supportedLanguageCodes();

// The view hierarchy's way to obtain the texts of a locale (the root view asks it). The table is
// constant, so loading is immediate and a new delegate never asks for a reload.
class AppLocalizationsDelegate {
 public:
  static bool isSupported(const QLocale& locale);
  static bool isSupported(QStringView languageTag);
  static AppLocalizations load(const QLocale& locale) { return AppLocalizations(locale); }
  static bool shouldReload(const AppLocalizationsDelegate&) { return false; }
  // Standard list resolution for the setting "system": the first of the user's preferred
  // languages that the table holds, else English.
  static QString resolve(const QStringList& preferredLanguages);
};
