/*
 * Writes prayer times as iCalendar text and builds the links for subscribing to the same kind of
 * data as a feed. For an export, the settings give 365 days of times, which the builder turns into
 * five events per day, passing each line through escaping where it holds free text and then
 * through folding. For a subscription, the settings become a feed address, which the calendar
 * links wrap and encode once more. Coordinates are rounded to hundredths on both paths, but whole
 * numbers are written differently in each.
 */
#include "app/features/prayer_times/data/prayer_ics.h"

#include "app/core/remote/http_client.h"
#include "app/core/settings/settings_enums.h"
#include "app/core/settings/settings_state.h"
#include "app/core/time/local_time.h"
#include "app/domain/prayer/prayer_day.h"

#include <QLocale>
#include <QUrl>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

struct IcsNames {
  const char* fajr;
  const char* dhuhr;
  const char* asr;
  const char* maghrib;
  const char* isha;
  const char* jumuah;
  const char* calendar;
};

// The match is exact: "id" finds the Indonesian names, while "id-ID" or an unknown code falls back
// to English. The tables are static, so the returned reference stays valid.
const IcsNames& namesFor(const QString& language) {
  static const IcsNames en{"Fajr", "Dhuhr", "Asr", "Maghrib", "Isha", "Jumuʿah", "Tavrel · Prayer times"};
  static const IcsNames id{"Subuh", "Dzuhur", "Ashar", "Maghrib", "Isya", "Jumat", "Tavrel · Jadwal shalat"};
  static const IcsNames ar{"الفجر", "الظهر", "العصر", "المغرب", "العشاء", "الجمعة", "تافيريل · مواقيت الصلاة"};
  if (language == u"id") return id;
  if (language == u"ar") return ar;
  return en;
}

QString two(int n) { return QString::number(n).rightJustified(2, u'0'); }

// Adding 0.0 turns a negative zero into a plain one: -0.004 rounds to -0.0 and comes out as 0.0.
double roundedHundredths(double value) { return std::round(value * 100.0) / 100.0 + 0.0; }

// Uses the fewest digits that read back as the same double, so -6.21 does not gain a tail of
// binary rounding digits.
QString shortest(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

// Percent-encodes the UTF-8 of `text`, keeping ASCII letters, digits and `keep`.
QString percentEncode(const QString& text, const char* keep, bool blankAsPlus) {
  QString out;
  const QByteArray utf8 = text.toUtf8();
  out.reserve(utf8.size() * 3);
  for (const char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    // strchr also finds the terminating NUL of `keep`, so without the test on `u` a zero byte
    // would pass unencoded.
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || (u && std::strchr(keep, c))) {
      out += QLatin1Char(c);
    } else if (blankAsPlus && u == ' ') {
      out += u'+';
    } else {
      // The padding keeps two hex digits for small bytes: a line feed becomes "%0A", not "%A".
      out += u'%' + QString::number(u, 16).toUpper().rightJustified(2, u'0');
    }
  }
  return out;
}

QString query(const std::vector<std::pair<QString, QString>>& pairs) {
  QStringList parts;
  for (const auto& [key, value] : pairs) {
    // An empty value leaves the bare key without "=". Pairs keep the order given.
    parts << (value.isEmpty() ? ics::formComponent(key) : ics::formComponent(key) + u'=' + ics::formComponent(value));
  }
  return parts.join(u'&');
}

}  // namespace

