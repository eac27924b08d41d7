#pragma once

// Plain Win32 (no Qt): the host's one top-level window. `Win32Window` registers the window class,
// creates itself scaled for the monitor's DPI, follows DPI changes, keeps a content window filling
// its client area and follows the Windows apps theme for its title bar. `EngineWindow` puts the UI
// engine's view into it and turns power broadcasts into the "willSleep" and "didWake" notices.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrel::win32 {

struct Point {
  int x = 0;
  int y = 0;
};
struct Size {
  unsigned width = 0;
  unsigned height = 0;
};
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The creation rectangle in physical pixels: logical origin and size times DPI / 96, each product
// truncated toward zero.
Rect ScaledCreationRect(Point origin, Size size, unsigned dpi);

// The notice a power broadcast becomes: "willSleep" on a suspend, "didWake" on the automatic
// resume; nothing for any other event (the resume that follows user input included).
const char* PowerNoticeFor(WPARAM powerEvent);

// Whether the user chose dark apps (the value AppsUseLightTheme is 0); nothing when it cannot be
// read.
std::optional<bool> AppsUseDarkTheme();
// Gives the window a dark title bar when the user chose dark apps, a light one when light; leaves it
// alone when the choice cannot be read.
void ApplyTitleBarTheme(HWND window);

class Win32Window {
 public:
  // The DPI of a monitor; by default the system's answer (96 where it has none).
  using MonitorDpi = unsigned (*)(HMONITOR monitor);
  static unsigned SystemMonitorDpi(HMONITOR monitor);

  explicit Win32Window(MonitorDpi monitorDpi = &SystemMonitorDpi);
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window hidden, with the class HOST_RUNNER_WIN32_WINDOW; false when it (or what
  // OnWindowCreated starts) cannot be created. Origin and size are logical pixels (96 DPI).
  bool CreateHostWindow(const std::wstring& title, Point origin, Size size);
  void DestroyHostWindow();
  void SetContentWindow(HWND content);
  void SetQuitWhenClosed(bool quitWhenClosed) { quitWhenClosed_ = quitWhenClosed; }
  HWND GetHandle() const { return window_; }
  HWND GetContentWindow() const { return content_; }
  RECT GetClientArea() const;

  // Live window objects and whether the class is registered (for tests).
  static int LiveWindowCount();
  static bool ClassRegistered();

 protected:
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  virtual bool OnWindowCreated() { return true; }
  virtual void OnWindowDestroying() {}

 private:
  static LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  bool quitWhenClosed_ = false;
  HWND window_ = nullptr;
  HWND content_ = nullptr;
  MonitorDpi monitorDpi_;
};

// What the host is started with: the paths under the project folder and the entry arguments.
struct Project {
  std::wstring assetsPath;
  std::wstring icuDataPath;
  std::wstring applicationLibraryPath;
  std::string entryPoint;  // empty: the library's default entry
  std::vector<std::string> entryArguments;
};
// The project of the folder `data` beside the program.
Project ProjectBeside(const std::wstring& programFolder, std::vector<std::string> arguments);

// The engine's view controller as the window uses it: it owns the engine and its view.
class ViewController {
 public:
  virtual ~ViewController() = default;
  virtual bool HasEngine() const = 0;
  virtual HWND ViewWindow() const = 0;  // nullptr: no view
  // Offers a top-level window message to the engine and its plug-ins; a result when they took it.
  virtual std::optional<LRESULT> HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) = 0;
  virtual void ReloadSystemFonts() = 0;
  virtual void ForceRedraw() = 0;
};

// The engine library as the host needs it: view controllers, the monitor DPI, and the plug-in and
// channel registration of a new engine. The notices go out on the desktop channel.
class EngineLibrary {
 public:
  virtual ~EngineLibrary() = default;
  virtual std::unique_ptr<ViewController> CreateViewController(int width, int height, const Project& project) = 0;
  virtual void RegisterPluginsAndChannels(ViewController& controller) = 0;
  virtual void InvokeDesktopMethod(const char* method) = 0;
};

class EngineWindow : public Win32Window {
 public:
  EngineWindow(EngineLibrary& engine, Project project, MonitorDpi monitorDpi = &SystemMonitorDpi);
  ~EngineWindow() override;

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
  bool OnWindowCreated() override;
  void OnWindowDestroying() override;

 private:
  EngineLibrary& engine_;
  Project project_;
  std::unique_ptr<ViewController> viewController_;
};

}  // namespace tavrel::win32
