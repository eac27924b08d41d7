/*
 * Decides whether to ask for a store review shortly after a prayer is logged, and keeps the record
 * that decision rests on. maybeAskForReview hands the prompter a snapshot of the router; the
 * prompter waits out kDebounce, looks for a reason not to ask, records the prompt and then calls
 * the store. State is loaded once in the constructor, and later changes are made in memory first
 * and saved after, so a failed write is logged without stopping the flow.
 */
#include "app/domain/review/review_prompter.h"

#include "app/core/device/device_channel.h"
#include "app/core/routing/router.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/util/diag.h"
#include "app/domain/notifications/news_notifications.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcReview, "tavrel.review", QtInfoMsg)

namespace {
// An already finished future that carries the error, so callers meet it through onFailed like an
// error from a real store call.
QFuture<void> failed(const char* what) {
  return QtFuture::makeExceptionalFuture<void>(std::make_exception_ptr(std::runtime_error(what)));
}
}  // namespace

ReviewTimerStart qtReviewTimer() {
  return [](std::chrono::milliseconds delay, std::function<void()> fn) -> std::shared_ptr<void> {
    // Deleted from the event loop: the handle may be dropped inside the timer's own signal.
    std::shared_ptr<QTimer> timer(new QTimer, [](QTimer* t) {
      // deleteLater leaves the timer alive until the event loop runs again; stopping it first
      // keeps a dropped handle from still firing.
      t->stop();
      t->deleteLater();
    });
    timer->setSingleShot(true);
    timer->setInterval(delay);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(fn));
    timer->start();
    return timer;
  };
}

ReviewPrompter::ReviewPrompter(ReviewPrompterSetup setup) : _setup(std::move(setup)) {
  if (!_setup.startTimer) _setup.startTimer = qtReviewTimer();
  if (_setup.prefs) _state = ReviewState::load(*_setup.prefs);
}

// Throws so that callers handle a failed write in one catch. Without preferences it does nothing
// and the state lives in memory.
void ReviewPrompter::save() {
  if (_setup.prefs && !_state.save(*_setup.prefs)) throw std::runtime_error("the preferences were not written");
}

void ReviewPrompter::recordActiveDay() {
  try {
    // The day is counted in memory before the write, so after a failed save a later call on the
    // same day adds nothing but tries the write again.
    _state = _state.seenOn(readClock(_setup.clock));
    save();
  } catch (const std::exception& e) {
    diag(lcReview(), "counting the day failed", e);
  }
}

void ReviewPrompter::afterPrayerLogged(ReviewMoment moment) {
  // Dropping the old handle cancels its timer, so several prayers logged in quick succession lead
  // to one decision, 3 seconds after the last.
  _debounce.reset();
  // Expires together with the prompter, so a timer that fires later returns before it touches
  // `this`.
  std::weak_ptr<bool> alive = _alive;
  _debounce = _setup.startTimer(kDebounce, [this, alive, moment = std::move(moment)] {
    if (alive.expired()) return;
    auto keep = std::move(_debounce);  // this decision is no longer pending
    tryAsk(moment);
  });
}

// The first obstacle found wins. A callback that is not set counts as no obstacle, and without
// currentPath the user is taken to be where the prayer was logged.
std::optional<QString> ReviewPrompter::reasonNotToAsk(const ReviewMoment& moment, const QDateTime& now) const {
  const QString path = moment.currentPath ? moment.currentPath() : moment.pathAtLog;
  if (path != moment.pathAtLog) return QStringLiteral("moved on to ") + path;
  if (path.startsWith(QStringLiteral("/quran"))) return QStringLiteral("on a Qur\u2019an screen");
  if (moment.isRouteCurrent && !moment.isRouteCurrent()) return QStringLiteral("something is on top");
  if (_setup.inForeground && !_setup.inForeground()) return QStringLiteral("in the background");
  if (_setup.audioPlaying && _setup.audioPlaying()) return QStringLiteral("audio is playing");
  if (!mayAskForReview(_state, _setup.installTime, now, _setup.version)) return QStringLiteral("too soon");
  return std::nullopt;
}

