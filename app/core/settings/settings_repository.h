#pragma once

#include "app/core/settings/settings_state.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"

#include <QDateTime>
#include <QStringList>

#include <memory>
#include <optional>

// Keeps SettingsState in the preferences, one key per field under "s." ("s.d." desktop, "s.m."
// mosque display board), and offers direct accessors for the keys that other features keep beside
// the settings (reading streaks, the khatam cycle, the last what's-new version). Any number of
// instances may share one PrefsStore.
//
// A key holding a value of another type than its own reads as absent (its default) with one
// diagnostic line, and the next write of that key replaces it: one bad value never costs the
// rest of the settings.
class SettingsRepository {
 public:
  explicit SettingsRepository(std::shared_ptr<PrefsStore> prefs);

  const std::shared_ptr<PrefsStore>& prefs() const { return _prefs; }

  // The whole state from the preferences. Removes the legacy keys first. An absent key gives the
  // field's default, except "s.onboarded", which reads as false.
  SettingsState read();

  // Stores all 51 keys (changed or not) with one write of the file; a null optional field and an
  // empty map remove their key. False when the file could not be written; the preferences in
  // memory hold the new values either way.
  bool write(const SettingsState& state);

  // The one-shot migrations, each acting once (its flag "m.<name>.v1" is set after its writes).
  // False when a write failed; that migration's flag is then left unset so it runs again.
  bool applyMigrations();

  // The 51 settings keys, in the order they are written.
  static const QStringList& settingsKeys();

  // The keys of this repository that a backup carries, with their stored types: every settings
  // and direct-accessor key except "s.d.mutedOn", "s.m.qr" and "s.whatsNewSeenVersion" (a muted
  // day, a local file path and a per-install note mean nothing elsewhere). The migration flags
  // are covered by their prefix, backupKeyPrefix().
  enum class StoredType { flag, integer, real, text };
  struct StoredKey {
    QString key;
    StoredType type;
  };
  static const QList<StoredKey>& backupKeys();
  static QString backupKeyPrefix() { return QStringLiteral("m."); }

  qint64 streakLongest() const;
  bool setStreakLongest(qint64 days);
  qint64 streakCurrent() const;
  bool setStreakCurrent(qint64 days);
  std::optional<QString> streakLastDay() const;  // "yyyy-MM-dd"
  bool setStreakLastDay(const QString& dayKey);
  bool streakFreezeUsed() const;
  bool setStreakFreezeUsed(bool used);
  // The stored settings keys, read directly: they follow a change made through the controller
  // only once it is written (after the quiet time or a flush); code that holds the controller
  // reads its state instead.
  bool readQuranStreakEnabled() const;
  bool readQuranStreakAllowFreezeDay() const;
  // Local date-time; stored as whole milliseconds since the epoch, null removes the key.
  std::optional<QDateTime> khatamCycleStartedAt() const;
  bool setKhatamCycleStartedAt(const std::optional<QDateTime>& at);
  bool khatamModalDismissed() const;
  bool setKhatamModalDismissed();  // stores true
  std::optional<QString> whatsNewSeenVersion() const;
  bool setWhatsNewSeenVersion(const QString& version);

 private:
  std::shared_ptr<PrefsStore> _prefs;
};

// The repository over the process's preferences.
extern Provider<std::shared_ptr<SettingsRepository>> settingsRepoProvider;
