/*
 * Turns a location, a path with an optional query, into the stack of screens it stands for,
 * working from one constant table. The resolver cuts off the fragment, splits path from query and
 * walks the rows in order until a pattern matches. The row's parser then reads the bound path
 * segments and the query through a RouteArgs and returns the map of values the screen is built
 * with. Only the surah reader's parser can refuse a location; the other parsers put a default, a
 * limit or null in place of a value they cannot use. Nothing is remembered between calls.
 */
#include "app/core/routing/route_table.h"

#include "app/core/settings/settings_enums.h"

#include <QUrl>

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

using Params = std::optional<QVariantMap>;

// --- Parameter parsers: what each screen is built with, with its defaults -------------------------

const QStringList kOnboardingSteps = {"language", "location", "prayer",   "reading",
                                      "adhan",    "startup",  "features", "done"};

// The step is passed on only when it equals one of the listed names exactly, case included.
// "?step=adhan" gives "adhan", while "?step=Adhan", an unknown name or no step at all gives null,
// so the screen never receives a name outside the list.
Params onboarding(const RouteArgs& a) {
  const QString step = a.query("step");
  return QVariantMap{{"step", kOnboardingSteps.contains(step) ? QVariant(step) : QVariant()}};
}

// The prayer name goes through as given, so "?prayer=" yields an empty name and only a missing key
// yields "dhuhr". Hiding needs exactly "1"; "true" counts as false.
Params adhanCard(const RouteArgs& a) {
  // Read first because it is also the default for prayerAt: "?at=1000" gives 1000 for both, and
  // "?at=1000&prayerAt=900" gives 1000 and 900. Text that is not a number becomes 0.
  const qint64 at = RouteTable::wholeNumber(a.query("at")).value_or(0);
  return QVariantMap{
      {"prayer", a.has("prayer") ? a.query("prayer") : QStringLiteral("dhuhr")},
      {"at", at},
      {"prayerAt", RouteTable::wholeNumber(a.query("prayerAt")).value_or(at)},
      {"style", enumName(enumFromName<AdhanCardStyle>(a.query("style"), AdhanCardStyle::window))},
      {"from", a.optional("from")},
      {"hide", a.query("hide") == u"1"},
  };
}

