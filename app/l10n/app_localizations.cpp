/*
 * Turns text keys into display strings in one of three languages. A constructor reduces a locale
 * or tag to a canonical code and picks the text table from it; neither changes afterwards, so the
 * reading methods can be called in any order. Lookups by name or by enumerator end in textAt,
 * which falls back from the chosen language to English and then to the key. Methods with values
 * pick a key, convert integers with number and let fill put them into the text. The delegate at
 * the end matches user languages against the supported list by the same canonical codes.
 */
#include "app/l10n/app_localizations.h"

#include "app/core/time/date_format.h"
#include "app/core/time/number_format.h"
#include "app/l10n/localization_scope.h"

#include <array>
#include <utility>

namespace {

// Deprecated language subtags and their preferred values (IANA Language Subtag Registry). Of these
// only "in" leads to a language of the table; the others read English either way.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 7> kDeprecatedLanguages{{
    {u"in", u"id"},
    {u"iw", u"he"},
    {u"ji", u"yi"},
    {u"jw", u"jv"},
    {u"mo", u"ro"},
    {u"drh", u"khk"},
    {u"tnf", u"prs"},
}};

// Compares exactly, so it needs a canonical code: "ar-SA" or "AR" would fall through to English.
// The codes tested here and the list in supportedLanguageCodes must stay in step, or a language
// reported as supported would read English texts.
TextLanguage tableFor(QStringView code) {
  if (code == u"id") return TextLanguage::id;
  if (code == u"ar") return TextLanguage::ar;
  return TextLanguage::en;
}

}  // namespace

// Members are initialised in the order the class declares them, so code_ is complete when tableFor
// reads it. Declaring language_ before code_ would make tableFor read a string that is not built
// yet.
AppLocalizations::AppLocalizations(const QLocale& locale)
    : code_(canonicalLanguageCode(locale)), language_(tableFor(code_)) {}

// "in_ID" gives code "id" and the Indonesian table; "fr-CA" gives code "fr" and the English table.
AppLocalizations::AppLocalizations(QStringView languageTag)
    : code_(canonicalLanguageCode(languageTag)), language_(tableFor(code_)) {}

// The argument is not read, so a null pointer makes no difference here.
AppLocalizations AppLocalizations::of(const QObject*) { return LocalizationScope::instance()->localizations(); }

QString AppLocalizations::canonicalLanguageCode(QStringView languageTag) {
  // Stops at the first "-" or "_", or at the end when there is neither. An empty tag, or one that
  // starts with a separator, gives an empty code, which matches no language and reads English.
  qsizetype end = 0;
  while (end < languageTag.size() && languageTag[end] != u'-' && languageTag[end] != u'_') ++end;
  // The deprecated list is in lower case, so the case must be folded before the comparison:
  // "IW-IL" becomes "iw" and then "he".
  QString code = languageTag.first(end).toString().toLower();
  // The replacement is returned at once and not looked up again, so a preferred value must not
  // itself appear as a deprecated one in the list.
  for (const auto& [deprecated, preferred] : kDeprecatedLanguages) {
    if (QStringView(code) == QStringView(deprecated))
      return QString::fromUtf16(preferred.data(), qsizetype(preferred.size()));
  }
  return code;
}

QString AppLocalizations::canonicalLanguageCode(const QLocale& locale) {
  // The C locale names no language. Without this branch its code would not be "en", and
  // isSupported would turn it down.
  if (locale.language() == QLocale::C) return QStringLiteral("en");
  // Going through the tag overload gives a locale and a tag of the same language the same code,
  // with deprecated codes replaced in one place.
  return canonicalLanguageCode(QLocale::languageToCode(locale.language()));
}

