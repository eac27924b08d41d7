#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>

// Stand-in until the compact windows (quick panel, mini player) exist: none is ever open, so
// leaving them is done at once. Their controller's exit replaces this.
QFuture<void> exitCompactWindow(StateContainer& container);
