#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>

#include <functional>

// Plays the next planned adhan at once in the adhan card: true when one lay ahead, false when the
// plan holds none. The desktop adhan controller's test; tests put a fake in its place.
using InAppAdhanTest = std::function<QFuture<bool>()>;
extern Provider<InAppAdhanTest> inAppAdhanTestProvider;