// The index is not range-checked. The two t methods rule out a negative one first, and text passes
// the value of its enumerator, so TextKey must number the keys in the order of the table entries.
QString AppLocalizations::textAt(int index) const {
  const TextEntry& e = textEntries()[index];
  // The language value is the subscript into the texts of the entry, so the order of TextLanguage
  // must match the order of those texts. Null data marks a missing text; the size is not looked
  // at, so an empty text with non-null data would be returned as it is.
  const TextRef* chosen = &e.texts[static_cast<int>(language_)];
  if (!chosen->data) chosen = &e.texts[static_cast<int>(TextLanguage::en)];
  // Reached when the English text is missing too. Unlike the table texts below, this string is a
  // converted copy of its own.
  if (!chosen->data) return QString::fromLatin1(e.key, e.keyLength);
  // The table is constant: the string refers to it without copying.
  return QString::fromRawData(reinterpret_cast<const QChar*>(chosen->data), chosen->size);
}

// A negative index means the key is unknown, and the key itself is then returned, so a missing
// text shows up on screen by its name.
QString AppLocalizations::t(QStringView key) const {
  const int index = findTextKey(key);
  return index < 0 ? key.toString() : textAt(index);
}

// Reads the key as Latin-1 through a view, so the search needs no temporary QString; a miss
// converts the key into one.
QString AppLocalizations::t(const char* key) const {
  const QLatin1StringView k(key);
  const int index = findTextKey(k);
  return index < 0 ? QString(k) : textAt(index);
}

// The formatters get the language code and not the table, so for a French object they receive "fr"
// although its texts are English.
QString AppLocalizations::number(qint64 n) const { return formatCount(n, code_); }

QString AppLocalizations::digits(QStringView text) const { return localDigits(text, code_); }

QString AppLocalizations::clock(const QDateTime& moment) const { return formatClock(moment, code_); }

QString AppLocalizations::text(TextKey key) const { return textAt(static_cast<int>(key)); }

// Expects the placeholders with their braces, spelled exactly as in the texts. One that the text
// lacks is skipped without error, so callers may pass values that the chosen text does not use.
QString AppLocalizations::fill(TextKey key, std::initializer_list<Fill> fills) const {
  QString s = text(key);
  // The string may still refer to the constant table at this point. The first replacement that
  // changes it makes it take its own copy, so the table is never written to.
  for (const Fill& f : fills) s.replace(f.placeholder, f.value);
  return s;
}

// Choices.

// The key of a count by the Arabic plural classes (the richest of the three languages): one, two,
// a few (3 to 10, after the hundreds) and many.
namespace {
// One and two are matched on the whole number, the few on its last two digits. So 103 is few,
// while 0, 11, 101 and 102 are many.
TextKey pluralKey(int n, TextKey one, TextKey two, TextKey few, TextKey many) {
  if (n == 1) return one;
  if (n == 2) return two;
  // In C++ the remainder keeps the sign of n, so 100 is added and the remainder taken again to
  // stay within 0 to 99: -97 gives -97, then 3, which counts as few.
  const int r = ((n % 100) + 100) % 100;
  return (r >= 3 && r <= 10) ? few : many;
}
}  // namespace

// The plural class depends on n alone, so all languages go through the same four keys, even where
// their wording does not differ. A form missing in one language falls back to the English text of
// that same form.
QString AppLocalizations::ayahCount(int n) const {
  const TextKey key =
      pluralKey(n, TextKey::ayahCountOne, TextKey::ayahCountTwo, TextKey::ayahCountFew, TextKey::ayahCountMany);
  return fill(key, {{QLatin1StringView("{n}"), number(n)}});
}

// The many form sits under the plain key chaptersCount, without a suffix; the stories and custom
// reminders below follow the same pattern.
QString AppLocalizations::chaptersCount(int n) const {
  const TextKey key = pluralKey(n, TextKey::chaptersCountOne, TextKey::chaptersCountTwo, TextKey::chaptersCountFew,
                                TextKey::chaptersCount);
  return fill(key, {{QLatin1StringView("{n}"), number(n)}});
}

QString AppLocalizations::storiesCount(int n) const {
  const TextKey key =
      pluralKey(n, TextKey::storiesCountOne, TextKey::storiesCountTwo, TextKey::storiesCountFew, TextKey::storiesCount);
  return fill(key, {{QLatin1StringView("{n}"), number(n)}});
}

