#pragma once

#include "app/core/state/state_container.h"

#include <memory>

// Touch feedback of the counters: a light click per count, a heavy knock at a target, a timed
// buzz. Phones feel them; a desktop has no motor, so its gateway does nothing. Tests hand in a
// recording fake through the cell.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void selectionClick() = 0;
  virtual void heavyImpact() = 0;
  // `amplitude` 1..255, or -1 for the device's default strength.
  virtual void vibrate(int milliseconds, int amplitude = -1) = 0;
  // Whether the device has a motor for `vibrate`.
  virtual bool canVibrate() const = 0;
};

// The desktop's gateway: every call is accepted and does nothing.
class SilentHaptics final : public Haptics {
 public:
  void selectionClick() override {}
  void heavyImpact() override {}
  void vibrate(int, int) override {}
  bool canVibrate() const override { return false; }
};

extern Provider<std::shared_ptr<Haptics>> hapticsProvider;

struct SettingsState;
// Whether the tasbih and umrah counters ask for touch feedback: the setting `dhikrVibrate`, on
// while the settings are not loaded (null).
bool counterFeedbackWanted(const SettingsState* settings);
