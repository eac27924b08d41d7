/*
 * Loads and saves the record of review prompting and holds the policy that reads it. A ReviewState
 * is a plain value: seenOn and markRated return changed copies, which the caller has to keep and
 * save itself. mayAskForReview works from its arguments alone, with no clock or preferences of its
 * own.
 */
#include "app/domain/review/review_state.h"

#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"
#include "app/core/time/date_format.h"

namespace {

const QString& kFirstSeen = stored::reviewFirstSeen.key;
const QString& kActiveDays = stored::reviewActiveDays.key;
const QString& kLastActiveDay = stored::reviewLastActiveDay.key;
const QString& kLastAskedAt = stored::reviewLastAskedAt.key;
const QString& kLastAskedVersion = stored::reviewLastAskedVersion.key;
const QString& kRated = stored::reviewRated.key;

// The LL suffix makes these products 64-bit: 120 days are 10,368,000,000 ms, more than a 32-bit
// int holds.
constexpr qint64 kDayMs = 24LL * 3600 * 1000;
constexpr qint64 kMinAgeMs = 7 * kDayMs;
constexpr qint64 kMinActiveDays = 5;
constexpr qint64 kAskIntervalMs = 120 * kDayMs;

std::optional<QDateTime> readMoment(const PrefsStore& prefs, const QString& key) {
  const auto text = prefs.getString(key);
  if (!text) return std::nullopt;
  QDateTime at = QDateTime::fromString(*text, Qt::ISODateWithMs);
  if (!at.isValid()) return std::nullopt;
  return at;
}

QString dayKeyOf(const QDateTime& moment) { return formatDate(moment.date(), u"yyyy-MM-dd"); }

}  // namespace

ReviewState ReviewState::load(const PrefsStore& prefs) {
  ReviewState s;
  s.firstSeen = readMoment(prefs, kFirstSeen);
  s.activeDays = prefs.getInt(kActiveDays).value_or(0);
  s.lastActiveDay = prefs.getString(kLastActiveDay);
  s.lastAskedAt = readMoment(prefs, kLastAskedAt);
  s.lastAskedVersion = prefs.getString(kLastAskedVersion);
  s.rated = prefs.getBool(kRated).value_or(false);
  return s;
}

bool ReviewState::save(PrefsStore& prefs) const {
  return prefs.update([&] {
    if (firstSeen) StoredValue(prefs, stored::reviewFirstSeen).set(firstSeen->toString(Qt::ISODateWithMs));
    StoredValue(prefs, stored::reviewActiveDays).set(activeDays);
    if (lastActiveDay) StoredValue(prefs, stored::reviewLastActiveDay).set(*lastActiveDay);
    if (lastAskedAt) StoredValue(prefs, stored::reviewLastAskedAt).set(lastAskedAt->toString(Qt::ISODateWithMs));
    if (lastAskedVersion) StoredValue(prefs, stored::reviewLastAskedVersion).set(*lastAskedVersion);
    StoredValue(prefs, stored::reviewRated).set(rated);
  });
}

ReviewState ReviewState::seenOn(const QDateTime& moment) const {
  ReviewState next = *this;
  if (!next.firstSeen) next.firstSeen = moment;
  const QString day = dayKeyOf(moment);
  // An empty lastActiveDay differs from every day, so the first use counts. Two uses on 2024-05-01
  // give 1 active day, and one on 2024-05-02 makes it 2.
  if (lastActiveDay != day) {
    next.activeDays += 1;
    next.lastActiveDay = day;
  }
  return next;
}

ReviewState ReviewState::markRated() const {
  ReviewState next = *this;
  next.rated = true;
  return next;
}

bool mayAskForReview(const ReviewState& state, const std::optional<QDateTime>& installTime, const QDateTime& now,
                     const QString& version) {
  if (state.rated) return false;
  std::optional<QDateTime> start = installTime;
  // Takes the earlier of the two known moments, so a reinstall does not restart the 7 days while
  // an older firstSeen is kept.
  if (state.firstSeen && (!start || *state.firstSeen < *start)) start = state.firstSeen;
  if (!start) return false;
  // A clock set back before the start gives a negative age, which is refused here as well.
  if (start->msecsTo(now) < kMinAgeMs) return false;
  if (state.activeDays < kMinActiveDays) return false;
  if (state.lastAskedVersion == version) return false;
  // Exactly 120 days is enough: asked on 1 January of a common year, the next prompt may come on 1
  // May at the same time.
  return !state.lastAskedAt || state.lastAskedAt->msecsTo(now) >= kAskIntervalMs;
}