// A whole number of any length: one beyond the 64-bit range reads as that end of the range.
std::optional<qint64> saturatedNumber(const QString& text) {
  // Every number that fits 64 bits leaves here. What goes on is either not a number or too long,
  // and the steps below tell the two apart.
  if (const auto n = RouteTable::wholeNumber(text)) return n;
  const QString t = text.trimmed();
  const bool negative = t.startsWith(u'-');
  // One sign at most is removed, so "+-5" leaves "-5" and fails the digit check below.
  const QString digits = t.startsWith(u'-') || t.startsWith(u'+') ? t.mid(1) : t;
  // Empty text and a lone sign are not numbers. Without this check they would pass the loop, which
  // has nothing to test, and come out as a range limit.
  if (digits.isEmpty()) return std::nullopt;
  for (const QChar c : digits) {
    // isDigit() also accepts digits of other scripts; the bound of 128 keeps this to 0 to 9, as
    // wholeNumber() does.
    if (!(c.isDigit() && c.unicode() < 128)) return std::nullopt;
  }
  // Only digits are left and wholeNumber() has refused them, so the value must lie outside the
  // range. "99999999999999999999" gives the largest qint64, and the same digits after "-" give the
  // smallest.
  return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

// Anything that is not a whole number is 1; the surah is kept to 1..114, the ayah to 1..the int
// range (the screen shows an ayah beyond the surah's end as its last).
Params present(const RouteArgs& a) {
  // Saturating keeps a huge number on its own side of the range: a 30-digit surah ends as 114,
  // where wholeNumber() alone would have made it 1.
  const qint64 surah = saturatedNumber(a.query("surah")).value_or(1);
  const qint64 ayah = saturatedNumber(a.query("ayah")).value_or(1);
  // Clamp in 64 bits before narrowing to int. An ayah of 4294967297 becomes 2147483647; narrowed
  // first, it would wrap to 1. A surah of 0 becomes 1.
  return QVariantMap{{"surah", int(std::clamp<qint64>(surah, 1, 114))},
                     {"ayah", int(std::clamp<qint64>(ayah, 1, std::numeric_limits<int>::max()))}};
}

// Null means that the key is missing, while "?history=" gives an empty string; a screen can tell
// the two apart.
Params home(const RouteArgs& a) { return QVariantMap{{"history", a.optional("history")}}; }

// The value is handed over as text, without a check that it names anything.
Params duaCategories(const RouteArgs& a) { return QVariantMap{{"open", a.optional("open")}}; }

// The catId segment is passed as text and is not looked up, so an unknown one still resolves to
// this screen.
Params dhikrCategory(const RouteArgs& a) { return QVariantMap{{"catId", a.path("catId")}, {"embedded", false}}; }

// Unlike the surah reader, this parser never refuses: an itemIdx such as "abc" reads as 0, and
// "-3" stays -3 for the screen to deal with.
Params dhikrReader(const RouteArgs& a) {
  // A place beyond the int range stays beyond every category (never wrapped into a valid place).
  const qint64 place = saturatedNumber(a.path("itemIdx")).value_or(0);
  // 3000000000 becomes 2147483647 here, and a large negative number becomes the smallest int.
  return QVariantMap{
      {"catId", a.path("catId")},
      {"itemIdx", int(std::clamp<qint64>(place, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))}};
}

// The pack's id stands in for the title only when the key is missing. "?title=" keeps an empty
// title, because has() looks at the key and not at its value.
Params hadithBook(const RouteArgs& a) {
  return QVariantMap{{"packId", a.path("packId")}, {"title", a.has("title") ? a.query("title") : a.path("packId")}};
}

// The query's "title" is handed on under the name itemTitle. Missing keys give empty strings here,
// not null.
Params newsArticle(const RouteArgs& a) {
  return QVariantMap{{"url", a.query("url")}, {"source", a.query("source")}, {"itemTitle", a.query("title")}};
}

// Tab 1 needs exactly "fitr"; a missing or different value opens tab 0.
Params zakat(const RouteArgs& a) { return QVariantMap{{"initialTab", a.query("tab") == u"fitr" ? 1 : 0}}; }

// Reduces the mode to one of two words, so that an unknown or missing mode counts as "tawaf".
Params umrahCounter(const RouteArgs& a) {
  return QVariantMap{{"mode", a.query("mode") == u"say" ? QStringLiteral("say") : QStringLiteral("tawaf")}};
}

// The segment named "id" in the pattern reaches the screen as prophetId; the key must match the
// QML property's name, not the pattern's.
Params prophetById(const RouteArgs& a) { return QVariantMap{{"prophetId", a.path("id")}}; }

// A QML property cannot be named "id".
Params playlistById(const RouteArgs& a) { return QVariantMap{{"playlistId", a.path("id")}}; }
Params shalatTopicById(const RouteArgs& a) { return QVariantMap{{"topicId", a.path("id")}}; }

// The number stays text and is not checked: "/seerah/07" hands over "07".
Params seerahChapter(const RouteArgs& a) { return QVariantMap{{"number", a.path("number")}}; }

// A missing page and one that is not a whole number both give null. There is no range check, so 0
// or a negative page is passed on as it is.
Params mushaf(const RouteArgs& a) { return QVariantMap{{"page", a.optionalNumber("page")}}; }

// A surah outside 1..114 cannot be shown (a favourite, history link or backup may name one); an
// ayah below 1 is none. The reader clamps an ayah beyond the surah's count to its last.
Params surahReader(const RouteArgs& a) {
  // Uses wholeNumber() rather than the saturating reader: a surah too large for 64 bits is refused
  // instead of being pulled back to 114.
  const auto n = RouteTable::wholeNumber(a.path("n"));
  // Returning nothing makes resolve() fail for the whole location, so "/surah/115" and
  // "/surah/abc" give no stack and the router goes to its fallback.
  if (!n || *n < 1 || *n > 114) return std::nullopt;
  // A bad ayah, in contrast, does not stop the surah from opening: "?ayah=0" and "?ayah=x" both
  // give null.
  const auto ayah = RouteTable::wholeNumber(a.query("ayah"));
  return QVariantMap{{"n", *n},
                     {"ayah", ayah && *ayah >= 1 ? QVariant(*ayah) : QVariant()},
                     {"khatam", a.query("khatam") == u"1"},
                     {"embedded", false}};
}

// --- The table -------------------------------------------------------------------------------------
// One row per screen: pattern, screen, QML file below app/ (none: the placeholder page), whether it
// sits inside the home shell, the parent route for a sub-route, and the parameter parser.

constexpr RouteSpec kRoutes[] = {
    // Full-window routes.
    {.pattern = "/splash", .screen = "SplashScreen", .qml = "features/splash/presentation/SplashScreen.qml"},
    {.pattern = "/onboarding",
     .screen = "OnboardingScreen",
     .qml = "features/onboarding/presentation/OnboardingScreen.qml",
     .params = onboarding},
    {.pattern = "/adhan", .screen = "AdhanCardScreen", .qml = "desktop/AdhanCardScreen.qml", .params = adhanCard},
    {.pattern = "/quick", .screen = "QuickPanelScreen", .qml = "desktop/QuickPanelScreen.qml"},
    {.pattern = "/mini", .screen = "MiniPlayerScreen", .qml = "desktop/MiniPlayerScreen.qml"},
    {.pattern = "/masjid-display",
     .screen = "MasjidDisplayScreen",
     .qml = "features/masjid_display/presentation/MasjidDisplayScreen.qml"},
    {.pattern = "/quran/present",
     .screen = "PresentScreen",
     .qml = "features/quran/presentation/present/PresentScreen.qml",
     .params = present},
    // Inside the home shell.
    {.pattern = "/home",
     .screen = "HomeScreen",
     .qml = "features/dashboard/presentation/HomeScreen.qml",
     .inShell = true,
     .params = home},
    {.pattern = "/prayer",
     .screen = "PrayerScreen",
     .qml = "features/prayer_times/presentation/PrayerScreen.qml",
     .inShell = true},
    {.pattern = "/prayer/timetable",
     .screen = "TimetableScreen",
     .qml = "features/prayer_times/presentation/TimetableScreen.qml",
     .inShell = true},
    {.pattern = "/quran",
     .screen = "QuranScreen",
     .qml = "features/quran/presentation/QuranScreen.qml",
     .inShell = true},
    {.pattern = "/library",
     .screen = "LibraryScreen",
     .qml = "features/library/presentation/LibraryScreen.qml",
     .inShell = true},
    {.pattern = "/more", .screen = "MoreScreen", .qml = "features/more/presentation/MoreScreen.qml", .inShell = true},
    {.pattern = "/hadith",
     .screen = "HadithScreen",
     .qml = "features/hadith/presentation/HadithScreen.qml",
     .inShell = true},
    {.pattern = "/settings",
     .screen = "SettingsScreen",
     .qml = "features/settings/presentation/SettingsScreen.qml",
     .inShell = true},
    {.pattern = "/settings/storage",
     .screen = "StorageScreen",
     .qml = "features/settings/presentation/StorageScreen.qml",
     .inShell = true,
     .parent = "/settings"},
    {.pattern = "/settings/backup",
     .screen = "BackupScreen",
     .qml = "features/backup/presentation/BackupScreen.qml",
     .inShell = true,
     .parent = "/settings"},
    {.pattern = "/settings/accessibility",
     .screen = "AccessibilityScreen",
     .qml = "features/settings/presentation/AccessibilityScreen.qml",
     .inShell = true,
     .parent = "/settings"},
    {.pattern = "/settings/about",
     .screen = "AboutScreen",
     .qml = "features/settings/presentation/AboutScreen.qml",
     .inShell = true,
     .parent = "/settings"},
    {.pattern = "/settings/sources",
     .screen = "SourcesScreen",
     .qml = "features/settings/presentation/SourcesScreen.qml",
     .inShell = true,
     .parent = "/settings"},
    {.pattern = "/masjid-display/settings",
     .screen = "MasjidDisplaySettingsScreen",
     .qml = "features/masjid_display/presentation/MasjidDisplaySettingsScreen.qml",
     .inShell = true},
    {.pattern = "/qibla",
     .screen = "QiblaScreen",
     .qml = "features/qibla/presentation/QiblaScreen.qml",
     .inShell = true},
    {.pattern = "/qibla/ar", .screen = "QiblaArScreen", .inShell = true},
    {.pattern = "/khatam",
     .screen = "KhatamScreen",
     .qml = "features/quran/presentation/KhatamScreen.qml",
     .inShell = true},
    {.pattern = "/tasbih",
     .screen = "TasbihScreen",
     .qml = "features/tasbih/presentation/TasbihScreen.qml",
     .inShell = true},
    {.pattern = "/calendar",
     .screen = "CalendarScreen",
     .qml = "features/calendar/presentation/CalendarScreen.qml",
     .inShell = true},
    {.pattern = "/dua",
     .screen = "DuaCategoriesScreen",
     .qml = "features/dua/presentation/DuaCategoriesScreen.qml",
     .inShell = true,
     .params = duaCategories},
    {.pattern = "/dua/:catId",
     .screen = "DhikrCategoryScreen",
     .qml = "features/dua/presentation/DhikrCategoryScreen.qml",
     .inShell = true,
     .params = dhikrCategory},
    {.pattern = "/dua/:catId/:itemIdx",
     .screen = "DhikrReaderScreen",
     .qml = "features/dua/presentation/DhikrReaderScreen.qml",
     .inShell = true,
     .params = dhikrReader},
    {.pattern = "/names",
     .screen = "NamesScreen",
     .qml = "features/names/presentation/NamesScreen.qml",
     .inShell = true},
    {.pattern = "/hadith/:packId",
     .screen = "HadithBookScreen",
     .qml = "features/hadith/presentation/HadithBookScreen.qml",
     .inShell = true,
     .params = hadithBook},
    {.pattern = "/news", .screen = "NewsScreen", .qml = "features/news/presentation/NewsScreen.qml", .inShell = true},
    {.pattern = "/news/article",
     .screen = "NewsArticleScreen",
     .qml = "features/news/presentation/NewsArticleScreen.qml",
     .inShell = true,
     .params = newsArticle},
    {.pattern = "/notifications",
     .screen = "NotificationsScreen",
     .qml = "features/notifications/presentation/NotificationsScreen.qml",
     .inShell = true},
    {.pattern = "/notifications/custom",
     .screen = "CustomRemindersScreen",
     .qml = "features/notifications/presentation/CustomRemindersScreen.qml",
     .inShell = true},
    {.pattern = "/inheritance",
     .screen = "InheritanceScreen",
     .qml = "features/inheritance/presentation/InheritanceScreen.qml",
     .inShell = true},
    {.pattern = "/favorites",
     .screen = "FavoritesScreen",
     .qml = "features/favorites/presentation/FavoritesScreen.qml",
     .inShell = true},
    {.pattern = "/zakat",
     .screen = "ZakatScreen",
     .qml = "features/zakat/presentation/ZakatScreen.qml",
     .inShell = true,
     .params = zakat},
    {.pattern = "/hajj", .screen = "HajjScreen", .qml = "features/hajj/presentation/HajjScreen.qml", .inShell = true},
    {.pattern = "/hajj/counter",
     .screen = "UmrahCounterScreen",
     .qml = "features/hajj/presentation/UmrahCounterScreen.qml",
     .inShell = true,
     .params = umrahCounter},
    {.pattern = "/seerah",
     .screen = "SeerahScreen",
     .qml = "features/narratives/presentation/SeerahScreen.qml",
     .inShell = true},
    {.pattern = "/prophets",
     .screen = "ProphetsScreen",
     .qml = "features/narratives/presentation/ProphetsScreen.qml",
     .inShell = true},
    {.pattern = "/ramadan",
     .screen = "RamadanScreen",
     .qml = "features/shalat/presentation/RamadanScreen.qml",
     .inShell = true},
    {.pattern = "/fiqh", .screen = "FiqhScreen", .qml = "features/fiqh/presentation/FiqhScreen.qml", .inShell = true},
    {.pattern = "/support",
     .screen = "SupportScreen",
     .qml = "features/support/presentation/SupportScreen.qml",
     .inShell = true},
    {.pattern = "/shalat",
     .screen = "ShalatScreen",
     .qml = "features/shalat/presentation/ShalatScreen.qml",
     .inShell = true},
    {.pattern = "/shalat/tracker",
     .screen = "PrayerTrackerScreen",
     .qml = "features/shalat/presentation/PrayerTrackerScreen.qml",
     .inShell = true},
    {.pattern = "/shalat/:id",
     .screen = "ShalatTopicScreen",
     .qml = "features/shalat/presentation/ShalatTopicScreen.qml",
     .inShell = true,
     .params = shalatTopicById},
    {.pattern = "/stories",
     .screen = "StoriesScreen",
     .qml = "features/narratives/presentation/StoriesScreen.qml",
     .inShell = true},
    {.pattern = "/fatwa",
     .screen = "FatwaScreen",
     .qml = "features/fatwa/presentation/FatwaScreen.qml",
     .inShell = true},
    {.pattern = "/narratives",
     .screen = "NarrativesScreen",
     .qml = "features/narratives/presentation/NarrativesScreen.qml",
     .inShell = true},
    {.pattern = "/prophets/:id",
     .screen = "ProphetDetailScreen",
     .qml = "features/narratives/presentation/ProphetDetailScreen.qml",
     .inShell = true,
     .params = prophetById},
    {.pattern = "/seerah/:number",
     .screen = "SeerahChapterScreen",
     .qml = "features/narratives/presentation/SeerahChapterScreen.qml",
     .inShell = true,
     .params = seerahChapter},
    {.pattern = "/mushaf",
     .screen = "MushafScreen",
     .qml = "features/quran/presentation/MushafScreen.qml",
     .inShell = true,
     .params = mushaf},
    {.pattern = "/playlists",
     .screen = "PlaylistsScreen",
     .qml = "features/quran/presentation/PlaylistsScreen.qml",
     .inShell = true},
    {.pattern = "/playlists/:id",
     .screen = "PlaylistScreen",
     .qml = "features/quran/presentation/PlaylistScreen.qml",
     .inShell = true,
     .params = playlistById},
    {.pattern = "/surah/:n",
     .screen = "SurahReaderScreen",
     .qml = "features/quran/presentation/SurahReaderScreen.qml",
     .inShell = true,
     .params = surahReader},
};

// Path parameters of a pattern that matches the whole path, or nothing.
std::optional<QVariantMap> matchPattern(const QString& pattern, const QString& path) {
  // split() keeps empty parts, so the leading slash yields an empty first part on both sides:
  // "/dua/5" becomes "", "dua" and "5".
  const QStringList want = pattern.split(u'/');
  const QStringList have = path.split(u'/');
  // Equal part counts make the match cover the whole path. "/home/" has three parts against two
  // for "/home" and does not match.
  if (want.size() != have.size()) return std::nullopt;
  QVariantMap params;
  for (qsizetype i = 0; i < want.size(); ++i) {
    if (want[i].startsWith(u':')) {
      // Keeps "/dua/" from matching "/dua/:catId" with an empty catId.
      if (have[i].isEmpty()) return std::nullopt;
      // The key is the segment's name without its colon, as the parsers ask for it. The value is
      // the raw text of the path: percent escapes are not decoded here, unlike in query values.
      params.insert(want[i].mid(1), have[i]);
    } else if (want[i] != have[i]) {
      return std::nullopt;
    }
  }
  // An empty map is still a match, of a pattern without ":name" segments; only nullopt means no
  // match.
  return params;
}

}  // namespace

