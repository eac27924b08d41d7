#include "app/core/device/haptics.h"

Provider<std::shared_ptr<Haptics>> hapticsProvider("haptics", [](Ref<std::shared_ptr<Haptics>>&) {
  return std::shared_ptr<Haptics>(std::make_shared<SilentHaptics>());
});
