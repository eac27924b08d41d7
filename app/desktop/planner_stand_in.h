#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>

#include <functional>

// Stand-in until the notification planner's re-plan trigger lands (it owns these two cells, with
// the same names and types; this file then goes).

// A re-plan of every system notification, not forced. The stand-in does nothing.
using ReplanRequest = std::function<QFuture<void>()>;
extern Provider<ReplanRequest> replanRequestProvider;

// True while the in-app adhan engine runs: the planner then leaves adhans due within the next two
// minutes to it. False until the desktop adhan controller starts.
extern Provider<bool> adhanEngineRunningProvider;
