/*
 * Runs a top-level window and passes its messages to the C++ object that owns it. CreateHostWindow
 * hands the object to CreateWindowExW, HostWindowProc stores it in the window's user data on
 * WM_NCCREATE, and later messages go to the virtual HandleMessage until the user data is cleared.
 * EngineWindow starts its view controller in OnWindowCreated, drops it in OnWindowDestroying and
 * offers it messages before the base class sees them. The window objects share a live count and a
 * class flag, kept without a lock, which decide when the window class is registered and
 * unregistered.
 */
#include "host/win32/win32_window.h"

#include "host/win32/win32_single_instance.h"

namespace tavrel::win32 {

namespace {

// Counts Win32Window objects, not system windows: an object without a window still keeps the class
// registered.
int gLiveWindows = 0;
bool gClassRegistered = false;

constexpr DWORD kDarkModeAttribute = 20;  // the title bar follows dark mode
constexpr WORD kIconResource = 101;

// Optional entry points, looked up at run time: older systems lack them.
template <typename F>
F LookUp(const wchar_t* module, const char* name, HMODULE* loaded) {
  *loaded = LoadLibraryW(module);
  // When *loaded is set, the caller must free the module, even if the entry point is missing, and
  // only after its last call through the returned pointer.
  if (!*loaded) return nullptr;
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(*loaded, name)));
}

}  // namespace

Rect ScaledCreationRect(Point origin, Size size, unsigned dpi) {
  // At 144 DPI the scale is 1.5: an x of 11 becomes 16.5 and is cut to 16, and an x of -11 becomes
  // -16.
  const double scale = dpi / 96.0;
  return {static_cast<int>(origin.x * scale), static_cast<int>(origin.y * scale), static_cast<int>(size.width * scale),
          static_cast<int>(size.height * scale)};
}

const char* PowerNoticeFor(WPARAM powerEvent) {
  switch (powerEvent) {
    case PBT_APMSUSPEND: return "willSleep";
    case PBT_APMRESUMEAUTOMATIC: return "didWake";
    default: return nullptr;
  }
}

std::optional<bool> AppsUseDarkTheme() {
  DWORD value = 0;
  DWORD size = sizeof(value);
  // The type flag makes the read fail for a value that is not a DWORD, which counts as unreadable
  // just like a missing one.
  if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                   L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The stored value says whether apps are light, so the answer is its inverse.
  return value == 0;
}

void ApplyTitleBarTheme(HWND window) {
  const auto dark = AppsUseDarkTheme();
  if (!dark) return;
  using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
  HMODULE dwm = nullptr;
  if (auto set = LookUp<SetAttribute>(L"dwmapi.dll", "DwmSetWindowAttribute", &dwm)) {
    const BOOL on = *dark ? TRUE : FALSE;
    set(window, kDarkModeAttribute, &on, sizeof(on));  // best effort
  }
  // Freed only after the call, as the function lives in this module.
  if (dwm) FreeLibrary(dwm);
}

unsigned Win32Window::SystemMonitorDpi(HMONITOR monitor) {
  using GetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  HMODULE shcore = nullptr;
  // This value stands when the library or function is missing, the call fails or it reports zero.
  unsigned dpi = 96;
  if (auto get = LookUp<GetDpiForMonitor>(L"shcore.dll", "GetDpiForMonitor", &shcore)) {
    UINT x = 0;
    UINT y = 0;
    if (SUCCEEDED(get(monitor, 0 /* effective DPI */, &x, &y)) && x > 0) dpi = x;
  }
  if (shcore) FreeLibrary(shcore);
  return dpi;
}

Win32Window::Win32Window(MonitorDpi monitorDpi) : monitorDpi_(monitorDpi) { ++gLiveWindows; }

Win32Window::~Win32Window() {
  // Lowered first, so that the last object finds a count of 0 in DestroyHostWindow and unregisters
  // the class. The hook called there is the base version, as the derived part is already gone.
  --gLiveWindows;
  DestroyHostWindow();
}

int Win32Window::LiveWindowCount() { return gLiveWindows; }
bool Win32Window::ClassRegistered() { return gClassRegistered; }

bool Win32Window::CreateHostWindow(const std::wstring& title, Point origin, Size size) {
  // An object owns at most one window, so an earlier one goes first. The class stays registered,
  // because this object itself is counted.
  DestroyHostWindow();
  if (!gClassRegistered) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &Win32Window::HostWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kIconResource));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass);  // a failure shows as a failed creation
    gClassRegistered = true;
  }
  // The DPI is needed before the window exists, so the monitor is found from the unscaled origin;
  // for a point outside all monitors the nearest one is taken.
  HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
  const Rect r = ScaledCreationRect(origin, size, monitorDpi_(monitor));
  // The last argument comes back in WM_NCCREATE, so window_ is already set when this call returns.
  HWND window = CreateWindowExW(0, kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, r.x, r.y, r.width, r.height,
                                nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!window) return false;
  ApplyTitleBarTheme(window);
  // Runs last because an override may need the window's handle and client area. If it returns
  // false, the window still exists until DestroyHostWindow or the destructor.
  return OnWindowCreated();
}

