#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// Announcements: short messages of the API server's document "/v1/announcements", read into
// records and turned into the moments at which they may be shown. Pure functions; the time zone
// is the device's local time unless one is given.

enum class AnnouncementRepeat { none, daily, weekly };

struct AnnouncementText {
  QString title;  // trimmed, never empty
  QString body;   // trimmed, never empty
  friend bool operator==(const AnnouncementText&, const AnnouncementText&) = default;
};

struct Announcement {
  QString id;
  // With a zone written: the instant (UTC). Without: the written date and time held as a UTC value.
  QDateTime at;
  bool atIsLocal = false;
  std::optional<QDate> until;  // the last local date on which it may occur
  AnnouncementRepeat repeat = AnnouncementRepeat::none;
  QList<int> weekly;        // weekdays 1 (Monday) .. 7, ascending; empty unless weekly
  QSet<QString> platforms;  // empty: every platform
  std::optional<QString> minVersion;
  std::optional<QString> maxVersion;
  QMap<QString, AnnouncementText> text;  // "en" always, "id" and "ar" when given
  std::optional<QString> open;           // the link a tap opens
  bool promo = false;

  // The first moment: the written wall-clock time in the local zone (moved forward past a skipped
  // hour), or the instant seen in the local zone.
  QDateTime firstAt() const;
  QDateTime firstAt(const QTimeZone& zone) const;

  friend bool operator==(const Announcement&, const Announcement&) = default;
};

// One moment at which an announcement is due (local time).
struct AnnouncementOccurrence {
  Announcement announcement;
  QDateTime at;
  friend bool operator==(const AnnouncementOccurrence&, const AnnouncementOccurrence&) = default;
};

// The announcements of a document in document order: none unless it is an object with "version" 1
// and an array "items"; of the items only the first 200 are read, an invalid one is skipped, and
// of valid items sharing an id the first is kept.
std::vector<Announcement> parseAnnouncements(const std::optional<nlohmann::ordered_json>& document);

namespace announcements_detail {
// One item, or none when any of its rules fails (never throws).
std::optional<Announcement> parseItem(const nlohmann::ordered_json& item);
}  // namespace announcements_detail

// The window asked for: occurrences after `start` and before `end`. Named, so the two cannot be
// swapped: {.end = midnight eight days ahead, .start = now - 10 min}.
struct OccurrenceWindow {
  QDateTime end;
  QDateTime start;
};

// Every occurrence inside the window (and not on a local date after `until`), sorted by moment and
// then by announcement id. A repeating announcement occurs at the local clock time of its first
// moment on each day (weekly: on its weekdays), never before its first moment, also across a
// change of the local offset. An invalid window bound gives nothing.
std::vector<AnnouncementOccurrence> announcementOccurrences(const std::vector<Announcement>& announcements,
                                                            const OccurrenceWindow& window);
std::vector<AnnouncementOccurrence> announcementOccurrences(const std::vector<Announcement>& announcements,
                                                            const OccurrenceWindow& window, const QTimeZone& zone);

// Whether an announcement is meant for this platform ("windows", "linux", ...) and version: a
// promotion only for "android"; a platform list must hold the platform; the version must lie within
// minVersion..maxVersion, both inclusive.
bool announcementFits(const Announcement& announcement, const QString& appVersion, const QString& platform);

// Compares two versions by their first three numbers (the text before any "+" or "-", split at
// "."; a missing piece or one that is not a number counts 0): negative, zero or positive as a is
// lower than, equal to or higher than b.
int compareAnnouncementVersions(const QString& a, const QString& b);