QString AppLocalizations::customRemindersCount(int n) const {
  const TextKey key = pluralKey(n, TextKey::customRemindersCountOne, TextKey::customRemindersCountTwo,
                                TextKey::customRemindersCountFew, TextKey::customRemindersCount);
  return fill(key, {{QLatin1StringView("{n}"), number(n)}});
}

QString AppLocalizations::trayDuration(int h, int m) const {
  // The hours are tested first, so 0 h 0 min uses the minutes text and shows a zero. 2 h 0 min
  // uses the hours text and 1 h 5 min the combined one. Minutes are not carried over: 0 h 90 min
  // stays 90 minutes.
  const TextKey key = h == 0 ? TextKey::trayDurM : (m == 0 ? TextKey::trayDurH : TextKey::trayDurHM);
  // Both values are passed whichever key was chosen; fill ignores the one whose placeholder is
  // absent.
  return fill(key, {{QLatin1StringView("{h}"), number(h)}, {QLatin1StringView("{m}"), number(m)}});
}

QString AppLocalizations::inHoursMinutesShort(int h, int m) const {
  const TextKey key =
      h == 0 ? TextKey::inMinutesOnlyShort : (m == 0 ? TextKey::inHoursOnlyShort : TextKey::inHoursMinutesShort);
  QString minutes = number(m);
  // Pads to two digits, also in the minutes-only text: 5 becomes "05", while 10 and more or a
  // negative value stay as they are. The zero comes from number so that it is written in the same
  // digits as the rest.
  if (m >= 0 && m < 10) minutes.prepend(number(0));
  return fill(key, {{QLatin1StringView("{h}"), number(h)}, {QLatin1StringView("{m}"), minutes}});
}

QString AppLocalizations::goalProgressSurah(const QString& surah, bool done) const {
  return fill(done ? TextKey::goalProgressSurahDone : TextKey::goalProgressSurahPending,
              {{QLatin1StringView("{surah}"), surah}});
}

// Splits at the plain comma, keeps empty parts and trims nothing. Each translation must therefore
// use "," without spaces, and not the Arabic comma, to give the same number of points.
QStringList AppLocalizations::compassPoints() const { return text(TextKey::compassPoints).split(u','); }

// Verse counts.

QString AppLocalizations::temaAyahCount(int n) const {
  // The placeholder takes the finished phrase from ayahCount, with its plural form and digits, so
  // the outer text must not add its own word for verses. The three playlist methods below work the
  // same way.
  return fill(TextKey::temaAyahCount, {{QLatin1StringView("{count}"), ayahCount(n)}});
}
QString AppLocalizations::playlistCount(int n) const {
  return fill(TextKey::playlistCount, {{QLatin1StringView("{count}"), ayahCount(n)}});
}
QString AppLocalizations::playlistAddN(int n) const {
  return fill(TextKey::playlistAddN, {{QLatin1StringView("{count}"), ayahCount(n)}});
}
QString AppLocalizations::playlistAddedN(int n, const QString& name) const {
  return fill(TextKey::playlistAddedN,
              {{QLatin1StringView("{count}"), ayahCount(n)}, {QLatin1StringView("{name}"), name}});
}

// Fixed or computed values.

QString AppLocalizations::khatamHomeTileWithJuz(int surah, int juz) const {
  // The totals are the 114 surahs and 30 juz of the Quran. They pass through number rather than
  // standing in the text, so they use the same digits as the current position.
  return fill(TextKey::khatamHomeTileWithJuz, {{QLatin1StringView("{surah}"), number(surah)},
                                               {QLatin1StringView("{totalSurah}"), number(114)},
                                               {QLatin1StringView("{juz}"), number(juz)},
                                               {QLatin1StringView("{totalJuz}"), number(30)}});
}

