/*
 * Converts news items between JSON and memory and derives from them what a list shows.
 * NewsItem::fromJson reads through the news_json helpers, which throw NewsFormatError on wrong
 * types, and news_time::parse, which splits a time into a millisecond QDateTime and 0 to 999
 * leftover microseconds. toJson writes the two back as one text through news_time::format, and
 * publishedKey joins them into one number for sorting. Titles and summaries are looked up in i18n
 * by the wanted language, and labels come from a fixed outlet table. mixSources interleaves the
 * outlets of a list.
 */
#include "app/features/news/data/news_item.h"

#include "app/core/time/date_format.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <map>

using nlohmann::ordered_json;

namespace {

struct Outlet {
  const char* key;
  const char* label;
  const char* lang;
};

// The label "ChanelMuslim" is the outlet's own spelling.
constexpr Outlet kOutlets[] = {
    {"republika", "Republika", "id"},        {"eramuslim", "EraMuslim", "id"},
    {"channelmuslim", "ChanelMuslim", "id"}, {"detikhikmah", "Detik Hikmah", "id"},
    {"aboutislam", "About Islam", "en"},     {"muslimmatters", "MuslimMatters", "en"},
    {"islamonline", "IslamOnline", "en"},
};

// The match is exact and case-sensitive. The pointer leads into the static table, so nothing is to
// be released; null means an outlet outside it, for which sourceLabelOf falls back to the key and
// langOf to an empty text.
const Outlet* outletOf(const QString& source) {
  for (const Outlet& o : kOutlets) {
    if (source == QLatin1String(o.key)) return &o;
  }
  return nullptr;
}

const NewsI18n* translation(const NewsItem& item, const QString& ui) {
  for (const auto& [code, entry] : item.i18n) {
    if (code == ui) return &entry;
  }
  return nullptr;
}

}  // namespace

namespace news_json {

// Needs a JSON string: on another type get throws the JSON library's own exception, not
// NewsFormatError. Both callers here test is_string first.
QString text(const ordered_json& json) { return QString::fromStdString(json.get<std::string>()); }

QString required(const ordered_json& object, const char* key, const char* what) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) throw NewsFormatError(std::string(what) + ": no text \"" + key + '"');
  return text(*it);
}

std::optional<QString> optional(const ordered_json& object, const char* key, const char* what) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw NewsFormatError(std::string(what) + ": \"" + key + "\" is not text");
  return text(*it);
}

}  // namespace news_json

using news_json::optional;
using news_json::required;
using news_json::text;

