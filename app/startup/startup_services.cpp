#include "app/startup/startup_services.h"

#include "app/core/hijri/hijri_cells.h"
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_database.h"
#include "app/core/time/day_tick.h"
#include "app/domain/content_packs/pack_repository.h"
#include "app/domain/history/history_cells.h"
#include "app/domain/location/location_service.h"
#include "app/domain/location/travel_check.h"
#include "app/domain/notifications/adhan_notifier.h"
#include "app/domain/notifications/news_notifications.h"
#include "app/domain/notifications/notification_replan.h"
#include "app/domain/review/review_prompter.h"
#include "app/domain/shalat/prayer_log_repo.h"
#include "app/features/splash/presentation/splash_screen_model.h"
#include "app/features/whats_new/presentation/whats_new.h"

#include <QPointer>
#include <QPromise>
#include <QQuickItem>

#include <stdexcept>

// The list of start-up and resume services. A body marked "Stand-in" does nothing yet: the part
// that builds the service replaces it with the real call (and removes the mark).
//
//   startNotificationPlanner   notificationReplanProvider read once
//   deliverLaunchTap           AdhanNotifier::deliverLaunchTap
//   requestReplan              the function of replanRequestProvider
//   recoverMissingPacks        PackRepository::recoverMissing
//   refreshHijriMonths         refreshHijriMonths
//   refreshHistory             refreshHistory
//   refreshAnnouncements       NewsNotificationsNotifier::refresh
//   checkTravel                checkTravel
//   settingsLoaded             the settings controller's load
//   nameSavedPlaces            nameSavedCoordinates with the loaded settings
//   currentPath                the router's location
//   splashMounted              SplashScreen::isMounted
//   rootViewReady              the root view has its root item
//   maybeShowWhatsNew          maybeShowWhatsNew over the root view
//   noteActiveDay              noteActiveDay (review prompting)
//   publishWidgetSnapshot      nothing: home-screen tiles exist on phone systems only
//   markPrayerLogChanged       AppDatabase::markTablesUpdated for prayer_log
//   reloadTodayPrayerLog       todayPrayerLogProvider read anew
//   renewDayTickWhenStale      dayTickProvider restarted on another date

namespace {}  // namespace

AppStartupServices::AppStartupServices(StateContainer& container, QQuickView* view, QObject* parent)
    : StartupServices(parent), _container(container), _view(view), _router(container.read(routerProvider)) {
  if (_router) connect(_router.get(), &Router::locationChanged, this, &StartupServices::whatsNewGateChanged);
  if (view) connect(view, &QQuickView::statusChanged, this, &StartupServices::whatsNewGateChanged);
  connect(&SplashScreen::isMounted(), &SplashMountedFlag::changed, this, &StartupServices::whatsNewGateChanged);
}

AppStartupServices::~AppStartupServices() = default;

void AppStartupServices::startNotificationPlanner() { _container.read(notificationReplanProvider); }

QFuture<void> AppStartupServices::deliverLaunchTap() {
  return _container.read(adhanNotifierProvider)->deliverLaunchTap();
}

QFuture<void> AppStartupServices::requestReplan() { return _container.read(replanRequestProvider)(); }

QFuture<QStringList> AppStartupServices::recoverMissingPacks() {
  return _container.read(packRepositoryProvider)->recoverMissing();
}

QFuture<void> AppStartupServices::refreshHijriMonths() { return ::refreshHijriMonths(_container); }

QFuture<void> AppStartupServices::refreshHistory() { return ::refreshHistory(_container); }

QFuture<void> AppStartupServices::refreshAnnouncements() {
  const auto notifier = _container.read(newsNotificationsNotifierProvider);
  return notifier ? notifier->refresh(false) : QtFuture::makeReadyFuture();
}

QFuture<void> AppStartupServices::checkTravel() { return ::checkTravel(_container); }

namespace {
QFuture<void> settingsLoadFailed(const SettingsController& controller) {
  return QtFuture::makeExceptionalFuture(
      std::make_exception_ptr(std::runtime_error(controller.errorText().toStdString())));
}
}  // namespace

QFuture<void> AppStartupServices::settingsLoaded() {
  const std::shared_ptr<SettingsController> controller = _container.read(settingsControllerProvider);
  switch (controller->status()) {
    case SettingsController::Status::ready: return QtFuture::makeReadyFuture();
    case SettingsController::Status::failed: return settingsLoadFailed(*controller);
    case SettingsController::Status::loading: break;
  }
  // A load ends with a state change: loaded, or failed.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  auto* watcher = new QObject(this);
  connect(controller.get(), &SettingsController::stateChanged, watcher, [promise, watcher, c = controller.get()] {
    if (c->status() == SettingsController::Status::loading) return;
    if (c->status() == SettingsController::Status::failed) {
      promise->setException(std::make_exception_ptr(std::runtime_error(c->errorText().toStdString())));
    }
    promise->finish();
    watcher->deleteLater();
  });
  return promise->future();
}

QFuture<void> AppStartupServices::nameSavedPlaces() {
  const std::shared_ptr<SettingsController> controller = _container.read(settingsControllerProvider);
  return nameSavedCoordinates(controller, controller->state());
}

QString AppStartupServices::currentPath() const { return _router ? _router->path() : QString(); }

bool AppStartupServices::splashMounted() const { return SplashScreen::isMounted().value(); }

bool AppStartupServices::rootViewReady() const { return _view && _view->rootObject(); }

QFuture<void> AppStartupServices::maybeShowWhatsNew() {
  QPointer<QQuickView> view(_view);
  return ::maybeShowWhatsNew(_container, [view]() -> QQuickItem* { return view ? view->rootObject() : nullptr; });
}

void AppStartupServices::noteActiveDay() { ::noteActiveDay(_container); }

QFuture<void> AppStartupServices::publishWidgetSnapshot() {
  // Home-screen tiles exist on phone systems only.
  return QtFuture::makeReadyFuture();
}

void AppStartupServices::markPrayerLogChanged() {
  if (const auto db = _container.read(appDatabaseProvider)) db->markTablesUpdated({&db->prayerLog()});
}

void AppStartupServices::reloadTodayPrayerLog() { _container.invalidate(todayPrayerLogProvider); }

void AppStartupServices::renewDayTickWhenStale() { ::renewDayTickWhenStale(_container); }

void renewDayTickWhenStale(StateContainer& container) {
  if (!container.isBuilt(dayTickProvider)) return;
  const QDate held = container.read(dayTickProvider);
  const QDate today = readClock(container.read(clockProvider)).date();
  if (held.isValid() && held != today) container.invalidate(dayTickProvider);
}
