#pragma once

#include "app/core/hijri/hijri_service.h"
#include "app/core/remote/remote_json_cache.h"
#include "app/core/state/state_container.h"

#include <QFuture>
#include <QLocale>
#include <QString>

#include <memory>
#include <optional>

// The cells of the Hijri calendar: the stored document of announced month starts, the user's
// country, the corrected service and today's Hijri date.

// The document "/v1/hijri/months" kept in the preferences ("hijri.months.v1.*", 6 hours);
// null while the preferences are not there.
extern Provider<std::shared_ptr<RemoteJsonCache>> hijriMonthsCacheProvider;

// The country part of the system locale, or none; outdated region codes are reported by their
// successors (BU -> MM, DD -> DE, FX -> FR, TP -> TL, YD -> YE, ZR -> CD).
extern Provider<std::optional<QString>> deviceCountryProvider;

// The user's country: the settings' country, else the preference "geo.country", else the device's;
// each trimmed and upper-cased, a blank one counting as absent.
extern Provider<std::optional<QString>> userCountryProvider;

// The service of the user's country, corrected by the stored document's announced starts. It is
// rebuilt when the cache cell or the country changes, not when the stored document changes:
// refreshHijriMonths invalidates it after each refresh.
extern Provider<HijriService> hijriServiceProvider;

// Today's corrected Hijri date, rebuilt at each day change and whenever the service changes. A date
// outside the table (after 16 November 2077) gives a calendar with only the day set (hMonth 0).
extern Provider<HijriCalendar> hijriTodayProvider;

// Fetches the document when it is due (6 hours, 1 hour from the 28th of the Hijri month) and
// rebuilds the service; when no country is known yet, first asks the API server for one and keeps
// it in "geo.country". Failures end the refresh with one "[hijri] refresh failed" line.
QFuture<void> refreshHijriMonths(StateContainer& container);

// A region code with the outdated codes replaced, upper-cased; none when blank.
std::optional<QString> canonicalRegionCode(const QString& code);
// The region of a locale, or none when it names none.
std::optional<QString> deviceCountryOf(const QLocale& locale);
