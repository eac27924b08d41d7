/*
 * Reads a JSON document of announcements, works out when they fall due inside a time window, and
 * tells whether one fits an app version and platform. parseAnnouncements checks the document and
 * passes its entries through parseItem to readItem, where small readers fill one Announcement and
 * a false from any of them discards it whole. The occurrence functions build on this, since a
 * repeating entry that passed has an end date. They do not look at platform or version, so a
 * caller has to ask announcementFits separately. Nothing is kept between calls.
 */
#include "app/domain/notifications/announcements.h"

#include "app/core/routing/notification_tap.h"
#include "app/core/time/local_time.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

using Json = nlohmann::ordered_json;

// Limits the entries looked at, not those accepted: invalid and duplicate ones use up places too.
constexpr std::size_t kMaxItems = 200;

// Whole-text patterns; digits are ASCII only.
const QRegularExpression& slugPattern() {
  static const QRegularExpression re(QStringLiteral(R"(^[a-z0-9]+(?:-[a-z0-9]+)*$)"));
  return re;
}
const QRegularExpression& atPattern() {
  static const QRegularExpression re(
      QStringLiteral(R"(^([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2})(Z|[+-][0-9]{2}:[0-9]{2})?$)"));
  return re;
}
const QRegularExpression& datePattern() {
  static const QRegularExpression re(QStringLiteral(R"(^([0-9]{4})-([0-9]{2})-([0-9]{2})$)"));
  return re;
}
const QRegularExpression& semverPattern() {
  static const QRegularExpression re(QStringLiteral(R"(^[0-9]+\.[0-9]+\.[0-9]+$)"));
  return re;
}

