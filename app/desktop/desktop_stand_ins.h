#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>
#include <QString>

#include <functional>

// Stand-ins for what the desktop commands need from pieces that are not built yet; each is
// replaced by the real one when that piece lands.

// The notification planner: the in-app adhan engine's flag (false: the operating system shows
// every adhan) and the re-plan request.
extern Provider<bool> adhanEngineRunningStandInProvider;
extern Provider<std::function<QFuture<void>()>> replanRequestStandInProvider;

// The compact windows ("quickPanel", "miniPlayer"): until they exist the main window shows.
void toggleCompactStandIn(StateContainer& container, const QString& kind);