namespace ics {

// Counts UTF-8 octets, not QChars, and moves by whole code points, so neither a surrogate pair nor
// a multi-byte character is split. An ASCII line of 160 characters becomes pieces of 75, 74 and
// 11.
QString fold(const QString& line) {
  QString out;
  out.reserve(line.size() + line.size() / 70 * 3);
  int limit = 75;
  int octets = 0;
  for (qsizetype i = 0; i < line.size();) {
    const char32_t cp = line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate()
                            ? QChar::surrogateToUcs4(line.at(i), line.at(i + 1))
                            : line.at(i).unicode();
    const int units = cp > 0xFFFF ? 2 : 1;
    const int size = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    if (octets + size > limit) {
      out += QStringLiteral("\r\n ");
      // The space that opens a continuation line counts towards its 75 octets, leaving 74 for
      // text.
      limit = 74;
      octets = 0;
    }
    out += line.mid(i, units);
    octets += size;
    i += units;
  }
  return out;
}

QString escape(const QString& text) {
  QString s = text;
  // Backslashes must be doubled first. Done later, this step would also double those added for
  // commas, semicolons and line feeds, and "a,b" would end as "a\\,b" instead of "a\,b".
  s.replace(u'\\', QStringLiteral("\\\\"));
  s.replace(u',', QStringLiteral("\\,"));
  s.replace(u';', QStringLiteral("\\;"));
  s.replace(u'\n', QStringLiteral("\\n"));
  return s;
}

// Seconds are cut, not rounded: 04:37:45 UTC on 7 March 2025 gives "20250307T043700Z".
QString stamp(const QDateTime& moment) {
  const QDateTime utc = moment.toUTC();
  const QDate d = utc.date();
  const QTime t = utc.time();
  return QString::number(d.year()) + two(d.month()) + two(d.day()) + u'T' + two(t.hour()) + two(t.minute()) +
         QStringLiteral("00Z");
}

// -6.2088 gives "-6.21" and 107.001 gives "107". The result is part of each event's UID, so
// changing this format would make calendars see a new export as different events.
QString coordinate(double value) {
  const double y = roundedHundredths(value);
  if (y == std::trunc(y)) return QString::number(static_cast<long long>(y));
  return shortest(y);
}

QString feedCoordinate(double value) {
  const double y = roundedHundredths(value);
  if (y == std::trunc(y)) return QString::number(static_cast<long long>(y)) + QStringLiteral(".0");
  return shortest(y);
}

// Form encoding for query pairs: a blank becomes "+", whereas uriComponent writes "%20" and leaves
// a few more punctuation marks as they are.
QString formComponent(const QString& text) { return percentEncode(text, "-._~", true); }

QString uriComponent(const QString& text) { return percentEncode(text, "-_.!~*'()", false); }

}  // namespace ics

