/*
 * Connects the Hijri cells: the months cache and the user's country feed the service, and the
 * service with the day tick feeds today's date. refreshHijriMonths drives them from outside, first
 * learning a missing country, then revalidating the document, then invalidating the service. That
 * last step is needed because the service reads the cached document through a plain call, which
 * registers no dependency.
 */
#include "app/core/hijri/hijri_cells.h"

#include "app/core/geo/geo_country.h"
#include "app/core/hijri/official_months.h"
#include "app/core/remote/http_client.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/diag.h"
#include "app/core/util/future_chain.h"

#include <QLoggingCategory>

using namespace std::chrono_literals;

Q_LOGGING_CATEGORY(lcHijri, "tavrel.hijri")

namespace {

// " de " gives DE; a value of spaces only gives none, so callers can fall through to their next
// source.
std::optional<QString> nonBlank(const std::optional<QString>& value) {
  if (!value) return std::nullopt;
  const QString s = value->trimmed().toUpper();
  if (s.isEmpty()) return std::nullopt;
  return s;
}

// Stores the country the server saw and rebuilds what depends on it.
void storeCountry(StateContainer& c, PrefsStore& prefs, const std::optional<QString>& code) {
  if (!code) return;
  // The preference is written before the invalidation, because userCountryProvider reads it again
  // when it rebuilds.
  StoredValue(prefs, stored::geoCountry).set(*code);
  c.invalidate(userCountryProvider);
}

// Asks the server for the country when neither the settings nor the preferences know it (the
// preferences and the settings are ready once read: both load synchronously).
QFuture<void> learnCountry(StateContainer& c) {
  const auto prefs = c.read(sharedPrefsProvider);
  const SettingsStatePtr settings = c.read(settingsStateProvider);
  const bool settingsCountry = settings && nonBlank(settings->locCountry);
  const bool storedCountry = prefs && nonBlank(prefs->getString(stored::geoCountry.key));
  // The device's country is not consulted here, so the server is asked even when the locale names
  // a territory. The code it returns then ranks above the locale in userCountryProvider.
  if (settingsCountry || storedCountry || !prefs) return QtFuture::makeReadyFuture();
  return fetchGeoCountry(c.read(httpClientProvider), c.read(apiBaseUrlProvider))
      .then(&c, [&c, prefs](const std::optional<QString>& code) { storeCountry(c, *prefs, code); });
}

// Revalidates the official months, sooner near the end of a month.
QFuture<void> revalidateMonths(StateContainer& c) {
  const HijriService& service = c.read(hijriServiceProvider);
  const ClockFn& clock = c.read(clockProvider);
  // The limit depends on today's Hijri day by the service as it stands before the refresh. A date
  // outside the table throws here, which fails the surrounding chain.
  const auto maxAge = hijriMonthsMaxAge(service, clock());
  const auto cache = c.read(hijriMonthsCacheProvider);
  if (!cache) return QtFuture::makeReadyFuture();
  // The empty continuation drops the document and leaves only completion or failure.
  return cache->refresh(false, maxAge).then(&c, [](const std::optional<RemoteJsonCache::Json>&) {});
}

}  // namespace

std::optional<QString> canonicalRegionCode(const QString& code) {
  const QString c = code.trimmed().toUpper();
  if (c.isEmpty()) return std::nullopt;
  static const std::pair<const char*, const char*> kOutdated[] = {{"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"},
                                                                  {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"}};
  // Codes outside this list pass through unchanged; nothing here checks that a region exists.
  for (const auto& [old, current] : kOutdated) {
    if (c == QLatin1String(old)) return QString::fromLatin1(current);
  }
  return c;
}

std::optional<QString> deviceCountryOf(const QLocale& locale) {
  if (locale.territory() == QLocale::AnyTerritory) return std::nullopt;
  return canonicalRegionCode(QLocale::territoryToCode(locale.territory()));
}

Provider<std::shared_ptr<RemoteJsonCache>> hijriMonthsCacheProvider(
    "hijriMonthsCache", [](Ref<std::shared_ptr<RemoteJsonCache>>& ref) {
      return remoteJsonCacheFor(ref, QStringLiteral("/v1/hijri/months"), QStringLiteral("hijri.months"), 6h);
    });

Provider<std::optional<QString>> deviceCountryProvider("deviceCountry", [](Ref<std::optional<QString>>&) {
  return deviceCountryOf(QLocale::system());
});

Provider<std::optional<QString>> userCountryProvider("userCountry", [](Ref<std::optional<QString>>& ref) {
  const SettingsStatePtr& settings = ref.watch(settingsStateProvider);
  if (settings) {
    // A hit returns before the later sources are watched, so this build depends only on what it
    // has read so far.
    if (auto c = nonBlank(settings->locCountry)) return c;
  }
  const auto& prefs = ref.watch(sharedPrefsProvider);
  if (prefs) {
    // Watching the cell does not track single preference values, which is why storeCountry
    // invalidates this provider itself.
    if (auto c = nonBlank(prefs->getString(stored::geoCountry.key))) return c;
  }
  return nonBlank(ref.watch(deviceCountryProvider));
});

Provider<HijriService> hijriServiceProvider("hijriService", [](Ref<HijriService>& ref) {
  const auto& cache = ref.watch(hijriMonthsCacheProvider);
  const auto& country = ref.watch(userCountryProvider);
  // Any failure while reading the stored document falls back to the uncorrected table, so dates
  // stay available. A missing country ends the same way without an exception, because no entries
  // are found for it.
  try {
    const auto document = cache ? cache->cached() : std::nullopt;
    return HijriService(hijriAdjustments(parseOfficialMonths(document, country)));
  } catch (...) {
    diag(lcHijri(), "corrections failed", describeCurrentException());
    return HijriService();
  }
});

Provider<HijriCalendar> hijriTodayProvider("hijriToday", [](Ref<HijriCalendar>& ref) {
  // Both dependencies are watched before anything can throw, so the cell still rebuilds on the
  // next day or service change after a failure. The clock is only read, as a substitute for an
  // invalid tick.
  QDate today = ref.watch(dayTickProvider);
  const HijriService& service = ref.watch(hijriServiceProvider);
  if (!today.isValid()) today = ref.read(clockProvider)().date();
  try {
    return service.fromDate(today);
  } catch (const std::exception& e) {
    diag(lcHijri(), "today's date failed", e);
    return HijriCalendar();
  }
});

QFuture<void> refreshHijriMonths(StateContainer& container) {
  StateContainer* c = &container;
  // Each unwrap flattens the nested future, so the next step waits for the inner request and not
  // merely for its start. If a step fails, the following ones are skipped, including the
  // invalidation. A country the server could not name is an empty result, not a failure, so the
  // months are still revalidated.
  return endChain(startChain()
                      .then(c, [c] { return learnCountry(*c); })
                      .unwrap()
                      .then(c, [c] { return revalidateMonths(*c); })
                      .unwrap()
                      .then(c, [c] { c->invalidate(hijriServiceProvider); }),
                  c, lcHijri(), "refresh failed");
}
