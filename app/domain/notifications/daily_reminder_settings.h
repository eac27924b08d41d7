#pragma once

#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_record.h"
#include "app/domain/notifications/daily_kind.h"

#include <QFuture>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <optional>

// The user's choices of daily reminders: seven switches (DailyKind), the charity reminder's
// Friday-only flag, and the minutes that place them. An immutable value; stored as the JSON text
// of toJson under "s.dailyReminders.v1".
struct DailyReminderSettings {
  static constexpr int maxOffsetMin = 120;     // the three offsets: 0..120 minutes after the prayer
  static constexpr int maxMinuteOfDay = 1439;  // bedtime: 0..1439 minutes after local midnight

  bool morning = false;
  bool evening = false;
  bool kahf = false;
  bool fast = false;
  bool history = false;
  bool bedtime = false;
  bool sedekah = false;
  bool sedekahFridays = false;  // the charity reminder only on Fridays
  int morningOffsetMin = 30;    // after fajr
  int eveningOffsetMin = 15;    // after asr
  int sedekahOffsetMin = 20;    // after fajr
  int bedtimeMinutes = 1320;    // 22:00

  // The fields to replace in copyWith, named like the record's (designated initializers, in the
  // record's order): d.copyWith({.evening = true, .eveningOffsetMin = 45}).
  struct Changes {
    std::optional<bool> morning, evening, kahf, fast, history, bedtime, sedekah, sedekahFridays;
    std::optional<int> morningOffsetMin, eveningOffsetMin, sedekahOffsetMin, bedtimeMinutes;
  };

  bool isOn(DailyKind kind) const;
  // One of the seven switches is on (sedekahFridays alone is not a reminder).
  bool anyOn() const;
  DailyReminderSettings withKind(DailyKind kind, bool on) const;
  DailyReminderSettings copyWith(const Changes& changes) const;

  // Twelve members: the seven switches in DailyKind order, "morningOffsetMin",
  // "eveningOffsetMin", "sedekahFridays", "sedekahOffsetMin", "bedtimeMinutes".
  nlohmann::ordered_json toJson() const;
  // Never fails: not an object gives the defaults; a switch is on only for true; a number is taken
  // only when written as an integer, then clamped to its range; anything else keeps the default.
  static DailyReminderSettings fromJson(const nlohmann::ordered_json& json);

  // The stored form: the compact JSON text of toJson. Equal records have equal texts.
  QString encoded() const;
  // fromJson of the text; throws nlohmann::json::exception when the text is not JSON.
  static DailyReminderSettings decode(const QString& text);

  friend bool operator==(const DailyReminderSettings&, const DailyReminderSettings&) = default;
};

// The hash of the encoded text.
size_t qHash(const DailyReminderSettings& settings, size_t seed = 0) noexcept;

// The one keeper of the daily reminder choices. Each setter publishes the changed record at once
// and then writes it; its future tells whether the preference was written.
class DailyRemindersNotifier : public StoredRecord<DailyReminderSettings> {
 public:
  static const QString prefKey;  // "s.dailyReminders.v1"

  explicit DailyRemindersNotifier(std::shared_ptr<PrefsStore> prefs, QObject* parent = nullptr);

  QFuture<bool> setKind(DailyKind kind, bool on);
  QFuture<bool> setMorningOffset(int minutes);  // clamped to 0..120
  QFuture<bool> setEveningOffset(int minutes);  // clamped to 0..120
  QFuture<bool> setSedekahOffset(int minutes);  // clamped to 0..120
  QFuture<bool> setSedekahFridays(bool on);
  QFuture<bool> setBedtime(int minutesAfterMidnight);  // clamped to 0..1439
};

// The notifier over the shared preferences, built (its stored value read) when created; made again
// when the preferences cell changes, so a rewritten preferences file is read again.
extern Provider<std::shared_ptr<DailyRemindersNotifier>> dailyRemindersNotifierProvider;
// The current daily reminder choices, following every change.
extern Provider<DailyReminderSettings> dailyRemindersProvider;

// Whether the settings hold both a latitude and a longitude (reminders tied to prayer times can be
// offered); false while the settings load. Announces a new value only when that answer changes.
extern Provider<bool> hasPrayerTimesProvider;
