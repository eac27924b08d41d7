#include "app/core/routing/route_table.h"

#include "app/core/settings/settings_enums.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace {

RouteSpec top(const char* p, const char* s) { return {QString::fromLatin1(p), QString::fromLatin1(s), false, {}}; }
RouteSpec shell(const char* p, const char* s, const char* parent = nullptr) {
  return {QString::fromLatin1(p), QString::fromLatin1(s), true, parent ? QString::fromLatin1(parent) : QString()};
}

std::vector<RouteSpec> buildRoutes() {
  return {
      // Full-window routes.
      top("/splash", "SplashScreen"),
      top("/onboarding", "OnboardingScreen"),
      top("/adhan", "AdhanCardScreen"),
      top("/quick", "QuickPanelScreen"),
      top("/mini", "MiniPlayerScreen"),
      top("/masjid-display", "MasjidDisplayScreen"),
      top("/quran/present", "PresentScreen"),
      // Inside the home shell.
      shell("/home", "HomeScreen"),
      shell("/prayer", "PrayerScreen"),
      shell("/prayer/timetable", "TimetableScreen"),
      shell("/quran", "QuranScreen"),
      shell("/library", "LibraryScreen"),
      shell("/more", "MoreScreen"),
      shell("/hadith", "HadithScreen"),
      shell("/settings", "SettingsScreen"),
      shell("/settings/storage", "StorageScreen", "/settings"),
      shell("/settings/backup", "BackupScreen", "/settings"),
      shell("/settings/accessibility", "AccessibilityScreen", "/settings"),
      shell("/settings/about", "AboutScreen", "/settings"),
      shell("/settings/sources", "SourcesScreen", "/settings"),
      shell("/masjid-display/settings", "MasjidDisplaySettingsScreen"),
      shell("/qibla", "QiblaScreen"),
      shell("/qibla/ar", "QiblaArScreen"),
      shell("/khatam", "KhatamScreen"),
      shell("/tasbih", "TasbihScreen"),
      shell("/calendar", "CalendarScreen"),
      shell("/dua", "DuaCategoriesScreen"),
      shell("/dua/:catId", "DhikrCategoryScreen"),
      shell("/dua/:catId/:itemIdx", "DhikrReaderScreen"),
      shell("/names", "NamesScreen"),
      shell("/hadith/:packId", "HadithBookScreen"),
      shell("/news", "NewsScreen"),
      shell("/news/article", "NewsArticleScreen"),
      shell("/notifications", "NotificationsScreen"),
      shell("/notifications/custom", "CustomRemindersScreen"),
      shell("/inheritance", "InheritanceScreen"),
      shell("/favorites", "FavoritesScreen"),
      shell("/zakat", "ZakatScreen"),
      shell("/hajj", "HajjScreen"),
      shell("/hajj/counter", "UmrahCounterScreen"),
      shell("/seerah", "SeerahScreen"),
      shell("/prophets", "ProphetsScreen"),
      shell("/ramadan", "RamadanScreen"),
      shell("/fiqh", "FiqhScreen"),
      shell("/support", "SupportScreen"),
      shell("/shalat", "ShalatScreen"),
      shell("/shalat/tracker", "PrayerTrackerScreen"),
      shell("/shalat/:id", "ShalatTopicScreen"),
      shell("/stories", "StoriesScreen"),
      shell("/fatwa", "FatwaScreen"),
      shell("/narratives", "NarrativesScreen"),
      shell("/prophets/:id", "ProphetDetailScreen"),
      shell("/seerah/:number", "SeerahChapterScreen"),
      shell("/mushaf", "MushafScreen"),
      shell("/playlists", "PlaylistsScreen"),
      shell("/playlists/:id", "PlaylistScreen"),
      shell("/surah/:n", "SurahReaderScreen"),
  };
}

// Path parameters of a pattern that matches the whole path, or nothing.
std::optional<QVariantMap> matchPattern(const QString& pattern, const QString& path) {
  const QStringList want = pattern.split(u'/');
  const QStringList have = path.split(u'/');
  if (want.size() != have.size()) return std::nullopt;
  QVariantMap params;
  for (qsizetype i = 0; i < want.size(); ++i) {
    if (want[i].startsWith(u':')) {
      if (have[i].isEmpty()) return std::nullopt;
      params.insert(want[i].mid(1), have[i]);
    } else if (want[i] != have[i]) {
      return std::nullopt;
    }
  }
  return params;
}

QVariant optionalNumber(const QString& text) {
  const auto n = RouteTable::wholeNumber(text);
  return n ? QVariant(*n) : QVariant();
}

const QStringList kOnboardingSteps = {"language", "location", "prayer",   "reading",
                                      "adhan",    "startup",  "features", "done"};

