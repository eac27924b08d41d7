#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>
#include <QString>

#include <optional>

// The device maker's power-manager brand (a phone's battery manager that stops apps in the
// background), or none. The desktop systems have none, so the answer is always none here.
extern Provider<QFuture<std::optional<QString>>> powerManagerBrandProvider;
