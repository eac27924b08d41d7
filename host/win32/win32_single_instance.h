#pragma once

// Plain Win32 (no Qt): one instance per Windows log-on.

namespace tavrel::win32 {

inline constexpr const wchar_t* kSingleInstanceMutex = L"Local\\TavrelDesktopSingleInstance";
inline constexpr const wchar_t* kWindowClass = L"HOST_RUNNER_WIN32_WINDOW";
inline constexpr const wchar_t* kWindowTitle = L"Tavrel";

// Creates the named mutex with initial ownership. False when another instance of this log-on holds
// it; any other outcome (a failure included) counts as the first instance. The handle is kept until
// the process ends, so the name stays taken exactly as long as this instance lives.
bool AcquireSingleInstance();

// What a second instance does before it exits with 0: nothing when the raw command line mentions
// "--hidden"; otherwise the first instance's window (by class and title) is shown restored and
// brought to the front, when it can be found. Returns the exit code.
int RunAsSecondInstance(const wchar_t* rawCommandLine);

}  // namespace tavrel::win32
