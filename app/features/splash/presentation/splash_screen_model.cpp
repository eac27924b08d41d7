/*
 * Counts the splash screen as mounted, runs its two timers and leaves for the next location. The
 * fade timer only flips fadeStarted, while the second timer and a tap both end in go(). The
 * destructor cancels both timers and takes the screen off the count again.
 */
#include "app/features/splash/presentation/splash_screen_model.h"

#include "app/core/routing/router.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/util/asset_images.h"
#include "app/domain/onboarding/onboarding_gate.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>

void SplashMountedFlag::mount() {
  // Only the step from 0 to 1 is announced; a second screen raises the count silently.
  if (++_mounted == 1) emit changed(true);
}

void SplashMountedFlag::unmount() {
  // A surplus unmount is ignored, so the count cannot go negative and swallow the next mount's
  // signal.
  if (_mounted == 0) return;
  if (--_mounted == 0) emit changed(false);
}

SplashMountedFlag& SplashScreen::isMounted() {
  static SplashMountedFlag flag;
  return flag;
}

namespace {
SplashScreenModel::TimerStart qtTimers(QObject* owner) {
  return [owner](int ms, std::function<void()> fire) -> std::function<void()> {
    // The owner may delete its child timer first; the QPointer is then null and the cancel's
    // delete does nothing.
    QPointer<QTimer> timer = new QTimer(owner);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, owner, std::move(fire));
    timer->start(ms);
    return [timer] { delete timer.data(); };
  };
}
}  // namespace

SplashScreenModel::SplashScreenModel(QObject* parent) : ViewModel(parent) { start(qtTimers(this)); }

SplashScreenModel::SplashScreenModel(StateContainer* container, TimerStart timers, QObject* parent)
    : ViewModel(container, parent) {
  start(std::move(timers));
}

void SplashScreenModel::start(TimerStart timers) {
  SplashScreen::isMounted().mount();
  _cancelFade = timers(kFadeDelayMs, [this] {
    if (_closed || _fadeStarted) return;
    _fadeStarted = true;
    emit fadeStartedChanged();
  });
  _cancelGo = timers(kGoDelayMs, [this] { go(); });
}

SplashScreenModel::~SplashScreenModel() {
  // Set before the cancels, so a callback running during them does nothing.
  _closed = true;
  if (_cancelFade) _cancelFade();
  if (_cancelGo) _cancelGo();
  SplashScreen::isMounted().unmount();
}

QString SplashScreenModel::version() const { return QCoreApplication::applicationVersion(); }

// Through the asset images: a PNG read as a file would load every image plug-in at start.
QUrl SplashScreenModel::logoUrl() const {
  return assetImageUrl(qmlEngine(this), QStringLiteral("branding/logo_sq.png"));
}

void SplashScreenModel::go() {
  if (_closed) return;
  // The preferences are read synchronously, so nothing can close the screen in between.
  const std::shared_ptr<Router> router = read(routerProvider);
  // After a tap has moved the router on, the later timer finds another path and leaves it alone.
  if (!router || router->path() != u"/splash") return;
  router->go(nextLocation());
}

QString SplashScreenModel::nextLocation() const {
  const std::shared_ptr<PrefsStore> prefs = read(sharedPrefsProvider);
  return prefs && needsOnboarding(*prefs) ? QStringLiteral("/onboarding") : QStringLiteral("/home");
}
