#pragma once

// Plain Win32 (no Qt): toasts through the system's toast manager (WinRT), under the program's
// application user model id. The interfaces it needs are declared in win32_toast_abi.h from the
// documented ABI. Each toast carries its title, body, the payload as its launch argument and its
// audio; nothing else (no buttons, inputs or images). A toast's id becomes its tag (shown toasts:
// a new toast under the same id replaces the shown one) and its schedule id (scheduled toasts).
// The caller's thread must have joined a COM apartment.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrel::win32 {

// A sound source such as "ms-winsoundevent:Notification.Reminder", silent or not; never looping.
struct ToastAudio {
  std::wstring source;
  bool silent = false;
};

struct Toast {
  int id = 0;
  std::wstring title;
  std::wstring body;
  std::wstring payload;             // the launch argument ("" for none)
  std::optional<ToastAudio> audio;  // none: the system's default sound
};

// The toast's XML document: the generic template with the title and the body, the launch
// argument when there is a payload, the audio element when there is audio. Texts are escaped.
std::wstring ToastXml(const Toast& toast);

// Windows.Foundation.DateTime's count (100 ns since 1601-01-01 UTC) of a moment in milliseconds
// since 1970-01-01 UTC.
INT64 WinRtTimeFromUnixMs(INT64 unixMs);

// The run time's "illegal method call" (E_ILLEGAL_METHOD_CALL), which this toolchain does not name.
inline constexpr HRESULT kToastsNotInitialised = static_cast<HRESULT>(0x8000000EL);

// The program's toasts. Every call before a successful Initialise fails with
// kToastsNotInitialised; where the system has no toast manager (Wine), Initialise fails.
class Toasts {
 public:
  explicit Toasts(std::wstring appUserModelId);
  ~Toasts();
  Toasts(const Toasts&) = delete;
  Toasts& operator=(const Toasts&) = delete;

  HRESULT Initialise();
  // Shows the toast now.
  HRESULT Show(const Toast& toast);
  // Shows the toast once at `atUnixMs`; a moment not after `nowUnixMs` is refused (E_INVALIDARG).
  HRESULT Schedule(const Toast& toast, INT64 atUnixMs, INT64 nowUnixMs);
  // Drops the scheduled toasts with the id and removes a shown one from the action centre.
  HRESULT Cancel(int id);
  // The ids of the toasts scheduled and not yet shown, in the system's order.
  HRESULT PendingIds(std::vector<int>& ids);

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace tavrel::win32
