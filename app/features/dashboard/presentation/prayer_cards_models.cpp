/*
 * Feeds the home cards from shared providers: the next prayer, today's statuses, a prompt for a
 * missed prayer, and a streak. A provider change calls a card's rebuild() or requery(), which
 * recomputes its fields from scratch rather than patching them. The user's choices go the other
 * way, through logPrayerNow into the log repository. The cards do not edit their own fields on a
 * log; they listen to todayPrayerLogProvider and recompute when it changes.
 */
#include "app/features/dashboard/presentation/prayer_cards_models.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/time/date_format.h"
#include "app/core/time/minute_tick.h"
#include "app/core/util/diag.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/domain/review/review_prompter.h"
#include "app/features/dashboard/data/next_prayer_card.h"
#include "app/l10n/localization_scope.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHomeCards, "tavrel.home", QtInfoMsg)

void logPrayerNow(StateContainer& container, QObject* context, const QString& prayer, PrayerStatus status) {
  // A name outside the known prayers is dropped silently: nothing is written and no diagnostic
  // appears.
  if (!PrayerDayMap::prayerNames().contains(prayer)) return;
  // The day comes from the clock at the moment of the call, not from the minute tick the cards
  // show, so a choice made just after midnight lands on the new day even if the tick still holds
  // the old one.
  const QDate today = readClock(container.read(clockProvider)).date();
  container.read(prayerLogRepoProvider)->set(today, prayer, status).onFailed(context, [](const std::exception& e) {
    diag(lcHomeCards(), "logging failed", e);
  });
}

// --- next prayer

NextPrayerCardModel::NextPrayerCardModel(QObject* parent) : NextPrayerCardModel(StateContainer::instance(), parent) {}

NextPrayerCardModel::NextPrayerCardModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  // The time texts are built here and stored, so a language switch has to rebuild them.
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &NextPrayerCardModel::rebuild);
  onChange([this] { rebuild(); }, settingsStateProvider, prayerDayProvider, minuteTickProvider);
}

void NextPrayerCardModel::rebuild() {
  const SettingsStatePtr settings = read(settingsStateProvider);
  const QDateTime now = read(minuteTickProvider);
  const auto times = timesOf(read(prayerDayProvider));
  // Set before the check for times, so the place name stays current on a card that has no times.
  _locationLabel.set(settings->locationLabel.value_or(QString()).trimmed());
  _hasTimes.set(times.has_value());
  // Without times the derived fields are cleared, or the last known prayer would linger on the
  // card.
  if (!times) {
    _nextPrayer.set({});
    _nextTime.set({});
    _remaining.set({});
    _progress.set(0);
    return;
  }
  const auto [name, at] = times->next(now);
  _nextPrayer.set(name);
  _nextTime.set(AppLocalizations::of(this).clock(at));
  // With now at 12:00 and the next prayer at 12:30, msecsTo gives 1,800,000 ms.
  _remaining.set(remainingText(AppLocalizations::of(this), std::chrono::milliseconds(now.msecsTo(at))));
  _progress.set(progressFraction(now, progressSpanStart(name, *times), at));
}

// --- status strip

PrayerStatusStripModel::PrayerStatusStripModel(QObject* parent)
    : PrayerStatusStripModel(StateContainer::instance(), parent) {}

PrayerStatusStripModel::PrayerStatusStripModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _cells(this, [](const PrayerStatusCell& c) { return c.prayer; },
             {{"prayer", [](const PrayerStatusCell& c) { return c.prayer; }},
              {"status", [](const PrayerStatusCell& c) { return prayerStatusName(c.status); }},
              {"due", [](const PrayerStatusCell& c) { return c.due; }},
              {"accessibleName", [](const PrayerStatusCell& c) { return c.accessibleName; }}}) {
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &PrayerStatusStripModel::rebuild);
  onChange([this] { rebuild(); }, prayerDayProvider, minuteTickProvider, todayPrayerLogProvider);
}

void PrayerStatusStripModel::rebuild() {
  const auto& log = read(todayPrayerLogProvider);
  _ready.set(log.has_value());
  // While the log is unknown only ready changes; the cells keep their previous rows, so a view has
  // to look at ready before showing them.
  if (!log) return;
  const QDateTime now = read(minuteTickProvider);
  const auto times = timesOf(read(prayerDayProvider));
  _cells.set(prayerStatusCells(AppLocalizations::of(this), *log, times, now));
}

void PrayerStatusStripModel::log(const QString& prayer, const QString& status) {
  const PrayerStatus s = prayerStatusFromName(status);
  logPrayerNow(container(), this, prayer, s);
  maybeAskForReview(container(), s);
}

// --- missed-prayer prompt

MissedPrayerPromptModel::MissedPrayerPromptModel(QObject* parent)
    : MissedPrayerPromptModel(StateContainer::instance(), parent) {}

MissedPrayerPromptModel::MissedPrayerPromptModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent) {
  onChange([this] { rebuild(); }, prayerDayProvider, minuteTickProvider, todayPrayerLogProvider);
}

void MissedPrayerPromptModel::rebuild() {
  const auto& log = read(todayPrayerLogProvider);
  const QDateTime now = read(minuteTickProvider);
  const auto times = timesOf(read(prayerDayProvider));
  // A log that is not yet known is not an empty one, so there is no prompt until both the log and
  // the times are there.
  if (!log || !times) return void(_prayer.set({}));
  _prayer.set(missedPrayerFor(now, *times, *log).value_or(QString()));
}

void MissedPrayerPromptModel::log(const QString& status) {
  // A copy, because logging can change today's log and so lead to rebuild(), which replaces
  // _prayer.
  const QString prayer = _prayer;
  if (prayer.isEmpty()) return;
  const PrayerStatus s = prayerStatusFromName(status);
  maybeAskForReview(container(), s);
  logPrayerNow(container(), this, prayer, s);
}

// --- streak badge

StreakBadgeModel::StreakBadgeModel(QObject* parent) : StreakBadgeModel(StateContainer::instance(), parent) {}

StreakBadgeModel::StreakBadgeModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  onChange([this] { requery(); }, todayPrayerLogProvider, prayerLogRepoProvider, dayTickProvider);
}

void StreakBadgeModel::requery() {
  // Only the log's presence matters here, not its content; its changes serve as the signal that
  // the stored streak may differ.
  if (!read(todayPrayerLogProvider)) return void(_streak.set(0));
  // A failed query is turned into 0, so the badge hides instead of keeping an outdated number.
  follow(_streak, read(prayerLogRepoProvider)->currentStreak().onFailed(this, [](const std::exception& e) {
    diag(lcHomeCards(), "streak failed", e);
    return 0;
  }));
}
