/*
 * Builds the more tab's menu as plain data and settles the language code that decides its
 * contents. The list is made afresh on each call, and only the exact code "id" changes it, so a
 * raw locale has to go through effectiveLanguage first.
 */
#include "app/domain/more/more_menu.h"

namespace {
MoreTile tile(const char* icon, const char* key, const char* route) {
  return {QString::fromLatin1(icon), QString::fromLatin1(key), {}, QString::fromLatin1(route)};
}
}  // namespace

QString effectiveLanguage(const QString& locale, const QString& shownLanguage) {
  const QString code = locale.isEmpty() || locale == u"system" ? shownLanguage : locale;
  // Cuts at the first underscore, then at the first hyphen, then lowercases: "in_ID" becomes "in"
  // and ends as "id", while "en-US" becomes "en".
  const QString base = code.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
  return base == u"in" ? QStringLiteral("id") : base;
}

std::vector<MoreGroup> moreMenu(const QString& language) {
  std::vector<MoreGroup> groups{
      {QStringLiteral("moreSecPractice"),
       {tile("explore", "qibla", "/qibla"), tile("track_changes", "tasbih", "/tasbih"),
        tile("bookmark_border", "dua", "/dua"), tile("calendar_month", "calendar", "/calendar"),
        tile("library_books", "library", "/library"), tile("tv", "masjidSettings", "/masjid-display/settings")}},
      {QStringLiteral("moreSecKnowledge"),
       {tile("format_quote", "hadith", "/hadith"), tile("menu_book", "narratives", "/narratives"),
        tile("auto_awesome", "names99", "/names")}},
      {QStringLiteral("moreSecWorship"),
       {tile("mosque", "hajj", "/hajj"), tile("payments", "zakat", "/zakat"), tile("bedtime", "ramadan", "/ramadan"),
        tile("gavel", "fiqh", "/fiqh"), tile("account_tree", "inheritanceMoreTile", "/inheritance")}},
      {QStringLiteral("moreSecNews"), {tile("article", "newsTitle", "/news")}},
      {QStringLiteral("moreSecYou"),
       {tile("favorite_border", "favorites", "/favorites"), tile("queue_music", "playlists", "/playlists"),
        tile("notifications", "notifications", "/notifications"),
        tile("alarm", "customRemindersTitle", "/notifications/custom")}},
  };
  if (language == u"id") {
    // Index 2 is the worship group, so a group inserted ahead of it would send this tile
    // elsewhere. The key stays empty because the label is literal.
    groups[2].tiles.push_back(
        {QStringLiteral("account_balance"), {}, QStringLiteral("Fatwa DSN-MUI"), QStringLiteral("/fatwa")});
  }
  return groups;
}
