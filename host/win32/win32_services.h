#pragma once

// Plain Win32 (no Qt): the device services of the Windows host and the login item.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tavrel::win32 {

// Keeps display and system awake while on (ES_CONTINUOUS | ES_SYSTEM_REQUIRED |
// ES_DISPLAY_REQUIRED); off clears the request (ES_CONTINUOUS alone). The state belongs to the
// calling thread and lasts until the next call or the end of the process.
EXECUTION_STATE KeepAwakeFlags(bool on);
void KeepScreenOn(bool on);

// The IANA id of a Windows time-zone key name by CLDR's table (the world-wide mapping of each
// zone); nothing for a name the table does not know.
std::optional<std::string> IanaIdForWindowsZone(std::wstring_view windowsZone);
// The IANA id of the system time zone (its dynamic time-zone key name); nothing when the system
// cannot tell it or the table does not know it.
std::optional<std::string> SystemTimeZoneId();

// The login item: the value "Tavrel" under the current user's Run key, holding the program's path
// in quotes and "--hidden", and its approval under StartupApproved\Run.
inline constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const wchar_t* kStartupApprovedKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
inline constexpr const wchar_t* kLoginItemName = L"Tavrel";

// The command line kept in the Run value. The path is quoted: unquoted, a path with spaces lets the
// system try "C:\Program.exe" first.
std::wstring LoginItemCommandLine(std::wstring_view programPath);
// On: the Run value equals the command line and the approval is absent, not raw bytes, empty, or
// has the lowest bit of its first byte clear (set: the user turned the entry off).
bool IsLoginItemEnabled(std::wstring_view programPath);
// Writes both values (on) or deletes those that exist (off). False when the registry refused.
bool SetLoginItemEnabled(bool on, std::wstring_view programPath);
// The full path of this program file.
std::wstring RunningProgramPath();

}  // namespace tavrel::win32
