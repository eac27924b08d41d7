#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>

#include <functional>

// Whether music and video of other programs may be paused at the adhan, asked when the settings
// switch is turned on: the media-pause gateway's answer (always yes on the desktop). Tests replace
// the cell to try a refusal.
using MediaPausePermission = std::function<QFuture<bool>()>;
extern Provider<MediaPausePermission> mediaPausePermissionProvider;
