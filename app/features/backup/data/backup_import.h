#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>

#include <chrono>
#include <functional>

// After an import: the cells that read the preferences and tables it rewrote are built again, and
// the notifications are planned again.

// The re-plan the refresh asks for (not forced); completes when the plan has run.
using NotificationReplan = std::function<QFuture<void>(bool force)>;

// Invalidates the settings controller, the playlists, the daily reminder settings, the
// announcements switch, the user's country and the khatam figures; then asks for a re-plan and
// answers true when it completed within `limit`. Past the limit it logs
// "[backup] re-plan still running after 10 s; not waiting" and answers false; the re-plan goes on.
// A re-plan that fails fails the future.
QFuture<bool> refreshAfterImport(StateContainer& container, const NotificationReplan& replan,
                                 std::chrono::milliseconds limit);
// The same with the application's re-plan and a limit of 10 s.
QFuture<bool> refreshAfterImport(StateContainer& container);

// The refresh an import runs: refreshAfterImport with the cell's container.
using BackupRefresh = std::function<QFuture<bool>()>;
extern Provider<BackupRefresh> backupRefreshProvider;
