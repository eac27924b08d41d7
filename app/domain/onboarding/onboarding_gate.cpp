/*
 * Answers from the stored preferences whether first-run setup still has to be shown, and records
 * its progress there. A stored flag settles the question; only without one do the older keys and
 * then the saved coordinates count.
 */
#include "app/domain/onboarding/onboarding_gate.h"

#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"

#include <algorithm>

const QStringList& onboarding_gate::legacyKeys() {
  static const QStringList keys{QStringLiteral("s.locale"),
                                QStringLiteral("s.theme"),
                                QStringLiteral("s.lat"),
                                QStringLiteral("s.locLabel"),
                                QStringLiteral("s.calc"),
                                QStringLiteral("s.khatamCycleStartedAt"),
                                QStringLiteral("s.quranStreakCurrent")};
  return keys;
}

bool needsOnboarding(const PrefsStore& prefs) {
  // Presence is tested before the value: a stored false is present and returns true here, so
  // unfinished setup shows again without looking at the older keys.
  if (const auto done = prefs.getBool(stored::setupDone.key)) return !*done;
  const QStringList& legacy = onboarding_gate::legacyKeys();
  if (std::none_of(legacy.begin(), legacy.end(), [&](const QString& k) { return prefs.contains(k); })) return true;
  return !(prefs.getDouble(QStringLiteral("s.lat")) && prefs.getDouble(QStringLiteral("s.lng")));
}

bool markSetupStarted(PrefsStore& prefs) {
  const StoredValue done(prefs, stored::setupDone);
  // Tests that a flag exists, not that it is true, so a stored false also returns without a write.
  if (prefs.getBool(done.key())) return true;
  return done.set(false);
}

bool markSetupDone(PrefsStore& prefs) { return StoredValue(prefs, stored::setupDone).set(true); }
