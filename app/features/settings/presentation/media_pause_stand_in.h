#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>

#include <functional>

// Stand-in for the media-pause gateway of the in-app adhan: asking whether music and video of
// other programs may be paused. This desktop always allows it. The adhan's gateway replaces this
// cell (and this file) when it lands.
using MediaPausePermission = std::function<QFuture<bool>()>;
extern Provider<MediaPausePermission> mediaPausePermissionProvider;