QString AppLocalizations::goalProgressJuz(int doneTenths, int target) const {
  // Tenths of a juz as "whole.tenth"; a negative count keeps its sign in front.
  const bool negative = doneTenths < 0;
  // Widened before the sign is changed, because the lowest int has no positive counterpart in int.
  const qint64 magnitude = negative ? -qint64(doneTenths) : qint64(doneTenths);
  // The sign is written separately because a whole part of zero would lose it: -5 tenths gives
  // "-", 0 and 5, so "-0.5"; 25 gives "2.5". The separator is a point in every language.
  const QString done =
      (negative ? QStringLiteral("-") : QString()) + number(magnitude / 10) + u'.' + number(magnitude % 10);
  return fill(TextKey::goalProgressJuz,
              {{QLatin1StringView("{done}"), done}, {QLatin1StringView("{target}"), number(target)}});
}

// Several placeholders.

#define L1(s) QLatin1StringView(s)

// Here and in the methods that follow, integers are converted by number, while strings go in
// unchanged and must arrive ready to show.
QString AppLocalizations::juzWithName(int n, const QString& name) const {
  return fill(TextKey::juzWithName, {{L1("{n}"), number(n)}, {L1("{name}"), name}});
}
QString AppLocalizations::notifAdhanSoon(const QString& name, int n) const {
  return fill(TextKey::notifAdhanSoon, {{L1("{name}"), name}, {L1("{n}"), number(n)}});
}
QString AppLocalizations::trayIn(const QString& prayer, const QString& dur) const {
  return fill(TextKey::trayIn, {{L1("{prayer}"), prayer}, {L1("{dur}"), dur}});
}
// The time is finished text, and its digits are not converted here. A caller that wants them in
// this language formats the moment with clock first.
QString AppLocalizations::trayNext(const QString& prayer, const QString& time) const {
  return fill(TextKey::trayNext, {{L1("{prayer}"), prayer}, {L1("{time}"), time}});
}
QString AppLocalizations::trayTooltip(const QString& prayer, const QString& time, const QString& dur) const {
  return fill(TextKey::trayTooltip, {{L1("{prayer}"), prayer}, {L1("{time}"), time}, {L1("{dur}"), dur}});
}
QString AppLocalizations::a11yCounterOpen(const QString& name, int n) const {
  return fill(TextKey::a11yCounterOpen, {{L1("{name}"), name}, {L1("{n}"), number(n)}});
}
QString AppLocalizations::a11yCounter(const QString& name, int n, int target) const {
  return fill(TextKey::a11yCounter, {{L1("{name}"), name}, {L1("{n}"), number(n)}, {L1("{target}"), number(target)}});
}
QString AppLocalizations::umrahLapOf(int n, const QString& from, const QString& to) const {
  return fill(TextKey::umrahLapOf, {{L1("{n}"), number(n)}, {L1("{from}"), from}, {L1("{to}"), to}});
}
QString AppLocalizations::a11yTajweedSpan(const QString& text, const QString& rule) const {
  return fill(TextKey::a11yTajweedSpan, {{L1("{text}"), text}, {L1("{rule}"), rule}});
}
// The two page numbers are written in the order given; nothing sorts them or checks the range.
QString AppLocalizations::mushafPages(int a, int b) const {
  return fill(TextKey::mushafPages, {{L1("{a}"), number(a)}, {L1("{b}"), number(b)}});
}
QString AppLocalizations::a11yQiblaCompass(int q, const QString& turn) const {
  return fill(TextKey::a11yQiblaCompass, {{L1("{q}"), number(q)}, {L1("{turn}"), turn}});
}
QString AppLocalizations::khatamContinueAt(const QString& surah, int ayah) const {
  return fill(TextKey::khatamContinueAt, {{L1("{surah}"), surah}, {L1("{ayah}"), number(ayah)}});
}
QString AppLocalizations::ramadanCurrentMonth(const QString& m, int y) const {
  return fill(TextKey::ramadanCurrentMonth, {{L1("{m}"), m}, {L1("{y}"), number(y)}});
}
QString AppLocalizations::ramadanDayN(int n, int y) const {
  return fill(TextKey::ramadanDayN, {{L1("{n}"), number(n)}, {L1("{y}"), number(y)}});
}
QString AppLocalizations::travelYoureIn(const QString& city, int km, const QString& place) const {
  return fill(TextKey::travelYoureIn, {{L1("{city}"), city}, {L1("{km}"), number(km)}, {L1("{place}"), place}});
}
QString AppLocalizations::travelYoureAway(int km, const QString& place) const {
  return fill(TextKey::travelYoureAway, {{L1("{km}"), number(km)}, {L1("{place}"), place}});
}
QString AppLocalizations::backupFrom(const QString& date, const QString& app) const {
  return fill(TextKey::backupFrom, {{L1("{date}"), date}, {L1("{app}"), app}});
}
QString AppLocalizations::khatamLifetimeRow(int n, const QString& span, const QString& duration) const {
  return fill(TextKey::khatamLifetimeRow, {{L1("{n}"), number(n)}, {L1("{span}"), span}, {L1("{duration}"), duration}});
}

