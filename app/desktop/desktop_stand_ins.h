#pragma once

#include "app/core/state/state_container.h"

#include <QString>

// Stand-in for what the desktop commands need from a piece that is not built yet; replaced by the
// real one when that piece lands.

// The compact windows ("quickPanel", "miniPlayer"): until they exist the main window shows.
void toggleCompactStandIn(StateContainer& container, const QString& kind);
