// The Windows host's start-up without a UI engine: single instance, the hidden window with a plain
// view in place of the engine's, the message loop. The full program puts the engine's view
// controller behind the same `EngineLibrary` interface.
#include "host/win32/win32_single_instance.h"
#include "host/win32/win32_text.h"
#include "host/win32/win32_window.h"

#include <windows.h>

#include <objbase.h>

#include <io.h>

#include <cstdio>
#include <iostream>

namespace {

using namespace tavrel::win32;

// A view that is a plain child window: no engine, no plug-ins, no channels.
class PlainView final : public ViewController {
 public:
  PlainView() {
    view_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  }
  ~PlainView() override {
    if (view_ && IsWindow(view_)) DestroyWindow(view_);
  }
  bool HasEngine() const override { return true; }
  HWND ViewWindow() const override { return view_; }
  std::optional<LRESULT> HandleTopLevelWindowProc(HWND, UINT, WPARAM, LPARAM) override { return std::nullopt; }
  void ReloadSystemFonts() override {}
  void ForceRedraw() override {
    if (view_) InvalidateRect(view_, nullptr, TRUE);
  }

 private:
  HWND view_ = nullptr;
};

class PlainEngine final : public EngineLibrary {
 public:
  std::unique_ptr<ViewController> CreateViewController(int, int, const Project&) override {
    return std::make_unique<PlainView>();
  }
  void RegisterPluginsAndChannels(ViewController&) override {}
  void InvokeDesktopMethod(const char*) override {}
};

void EnsureConsole() {
  if (!AllocConsole()) return;
  FILE* unused = nullptr;
  if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
  if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
  std::ios::sync_with_stdio();
}

std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(n);
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) EnsureConsole();
  if (!AcquireSingleInstance()) return RunAsSecondInstance(commandLine);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  PlainEngine engine;
  EngineWindow window(engine, ProjectBeside(ProgramFolder(), CollectArguments()));
  if (!window.CreateHostWindow(kWindowTitle, {10, 10}, {1280, 720})) return 1;
  window.SetQuitWhenClosed(true);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  CoUninitialize();
  return 0;
}