// One placeholder.

#define TAVREL_TEXT_METHOD(method, Type, arg, placeholder, convert) \
  QString AppLocalizations::method(Type arg) const { return fill(TextKey::method, {{L1(placeholder), convert(arg)}}); }
// Stands in for the conversion when the argument is already text, so that one macro serves both
// groups below; the integer group names the member function number instead.
#define AS_IS(x) (x)

// The first macro argument is both the method and its TextKey, so the two names must be identical:
// this line becomes a fill of TextKey::notifAdhanTitle with {name}. In the integer group no plural
// form is chosen: streakDays reads the same text for 1 and for 5.
TAVREL_TEXT_METHOD(notifAdhanTitle, const QString&, name, "{name}", AS_IS)
TAVREL_TEXT_METHOD(notifFor, const QString&, name, "{name}", AS_IS)
TAVREL_TEXT_METHOD(startsAt, const QString&, name, "{name}", AS_IS)
TAVREL_TEXT_METHOD(customReminderDeleteBody, const QString&, name, "{name}", AS_IS)
TAVREL_TEXT_METHOD(playlistAdded, const QString&, name, "{name}", AS_IS)
TAVREL_TEXT_METHOD(playlistRemoved, const QString&, name, "{name}", AS_IS)
TAVREL_TEXT_METHOD(playlistAlreadyIn, const QString&, name, "{name}", AS_IS)
TAVREL_TEXT_METHOD(playlistDeleteConfirm, const QString&, name, "{name}", AS_IS)
TAVREL_TEXT_METHOD(obLocationSet, const QString&, place, "{place}", AS_IS)
TAVREL_TEXT_METHOD(travelUseTimesFor, const QString&, place, "{place}", AS_IS)
TAVREL_TEXT_METHOD(travelStillSetFor, const QString&, place, "{place}", AS_IS)
TAVREL_TEXT_METHOD(travelSwitched, const QString&, place, "{place}", AS_IS)
TAVREL_TEXT_METHOD(updateBannerTitle, const QString&, v, "{v}", AS_IS)
TAVREL_TEXT_METHOD(whatsNewSubtitle, const QString&, v, "{v}", AS_IS)
TAVREL_TEXT_METHOD(settingsUpdateAvailable, const QString&, v, "{v}", AS_IS)
TAVREL_TEXT_METHOD(saveFailed, const QString&, e, "{e}", AS_IS)
TAVREL_TEXT_METHOD(downloadFailed, const QString&, e, "{e}", AS_IS)
TAVREL_TEXT_METHOD(tafsirLoadFailed, const QString&, error, "{error}", AS_IS)
TAVREL_TEXT_METHOD(boardIn, const QString&, t, "{t}", AS_IS)
TAVREL_TEXT_METHOD(dailyBedtimeWhen, const QString&, t, "{t}", AS_IS)
TAVREL_TEXT_METHOD(sleepTimerStopsIn, const QString&, t, "{t}", AS_IS)
TAVREL_TEXT_METHOD(ramadanSuhoorEnds, const QString&, t, "{t}", AS_IS)
TAVREL_TEXT_METHOD(adhanMissedBody, const QString&, time, "{time}", AS_IS)
TAVREL_TEXT_METHOD(masjidIqamahAt, const QString&, time, "{time}", AS_IS)
TAVREL_TEXT_METHOD(zakatDeductions, const QString&, c, "{c}", AS_IS)
TAVREL_TEXT_METHOD(zakatYourAssets, const QString&, c, "{c}", AS_IS)
TAVREL_TEXT_METHOD(zakatNisabThresholds, const QString&, c, "{c}", AS_IS)
TAVREL_TEXT_METHOD(zakatUpdated, const QString&, w, "{w}", AS_IS)
TAVREL_TEXT_METHOD(shareSheetTitle, const QString&, ref, "{ref}", AS_IS)
TAVREL_TEXT_METHOD(loopPickerTitle, const QString&, ref, "{ref}", AS_IS)
TAVREL_TEXT_METHOD(khatamAddedToProgress, const QString&, surah, "{surah}", AS_IS)
TAVREL_TEXT_METHOD(notifDailyOnThisDay, const QString&, line, "{line}", AS_IS)
TAVREL_TEXT_METHOD(khatamLastRead, const QString&, when, "{when}", AS_IS)
TAVREL_TEXT_METHOD(hijriTodayContextStrip, const QString&, label, "{label}", AS_IS)
TAVREL_TEXT_METHOD(powerMgrTitle, const QString&, brand, "{brand}", AS_IS)
TAVREL_TEXT_METHOD(powerMgrBody, const QString&, brand, "{brand}", AS_IS)
TAVREL_TEXT_METHOD(loopModeItem, const QString&, mode, "{mode}", AS_IS)
TAVREL_TEXT_METHOD(ramadanFastInProgress, const QString&, d, "{d}", AS_IS)
TAVREL_TEXT_METHOD(qiblaKmToMakkah, const QString&, n, "{n}", AS_IS)

