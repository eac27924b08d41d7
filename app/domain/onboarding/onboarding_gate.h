#pragma once

#include <QStringList>

class PrefsStore;

// Whether the first-run setup is shown, over the preference "s.setupDone": absent until the setup
// first opens, false while it is unfinished, true once finished or skipped. A value of another
// type reads as absent.
namespace onboarding_gate {

// Keys whose presence marks an installation set up before the setup flag existed.
const QStringList& legacyKeys();

}  // namespace onboarding_gate

// The flag's negation when it is stored; else true for a new installation (no legacy key), and for
// an older one true unless both "s.lat" and "s.lng" hold a number.
bool needsOnboarding(const PrefsStore& prefs);
// Stores false only when no flag is stored, so a setup run again after finishing keeps true.
bool markSetupStarted(PrefsStore& prefs);
bool markSetupDone(PrefsStore& prefs);