// A name the pattern lacks yields an invalid QVariant, whose text is "". A misspelt name in a
// parser therefore shows up as an empty value and not as an error.
QString RouteArgs::path(const char* name) const { return _path.value(QString::fromLatin1(name)).toString(); }

// When a key is repeated, the first value counts. Full decoding turns "%2B" into a real plus sign,
// which is why resolve() must replace form-encoded plus signs before this point.
QString RouteArgs::query(const char* key) const {
  return _query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

bool RouteArgs::has(const char* key) const { return _query.hasQueryItem(QString::fromLatin1(key)); }

// Asks has() first, since query() returns the same empty string for a missing key and for an empty
// value.
QVariant RouteArgs::optional(const char* key) const { return has(key) ? QVariant(query(key)) : QVariant(); }

// Does not tell a missing key from unreadable text; both give null.
QVariant RouteArgs::optionalNumber(const char* key) const {
  const auto n = RouteTable::wholeNumber(query(key));
  return n ? QVariant(*n) : QVariant();
}

// The keys are the names by which QML reads an entry. params stays a nested map, so a parameter
// called "path" could not overwrite the entry's own path.
QVariantMap RouteEntry::toVariant() const {
  return {{"location", location}, {"path", path},       {"pattern", pattern}, {"screen", screen},
          {"qml", qml},           {"inShell", inShell}, {"params", params}};
}

// The span views the constant table itself, so it stays valid for the life of the program.
std::span<const RouteSpec> RouteTable::routes() { return kRoutes; }

QString RouteTable::qmlUrl(const char* file) { return QStringLiteral("qrc:/Tavrel/") + QString::fromLatin1(file); }

// Spaces around the number are dropped. That also lets a query's "?at=+5" work: the plus sign
// becomes a space, is trimmed away, and 5 remains.
std::optional<qint64> RouteTable::wholeNumber(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // Checks each character before converting: ASCII digits, and a sign in first place only. "1-2",
  // "1.5" and digits of other scripts are refused here.
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == u'+' || c == u'-'))) return std::nullopt;
  }
  bool ok = false;
  const qint64 n = t.toLongLong(&ok, 10);
  // ok is false for a lone sign, which passes the loop, and for a number beyond 64 bits. Callers
  // that want a limit instead use saturatedNumber().
  return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Builds the stack from the bottom up, with the requested screen last; Router relies on that when