namespace news_time {

// Seconds, fraction and zone may be missing; a missing number counts as 0 and a missing zone means
// local time. "2024-05-01T10:00:05.1234567+07:00" becomes 03:00:05.123 UTC with 456 microseconds.
std::optional<std::pair<QDateTime, int>> parse(const QString& value) {
  static const QRegularExpression pattern(QStringLiteral(
      R"(^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
  const QRegularExpressionMatch m = pattern.match(value);
  if (!m.hasMatch()) return std::nullopt;
  const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
  // The pattern checks digits alone, so a month 13 or an hour 25 is caught here.
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  // Padding before the cut makes "5" into "500000", half a second; digits past the sixth are
  // dropped without rounding.
  const QString fraction = (m.captured(7) + QStringLiteral("000000")).left(6);
  const int micros = fraction.toInt();
  const QTime withMs = time.addMSecs(micros / 1000);
  const QString zone = m.captured(8);
  QDateTime at;
  if (zone.isEmpty()) {
    at = QDateTime(date, withMs, Qt::LocalTime);
  } else if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0) {
    at = QDateTime(date, withMs, Qt::UTC);
  } else {
    const int sign = zone.startsWith(u'-') ? -1 : 1;
    const QString digits = zone.mid(1).remove(u':');
    const int hours = digits.left(2).toInt();
    // "+07" leaves two digits and means zero minutes; "+0700" and "+07:00" both leave four.
    const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
    if (hours > 23 || minutes > 59) return std::nullopt;
    at = QDateTime(date, withMs, QTimeZone(sign * (hours * 3600 + minutes * 60))).toUTC();
  }
  if (!at.isValid()) return std::nullopt;
  return std::make_pair(at, micros % 1000);
}

QString format(const QDateTime& at, int micros) {
  QString out = at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  // The zeros keep the decimal places: 123 ms and 7 microseconds give ".123007", which parse
  // splits the same way again.
  if (micros != 0) out += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
  if (at.timeSpec() == Qt::UTC) out += u'Z';
  return out;
}

// Whole-number division rounds down for past times: 119 minutes give "1h" and 47 hours "1d". From
// seven days on a date is shown instead, its form chosen by `style`.
QString relative(const QDateTime& at, const QDateTime& now, Age style) {
  const qint64 minutes = at.secsTo(now) / 60;  // truncated toward zero
  if (minutes < 60) return QString::number(minutes) + u'm';
  if (minutes < 24 * 60) return QString::number(minutes / 60) + u'h';
  if (minutes < 7 * 24 * 60) return QString::number(minutes / (24 * 60)) + u'd';
  if (style == Age::list) return formatDate(at, u"MMMd");
  return QString::number(at.date().year()) + at.toString(QStringLiteral("-MM-dd"));
}

}  // namespace news_time

NewsItem NewsItem::fromJson(const ordered_json& json) {
  if (!json.is_object()) throw NewsFormatError("news item: not an object");
  NewsItem item;
  item.id = required(json, "id");
  item.source = required(json, "source");
  item.title = required(json, "title");
  item.url = required(json, "url");
  item.summary = optional(json, "summary").value_or(QString());
  item.imageUrl = optional(json, "imageUrl");
  const auto published = news_time::parse(required(json, "publishedAt"));
  if (!published) throw NewsFormatError("news item: \"publishedAt\" is not an ISO 8601 time");
  item.publishedAt = published->first;
  item.publishedMicros = published->second;
  item.lang = required(json, "lang");
  // An "i18n" or an entry that is not an object is passed over, but a title or summary of the
  // wrong type inside an entry still fails the whole item.
  if (const auto it = json.find("i18n"); it != json.end() && it->is_object()) {
    for (const auto& [code, entry] : it->items()) {
      if (!entry.is_object()) continue;
      item.i18n.emplace_back(QString::fromStdString(code), NewsI18n{optional(entry, "title").value_or(QString()),
                                                                    optional(entry, "summary").value_or(QString())});
    }
  }
  return item;
}

ordered_json NewsItem::toJson() const {
  ordered_json out = ordered_json::object();
  out["id"] = id.toStdString();
  out["source"] = source.toStdString();
  out["title"] = title.toStdString();
  out["url"] = url.toStdString();
  out["summary"] = summary.toStdString();
  out["imageUrl"] = imageUrl ? ordered_json(imageUrl->toStdString()) : ordered_json(nullptr);
  out["publishedAt"] = news_time::format(publishedAt, publishedMicros).toStdString();
  out["lang"] = lang.toStdString();
  if (!i18n.empty()) {
    ordered_json map = ordered_json::object();
    for (const auto& [code, entry] : i18n)
      map[code.toStdString()] = {{"title", entry.title.toStdString()}, {"summary", entry.summary.toStdString()}};
    out["i18n"] = std::move(map);
  }
  return out;
}

// The item's own language is tested first, so the original wins over an i18n entry with the same
// code; a language without an entry also gets the original.
QString NewsItem::titleFor(const QString& ui) const {
  if (ui == lang) return title;
  const NewsI18n* t = translation(*this, ui);
  return t ? t->title : title;
}

QString NewsItem::summaryFor(const QString& ui) const {
  if (ui == lang) return summary;
  const NewsI18n* t = translation(*this, ui);
  return t ? t->summary : summary;
}

bool NewsItem::isTranslatedFor(const QString& ui) const { return ui != lang && translation(*this, ui) != nullptr; }

QString NewsItem::sourceLabel() const { return sourceLabelOf(source); }

QString NewsItem::sourceLabelWithLang() const { return sourceLabel() + QStringLiteral(" · ") + lang.toUpper(); }

// The 0 to 999 microseconds fit below one millisecond step, so keys order items by instant to the
// microsecond.
qint64 NewsItem::publishedKey() const { return publishedAt.toMSecsSinceEpoch() * 1000 + publishedMicros; }

// QDateTime equality compares instants, so timeSpec is compared as well: a local and a UTC time of
// one instant are written differently by format.
bool NewsItem::operator==(const NewsItem& o) const {
  return id == o.id && source == o.source && title == o.title && url == o.url && summary == o.summary &&
         imageUrl == o.imageUrl && publishedAt == o.publishedAt && publishedAt.timeSpec() == o.publishedAt.timeSpec() &&
         publishedMicros == o.publishedMicros && lang == o.lang && i18n == o.i18n;
}

QString sourceLabelOf(const QString& source) {
  const Outlet* o = outletOf(source);
  return o ? QString::fromLatin1(o->label) : source;
}

QString langOf(const QString& source) {
  const Outlet* o = outletOf(source);
  return o ? QString::fromLatin1(o->lang) : QString();
}

// Takes one item per outlet in each pass: A1, A2, A3, B1 with limit 3 give A1, B1, A2 when A1 is
// the newer of the two firsts. Items of one outlet keep their input order.
std::vector<NewsItem> mixSources(const std::vector<NewsItem>& items, int limit) {
  if (items.empty() || limit <= 0) return {};
  // Outlets in order of first appearance, each with its items in input order.
  std::vector<std::pair<QString, std::vector<const NewsItem*>>> groups;
  std::map<QString, std::size_t> groupOf;
  for (const NewsItem& item : items) {
    // For a known outlet emplace changes nothing and returns its old index. For a new one
    // groups.size() is the index of the group pushed next, so the two steps must stay together.
    auto [it, added] = groupOf.emplace(item.source, groups.size());
    if (added) groups.push_back({item.source, {}});
    groups[it->second].second.push_back(&item);
  }
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
    // front() is an outlet's newest item when the input comes newest first; a group gets its first
    // item as soon as it is made, so it is never empty here.
    return a.second.front()->publishedKey() > b.second.front()->publishedKey();
  });
  std::vector<NewsItem> out;
  for (std::size_t pass = 0; int(out.size()) < limit; ++pass) {
    bool took = false;
    for (const auto& group : groups) {
      if (pass >= group.second.size()) continue;
      out.push_back(*group.second[pass]);
      took = true;
      if (int(out.size()) == limit) break;
    }
    // A pass that took nothing means the groups are used up; without this exit a limit above the
    // number of items would loop forever.
    if (!took) break;
  }
  return out;
}
