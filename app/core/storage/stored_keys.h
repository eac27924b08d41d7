#pragma once

#include <QString>
#include <QStringList>

#include <span>

// Every key the preferences hold, described once. A row says what the key is:
//   kind   setting  a choice the user makes (the settings screen, a switch on a screen)
//          state    what the program remembers for itself (a window frame, a check's time, a flag)
//          record   what the user made (playlists, counts)
//   type   flag, integer, real, text (enums by value name, JSON as its text) or text list
//   scope  backup: carried by a backup; local: means nothing on another installation
// A family row names a prefix: every key that starts with it is one of the family ("m." holds the
// one-shot migration flags). The user settings' rows come from TAVREL_SETTINGS; the rest are
// TAVREL_STORED_KEYS and TAVREL_STORED_FAMILIES below.
//
// Code reads and writes a key through StoredValue (stored_value.h) with the typed constant its row
// declares in the namespace `stored`; the preferences refuse a write of a key that has no row.
//
// Rows: X(name, C++ type, default, key, kind, scope). The default is what an absent key reads as.
#define TAVREL_STORED_KEYS(X)                                                                              \
  /* the Qur'an reading streak and khatam cycle */                                                         \
  X(quranStreakLongest, qint64, 0, "s.quranStreakLongest", state, backup)                                  \
  X(quranStreakCurrent, qint64, 0, "s.quranStreakCurrent", state, backup)                                  \
  X(quranStreakLastDay, QString, QString(), "s.quranStreakLastDay", state, backup) /* yyyy-MM-dd */        \
  X(quranStreakFreezeUsed, bool, false, "s.quranStreakFreezeUsed", state, backup)                          \
  X(khatamCycleStartedAt, qint64, 0, "s.khatamCycleStartedAt", state, backup) /* ms since epoch */         \
  X(khatamModalDismissed, bool, false, "s.khatamModalDismissed", state, backup)                            \
  X(mushafLastPage, qint64, 1, "s.mushafLastPage", state, backup)                                          \
  X(setupDone, bool, false, "s.setupDone", state, backup)                                                  \
  /* reminders and switches kept beside the settings */                                                    \
  X(playlists, QString, QString(), "s.playlists.v1", record, backup)                /* a JSON array */     \
  X(dailyReminders, QString, QString(), "s.dailyReminders.v1", setting, backup)     /* JSON */             \
  X(ramadanReminders, QString, QString(), "s.ramadanReminders.v1", setting, backup) /* JSON */             \
  X(newsNotifications, bool, true, "s.newsNotifications", setting, backup)                                 \
  X(tasbihKalimaCloser, bool, true, "tasbih.kalimaCloser", setting, backup) /* absent: 33 · 33 · 33 */   \
  /* this installation's own */                                                                            \
  X(updateLastCheckMs, qint64, 0, "s.updateLastCheckMs", state, local)                                     \
  X(whatsNewSeenVersion, QString, QString(), "s.whatsNewSeenVersion", state, local)                        \
  X(legacyAutoScrollFollowAudio, bool, false, "s.quranAutoScrollFollowAudio", state, local)                \
  X(legacyLoopRange, QString, QString(), "s.quranLoopRange", state, local)                                 \
  X(windowFrame, QString, QString(), "d.window", state, local)                                             \
  X(umrahCounter, QString, QString(), "umrah.counter.v1", state, local) /* JSON: mode, count, updatedAt */ \
  X(closeHintShown, bool, false, "d.closeHintShown", state, local)                                         \
  X(geoCountry, QString, QString(), "geo.country", state, local)     /* ISO 3166 alpha-2 */                \
  X(manifestBody, QString, QString(), "manifest.body", state, local) /* the content-pack catalogue */      \
  X(manifestCachedAt, qint64, 0, "manifest.cachedAt", state, local)  /* ms since epoch */                  \
  X(newsCached, QString, QString(), "news.cached", state, local)     /* JSON: the news list */             \
  X(travelLastCheckMs, qint64, 0, "travel.lastCheckMs", state, local)                                      \
  X(travelLastReading, QString, QString(), "travel.lastReading", state, local) /* JSON */                  \
  X(travelDismissedLat, double, 0.0, "travel.dismissedLat", state, local)                                  \
  X(travelDismissedLng, double, 0.0, "travel.dismissedLng", state, local)                                  \
  X(notificationPlan, QString, QString(), "notif.plan.v1", state, local) /* JSON */                        \
  X(notificationLegacyMigrated, bool, false, "notif.legacyMigrated.v1", state, local)                      \
  X(presentTheme, QString, QString(), "p.present.theme", setting, local)                                   \
  X(reviewFirstSeen, QString, QString(), "review.firstSeen", state, local) /* ISO 8601 */                  \
  X(reviewActiveDays, qint64, 0, "review.activeDays", state, local)                                        \
  X(reviewLastActiveDay, QString, QString(), "review.lastActiveDay", state, local)                         \
  X(reviewLastAskedAt, QString, QString(), "review.lastAskedAt", state, local)                             \
  X(reviewLastAskedVersion, QString, QString(), "review.lastAskedVersion", state, local)                   \
  X(reviewRated, bool, false, "review.rated", state, local)

// Families: X(name, C++ type, default, prefix, kind, scope). StoredAny: keys of several types.
#define TAVREL_STORED_FAMILIES(X)                                                                         \
  X(migrationFlag, bool, false, "m.", state, backup)        /* "m.<name>.v1", set once a migration ran */ \
  X(dhikrCount, qint64, 0, "s.dhikrCount.", record, backup) /* "s.dhikrCount.<category>.<place>" */       \
  X(dhikrReminderDone, bool, false, "rem.", state, local)   /* "rem.<context>.<yyyy-MM-dd>" */            \
  /* the documents kept from the API server: "<name>.v1.body", ".etag" (texts), ".fetchedAt" (integer) */ \
  X(historyDocument, StoredAny, {}, "history.v1.", state, local)                                          \
  X(hijriMonthsDocument, StoredAny, {}, "hijri.months.v1.", state, local)                                 \
  X(announcementsDocument, StoredAny, {}, "announcements.v1.", state, local)

// The C++ type of a family whose keys hold values of several types.
struct StoredAny {};

// What a key is.
enum class StoredKind { setting, state, record };
enum class StoredType { flag, integer, real, text, textList, any };
enum class StoredScope { backup, local };

struct StoredRow {
  QString key;  // the key, or a family's prefix
  bool family = false;
  StoredKind kind = StoredKind::state;
  StoredType type = StoredType::any;
  StoredScope scope = StoredScope::local;
};

// Every row: the user settings in the order they are written, then the other keys, then the
// families. The last family, "s.", keeps user settings of another version of the program that a
// backup carries (of any type), so a backup from a newer version loses none of them.
std::span<const StoredRow> storedRows();

// The row of a key: its own, else the family with the longest prefix that starts it; null when
// no row describes the key.
const StoredRow* storedRowOf(const QString& key);

class PrefsStore;
// Has the store refuse (with one diagnostic line) a write of a key that no row describes. The
// process's preferences are made with it.
void installStoredKeyRule(PrefsStore& prefs);
