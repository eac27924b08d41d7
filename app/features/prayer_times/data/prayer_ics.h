#pragma once

#include "app/domain/prayer/prayer_times.h"

#include <QDate>
#include <QString>
#include <QTimeZone>

#include <utility>
#include <vector>

struct SettingsState;

// Prayer times for calendar programs: an iCalendar text made on the device, and the address of
// the prayer-times feed on the API server with the links that subscribe a calendar to it.

// One VEVENT of 20 minutes per obligatory prayer and day (sunrise is not exported), in UTC, with a
// UID made of the local date, the prayer and the rounded place, so a new export of the same days
// gives the same UIDs. Friday's Dhuhr is named Jumuʿah. Lines are folded at 75 octets and end
// with CR LF. `days` pairs each local calendar day with its times.
QString buildIcs(const std::vector<std::pair<QDate, PrayerTimes>>& days, const QString& language, double latitude,
                 double longitude);

// The 365 days from `today` on (the calendar carrying over month and year ends) at the settings'
// place, for buildIcs. Empty without a place.
std::vector<std::pair<QDate, PrayerTimes>> icsExportDays(const SettingsState& settings, QDate today,
                                                         const QTimeZone& zone = QTimeZone::systemTimeZone());

// "https://<API host>/v1/prayer-times.ics?lat=-6.21&lng=106.85&method=singapore&asr=standard&
// tz=Asia%2FJakarta&lang=id". Throws std::logic_error("no location") without a place.
QString prayerFeedUri(const SettingsState& settings, const QString& language, const QString& timeZoneId);
QString prayerFeedUri(const SettingsState& settings, const QString& language, const QString& timeZoneId,
                      const QString& apiHost);
// The feed with the scheme "webcal" (the desktop's calendar program subscribes to it).
QString webcalUri(const QString& feedUri);
// Google Calendar's page that adds the webcal feed (the whole link encoded as one component).
QString googleAddUri(const QString& feedUri);
// Outlook's page that adds the https feed by its address, named "Tavrel".
QString outlookAddUri(const QString& feedUri);

// Pieces, for the tests.
namespace ics {
QString fold(const QString& line);
QString escape(const QString& text);
QString stamp(const QDateTime& moment);
QString coordinate(double value);      // "-6.21", "107", "0"
QString feedCoordinate(double value);  // "-6.21", "6.0"
QString formComponent(const QString& text);
QString uriComponent(const QString& text);
}  // namespace ics
