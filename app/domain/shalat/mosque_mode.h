#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>
#include <QObject>

// Mosque mode switched on or off: the setting is stored first, and once it is, switching on pauses
// the recitation (switching off resumes nothing). The home's toggle and the prayer tab's switch
// both go through here. The pause runs on `context`'s thread; the future answers the store's
// result and fails when the store did.
QFuture<bool> setMosqueMode(StateContainer& container, QObject* context, bool on);