// A member that is there and not null.
const Json* member(const Json& object, const char* key) {
  // Null counts as absent, so an optional member written as null passes like one left out, and a
  // required one fails.
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

// Accepts a null pointer so that it can wrap member() directly; a missing member and one of
// another type both give none.
std::optional<QString> text(const Json* value) {
  if (!value || !value->is_string()) return std::nullopt;
  return QString::fromStdString(value->get_ref<const std::string&>());
}

int number(const QRegularExpressionMatch& m, int group) { return m.capturedView(group).toInt(); }

// The patterns check digits only. QDate refuses days that do not exist, such as 2026-02-30.
std::optional<QDate> realDate(const QRegularExpressionMatch& m) {
  const QDate date(number(m, 1), number(m, 2), number(m, 3));
  return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// "at": the instant of a zoned time, or the written fields held as a UTC value.
bool readAt(const Json& item, Announcement& a) {
  const auto s = text(member(item, "at"));
  if (!s) return false;
  const auto m = atPattern().match(*s);
  if (!m.hasMatch()) return false;
  const auto date = realDate(m);
  const int hour = number(m, 4);
  const int minute = number(m, 5);
  if (!date || hour > 23 || minute > 59) return false;
  const QDateTime written(*date, QTime(hour, minute), Qt::UTC);
  const QStringView zone = m.capturedView(6);
  // Without a zone the UTC label on `at` is only a container for the written date and time. Code
  // that needs the real instant must go through firstAt, which looks at this flag.
  a.atIsLocal = zone.isEmpty();
  if (zone.isEmpty() || zone == u"Z") {
    a.at = written;
  } else {
    const int sign = zone.front() == u'-' ? -1 : 1;
    // Hours stand after the sign and minutes after the colon. "2026-03-01T05:00+07:00" gives an
    // offset of 25200 s, and subtracting it yields 2026-02-28 22:00 UTC.
    const int offset = sign * (zone.mid(1, 2).toInt() * 3600 + zone.mid(4, 2).toInt() * 60);
    a.at = written.addSecs(-offset);
  }
  return true;
}

bool readUntil(const Json& item, Announcement& a) {
  const Json* value = member(item, "until");
  if (!value) return true;
  const auto s = text(value);
  if (!s) return false;
  const auto m = datePattern().match(*s);
  if (!m.hasMatch()) return false;
  a.until = realDate(m);
  return a.until.has_value();
}

bool readRepeat(const Json& item, Announcement& a) {
  const Json* value = member(item, "repeat");
  if (!value) return true;
  if (value->is_string()) {
    if (value->get_ref<const std::string&>() != "daily") return false;
    a.repeat = AnnouncementRepeat::daily;
    return true;
  }
  // Besides "daily", only an object whose single member is "weekly" is accepted; an extra member
  // rejects the entry.
  if (!value->is_object() || value->size() != 1 || !value->contains("weekly")) return false;
  const Json& days = value->at("weekly");
  if (!days.is_array() || days.empty() || days.size() > 7) return false;
  for (const Json& day : days) {
    if (!day.is_number_integer()) return false;
    const auto d = day.get<std::int64_t>();
    // Days run from 1 for Monday to 7 for Sunday, the numbering of QDate::dayOfWeek that
    // occurrencesIn compares with. A repeated day rejects the entry.
    if (d < 1 || d > 7 || a.weekly.contains(static_cast<int>(d))) return false;
    a.weekly.append(static_cast<int>(d));
  }
  std::sort(a.weekly.begin(), a.weekly.end());
  a.repeat = AnnouncementRepeat::weekly;
  return true;
}

bool readPlatforms(const Json& item, Announcement& a) {
  const Json* value = member(item, "platforms");
  if (!value) return true;
  static const QSet<QString> known{QStringLiteral("android"), QStringLiteral("ios"), QStringLiteral("macos"),
                                   QStringLiteral("windows")};
  // An empty list is refused because an empty set in the Announcement already means no
  // restriction.
  if (!value->is_array() || value->empty()) return false;
  for (const Json& p : *value) {
    const auto name = text(&p);
    if (!name || !known.contains(*name)) return false;
    a.platforms.insert(*name);
  }
  return true;
}

bool readVersion(const Json& item, const char* key, std::optional<QString>& out) {
  const Json* value = member(item, key);
  if (!value) return true;
  out = text(value);
  // A value that is not a string leaves `out` empty and fails here, so a broken limit rejects the
  // entry rather than being ignored.
  return out && semverPattern().match(*out).hasMatch();
}

bool readTexts(const Json& item, Announcement& a) {
  const Json* value = member(item, "text");
  if (!value || !value->is_object()) return false;
  for (const char* lang : {"en", "id", "ar"}) {
    const auto it = value->find(lang);
    // A language left out is skipped, but one that is there must be complete: a blank title in
    // "ar" rejects the entry even when "en" is good.
    if (it == value->end()) continue;
    if (!it->is_object()) return false;
    const auto title = text(member(*it, "title"));
    const auto body = text(member(*it, "body"));
    if (!title || !body || title->trimmed().isEmpty() || body->trimmed().isEmpty()) return false;
    a.text.insert(QString::fromLatin1(lang), AnnouncementText{title->trimmed(), body->trimmed()});
  }
  return a.text.contains(QStringLiteral("en"));
}

bool readOpen(const Json& item, Announcement& a) {
  const Json* value = member(item, "open");
  if (!value) return true;
  a.open = text(value);
  return a.open && isAnnouncementLink(*a.open);
}

std::optional<Announcement> readItem(const Json& item) {
  if (!item.is_object()) return std::nullopt;
  Announcement a;
  const auto id = text(member(item, "id"));
  if (!id || id->size() < 3 || id->size() > 64 || !slugPattern().match(*id).hasMatch()) return std::nullopt;
  a.id = *id;
  if (!readAt(item, a) || !readUntil(item, a) || !readRepeat(item, a)) return std::nullopt;
  // Every repeating entry needs an end date, which bounds its series whatever window is asked for.
  if (a.repeat != AnnouncementRepeat::none && !a.until) return std::nullopt;
  if (!readPlatforms(item, a) || !readVersion(item, "minVersion", a.minVersion) ||
      !readVersion(item, "maxVersion", a.maxVersion) || !readTexts(item, a) || !readOpen(item, a)) {
    return std::nullopt;
  }
  const Json* promo = member(item, "promo");
  // Only an absent or null member or a plain false means no promotion. Other values, even 0 or
  // "no", count as one, which announcementFits then keeps to Android.
  a.promo = promo && !(promo->is_boolean() && !promo->get<bool>());
  return a;
}

// The occurrences in the device's local time (no zone) or in the given zone.
std::vector<AnnouncementOccurrence> occurrencesIn(const std::vector<Announcement>& announcements,
                                                  const OccurrenceWindow& window, const QTimeZone* zone) {
  std::vector<AnnouncementOccurrence> out;
  if (!window.end.isValid() || !window.start.isValid()) return out;
  auto local = [zone](const QDateTime& t) { return zone ? t.toTimeZone(*zone) : t.toLocalTime(); };
  auto wallClock = [zone](QDate d, QTime t) { return zone ? localAt(d, t, *zone) : localAt(d, t); };

  for (const Announcement& a : announcements) {
    const QDateTime first = zone ? a.firstAt(*zone) : a.firstAt();
    if (!first.isValid()) continue;
    auto inRange = [&](const QDateTime& t) {
      // Both window ends are exclusive, so windows that share a boundary never both report a
      // moment, and one exactly on the boundary is in neither. The until day itself still counts,
      // judged by its local date.
      return t > window.start && t < window.end && (!a.until || local(t).date() <= *a.until);
    };
    if (a.repeat == AnnouncementRepeat::none) {
      if (inRange(first)) out.push_back({a, first});
      continue;
    }
    // Repeats keep the local time of day of the first occurrence rather than a 24-hour step, so a
    // change of the clocks does not shift them.
    const QTime clock(first.time().hour(), first.time().minute());
    // Starts at the later of the first day and the window's first day, so a series begun long ago
    // is not walked from its beginning.
    for (QDate day = std::max(first.date(), local(window.start).date()); day.isValid(); day = day.addDays(1)) {
      const QDateTime midnight = wallClock(day, QTime(0, 0));
      // Ends the walk once a day begins at or after the window's end or lies past the until date.
      if (!midnight.isValid() || midnight >= window.end || (a.until && day > *a.until)) break;
      if (a.repeat == AnnouncementRepeat::weekly && !a.weekly.contains(day.dayOfWeek())) continue;
      const QDateTime candidate = wallClock(day, clock);
      if (candidate < first) continue;
      if (inRange(candidate)) out.push_back({a, candidate});
    }
  }
  std::sort(out.begin(), out.end(), [](const AnnouncementOccurrence& x, const AnnouncementOccurrence& y) {
    // The id settles equal times, so the order does not depend on the order in the document.
    if (x.at != y.at) return x.at < y.at;
    return x.announcement.id < y.announcement.id;
  });
  return out;
}

// One number of a version: decimal ASCII digits, else 0.
std::int64_t versionPiece(const QList<QStringView>& pieces, int i) {
  // A missing piece counts as 0, so "1.2" equals "1.2.0". A number too large for the type also
  // ends as 0, through `ok`.
  if (i >= pieces.size()) return 0;
  bool ok = false;
  const QStringView piece = pieces[i];
  if (piece.isEmpty() || !std::all_of(piece.begin(), piece.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
    return 0;
  }
  const qlonglong v = piece.toLongLong(&ok);
  return ok ? v : 0;
}

}  // namespace

QDateTime Announcement::firstAt() const { return atIsLocal ? localAt(at.date(), at.time()) : at.toLocalTime(); }

// A time without a zone is the same wall clock everywhere, hence a different instant in each zone;
// a zoned time is one instant, converted for display.
QDateTime Announcement::firstAt(const QTimeZone& zone) const {
  return atIsLocal ? localAt(at.date(), at.time(), zone) : at.toTimeZone(zone);
}

std::vector<Announcement> parseAnnouncements(const std::optional<Json>& document) {
  std::vector<Announcement> out;
  if (!document || !document->is_object()) return out;
  const Json* version = member(*document, "version");
  // Any version other than the integer 1 gives an empty list, whatever the items hold.
  if (!version || !version->is_number_integer() || version->get<std::int64_t>() != 1) return out;
  const Json* items = member(*document, "items");
  if (!items || !items->is_array()) return out;
  QSet<QString> ids;
  const std::size_t count = std::min(items->size(), kMaxItems);
  for (std::size_t i = 0; i < count; ++i) {
    auto a = announcements_detail::parseItem((*items)[i]);
    // The first valid entry with an id wins. An invalid one does not reserve its id, so a later
    // valid entry can still use it.
    if (!a || ids.contains(a->id)) continue;
    ids.insert(a->id);
    out.push_back(std::move(*a));
  }
  return out;
}

// Turns an exception raised while reading into none, so one bad entry costs only itself and not
// the rest of the list.
std::optional<Announcement> announcements_detail::parseItem(const Json& item) {
  try {
    return readItem(item);
  } catch (...) {
    return std::nullopt;
  }
}

std::vector<AnnouncementOccurrence> announcementOccurrences(const std::vector<Announcement>& announcements,
                                                            const OccurrenceWindow& window) {
  return occurrencesIn(announcements, window, nullptr);
}

std::vector<AnnouncementOccurrence> announcementOccurrences(const std::vector<Announcement>& announcements,
                                                            const OccurrenceWindow& window, const QTimeZone& zone) {
  return occurrencesIn(announcements, window, &zone);
}

bool announcementFits(const Announcement& a, const QString& appVersion, const QString& platform) {
  if (a.promo && platform != u"android") return false;
  if (!a.platforms.isEmpty() && !a.platforms.contains(platform)) return false;
  // Both limits are inclusive: version 2.0.0 fits a minimum or a maximum of "2.0.0".
  if (a.minVersion && compareAnnouncementVersions(appVersion, *a.minVersion) < 0) return false;
  if (a.maxVersion && compareAnnouncementVersions(appVersion, *a.maxVersion) > 0) return false;
  return true;
}

int compareAnnouncementVersions(const QString& a, const QString& b) {
  auto pieces = [](const QString& v) {
    QStringView core(v);
    const auto cut = std::find_if(core.begin(), core.end(), [](QChar c) { return c == u'+' || c == u'-'; });
    // Cuts at the first plus or hyphen, so "1.4.0+12" and "1.4.0-beta" both compare as 1.4.0. The
    // pieces are views into the caller's strings, which outlive them here.
    core = core.first(cut - core.begin());
    return core.split(u'.');
  };
  const auto pa = pieces(a);
  const auto pb = pieces(b);
  // Compares numbers, not text, from the left: 1.10.0 is above 1.9.0 because 10 > 9. Pieces after
  // the third are ignored.
  for (int i = 0; i < 3; ++i) {
    const std::int64_t x = versionPiece(pa, i);
    const std::int64_t y = versionPiece(pb, i);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}
