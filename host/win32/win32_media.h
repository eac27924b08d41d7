#pragma once

// Plain Win32 (no Qt): pausing and resuming other programs' media sessions through the system's
// global media session manager (WinRT). The few interfaces it needs are declared in
// win32_media.cpp from the documented ABI; where the system has no such manager (older Windows,
// Wine) every call ends with nothing paused.

#include <chrono>
#include <string>
#include <vector>

namespace tavrel::win32 {

// Worker bodies. Each joins the multi-threaded COM apartment for its run; every failure inside
// ends the enumeration silently, keeping what was done so far.
//  - pause: every session whose playback status is Playing is asked to pause; the source
//    application ids of those that accepted are appended to `paused`, in the system's order.
//  - resume: every session whose source application id is in `ids` is asked to play.
// `deadline` bounds every wait on the system.
void PauseMediaSessions(std::vector<std::string>& paused, std::chrono::steady_clock::time_point deadline);
void ResumeMediaSessions(const std::vector<std::string>& ids, std::chrono::steady_clock::time_point deadline);

// The calling (UI) thread's side: one worker thread per call, waited for; a worker that has not
// finished a little after `bound` is left to end on its own and what it paused so far is answered.
// An empty `ids` starts no worker.
std::vector<std::string> PauseMedia(std::chrono::milliseconds bound = std::chrono::seconds(3));
void ResumeMedia(const std::vector<std::string>& ids, std::chrono::milliseconds bound = std::chrono::seconds(3));

}  // namespace tavrel::win32
