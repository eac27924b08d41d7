#pragma once

#include "app/core/prayer_log/prayer_status.h"
#include "app/core/state/state_container.h"
#include "app/core/time/day_tick.h"
#include "app/domain/review/review_state.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class PrefsStore;

// The store that takes a review. The desktop builds have none.
enum class ReviewStore { playStore, appStore, appGallery };

// A call to the store: the in-app review prompt, or the store's listing page.
using ReviewStoreCall = std::function<QFuture<void>(ReviewStore)>;

// Runs `fn` once after `delay`; dropping the returned handle cancels it.
using ReviewTimerStart =
    std::function<std::shared_ptr<void>(std::chrono::milliseconds delay, std::function<void()> fn)>;
// The default: a single-shot QTimer on the calling thread.
ReviewTimerStart qtReviewTimer();

// What is kept of one logged prayer: where the user was, and how to learn later where they are.
struct ReviewMoment {
  QString pathAtLog;
  std::function<QString()> currentPath;
  std::function<bool()> isRouteCurrent;  // the logging screen is still the topmost
};

// Everything the prompter works over, injected so tests use a fake store, clock and timer.
struct ReviewPrompterSetup {
  ReviewStore store = ReviewStore::playStore;
  QString version;
  std::optional<QDateTime> installTime;
  ReviewStoreCall askStore;
  ReviewStoreCall openStore;
  std::function<bool()> audioPlaying;  // recitation or adhan
  std::function<bool()> inForeground;
  std::shared_ptr<PrefsStore> prefs;
  ClockFn clock;
  ReviewTimerStart startTimer;  // default qtReviewTimer()
};

// Asks for a store review at a calm moment after a logged prayer, and counts the days of use. Only
// built where a store exists.
class ReviewPrompter {
 public:
  static constexpr std::chrono::milliseconds kDebounce{3000};

  explicit ReviewPrompter(ReviewPrompterSetup setup);  // loads the bookkeeping

  // Counts the local day of now as active (once per day) and saves.
  void recordActiveDay();
  // Replaces any pending decision with one for this moment, 3 seconds from now.
  void afterPrayerLogged(ReviewMoment moment);
  // The decision: false with a reason ("[review] not now: <reason>"), or true after saving the
  // prompt's date and version and asking the store.
  bool tryAsk(const ReviewMoment& moment);
  // The settings screen's rate row: remembers the rating, then opens the store's page.
  QFuture<void> openStorePage();

  const ReviewState& state() const { return _state; }
  const std::optional<QString>& lastReason() const { return _lastReason; }
  bool hasPendingDecision() const { return bool(_debounce); }

 private:
  std::optional<QString> reasonNotToAsk(const ReviewMoment& moment, const QDateTime& now) const;
  void save();

  ReviewPrompterSetup _setup;
  ReviewState _state;
  std::shared_ptr<void> _debounce;
  std::optional<QString> _lastReason;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The store this build was distributed through: none for the desktop channels.
extern Provider<std::optional<ReviewStore>> reviewStoreProvider;
// requestStoreReview / openStoreReviewPage of the platform; empty functions on the desktop.
extern Provider<ReviewStoreCall> reviewAskProvider;
extern Provider<ReviewStoreCall> reviewOpenProvider;
// The one prompter, or null without a store (then nothing is counted, asked or written).
extern Provider<std::shared_ptr<ReviewPrompter>> reviewPrompterProvider;

// The store calls. The desktop has no store, so these are not implemented here: they fail.
QFuture<void> requestStoreReview(ReviewStore store);
QFuture<void> openStoreReviewPage(ReviewStore store);

// The app shell's hook after the first frame and on every return to the foreground.
void noteActiveDay(StateContainer& container);
// The hook after a prayer was logged with `status` on the router's current screen. notLogged and
// missed, or no prompter: returns at once.
void maybeAskForReview(StateContainer& container, PrayerStatus status);
