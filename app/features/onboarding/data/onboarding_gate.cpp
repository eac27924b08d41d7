/*
 * Decides whether the first-run setup is still due, from a flag with three states: absent, false
 * (begun) and true (finished). A stored flag wins over the other keys, so a setup left halfway is
 * due again even though it has already saved settings.
 */
#include "app/features/onboarding/data/onboarding_gate.h"

#include "app/core/storage/prefs_store.h"

#include <algorithm>

namespace {
const QString kSetupDone = QStringLiteral("s.setupDone");
}  // namespace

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
  if (const auto done = prefs.getBool(kSetupDone)) return !*done;
  const QStringList& legacy = onboarding_gate::legacyKeys();
  if (std::none_of(legacy.begin(), legacy.end(), [&](const QString& k) { return prefs.contains(k); })) return true;
  // Without a flag both coordinates must be stored: s.theme alone, or s.lat without s.lng, still
  // gives true.
  return !(prefs.getDouble(QStringLiteral("s.lat")) && prefs.getDouble(QStringLiteral("s.lng")));
}

bool markSetupStarted(PrefsStore& prefs) {
  // A stored flag stays as it is, so opening the setup again does not turn a finished one back to
  // begun.
  if (prefs.getBool(kSetupDone)) return true;
  return prefs.setBool(kSetupDone, false);
}

bool markSetupDone(PrefsStore& prefs) { return prefs.setBool(kSetupDone, true); }
