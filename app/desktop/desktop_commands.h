#pragma once

#include "app/domain/quran_audio/quran_audio_controller.h"

#include <QFuture>
#include <QString>

#include <chrono>
#include <optional>

class StateContainer;

// Every desktop action asked for from outside a screen, by a short command name: the tray menu
// and a click on the tray icon, the system-wide hot key ("quick") and the main window's keyboard
// shortcuts. A name not in the table does nothing (the window is not shown either).
//   "tab.0".."tab.4", "open", "settings", "support", "timetable", "quick", "mini", "masjid",
//   "community", "website", "contact", "playPause", "present", "copyCitation", "find",
//   "edit.undo", "edit.redo", "edit.cut", "edit.copy", "edit.paste", "edit.selectAll", "quit".
QFuture<void> runDesktopCommand(StateContainer& container, const QString& command);

// The longest wait for the re-plan of the hand-back before the program goes on.
inline constexpr std::chrono::milliseconds kHandBackCap{3000};

// Gives the adhans back to the operating system before the program ends: when the in-app engine's
// flag is on, it turns it off and re-plans, waiting for the re-plan at most `cap` (a failure or a
// time-out is one "[adhan] hand-back plan failed: " line; the re-plan is not cancelled). With the
// flag already off it does nothing.
QFuture<void> handBackAdhans(StateContainer& container, std::chrono::milliseconds cap = kHandBackCap);

enum class ExitAnswer { exit, cancel };

// The answer to a request to end the program: the adhans are handed back to the system's
// notifications first (the in-app engine ends with the process), then the exit goes ahead.
QFuture<ExitAnswer> desktopExitRequested(StateContainer& container, std::chrono::milliseconds cap = kHandBackCap);

enum class PlayPause { pause, resume };

// Pause while playing; resume when a surah is current or the queue is not empty; else nothing.
std::optional<PlayPause> playPauseFor(const QuranPlayback& state);

// "present": the presentation of the surah and ayah of a location ("/surah/36?ayah=12" → 36, 12;
// anything else 1, 1; an ayah that does not read as an int is 1).
QString presentLocationFor(const QString& location);
