#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>

#include <functional>

// Plays the next planned adhan at once in the adhan card: true when one lay ahead, false when the
// plan holds none. The desktop adhan controller answers this once it exists; until then the
// default answers false, so the screen's test falls back to the test notification and preview.
using InAppAdhanTest = std::function<QFuture<bool>()>;
extern Provider<InAppAdhanTest> inAppAdhanTestProvider;