TAVREL_TEXT_METHOD(notifRrSuhoorBody, int, n, "{n}", number)
TAVREL_TEXT_METHOD(backupRestoredN, int, n, "{n}", number)
TAVREL_TEXT_METHOD(backupRestoredLater, int, n, "{n}", number)
TAVREL_TEXT_METHOD(backupCountPrefs, int, n, "{n}", number)
TAVREL_TEXT_METHOD(backupCountReminders, int, n, "{n}", number)
TAVREL_TEXT_METHOD(backupCountKhatams, int, n, "{n}", number)
TAVREL_TEXT_METHOD(backupCountSurahReads, int, n, "{n}", number)
TAVREL_TEXT_METHOD(backupCountPrayerLog, int, n, "{n}", number)
TAVREL_TEXT_METHOD(backupCountBookmarks, int, n, "{n}", number)
TAVREL_TEXT_METHOD(duaReciteN, int, n, "{n}", number)
TAVREL_TEXT_METHOD(dhikrCounterValue, int, n, "{n}", number)
TAVREL_TEXT_METHOD(dhikrItemCount, int, n, "{n}", number)
TAVREL_TEXT_METHOD(umrahRoundOf, int, n, "{n}", number)
TAVREL_TEXT_METHOD(juzN, int, n, "{n}", number)
TAVREL_TEXT_METHOD(mushafPage, int, n, "{n}", number)
TAVREL_TEXT_METHOD(a11yPageN, int, n, "{n}", number)
TAVREL_TEXT_METHOD(a11yAyahN, int, n, "{n}", number)
TAVREL_TEXT_METHOD(selectedCount, int, n, "{n}", number)
TAVREL_TEXT_METHOD(autoScrollCustomLabel, int, n, "{n}", number)
TAVREL_TEXT_METHOD(todayProgress, int, done, "{done}", number)
TAVREL_TEXT_METHOD(zakatTotalForN, int, n, "{n}", number)
TAVREL_TEXT_METHOD(notifAlertTimeMinBefore, int, n, "{n}", number)
TAVREL_TEXT_METHOD(khatamCompletedCycleNumber, int, n, "{n}", number)
TAVREL_TEXT_METHOD(khatamLifetimeN, int, n, "{n}", number)
TAVREL_TEXT_METHOD(khatamCycleDurationDays, int, n, "{n}", number)
TAVREL_TEXT_METHOD(streakNDay, int, n, "{n}", number)
TAVREL_TEXT_METHOD(streakDays, int, n, "{n}", number)
TAVREL_TEXT_METHOD(streakDaysN, int, n, "{n}", number)
TAVREL_TEXT_METHOD(streakLongestLine, int, n, "{n}", number)
TAVREL_TEXT_METHOD(dailyMorningWhen, int, n, "{n}", number)
TAVREL_TEXT_METHOD(dailyEveningWhen, int, n, "{n}", number)
TAVREL_TEXT_METHOD(dailySedekahWhen, int, n, "{n}", number)
TAVREL_TEXT_METHOD(dailySedekahFridaysWhen, int, n, "{n}", number)
TAVREL_TEXT_METHOD(rrSuhoorWhen, int, n, "{n}", number)
TAVREL_TEXT_METHOD(qiblaTurnLeft, int, n, "{n}", number)
TAVREL_TEXT_METHOD(qiblaTurnRight, int, n, "{n}", number)
TAVREL_TEXT_METHOD(a11yQiblaBearing, int, q, "{q}", number)
TAVREL_TEXT_METHOD(upNextN, int, n, "{n}", number)
TAVREL_TEXT_METHOD(relTimeMinutesAgo, int, n, "{n}", number)
TAVREL_TEXT_METHOD(relTimeHoursAgo, int, n, "{n}", number)
TAVREL_TEXT_METHOD(relTimeDaysAgo, int, n, "{n}", number)
TAVREL_TEXT_METHOD(playlistNewWithN, int, n, "{n}", number)
TAVREL_TEXT_METHOD(imsakOffsetMin, int, n, "{n}", number)
TAVREL_TEXT_METHOD(dhulHijjahContextStrip, int, n, "{n}", number)
TAVREL_TEXT_METHOD(ramadanContextStrip, int, n, "{n}", number)

