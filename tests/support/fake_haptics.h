#pragma once
// A haptics gateway that records its calls in order: "click", "heavy", "vibrate 40 128".

#include "app/core/device/haptics.h"

#include <QString>
#include <QStringList>

class FakeHaptics final : public Haptics {
 public:
  QStringList calls;
  bool motor = false;  // what canVibrate answers
  void selectionClick() override { calls << QStringLiteral("click"); }
  void heavyImpact() override { calls << QStringLiteral("heavy"); }
  void vibrate(int milliseconds, int amplitude) override {
    calls << QStringLiteral("vibrate %1 %2").arg(milliseconds).arg(amplitude);
  }
  bool canVibrate() const override { return motor; }
};
