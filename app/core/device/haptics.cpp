/*
 * Supplies the silent haptics gateway and decides from the settings whether the counters ask for
 * touch feedback.
 */
#include "app/core/device/haptics.h"

#include "app/core/settings/settings_state.h"

Provider<std::shared_ptr<Haptics>> hapticsProvider("haptics", [](Ref<std::shared_ptr<Haptics>>&) {
  return std::shared_ptr<Haptics>(std::make_shared<SilentHaptics>());
});

bool counterFeedbackWanted(const SettingsState* settings) { return !settings || settings->dhikrVibrate; }
