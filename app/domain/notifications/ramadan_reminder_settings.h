#pragma once

#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_record.h"

#include <QFuture>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <optional>

// The Ramadan reminders, in this order (the index is the last digit of their notification ids).
enum class RamadanKind { suhoor, iftar, juz, zakatFitr };

// The user's choices of Ramadan reminders: four switches and the minutes that place two of them.
// An immutable value; stored as the JSON text of toJson under "s.ramadanReminders.v1". Works like
// DailyReminderSettings.
struct RamadanReminderSettings {
  static constexpr int maxOffsetMin = 120;
  static constexpr int maxMinuteOfDay = 1439;

  bool suhoor = false;
  bool iftar = false;
  bool juz = false;
  bool zakatFitr = false;
  int suhoorOffsetMin = 30;  // before the end of suhoor (imsak, else fajr)
  int juzMinutes = 1260;     // 21:00

  struct Changes {
    std::optional<bool> suhoor, iftar, juz, zakatFitr;
    std::optional<int> suhoorOffsetMin, juzMinutes;
  };

  bool isOn(RamadanKind kind) const;
  bool anyOn() const;
  RamadanReminderSettings withKind(RamadanKind kind, bool on) const;
  RamadanReminderSettings copyWith(const Changes& changes) const;

  // Six members: "suhoor", "iftar", "juz", "zakatFitr", "suhoorOffsetMin", "juzMinutes".
  nlohmann::ordered_json toJson() const;
  // Never fails, with the rules of DailyReminderSettings::fromJson.
  static RamadanReminderSettings fromJson(const nlohmann::ordered_json& json);

  QString encoded() const;
  static RamadanReminderSettings decode(const QString& text);  // throws when not JSON

  friend bool operator==(const RamadanReminderSettings&, const RamadanReminderSettings&) = default;
};

size_t qHash(const RamadanReminderSettings& settings, size_t seed = 0) noexcept;

class RamadanRemindersNotifier : public StoredRecord<RamadanReminderSettings> {
 public:
  static const QString prefKey;  // "s.ramadanReminders.v1"

  explicit RamadanRemindersNotifier(std::shared_ptr<PrefsStore> prefs, QObject* parent = nullptr);

  QFuture<bool> setKind(RamadanKind kind, bool on);
  QFuture<bool> setSuhoorOffset(int minutes);          // clamped to 0..120
  QFuture<bool> setJuzTime(int minutesAfterMidnight);  // clamped to 0..1439
};

extern Provider<std::shared_ptr<RamadanRemindersNotifier>> ramadanRemindersNotifierProvider;
extern Provider<RamadanReminderSettings> ramadanRemindersProvider;
