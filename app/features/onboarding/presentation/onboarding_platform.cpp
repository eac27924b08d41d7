/*
 * Connects the first-run setup to the process's services: position, country lookup and
 * notification permission are read from the state container when asked for and answered as
 * futures. Two providers hand out this platform and the timer-based delay, so both can be replaced
 * in a container.
 */
#include "app/features/onboarding/presentation/onboarding_platform.h"

#include "app/core/geo/geo_country.h"
#include "app/core/remote/http_client.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"
#include "app/core/util/diag.h"
#include "app/domain/location/location_service.h"
#include "app/domain/location/position_source.h"
#include "app/domain/notifications/adhan_notifier.h"

#include <QNetworkAccessManager>
#include <QPromise>
#include <QTimer>

Q_LOGGING_CATEGORY(lcGeo, "tavrel.geo", QtInfoMsg)

QFuture<DetectedLocation> DevicePlatform::detectLocation() {
  return LocationService(_container->read(positionSourceProvider)).detect();
}

QFuture<std::optional<QString>> DevicePlatform::networkCountryCode() {
  auto client = std::make_shared<QNetworkAccessManager>();
  StateContainer* c = _container;
  // The continuation holds the container and not this object, so it does not need the
  // DevicePlatform to live on; the container must outlive the lookup.
  return fetchGeoCountry(client, c->read(apiBaseUrlProvider))
      .then(QtFuture::Launch::Sync, [c, client](const std::optional<QString>& code) {
        // The client goes with this step, also when the lookup failed (the step is skipped then,
        // and the client is let go with the continuation).
        if (code) {
          const std::shared_ptr<PrefsStore> prefs = c->read(sharedPrefsProvider);
          if (!prefs || !StoredValue(*prefs, stored::geoCountry).set(*code)) {
            diag(lcGeo(), "caching the country failed",
                 prefs ? QStringLiteral("the preferences refused the write") : QStringLiteral("no preferences"));
          }
        }
        return code;
      });
}

QFuture<bool> DevicePlatform::requestNotifications() {
  return _container->read(adhanNotifierProvider)->requestPermissions();
}

Provider<std::shared_ptr<OnboardingPlatform>> onboardingPlatformProvider(
    "onboardingPlatform", [](Ref<std::shared_ptr<OnboardingPlatform>>& ref) {
      return std::shared_ptr<OnboardingPlatform>(std::make_shared<DevicePlatform>(&ref.container()));
    });

Provider<OnboardingDelay> onboardingDelayProvider("onboardingDelay", [](Ref<OnboardingDelay>&) {
  return OnboardingDelay([](std::chrono::milliseconds ms) {
    // The timer's callback shares the promise and keeps it alive until finish(). A promise
    // destroyed before that would leave its future cancelled, and the steps chained on it would be
    // skipped.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QTimer::singleShot(ms, [promise] { promise->finish(); });
    return promise->future();
  });
});
