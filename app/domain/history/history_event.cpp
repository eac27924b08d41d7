/*
 * Turns the server's history JSON into checked events, picks those of one Hijri day and writes
 * their date labels. parseHistory checks the document's frame, then hands each element to
 * readEvent, which relies on integral, readSource and present for the single fields. An event is
 * taken whole or not at all: one bad field gives nullopt, and parseHistory skips the event while
 * the others stay. The label functions build on each other, from month name and year label up to
 * the full date, and count on the ranges that readEvent has checked.
 */
#include "app/domain/history/history_event.h"

#include "app/core/routing/in_app_link.h"
#include "app/core/time/number_format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

using Json = nlohmann::ordered_json;

// An integer, or a number whose fraction part is zero (9.0 reads as 9), that fits an int.
std::optional<int> integral(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return std::nullopt;
  // Unsigned values come first because is_number_integer is true for them as well. Read as int64,
  // 18446744073709551615 would become -1 and pass the range check below.
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  if (it->is_number_integer()) {
    const auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  const double v = it->get<double>();
  if (!std::isfinite(v) || std::trunc(v) != v) return std::nullopt;
  // The range is checked before the cast, since converting a double that does not fit an int is
  // undefined behaviour.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

// A field set to null counts as absent, so an optional field may be left out or be null without
// costing the event.
bool present(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && !it->is_null();
}

std::optional<HistorySource> readSource(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto title = value.find("title");
  if (title == value.end() || !title->is_string()) return std::nullopt;
  HistorySource source;
  source.title = QString::fromStdString(title->get<std::string>()).trimmed();
  // The check follows the trimming, so a title made only of spaces is refused too.
  if (source.title.isEmpty()) return std::nullopt;
  const auto ref = value.find("ref");
  if (ref != value.end() && !ref->is_null()) {
    // A ref of the wrong type rejects the source, and through readEvent the whole event, while a
    // missing or null ref just stays empty.
    if (!ref->is_string()) return std::nullopt;
    source.ref = QString::fromStdString(ref->get<std::string>());
  }
  return source;
}

std::optional<HistoryEvent> readEvent(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  HistoryEvent event;

  const auto id = value.find("id");
  if (id == value.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) return std::nullopt;
  event.id = QString::fromStdString(id->get<std::string>());

  const auto m = integral(value, "m");
  const auto d = integral(value, "d");
  const auto year = integral(value, "yearAH");
  // The tests for missing values come first, so the dereferences after them have a value. Day 30
  // is accepted for every month, and year 0 is refused because years count from 1 AH forwards and
  // from -1 backwards.
  if (!m || !d || !year || *m < 1 || *m > 12 || *d < 1 || *d > 30 || *year == 0) return std::nullopt;
  event.m = *m;
  event.d = *d;
  event.yearAH = *year;

  const auto title = value.find("title");
  const auto summary = value.find("summary");
  if (title == value.end() || summary == value.end()) return std::nullopt;
  auto titleText = L10n3::fromJson(*title);
  auto summaryText = L10n3::fromJson(*summary);
  if (!titleText || !summaryText) return std::nullopt;
  event.title = std::move(*titleText);
  event.summary = std::move(*summaryText);

  const auto sources = value.find("sources");
  // An event must name at least one source; an empty array drops it just as a missing one does.
  if (sources == value.end() || !sources->is_array() || sources->empty()) return std::nullopt;
  for (const auto& s : *sources) {
    auto source = readSource(s);
    if (!source) return std::nullopt;
    event.sources.push_back(std::move(*source));
  }

  if (present(value, "dateNote")) {
    event.dateNote = L10n3::fromJson(value.at("dateNote"));
    // A note that is there but cannot be read drops the event instead of being left out silently.
    if (!event.dateNote) return std::nullopt;
  }

  if (present(value, "link")) {
    const auto& link = value.at("link");
    if (!link.is_string()) return std::nullopt;
    const QString text = QString::fromStdString(link.get_ref<const std::string&>());
    // Only locations that isInAppLink accepts get into an event, so code that opens event.link can
    // count on that.
    if (!isInAppLink(text)) return std::nullopt;
    event.link = text;
  }
  return event;
}

}  // namespace

HistoryEvents parseHistory(const std::optional<nlohmann::ordered_json>& document) {
  HistoryEvents out;
  if (!document || !document->is_object()) return out;
  const auto version = document->find("version");
  // The version must be stored as an integer: 1 passes, while 1.0 is a floating-point number in
  // the JSON library and gives an empty list, unlike the event fields read by integral.
  if (version == document->end() || !version->is_number_integer() || version->get<std::int64_t>() != 1) return out;
  const auto events = document->find("events");
  if (events == document->end() || !events->is_array()) return out;

  std::set<QString> ids;
  for (const auto& element : *events) {
    auto event = readEvent(element);
    // The id is recorded only after the event has passed its checks. A broken event with id "a"
    // therefore does not block a later valid one with the same id.
    if (!event || !ids.insert(event->id).second) continue;
    out.push_back(std::move(*event));
  }
  return out;
}

HistoryEvents eventsOn(const HistoryEvents& events, int month, int day) {
  HistoryEvents out;
  std::copy_if(events.begin(), events.end(), std::back_inserter(out),
               [&](const HistoryEvent& e) { return e.m == month && e.d == day; });
  // The sort is stable, so events of the same year keep their document order. Years 8, -13 and 2
  // come out as -13, 2, 8.
  std::stable_sort(out.begin(), out.end(),
                   [](const HistoryEvent& a, const HistoryEvent& b) { return a.yearAH < b.yearAH; });
  return out;
}

QString hijriMonthName(int month, const QString& language) {
  static const char16_t* const en[12] = {
      u"Muḥarram", u"Ṣafar",   u"Rabīʿ al-Awwal", u"Rabīʿ ath-Thānī", u"Jumādā al-Ūlā", u"Jumādā al-Ākhirah",
      u"Rajab",    u"Shaʿbān", u"Ramaḍān",        u"Shawwāl",         u"Dhū al-Qaʿdah", u"Dhū al-Ḥijjah"};
  static const char16_t* const id[12] = {u"Muharram",    u"Safar",        u"Rabiulawal", u"Rabiulakhir",
                                         u"Jumadilawal", u"Jumadilakhir", u"Rajab",      u"Syakban",
                                         u"Ramadan",     u"Syawal",       u"Zulkaidah",  u"Zulhijah"};
  static const char16_t* const ar[12] = {u"محرم",         u"صفر",          u"ربيع الأول", u"ربيع الآخر",
                                         u"جمادى الأولى", u"جمادى الآخرة", u"رجب",        u"شعبان",
                                         u"رمضان",        u"شوال",         u"ذو القعدة",  u"ذو الحجة"};
  // Checked before the lookup, which uses month - 1 as its index: month 9 reads names[8],
  // "Ramaḍān" in English. A month outside 1 to 12 gives a null string.
  if (month < 1 || month > 12) return QString();
  const char16_t* const* names = en;
  if (language == QLatin1String("id")) names = id;
  if (language == QLatin1String("ar")) names = ar;
  return QString::fromUtf16(names[month - 1]);
}

QString historyYearLabel(const HistoryEvent& event, const QString& language) {
  const bool before = event.yearAH < 1;
  QString suffix = before ? QStringLiteral("BH") : QStringLiteral("AH");
  if (language == QLatin1String("id")) suffix = before ? QStringLiteral("SH") : QStringLiteral("H");
  if (language == QLatin1String("ar")) suffix = before ? QStringLiteral("ق.هـ") : QStringLiteral("هـ");
  // The year is widened to 64 bits before abs, because the smallest int has no positive
  // counterpart in an int. A yearAH of -13 gives "13 BH" in English.
  return formatCount(std::abs(qint64{event.yearAH}), language) + QLatin1Char(' ') + suffix;
}

QString historyDateLabel(const HistoryEvent& event, const QString& language) {
  return formatCount(event.d, language) + QLatin1Char(' ') + hijriMonthName(event.m, language) + QLatin1Char(' ') +
         historyYearLabel(event, language);
}
