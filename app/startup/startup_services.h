#pragma once

#include "app/startup/startup_tasks.h"

#include <QPointer>
#include <QQuickView>

#include <memory>

class Router;
class StateContainer;

// The program's start-up and resume services: what each task of `StartupTasks` really calls.
// This file and its .cpp are the one list of those tasks. Services whose owners have not landed
// yet are stand-ins that do nothing; each is marked "Stand-in" in startup_services.cpp, and the
// part that builds the service replaces its body there with the real call.
class AppStartupServices : public StartupServices {
  Q_OBJECT
 public:
  // view: the root view, on which the what's-new note is shown (none in tests).
  AppStartupServices(StateContainer& container, QQuickView* view, QObject* parent = nullptr);
  ~AppStartupServices() override;

  void startNotificationPlanner() override;
  QFuture<void> deliverLaunchTap() override;
  QFuture<void> requestReplan() override;
  QFuture<QStringList> recoverMissingPacks() override;
  QFuture<void> refreshHijriMonths() override;
  QFuture<void> refreshHistory() override;
  QFuture<void> refreshAnnouncements() override;
  QFuture<void> checkTravel() override;
  QFuture<void> settingsLoaded() override;
  QFuture<void> nameSavedPlaces() override;
  QString currentPath() const override;
  bool splashMounted() const override;
  bool rootViewReady() const override;
  QFuture<void> maybeShowWhatsNew() override;
  void noteActiveDay() override;
  QFuture<void> publishWidgetSnapshot() override;
  void markPrayerLogChanged() override;
  void reloadTodayPrayerLog() override;
  void renewDayTickWhenStale() override;

 private:
  StateContainer& _container;
  QPointer<QQuickView> _view;
  std::shared_ptr<Router> _router;
};

// Invalidates the day tick when it has been built and holds another date than today's (by the
// container's clock), so it starts again from today and arms its timer for the next midnight.
void renewDayTickWhenStale(StateContainer& container);