QString buildIcs(const std::vector<std::pair<QDate, PrayerTimes>>& days, const QString& language, double latitude,
                 double longitude) {
  const IcsNames& names = namesFor(language);
  // Checked before any text is built, so bad coordinates throw and never yield a partial calendar.
  if (!validCoordinates(latitude, longitude)) throw std::invalid_argument("coordinates off the earth");
  const QString place = ics::coordinate(latitude) + u'-' + ics::coordinate(longitude);
  const QString domain = webDomain();
  const QString description = ics::escape(QStringLiteral("Tavrel · ") + domain);
  QString out;
  // An estimate of 330 characters per event plus room for the header; a longer text still grows
  // normally.
  out.reserve(qsizetype(days.size()) * 5 * 330 + 256);
  const auto line = [&out](const QString& text) {
    out += ics::fold(text);
    out += QStringLiteral("\r\n");
  };
  line(QStringLiteral("BEGIN:VCALENDAR"));
  line(QStringLiteral("VERSION:2.0"));
  line(QStringLiteral("PRODID:-//Tavrel//Prayer times//EN"));
  line(QStringLiteral("CALSCALE:GREGORIAN"));
  line(QStringLiteral("METHOD:PUBLISH"));
  line(QStringLiteral("X-WR-CALNAME:") + ics::escape(QString::fromUtf8(names.calendar)));
  for (const auto& [date, times] : days) {
    const QString day = QString::number(date.year()) + two(date.month()) + two(date.day());
    const bool friday = date.dayOfWeek() == Qt::Friday;
    // These keys go into the UID and do not depend on the language or on Friday's naming, so
    // exporting in another language keeps the same UIDs.
    const std::pair<const char*, const QDateTime*> prayers[] = {{"fajr", &times.fajr()},
                                                                {"dhuhr", &times.dhuhr()},
                                                                {"asr", &times.asr()},
                                                                {"maghrib", &times.maghrib()},
                                                                {"isha", &times.isha()}};
    const char* summaries[] = {names.fajr, friday ? names.jumuah : names.dhuhr, names.asr, names.maghrib, names.isha};
    for (int i = 0; i < 5; ++i) {
      const QDateTime& t = *prayers[i].second;
      line(QStringLiteral("BEGIN:VEVENT"));
      line(QStringLiteral("UID:") + day + u'-' + QLatin1StringView(prayers[i].first) + u'-' + place + u'@' + domain);
      // The stamp is the prayer's own time rather than the time of export, so the same input gives
      // the same text.
      line(QStringLiteral("DTSTAMP:") + ics::stamp(t));
      line(QStringLiteral("DTSTART:") + ics::stamp(t));
      line(QStringLiteral("DTEND:") + ics::stamp(t.addSecs(20 * 60)));
      line(QStringLiteral("SUMMARY:") + ics::escape(QString::fromUtf8(summaries[i])));
      line(QStringLiteral("TRANSP:OPAQUE"));
      line(QStringLiteral("DESCRIPTION:") + description);
      line(QStringLiteral("END:VEVENT"));
    }
  }
  line(QStringLiteral("END:VCALENDAR"));
  return out;
}

std::vector<std::pair<QDate, PrayerTimes>> icsExportDays(const SettingsState& settings, QDate today,
                                                         const QTimeZone& zone) {
  std::vector<std::pair<QDate, PrayerTimes>> days;
  if (!settings.hasPlace()) return days;
  days.reserve(365);
  for (int i = 0; i < 365; ++i) {
    const QDate date = today.addDays(i);
    // The dereference relies on the place check above.
    days.emplace_back(date, *prayerTimesOn(settings, date, zone));
  }
  return days;
}

QString prayerFeedUri(const SettingsState& settings, const QString& language, const QString& timeZoneId) {
  return prayerFeedUri(settings, language, timeZoneId, builtInApiBaseUrl().host());
}

QString prayerFeedUri(const SettingsState& settings, const QString& language, const QString& timeZoneId,
                      const QString& apiHost) {
  // Must come before the query is built, which dereferences both coordinates.
  if (!settings.hasPlace()) throw std::logic_error("no location");
  return QStringLiteral("https://") + apiHost + QStringLiteral("/v1/prayer-times.ics?") +
         query({{QStringLiteral("lat"), ics::feedCoordinate(*settings.locationLat)},
                {QStringLiteral("lng"), ics::feedCoordinate(*settings.locationLng)},
                {QStringLiteral("method"), enumName(settings.calcMethod)},
                {QStringLiteral("asr"), enumName(settings.asrMethod)},
                {QStringLiteral("tz"), timeZoneId},
                {QStringLiteral("lang"), language}});
}

QString webcalUri(const QString& feedUri) {
  const qsizetype colon = feedUri.indexOf(u':');
  return QStringLiteral("webcal") + feedUri.mid(colon);
}

// The feed's own query is already encoded, so its "%2F" becomes "%252F" here; decoding the outer
// link once restores the feed address intact.
QString googleAddUri(const QString& feedUri) {
  return QStringLiteral("https://calendar.google.com/calendar/r?cid=") + ics::uriComponent(webcalUri(feedUri));
}

QString outlookAddUri(const QString& feedUri) {
  return QStringLiteral("https://outlook.live.com/calendar/0/addfromweb?") +
         query({{QStringLiteral("url"), feedUri}, {QStringLiteral("name"), QStringLiteral("Tavrel")}});
}