// The parameters each screen is built with, with the table's defaults. False when the location
// cannot be shown (a surah that is not a number).
bool parseParams(const QString& screen, const QVariantMap& path, const QUrlQuery& q, QVariantMap& out) {
  auto query = [&q](const char* key) { return q.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); };
  auto has = [&q](const char* key) { return q.hasQueryItem(QString::fromLatin1(key)); };
  auto pathText = [&path](const char* key) { return path.value(QString::fromLatin1(key)).toString(); };

  if (screen == u"OnboardingScreen") {
    const QString step = query("step");
    out["step"] = kOnboardingSteps.contains(step) ? QVariant(step) : QVariant();
  } else if (screen == u"AdhanCardScreen") {
    const QString prayer = has("prayer") ? query("prayer") : QStringLiteral("dhuhr");
    const qint64 at = RouteTable::wholeNumber(query("at")).value_or(0);
    out["prayer"] = prayer;
    out["at"] = at;
    out["prayerAt"] = RouteTable::wholeNumber(query("prayerAt")).value_or(at);
    out["style"] = enumName(enumFromName<AdhanCardStyle>(query("style"), AdhanCardStyle::window));
    out["from"] = has("from") ? QVariant(query("from")) : QVariant();
    out["hide"] = query("hide") == u"1";
  } else if (screen == u"PresentScreen") {
    out["surah"] = std::clamp<qint64>(RouteTable::wholeNumber(query("surah")).value_or(1), 1, 114);
    out["ayah"] = RouteTable::wholeNumber(query("ayah")).value_or(1);
  } else if (screen == u"HomeScreen") {
    out["history"] = has("history") ? QVariant(query("history")) : QVariant();
  } else if (screen == u"DuaCategoriesScreen") {
    out["open"] = has("open") ? QVariant(query("open")) : QVariant();
  } else if (screen == u"DhikrCategoryScreen") {
    out["catId"] = pathText("catId");
    out["embedded"] = false;
  } else if (screen == u"DhikrReaderScreen") {
    out["catId"] = pathText("catId");
    out["itemIdx"] = RouteTable::wholeNumber(pathText("itemIdx")).value_or(0);
  } else if (screen == u"HadithBookScreen") {
    out["packId"] = pathText("packId");
    out["title"] = has("title") ? query("title") : pathText("packId");
  } else if (screen == u"NewsArticleScreen") {
    out["url"] = query("url");
    out["source"] = has("source") ? query("source") : QStringLiteral("News");
    out["title"] = query("title");
  } else if (screen == u"ZakatScreen") {
    out["initialTab"] = query("tab") == u"fitr" ? 1 : 0;
  } else if (screen == u"UmrahCounterScreen") {
    out["mode"] = query("mode") == u"say" ? QStringLiteral("say") : QStringLiteral("tawaf");
  } else if (screen == u"ShalatTopicScreen" || screen == u"ProphetDetailScreen" || screen == u"PlaylistScreen") {
    out["id"] = pathText("id");
  } else if (screen == u"SeerahChapterScreen") {
    out["number"] = pathText("number");
  } else if (screen == u"MushafScreen") {
    out["page"] = optionalNumber(query("page"));
  } else if (screen == u"SurahReaderScreen") {
    const auto n = RouteTable::wholeNumber(pathText("n"));
    if (!n) return false;
    out["n"] = *n;
    out["ayah"] = optionalNumber(query("ayah"));
    out["khatam"] = query("khatam") == u"1";
    out["embedded"] = false;
  }
  return true;
}

}  // namespace

QVariantMap RouteEntry::toVariant() const {
  return {{"location", location}, {"path", path},       {"pattern", pattern},
          {"screen", screen},     {"inShell", inShell}, {"params", params}};
}

const std::vector<RouteSpec>& RouteTable::routes() {
  static const std::vector<RouteSpec> table = buildRoutes();
  return table;
}

std::optional<qint64> RouteTable::wholeNumber(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == u'+' || c == u'-'))) return std::nullopt;
  }
  bool ok = false;
  const qint64 n = t.toLongLong(&ok, 10);
  return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<std::vector<RouteEntry>> RouteTable::resolve(const QString& target) {
  // A fragment ("#2357") is not part of the location.
  const QString location = target.left(target.indexOf(u'#'));
  const qsizetype q = location.indexOf(u'?');
  const QString path = q < 0 ? location : location.left(q);
  // Query values are form-encoded: "+" is a space.
  QString rawQuery = q < 0 ? QString() : location.mid(q + 1);
  rawQuery.replace(u'+', QStringLiteral("%20"));
  const QUrlQuery query(rawQuery);
  if (!path.startsWith(u'/')) return std::nullopt;

  for (const RouteSpec& route : routes()) {
    const auto pathParams = matchPattern(route.pattern, path);
    if (!pathParams) continue;
    RouteEntry entry{location, path, route.pattern, route.screen, route.inShell, {}};
    if (!parseParams(route.screen, *pathParams, query, entry.params)) return std::nullopt;
    std::vector<RouteEntry> stack;
    if (!route.parent.isEmpty()) {
      auto below = resolve(route.parent);
      if (below) stack = std::move(*below);
    }
    stack.push_back(std::move(entry));
    return stack;
  }
  return std::nullopt;
}