// it takes back(). Without a "#", indexOf() gives -1 and left(-1) returns the whole string, so the
// target is kept intact.
std::optional<std::vector<RouteEntry>> RouteTable::resolve(const QString& target) {
  // A fragment ("#2357") is not part of the location.
  const QString location = target.left(target.indexOf(u'#'));
  const qsizetype q = location.indexOf(u'?');
  const QString path = q < 0 ? location : location.left(q);
  // Query values are form-encoded: "+" is a space.
  QString rawQuery = q < 0 ? QString() : location.mid(q + 1);
  // Must come before any decoding. In "a+b%2Bc" the first plus becomes a space and the escaped one
  // survives, giving "a b+c"; after decoding the two would look the same.
  rawQuery.replace(u'+', QStringLiteral("%20"));
  const QUrlQuery query(rawQuery);
  // Each pattern starts with a slash, so "home" or an empty target can be given up at once.
  if (!path.startsWith(u'/')) return std::nullopt;

  for (const RouteSpec& route : kRoutes) {
    auto pathParams = matchPattern(QString::fromLatin1(route.pattern), path);
    // Only a pattern that does not fit moves the search to the next row.
    if (!pathParams) continue;
    // The location kept here still has its query but no fragment. A row without a QML file gets an
    // empty URL.
    RouteEntry entry{location,
                     path,
                     QString::fromLatin1(route.pattern),
                     QString::fromLatin1(route.screen),
                     route.qml ? qmlUrl(route.qml) : QString(),
                     route.inShell,
                     {}};
    if (route.params) {
      auto params = route.params(RouteArgs(std::move(*pathParams), query));
      // The first matching row decides: when its parser refuses, the search ends and later rows
      // are not tried.
      if (!params) return std::nullopt;
      entry.params = std::move(*params);
    }
    std::vector<RouteEntry> stack;
    if (route.parent) {
      // The parent's pattern is itself used as the location, so it must hold no ":name" segment,
      // and it gets none of the child's query. "/settings/storage" gives the stack "/settings",
      // "/settings/storage". Parent links must not form a circle, or this recursion would not end.
      auto below = resolve(QString::fromLatin1(route.parent));
      // A parent that does not resolve is left out, and the screen then stands alone.
      if (below) stack = std::move(*below);
    }
    stack.push_back(std::move(entry));
    return stack;
  }
  return std::nullopt;
}
