#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class PrefsStore;

// The bookkeeping of review prompting, one "review." preference per field.
struct ReviewState {
  std::optional<QDateTime> firstSeen;       // "review.firstSeen", ISO-8601 text
  qint64 activeDays = 0;                    // "review.activeDays"
  std::optional<QString> lastActiveDay;     // "review.lastActiveDay", "yyyy-MM-dd"
  std::optional<QDateTime> lastAskedAt;     // "review.lastAskedAt", ISO-8601 text
  std::optional<QString> lastAskedVersion;  // "review.lastAskedVersion"
  bool rated = false;                       // "review.rated"

  // A missing value, one of another type or an unreadable date reads as none, 0 or false.
  static ReviewState load(const PrefsStore& prefs);
  // Writes every known field in one file write; a field that is none leaves its preference as it
  // was. False when the write failed.
  bool save(PrefsStore& prefs) const;

  // The state after the program was used at `moment`: the first use is remembered, and a local day
  // not counted yet adds one active day.
  ReviewState seenOn(const QDateTime& moment) const;
  ReviewState markRated() const;

  friend bool operator==(const ReviewState&, const ReviewState&) = default;
};

// The policy: never after a rating; at least 7 days since the earlier of the installation and the
// first use (neither known: no); at least 5 active days; not twice in one version; 120 days
// between two prompts.
bool mayAskForReview(const ReviewState& state, const std::optional<QDateTime>& installTime, const QDateTime& now,
                     const QString& version);