bool ReviewPrompter::tryAsk(const ReviewMoment& moment) {
  const QDateTime now = readClock(_setup.clock);
  if (auto reason = reasonNotToAsk(moment, now)) {
    _lastReason = reason;
    diag(lcReview(), "not now", *reason);
    return false;
  }
  // Recorded before the store is called, so a prompt that fails still uses up this version and
  // starts the 120-day wait. If the save fails, the copy in memory still blocks another prompt
  // from this prompter.
  _state.lastAskedAt = now;
  _state.lastAskedVersion = _setup.version;
  try {
    save();
  } catch (const std::exception& e) {
    diag(lcReview(), "saving the prompt failed", e);
  }
  QFuture<void> asked = _setup.askStore ? _setup.askStore(_setup.store) : failed("no store call");
  asked.onFailed([](const std::exception& e) { diag(lcReview(), "the store prompt failed", e); });
  return true;
}

QFuture<void> ReviewPrompter::openStorePage() {
  // Marked as rated before the page opens, so mayAskForReview refuses from then on even if opening
  // fails.
  _state = _state.markRated();
  try {
    save();
  } catch (const std::exception& e) {
    diag(lcReview(), "saving the rating failed", e);
  }
  return _setup.openStore ? _setup.openStore(_setup.store) : failed("no store call");
}

// --- store calls and cells

QFuture<void> requestStoreReview(ReviewStore) { return failed("no store review on this platform"); }
QFuture<void> openStoreReviewPage(ReviewStore) { return failed("no store page on this platform"); }

Provider<std::optional<ReviewStore>> reviewStoreProvider("reviewStore", [](Ref<std::optional<ReviewStore>>&) {
  switch (Caps::channel()) {
    case DistChannel::android: return std::optional<ReviewStore>(ReviewStore::playStore);
    case DistChannel::ios:
    case DistChannel::macos: return std::optional<ReviewStore>(ReviewStore::appStore);
    case DistChannel::windows:
    case DistChannel::linux: break;
  }
  return std::optional<ReviewStore>();
});

Provider<ReviewStoreCall> reviewAskProvider("reviewAsk",
                                            [](Ref<ReviewStoreCall>&) { return ReviewStoreCall(requestStoreReview); });
Provider<ReviewStoreCall> reviewOpenProvider("reviewOpen", [](Ref<ReviewStoreCall>&) {
  return ReviewStoreCall(openStoreReviewPage);
});

Provider<std::shared_ptr<ReviewPrompter>> reviewPrompterProvider(
    "reviewPrompter", [](Ref<std::shared_ptr<ReviewPrompter>>& ref) -> std::shared_ptr<ReviewPrompter> {
      const auto store = ref.watch(reviewStoreProvider);
      if (!store) return nullptr;  // nothing below is read, so no "review." key is ever touched
      ReviewPrompterSetup setup;
      setup.store = *store;
      setup.version = ref.watch(appVersionProvider);
      setup.askStore = ref.watch(reviewAskProvider);
      setup.openStore = ref.watch(reviewOpenProvider);
      setup.audioPlaying = [] { return false; };
      setup.inForeground = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
      setup.prefs = ref.watch(sharedPrefsProvider);
      setup.clock = ref.watch(clockProvider);
      // startTimer is left unset, so the constructor installs qtReviewTimer. installTime is empty
      // too, so the 7 days count from firstSeen.
      return std::make_shared<ReviewPrompter>(std::move(setup));
    });

void noteActiveDay(StateContainer& container) {
  if (const auto prompter = container.read(reviewPrompterProvider)) prompter->recordActiveDay();
}

void maybeAskForReview(StateContainer& container, PrayerStatus status) {
  if (status == PrayerStatus::notLogged || status == PrayerStatus::missed) return;
  const auto prompter = container.read(reviewPrompterProvider);
  if (!prompter) return;
  const auto router = container.read(routerProvider);
  if (!router) return;
  // The decision waits for seconds; a weak pointer keeps it from holding the router alive.
  std::weak_ptr<Router> weak = router;
  const QString location = router->location();
  prompter->afterPrayerLogged({router->path(),
                               [weak] {
                                 const auto r = weak.lock();
                                 // A router that is gone gives an empty path, which differs from
                                 // the logged one and so reads as having moved on.
                                 return r ? r->path() : QString();
                               },
                               [weak, location] {
                                 const auto r = weak.lock();
                                 return r && r->location() == location;
                               }});
}
