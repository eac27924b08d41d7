#include "app/core/hijri/hijri_cells.h"

#include "app/core/geo/geo_country.h"
#include "app/core/hijri/official_months.h"
#include "app/core/remote/http_client.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/diag.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QPromise>

using namespace std::chrono_literals;

Q_LOGGING_CATEGORY(lcHijri, "tavrel.hijri")

namespace {

const QString kGeoCountryKey = QStringLiteral("geo.country");

std::optional<QString> nonBlank(const std::optional<QString>& value) {
  if (!value) return std::nullopt;
  const QString s = value->trimmed().toUpper();
  if (s.isEmpty()) return std::nullopt;
  return s;
}

// Ends a refresh: one diagnostic line for a failure, then the future completes.
struct RefreshRun {
  std::shared_ptr<QPromise<void>> promise = std::make_shared<QPromise<void>>();
  void fail(const QString& error) const {
    diag(lcHijri(), "refresh failed", error);
    promise->finish();
  }
  void done() const { promise->finish(); }
};

void rebuildService(const QPointer<StateContainer>& container, const RefreshRun& run) {
  if (!container) return run.done();
  try {
    container->invalidate(hijriServiceProvider);
    run.done();
  } catch (...) {
    run.fail(describeCurrentException());
  }
}

void refreshDocument(const QPointer<StateContainer>& container, const RefreshRun& run) {
  if (!container) return run.done();
  try {
    const HijriService& service = container->read(hijriServiceProvider);
    const ClockFn& clock = container->read(clockProvider);
    const auto maxAge = hijriMonthsMaxAge(service, clock());
    const auto cache = container->read(hijriMonthsCacheProvider);
    if (!cache) return rebuildService(container, run);
    cache->refresh(false, maxAge)
        .then(container.data(),
              [container, run](const std::optional<RemoteJsonCache::Json>&) { rebuildService(container, run); })
        .onFailed(container.data(), [run](const std::exception& e) { run.fail(QString::fromUtf8(e.what())); })
        .onFailed(container.data(), [run] { run.fail(QStringLiteral("unknown error")); });
  } catch (...) {
    run.fail(describeCurrentException());
  }
}

}  // namespace

std::optional<QString> canonicalRegionCode(const QString& code) {
  const QString c = code.trimmed().toUpper();
  if (c.isEmpty()) return std::nullopt;
  static const std::pair<const char*, const char*> kOutdated[] = {{"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"},
                                                                  {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"}};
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
    if (auto c = nonBlank(settings->locCountry)) return c;
  }
  const auto& prefs = ref.watch(sharedPrefsProvider);
  if (prefs) {
    if (auto c = nonBlank(prefs->getString(kGeoCountryKey))) return c;
  }
  return nonBlank(ref.watch(deviceCountryProvider));
});

Provider<HijriService> hijriServiceProvider("hijriService", [](Ref<HijriService>& ref) {
  const auto& cache = ref.watch(hijriMonthsCacheProvider);
  const auto& country = ref.watch(userCountryProvider);
  try {
    const auto document = cache ? cache->cached() : std::nullopt;
    return HijriService(hijriAdjustments(parseOfficialMonths(document, country)));
  } catch (...) {
    diag(lcHijri(), "corrections failed", describeCurrentException());
    return HijriService();
  }
});

Provider<HijriCalendar> hijriTodayProvider("hijriToday", [](Ref<HijriCalendar>& ref) {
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
  RefreshRun run;
  run.promise->start();
  const QFuture<void> future = run.promise->future();
  const QPointer<StateContainer> guard(&container);
  try {
    // The preferences and the settings are ready once read (both load synchronously).
    const auto prefs = container.read(sharedPrefsProvider);
    const SettingsStatePtr settings = container.read(settingsStateProvider);
    const bool settingsCountry = settings && nonBlank(settings->locCountry);
    const bool storedCountry = prefs && nonBlank(prefs->getString(kGeoCountryKey));
    if (settingsCountry || storedCountry || !prefs) {
      refreshDocument(guard, run);
      return future;
    }
    fetchGeoCountry(container.read(httpClientProvider), container.read(apiBaseUrlProvider))
        .then(&container,
              [guard, prefs, run](const std::optional<QString>& code) {
                if (!guard) return run.done();
                try {
                  if (code) {
                    prefs->setString(kGeoCountryKey, *code);
                    guard->invalidate(userCountryProvider);
                  }
                } catch (...) {
                  return run.fail(describeCurrentException());
                }
                refreshDocument(guard, run);
              })
        .onFailed(&container, [run](const std::exception& e) { run.fail(QString::fromUtf8(e.what())); })
        .onFailed(&container, [run] { run.fail(QStringLiteral("unknown error")); });
  } catch (...) {
    run.fail(describeCurrentException());
  }
  return future;
}
