#pragma once

// Plain Win32 (no Qt): the toast activator, through which the system hands a tap on one of the
// program's toasts to the program. The activator is a COM class of the program under a fixed class
// id. The registration under the current user tells the system the application user model id's
// name, icon and activator, and how to start the program for a tap when it is not running (the
// program path with "-ToastActivated"). A running program registers the class object; the system
// then calls its Activate with the tapped toast's launch argument (our payload).

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::win32 {

// The argument with which the system starts the program for a tap.
inline constexpr const wchar_t* kToastActivatedArgument = L"-ToastActivated";

// The class id of a GUID text in the 8-4-4-4-12 hexadecimal form, with or without braces; none
// for anything else.
std::optional<GUID> ParseGuid(std::wstring_view text);
// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" in upper-case, as the registry holds class ids.
std::wstring GuidRegistryText(const GUID& guid);

// The keys under HKEY_CURRENT_USER.
std::wstring AppUserModelIdKey(std::wstring_view appUserModelId);  // Software\Classes\AppUserModelId\<id>
std::wstring ActivatorServerKey(const GUID& activator);            // Software\Classes\CLSID\{..}\LocalServer32

// Writes the registration: under the application user model id DisplayName, IconUri and
// CustomActivator (the class id); under the class id the program path in quotes and
// kToastActivatedArgument. False when the registry refused.
bool RegisterToastActivator(std::wstring_view appUserModelId, std::wstring_view displayName, std::wstring_view iconPath,
                            const GUID& activator, std::wstring_view programPath);

// Whether the system started this process for a tap (the argument is on its command line).
bool StartedForToastTap(const std::vector<std::wstring>& arguments);

// INotificationActivationCallback, declared from its documentation.
struct NotificationUserInputData {
  LPCWSTR Key;
  LPCWSTR Value;
};
struct NotificationActivationCallback : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Activate(LPCWSTR appUserModelId, LPCWSTR invokedArgs,
                                             const NotificationUserInputData* data, ULONG count) = 0;
};
inline constexpr IID kNotificationActivationCallbackIid = {
    0x53e31837, 0x6600, 0x4a81, {0x93, 0x95, 0x75, 0xcf, 0xfe, 0x74, 0x6f, 0x94}};

// The running program's activator: while registered, each activation hands the toast's launch
// argument ("" when it had none) to the handler, on the thread that registered it (a thread in a
// single-threaded apartment with a message loop: COM delivers the calls through it).
class ToastActivator {
 public:
  using Handler = std::function<void(const std::wstring& argument)>;

  ToastActivator(const GUID& activator, Handler handler);
  ~ToastActivator();  // revokes the class object
  ToastActivator(const ToastActivator&) = delete;
  ToastActivator& operator=(const ToastActivator&) = delete;

  // Registers the class object for other processes (the system), several activations per object.
  HRESULT Register();

 private:
  class Factory;
  GUID _activator;
  Factory* _factory;
  DWORD _cookie = 0;
};

}  // namespace tavrel::win32
