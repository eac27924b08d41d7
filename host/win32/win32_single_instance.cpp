#include "host/win32/win32_single_instance.h"

#include "host/win32/win32_text.h"

#include <windows.h>

namespace tavrel::win32 {

bool AcquireSingleInstance() {
  HANDLE mutex = CreateMutexW(nullptr, TRUE, kSingleInstanceMutex);
  const DWORD error = GetLastError();
  if (mutex && error == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  return true;  // the handle is never closed: the system frees it with the process
}

int RunAsSecondInstance(const wchar_t* rawCommandLine) {
  if (CommandLineMentionsHidden(rawCommandLine)) return 0;
  if (HWND window = FindWindowW(kWindowClass, kWindowTitle)) {
    ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
  }
  return 0;
}

}  // namespace tavrel::win32