#undef AS_IS
#undef TAVREL_TEXT_METHOD
#undef L1

// The list and the delegate.

QStringList supportedLanguageCodes() { return {QStringLiteral("en"), QStringLiteral("id"), QStringLiteral("ar")}; }

// Both sides are canonical codes, so a locale with a region matches by its language. A false
// result does not prevent building an AppLocalizations for that locale; it then reads English.
bool AppLocalizationsDelegate::isSupported(const QLocale& locale) {
  return supportedLanguageCodes().contains(AppLocalizations::canonicalLanguageCode(locale));
}

// "in" and "AR-sa" are accepted, as "id" and "ar"; an empty tag is not.
bool AppLocalizationsDelegate::isSupported(QStringView languageTag) {
  return supportedLanguageCodes().contains(AppLocalizations::canonicalLanguageCode(languageTag));
}

// The order of the user's list decides, not that of the supported one: "fr-FR", "ar-SA", "en-US"
// gives "ar". The result is the canonical code, without the region of the matching tag.
QString AppLocalizationsDelegate::resolve(const QStringList& preferredLanguages) {
  const QStringList supported = supportedLanguageCodes();
  for (const QString& tag : preferredLanguages) {
    const QString code = AppLocalizations::canonicalLanguageCode(tag);
    if (supported.contains(code)) return code;
  }
  // Also reached with an empty preference list. English is the fallback because it stands first in
  // supportedLanguageCodes, so reordering that list would change the default language.
  return supported.first();
}
