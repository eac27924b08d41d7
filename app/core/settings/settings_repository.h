#pragma once

#include "app/core/settings/settings_state.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"

#include <QStringList>

#include <memory>
#include <optional>

// Keeps SettingsState in the preferences, one key per field under "s." ("s.d." desktop, "s.m."
// mosque display board). The keys that other features keep beside the settings are read and written
// through StoredValue (app/core/storage/stored_value.h). Any number of instances may share one
// PrefsStore.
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

 private:
  std::shared_ptr<PrefsStore> _prefs;
};

// The repository over the process's preferences.
extern Provider<std::shared_ptr<SettingsRepository>> settingsRepoProvider;
