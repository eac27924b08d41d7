/*
 * Asks Windows to keep the screen on, maps the system time zone to an IANA id, keeps the login
 * item in the registry and finds the program's own path. The zone's key name goes through a binary
 * search of a table, which must stay sorted. Writing and checking the login item share one
 * command-line builder and compare the whole string, so both calls need the same program path and
 * a change of format makes stored entries read as off.
 */
#include "host/win32/win32_services.h"

#include "host/win32/win32_text.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace tavrel::win32 {

namespace {

struct ZoneEntry {
  const wchar_t* windows;
  const char* iana;
};

// Generated from CLDR's supplemental windowsZones.xml (the "001" territory of each zone), sorted
// by the Windows name.
constexpr ZoneEntry kZones[] = {
#include "windows_zones.inc"
};

}  // namespace

EXECUTION_STATE KeepAwakeFlags(bool on) {
  return on ? (ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED) : ES_CONTINUOUS;
}

void KeepScreenOn(bool on) { SetThreadExecutionState(KeepAwakeFlags(on)); }

std::optional<std::string> IanaIdForWindowsZone(std::wstring_view windowsZone) {
  const auto* end = std::end(kZones);
  const auto* it =
      std::lower_bound(std::begin(kZones), end, windowsZone,
                       [](const ZoneEntry& e, std::wstring_view name) { return std::wstring_view(e.windows) < name; });
  // The search gives the first entry not less than the name, so an unknown name lands on its
  // successor or on the end; both become nothing here.
  if (it == end || windowsZone != it->windows) return std::nullopt;
  return std::string(it->iana);
}

std::optional<std::string> SystemTimeZoneId() {
  DYNAMIC_TIME_ZONE_INFORMATION zone{};
  if (GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return std::nullopt;
  zone.TimeZoneKeyName[std::size(zone.TimeZoneKeyName) - 1] = L'\0';
  return IanaIdForWindowsZone(zone.TimeZoneKeyName);
}

std::wstring LoginItemCommandLine(std::wstring_view programPath) {
  return L"\"" + std::wstring(programPath) + L"\" --hidden";
}

bool IsLoginItemEnabled(std::wstring_view programPath) {
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, kLoginItemName, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
      ERROR_SUCCESS) {
    return false;
  }
  // The size is in bytes: "abc" with its terminator reports 8, which gives 8 / 2 + 1 = 5
  // characters, one to spare.
  std::wstring stored(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(stored.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, kLoginItemName, RRF_RT_REG_SZ, nullptr, stored.data(), &size) !=
      ERROR_SUCCESS) {
    return false;
  }
  // Cut at the first terminator, since the spare characters would make the comparison below fail.
  stored.resize(wcsnlen(stored.c_str(), stored.size()));
  if (stored != LoginItemCommandLine(programPath)) return false;

  BYTE approval[64] = {};
  DWORD type = 0;
  DWORD approvalSize = sizeof(approval);
  const LSTATUS read =
      RegGetValueW(HKEY_CURRENT_USER, kStartupApprovedKey, kLoginItemName, RRF_RT_ANY, &type, approval, &approvalSize);
  if (read != ERROR_SUCCESS && read != ERROR_MORE_DATA) return true;  // absent
  if (type != REG_BINARY || approvalSize == 0) return true;
  // A first byte of 2 has the bit clear and reads as on, 3 reads as off.
  return (approval[0] & 1) == 0;
}

bool SetLoginItemEnabled(bool on, std::wstring_view programPath) {
  if (on) {
    const std::wstring command = LoginItemCommandLine(programPath);
    const BYTE approved[12] = {2};
    const auto bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
    // The approval is written only after the Run value succeeded; if it then fails, the Run value
    // stays although the answer is false.
    return RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kLoginItemName, REG_SZ, command.c_str(), bytes) ==
               ERROR_SUCCESS &&
           RegSetKeyValueW(HKEY_CURRENT_USER, kStartupApprovedKey, kLoginItemName, REG_BINARY, approved,
                           sizeof(approved)) == ERROR_SUCCESS;
  }
  bool ok = true;
  // Both deletions are tried even when the first fails, and a value or key that is already absent
  // counts as success.
  for (const wchar_t* key : {kRunKey, kStartupApprovedKey}) {
    const LSTATUS r = RegDeleteKeyValueW(HKEY_CURRENT_USER, key, kLoginItemName);
    if (r != ERROR_SUCCESS && r != ERROR_FILE_NOT_FOUND && r != ERROR_PATH_NOT_FOUND) ok = false;
  }
  return ok;
}

std::wstring RunningProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    // A result equal to the buffer size means the path was cut off, so the loop retries with 260,
    // 520, 1040 characters and so on.
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace tavrel::win32