void Win32Window::DestroyHostWindow() {
  // Called even when there is no window, and again for each later call, so overrides must bear
  // repetition.
  OnWindowDestroying();
  if (window_) {
    HWND window = window_;
    window_ = nullptr;
    // Destroyed from here, the window's last messages no longer reach this object.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    // With the user data cleared, WM_DESTROY goes to DefWindowProcW, so a destruction from here
    // posts no quit message, even when quitWhenClosed_ is set.
    DestroyWindow(window);
  }
  // The count is 0 only when the last object's destructor calls this, after its window is gone.
  if (gLiveWindows == 0 && gClassRegistered) {
    UnregisterClassW(kWindowClass, GetModuleHandleW(nullptr));
    gClassRegistered = false;
  }
}

RECT Win32Window::GetClientArea() const {
  RECT area{};
  if (window_) GetClientRect(window_, &area);
  return area;
}

void Win32Window::SetContentWindow(HWND content) {
  content_ = content;
  // The parent is set before the move, since a child's position is relative to its parent's client
  // area.
  SetParent(content, window_);
  const RECT area = GetClientArea();
  MoveWindow(content, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
  SetFocus(content);
}

LRESULT CALLBACK Win32Window::HostWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<Win32Window*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    using EnableScaling = BOOL(WINAPI*)(HWND);
    HMODULE user32 = nullptr;
    // Scaling of the title bar and frame has to be switched on during WM_NCCREATE; systems without
    // the function go on without it.
    if (auto enable = LookUp<EnableScaling>(L"User32.dll", "EnableNonClientDpiScaling", &user32)) enable(window);
    if (user32) FreeLibrary(user32);
    self->window_ = window;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  // There is no object for messages that come before WM_NCCREATE or after the user data was
  // cleared; these get the default handling.
  if (auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    return self->HandleMessage(window, message, wparam, lparam);
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY:
      // The user data goes first: the object may be gone before the window's last messages.
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      // The system is already destroying the window, so DestroyHostWindow must not find a handle
      // to destroy again. It is still called to run the hook.
      window_ = nullptr;
      DestroyHostWindow();
      if (quitWhenClosed_) PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED: {
      // The system suggests a rectangle that suits the new DPI; taking it resizes the window, and
      // WM_SIZE then refits the content.
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE:
      if (content_) {
        const RECT area = GetClientArea();
        MoveWindow(content_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
      }
      return 0;
    case WM_ACTIVATE:
      if (content_) SetFocus(content_);
      return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED: ApplyTitleBarTheme(window); return 0;
    default: return DefWindowProcW(window, message, wparam, lparam);
  }
}

Project ProjectBeside(const std::wstring& programFolder, std::vector<std::string> arguments) {
  const std::wstring data = programFolder + L"\\data";
  return {data + L"\\engine_assets", data + L"\\icudtl.dat", data + L"\\app.so", std::string(), std::move(arguments)};
}

// The engine library is held by reference and must outlive the window.
EngineWindow::EngineWindow(EngineLibrary& engine, Project project, MonitorDpi monitorDpi)
    : Win32Window(monitorDpi), engine_(engine), project_(std::move(project)) {}

// The view goes before the base destructor destroys the window, where the override of
// OnWindowDestroying is no longer reached.
EngineWindow::~EngineWindow() { viewController_.reset(); }

bool EngineWindow::OnWindowCreated() {
  if (!Win32Window::OnWindowCreated()) return false;
  const RECT area = GetClientArea();
  // Reset on its own line so that the old controller is gone before the new one is made; the
  // assignment alone would let both exist for a moment.
  viewController_.reset();
  viewController_ = engine_.CreateViewController(area.right - area.left, area.bottom - area.top, project_);
  // A controller without an engine or a view is a failure, as the next steps need both.
  if (!viewController_ || !viewController_->HasEngine() || !viewController_->ViewWindow()) return false;
  engine_.RegisterPluginsAndChannels(*viewController_);
  SetContentWindow(viewController_->ViewWindow());
  viewController_->ForceRedraw();
  return true;
}

// reset empties the pointer before it deletes the controller, so messages that arrive during the
// teardown skip it in HandleMessage.
void EngineWindow::OnWindowDestroying() { viewController_.reset(); }

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (viewController_) {
    // A message the controller takes ends here and does not reach the base class, whatever its
    // kind.
    if (auto result = viewController_->HandleTopLevelWindowProc(window, message, wparam, lparam)) return *result;
  }
  switch (message) {
    case WM_FONTCHANGE:
      if (viewController_) viewController_->ReloadSystemFonts();
      // Leaves only the switch: the message still goes on to the base class, as do power
      // broadcasts.
      break;
    case WM_POWERBROADCAST:
      if (const char* notice = PowerNoticeFor(wparam)) engine_.InvokeDesktopMethod(notice);
      break;
    default: break;
  }
  return Win32Window::HandleMessage(window, message, wparam, lparam);
}

}  // namespace tavrel::win32
