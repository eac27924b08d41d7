// Tests of the Windows host layer, built with MinGW-w64 and run under Wine (tools/win32-test).
// A plain runner: every check is counted, failures are printed, the last line gives the totals.
#include "host/win32/win32_media.h"
#include "host/win32/win32_media_abi.h"
#include "host/win32/win32_services.h"
#include "host/win32/win32_single_instance.h"
#include "host/win32/win32_text.h"
#include "host/win32/win32_toast.h"
#include "host/win32/win32_toast_abi.h"
#include "host/win32/win32_toast_activator.h"
#include "host/win32/win32_window.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

using namespace tavrel::win32;

namespace {

// Totals for the whole run. main() also compares gFailed before and after a group to decide
// whether that group passed.
int gPassed = 0;
int gFailed = 0;

// A failed check is counted and printed, but the group goes on. Code after a check that needs its
// result, such as a window handle, must therefore test it again and leave by itself.
void Check(bool ok, const char* what, int line) {
  if (ok) {
    ++gPassed;
  } else {
    ++gFailed;
    std::printf("FAIL line %d: %s\n", line, what);
  }
}
// The macro takes one argument, and the preprocessor splits at commas inside braces. A condition
// with a braced list therefore needs a second pair of parentheses, as in CHECK((a == Rect{1, 2, 3,
// 4})).
#define CHECK(cond) Check((cond), #cond, __LINE__)

// Brackets keep empty parts and their places visible: "x", "" and "y" give "[x][][y]", while no
// parts at all give the empty string.
std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += "[" + p + "]";
  return out;
}

void ArgumentsAndHiddenFlag() {
  struct Row {
    const wchar_t* line;
    const char* expected;
  };
  // The program name is left out of the result. In the third row two backslashes stand before a
  // quote: they become one backslash, the quote opens a quoted part, and the argument reads a\b c
  // with its space kept.
  const Row rows[] = {
      {L"tavrel.exe", ""},
      {L"tavrel.exe --hidden \"Jakarta \u011f\u00fc\u015f\" \u0645\u0643\u0629 --x",
       "[--hidden][Jakarta ğüş][مكة][--x]"},
      {L"\"C:\\Program Files\\Tavrel\\tavrel.exe\" a\\\\\"b c\"", "[a\\b c]"},
      // An unpaired surrogate gives the empty string and keeps its place.
      {L"tavrel.exe x a\xD800z y", "[x][][y]"},
      {L"tavrel.exe \xDC00", "[]"},
  };
  for (const auto& row : rows) {
    const std::string got = Joined(CollectArgumentsFrom(row.line));
    if (got != row.expected) std::printf("  arguments: got %s\n", got.c_str());
    CHECK(got == row.expected);
  }
  CHECK(ToUtf8(nullptr).empty());
  CHECK(ToUtf8(L"").empty());
  // wchar_t has 16 bits on Windows, so this character is stored as the pair D83C DF19 and must
  // come out as one sequence of four bytes.
  CHECK(ToUtf8(L"\U0001F319") == "\xF0\x9F\x8C\x99");  // a pair converts

  // The flag is looked for as plain text anywhere in the raw line, with its case respected. That
  // is why "--hiddenX" and "x--hidden" count, while "--Hidden" does not, and a null line counts as
  // not having it.
  CHECK(CommandLineMentionsHidden(L"--hidden"));
  CHECK(CommandLineMentionsHidden(L"\"C:\\T\\tavrel.exe\" --hiddenX"));
  CHECK(CommandLineMentionsHidden(L"x--hidden"));
  CHECK(!CommandLineMentionsHidden(L"--Hidden"));
  CHECK(!CommandLineMentionsHidden(L"--hide"));
  CHECK(!CommandLineMentionsHidden(nullptr));
}

void DpiRectangles() {
  // The factor is the DPI over 96. At 144 it is 1.5, so 10 becomes 15 and 1280 becomes 1920. At
  // 120 it is 1.25, and 10 becomes 12.5, which is cut to 12.
  CHECK((ScaledCreationRect({10, 10}, {1280, 720}, 144) == Rect{15, 15, 1920, 1080}));
  CHECK((ScaledCreationRect({10, 10}, {1280, 720}, 120) == Rect{12, 12, 1600, 900}));
  CHECK((ScaledCreationRect({10, 10}, {1280, 720}, 96) == Rect{10, 10, 1280, 720}));
}

// An engine that records what the window asks of it.
class RecordingEngine final : public EngineLibrary {
 public:
  // Holds a real window, since the tests measure how the host resizes and adopts it. It starts
  // under the message-only parent and so stays off the screen until the host gives it a new
  // parent.
  class View final : public ViewController {
   public:
    explicit View(RecordingEngine& engine) : engine_(engine) {
      view_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    }
    ~View() override {
      // Destroying a parent window destroys its children too, so the view's window may already be
      // gone when the controller is.
      if (view_ && IsWindow(view_)) DestroyWindow(view_);
    }
    bool HasEngine() const override { return true; }
    // Reads the flag at the time of the call, so a test can take the view away from an engine it
    // has already used.
    HWND ViewWindow() const override { return engine_.withView ? view_ : nullptr; }
    std::optional<LRESULT> HandleTopLevelWindowProc(HWND, UINT, WPARAM, LPARAM) override { return std::nullopt; }
    void ReloadSystemFonts() override { engine_.calls.push_back("fonts"); }
    void ForceRedraw() override {}

   private:
    RecordingEngine& engine_;
    HWND view_ = nullptr;
  };

  bool withView = true;
  // Calls in the order they came. One engine serves several windows in the test and nothing clears
  // this list, so exact comparisons belong to the first window.
  std::vector<std::string> calls;

  std::unique_ptr<ViewController> CreateViewController(int, int, const Project&) override {
    return std::make_unique<View>(*this);
  }
  void RegisterPluginsAndChannels(ViewController&) override { calls.push_back("register"); }
  void InvokeDesktopMethod(const char* method) override { calls.push_back(method); }
};

// Fixed answers in place of the monitor's real DPI, so the expected sizes do not depend on the
// machine.
unsigned Dpi144(HMONITOR) { return 144; }
unsigned Dpi120(HMONITOR) { return 120; }

// GetWindowRect gives edges in screen coordinates; width and height come from their differences.
Rect OuterRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void WindowCreationAndMessages() {
  // The engine lives outside the block, so that it outlasts the window using it and the checks
  // after the block can see what the window's destruction left behind.
  RecordingEngine engine;
  {
    EngineWindow window(engine, ProjectBeside(L"C:\\T", {}), &Dpi144);
    CHECK(window.CreateHostWindow(kWindowTitle, {10, 10}, {1280, 720}));
    HWND handle = window.GetHandle();
    CHECK(handle != nullptr);
    // The remaining steps send messages to this handle and would mean nothing without it.
    if (!handle) return;
    CHECK((OuterRect(handle) == Rect{15, 15, 1920, 1080}));
    CHECK(!IsWindowVisible(handle));  // the application shows it, not the host
    CHECK(FindWindowW(kWindowClass, kWindowTitle) == handle);
    CHECK(Win32Window::ClassRegistered());
    CHECK(engine.calls == std::vector<std::string>{"register"});

    // The content fills the client area, also after a resize and a DPI change.
    auto filled = [&] {
      // A client rectangle starts at 0,0, so equal right and bottom edges mean equal sizes. The
      // parent is compared as well, because a window of the right size could still hang elsewhere.
      RECT client{};
      RECT content{};
      GetClientRect(handle, &client);
      GetClientRect(window.GetContentWindow(), &content);
      return content.right == client.right && content.bottom == client.bottom &&
             GetParent(window.GetContentWindow()) == handle;
    };
    CHECK(filled());
    SetWindowPos(handle, nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CHECK(filled());
    // WM_DPICHANGED carries the new DPI in both halves of wParam and a suggested window rectangle
    // in lParam. The window has to take that rectangle as it is: the edges 40, 50, 1640, 950 are
    // 1600 by 900 at 40,50, with no second scaling.
    RECT suggested{40, 50, 40 + 1600, 50 + 900};
    SendMessageW(handle, WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
    CHECK((OuterRect(handle) == Rect{40, 50, 1600, 900}));
    CHECK(filled());

    // Power: a suspend and the automatic resume, once each; the resume after user input adds
    // nothing, nor does any other power event.
    for (WPARAM event : {WPARAM(PBT_APMSUSPEND), WPARAM(PBT_APMRESUMEAUTOMATIC), WPARAM(PBT_APMRESUMESUSPEND),
                         WPARAM(PBT_APMPOWERSTATUSCHANGE)}) {
      // SendMessage returns after the window has handled the message, so the log is complete when
      // the loop ends. Four events must add just two entries.
      SendMessageW(handle, WM_POWERBROADCAST, event, 0);
    }
    CHECK((engine.calls == std::vector<std::string>{"register", "willSleep", "didWake"}));
    SendMessageW(handle, WM_FONTCHANGE, 0, 0);
    CHECK(engine.calls.back() == "fonts");
    CHECK(PowerNoticeFor(PBT_APMSUSPEND) == std::string("willSleep"));
    CHECK(PowerNoticeFor(PBT_APMRESUMEAUTOMATIC) == std::string("didWake"));
    CHECK(PowerNoticeFor(PBT_APMRESUMESUSPEND) == nullptr);

    // Destroyed by the system (or the application): the handle is cleared, no quit is posted
    // unless asked for.
    DestroyWindow(handle);
    CHECK(window.GetHandle() == nullptr);
    MSG m;
    // The filter looks for a quit message alone. One left in this thread's queue would end a later
    // message loop.
    CHECK(!PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  }
  // With the last window gone its class must be unregistered too, which lets the next block start
  // from a clean state and register it again.
  CHECK(Win32Window::LiveWindowCount() == 0);
  CHECK(!Win32Window::ClassRegistered());

  {
    EngineWindow window(engine, ProjectBeside(L"C:\\T", {}), &Dpi120);
    CHECK(window.CreateHostWindow(kWindowTitle, {10, 10}, {1280, 720}));
    CHECK((OuterRect(window.GetHandle()) == Rect{12, 12, 1600, 900}));
  }
  // An engine without a view: the window cannot be created.
  engine.withView = false;
  // The host has to report the missing view window as a failed creation and return false.
  EngineWindow broken(engine, ProjectBeside(L"C:\\T", {}), &Dpi120);
  CHECK(!broken.CreateHostWindow(kWindowTitle, {10, 10}, {1280, 720}));
}

void TitleBarTheme() {
  const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
  // The group works on the current user's real registry value. It is removed first so that the
  // "not set" case holds, and again at the end, so an earlier value is not kept.
  RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme");
  CHECK(!AppsUseDarkTheme().has_value());
  for (DWORD value : {DWORD(0), DWORD(1)}) {
    RegSetKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", REG_DWORD, &value, sizeof(value));
    // The setting says whether light is used, so the answer is its opposite: 0 gives true and 1
    // gives false. Comparing with a filled optional also fails when no answer came at all.
    CHECK(AppsUseDarkTheme() == std::optional<bool>(value == 0));
  }
  // The size is in bytes: the digit and its terminator are two wide characters, so 4.
  RegSetKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", REG_SZ, L"0", 4);
  CHECK(!AppsUseDarkTheme().has_value());  // not a number: left alone
  RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme");
}

void TimeZones() {
  CHECK(IanaIdForWindowsZone(L"Tokyo Standard Time") == std::optional<std::string>("Asia/Tokyo"));
  CHECK(IanaIdForWindowsZone(L"SE Asia Standard Time") == std::optional<std::string>("Asia/Bangkok"));
  CHECK(IanaIdForWindowsZone(L"W. Europe Standard Time") == std::optional<std::string>("Europe/Berlin"));
  CHECK(IanaIdForWindowsZone(L"UTC") == std::optional<std::string>("Etc/UTC"));
  CHECK(IanaIdForWindowsZone(L"Arabian Standard Time") == std::optional<std::string>("Asia/Dubai"));
  // Names must match exactly: a different case or a trailing space is as unknown as an invented
  // zone. The answer is then empty, with no fallback zone.
  for (const wchar_t* unknown : {L"Mars Standard Time", L"", L"tokyo standard time", L"Tokyo Standard Time "}) {
    CHECK(!IanaIdForWindowsZone(unknown).has_value());
  }
  // The runner starts Wine with TZ=Asia/Tokyo.
  const auto system = SystemTimeZoneId();
  // Prints the zone found, since the check below would show just its own condition.
  if (system != std::optional<std::string>("Asia/Tokyo"))
    std::printf("  system zone: %s\n", system.value_or("(none)").c_str());
  CHECK(system == std::optional<std::string>("Asia/Tokyo"));
}

void KeepAwake() {
  // ES_CONTINUOUS makes a state last until the next call. Without the other two flags it clears
  // the earlier request, which is how the screen is allowed to sleep again.
  CHECK(KeepAwakeFlags(true) == (ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED));
  CHECK(KeepAwakeFlags(false) == ES_CONTINUOUS);
  // The state set is what the next call reports as the previous one.
  KeepScreenOn(true);
  // The state belongs to the calling thread, so the question must come from the thread that called
  // KeepScreenOn(). Asking also sets plain ES_CONTINUOUS, which means that this check already ends
  // the request it reads.
  CHECK(SetThreadExecutionState(ES_CONTINUOUS) == (ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED));
  KeepScreenOn(false);
  CHECK(SetThreadExecutionState(ES_CONTINUOUS) == ES_CONTINUOUS);
}

std::wstring RunValue() {
  wchar_t buffer[512] = {};
  // In bytes, and changed by the call to the size read. A missing entry, one that is not a string
  // and one too long for the buffer all give "(none)".
  DWORD size = sizeof(buffer);
  if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, kLoginItemName, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
      ERROR_SUCCESS) {
    return L"(none)";
  }
  return buffer;
}

void LoginItem() {
  const std::wstring program = L"C:\\Program Files\\Tavrel\\tavrel.exe";
  // The path holds a space, so it must be quoted, or the command line would split after
  // "C:\Program".
  CHECK(LoginItemCommandLine(program) == L"\"C:\\Program Files\\Tavrel\\tavrel.exe\" --hidden");
  CHECK(SetLoginItemEnabled(false, program));  // nothing there: quietly fine
  // The steps from here on build on each other through the registry, so their order matters: each
  // check sees what the steps before it left there.
  CHECK(!IsLoginItemEnabled(program));
  CHECK(SetLoginItemEnabled(true, program));
  CHECK(IsLoginItemEnabled(program));
  CHECK(RunValue() == LoginItemCommandLine(program));
  // Moved elsewhere: the entry no longer matches.
  CHECK(!IsLoginItemEnabled(L"D:\\Tavrel\\tavrel.exe"));
  // Turned off in the system's startup list, then on again here.
  const BYTE disabled[12] = {3};
  // The Run entry is still in place and still matches; the approval data alone makes the item
  // count as off.
  RegSetKeyValueW(HKEY_CURRENT_USER, kStartupApprovedKey, kLoginItemName, REG_BINARY, disabled, sizeof(disabled));
  CHECK(!IsLoginItemEnabled(program));
  // Turning the item on must also undo that mark, or the user's choice here would have no effect.
  CHECK(SetLoginItemEnabled(true, program));
  CHECK(IsLoginItemEnabled(program));
  // An approval that is not raw bytes, or empty, does not turn it off.
  RegSetKeyValueW(HKEY_CURRENT_USER, kStartupApprovedKey, kLoginItemName, REG_DWORD, disabled, 4);
  CHECK(IsLoginItemEnabled(program));
  // The type is right this time, but with a length of 0 there is no first byte to judge by.
  RegSetKeyValueW(HKEY_CURRENT_USER, kStartupApprovedKey, kLoginItemName, REG_BINARY, disabled, 0);
  CHECK(IsLoginItemEnabled(program));
  // An unquoted entry (as an older version might have left) is not ours.
  const std::wstring unquoted = program + L" --hidden";
  // The length counts the terminator and is given in bytes, as the registry call wants it for
  // strings.
  RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kLoginItemName, REG_SZ, unquoted.c_str(),
                  static_cast<DWORD>((unquoted.size() + 1) * sizeof(wchar_t)));
  CHECK(!IsLoginItemEnabled(program));
  // Removes the entry by its name, even though its text is not the one this program would write.
  CHECK(SetLoginItemEnabled(false, program));
  CHECK(RunValue() == L"(none)");
  CHECK(!IsLoginItemEnabled(program));
  CHECK(SetLoginItemEnabled(false, program));
}

void MediaWithoutSessionManager() {
  // Wine has no global media session manager: nothing is paused, nothing fails, the bound holds.
  const auto start = std::chrono::steady_clock::now();
  // The tests run without a real session manager here, so an empty list is the expected answer and
  // not a sign of failure.
  CHECK(PauseMedia(std::chrono::milliseconds(1500)).empty());
  ResumeMedia({}, std::chrono::milliseconds(1500));
  ResumeMedia({"App.A", "App.B"}, std::chrono::milliseconds(1500));
  std::vector<std::string> direct;
  // Takes a point in time instead of a duration, and adds to the list it is given. PauseMedia() is
  // called with a duration and returns its list.
  PauseMediaSessions(direct, std::chrono::steady_clock::now() + std::chrono::seconds(1));
  CHECK(direct.empty());
  // The bounds passed above add up to 5.5 seconds (three times 1.5 and once 1), so this limit also
  // fails if all four calls use up their whole time.
  CHECK(std::chrono::steady_clock::now() - start < std::chrono::seconds(5));
}

// --- A stand-in for the system's media session manager, implementing the same interfaces.
namespace fake {

using namespace media_abi;

// The string functions are looked up in combase.dll at run time, so the test program does not have
// to import them. The cast goes through void* because the types of the two function pointers are
// unrelated.
struct Strings {
  using Create = HRESULT(WINAPI*)(const wchar_t*, UINT32, HString*);
  using Raw = const wchar_t*(WINAPI*)(HString, UINT32*);
  HMODULE module = LoadLibraryW(L"combase.dll");
  Create create = reinterpret_cast<Create>(reinterpret_cast<void*>(GetProcAddress(module, "WindowsCreateString")));
  Raw raw = reinterpret_cast<Raw>(reinterpret_cast<void*>(GetProcAddress(module, "WindowsGetStringRawBuffer")));
};
// Loaded on first use and kept until the process ends.
Strings& strings() {
  static Strings s;
  return s;
}

template <typename... Interfaces>
struct Object : Interfaces... {
  // An object starts with one reference, which belongs to whoever created it. Handing out a new
  // object therefore needs no AddRef, while handing out a stored one does.
  LONG refs = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    // Lookup() fills in the pointer and leaves the count alone; the reference for the caller is
    // added here. A type overrides Lookup() when the code under test asks it for a further
    // interface.
    if (Lookup(iid, out)) {
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs)); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The new count is kept in a local, because the member can no longer be read after the delete.
    const LONG r = InterlockedDecrement(&refs);
    if (r == 0) delete this;
    return static_cast<ULONG>(r);
  }
  HRESULT STDMETHODCALLTYPE GetIids(ULONG*, IID**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HString*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTrustLevel(int*) override { return E_NOTIMPL; }
  virtual bool Lookup(REFIID, void**) { return false; }
  // Virtual, so that the delete in Release() destroys the derived object with its members.
  virtual ~Object() = default;
};

// An asynchronous operation that is completed from the start, or never settles.
template <typename T>
struct Operation final : Object<AsyncOperation<T>, AsyncInfo> {
  T result;
  int status;
  // A result that is an interface pointer is held with a reference of its own until the operation
  // is destroyed. A plain value such as BYTE skips that part at compile time.
  Operation(T r, int s) : result(r), status(s) {
    if constexpr (std::is_pointer_v<T>) {
      if (result) result->AddRef();
    }
  }
  ~Operation() override {
    if constexpr (std::is_pointer_v<T>) {
      if (result) result->Release();
    }
  }
  bool Lookup(REFIID iid, void** out) override {
    // The code under test reaches the status through this second interface. It is another base of
    // the object, so the pointer must be cast to it and may differ from `this`.
    if (!IsEqualIID(iid, kAsyncInfoIid)) return false;
    *out = static_cast<AsyncInfo*>(this);
    return true;
  }
  HRESULT STDMETHODCALLTYPE put_Completed(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Completed(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetResults(T* out) override {
    // Status 1 stands for completed. An operation created with 0 keeps that status for good, since
    // nothing here changes it, and so never gives a result.
    if (status != 1) return E_FAIL;
    if constexpr (std::is_pointer_v<T>) {
      // The caller gets a reference besides the operation's own, so either may be released first.
      if (result) result->AddRef();
    }
    *out = result;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Id(UINT32* id) override {
    *id = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Status(int* s) override {
    *s = status;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT* code) override {
    *code = S_OK;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Cancel() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }
};

std::vector<std::string> gLog;  // "pause App.A", "play App.A"

// Holds the status as it was when the information was asked for.
struct Info final : Object<PlaybackInfo> {
  int status;
  explicit Info(int s) : status(s) {}
  HRESULT STDMETHODCALLTYPE get_Controls(Inspectable**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_PlaybackStatus(int* s) override {
    *s = status;
    return S_OK;
  }
};

// Playing and pausing do not change the status of a fake session; they just write to the log. The
// tests therefore judge by the log and by the returned list.
struct FakeSession final : Object<Session> {
  std::wstring app;
  int status;        // 4: playing, 5: paused
  BYTE accepts = 1;  // the answer to a pause
  int settles = 1;   // 1: the pause completes, 0: it never does
  bool infoFails = false;

  FakeSession(std::wstring a, int s) : app(std::move(a)), status(s) {}
  HRESULT STDMETHODCALLTYPE get_SourceAppUserModelId(HString* id) override {
    // Makes a new string for each call, which then belongs to the caller.
    return strings().create(app.c_str(), static_cast<UINT32>(app.size()), id);
  }
  HRESULT STDMETHODCALLTYPE TryGetMediaPropertiesAsync(Inspectable**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTimelineProperties(Inspectable**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPlaybackInfo(PlaybackInfo** info) override {
    if (infoFails) return E_FAIL;
    *info = new Info(status);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE TryPlayAsync(AsyncOperation<BYTE>** op) override {
    gLog.push_back("play " + ToUtf8(app.c_str()));
    *op = new Operation<BYTE>(1, 1);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE TryPauseAsync(AsyncOperation<BYTE>** op) override {
    // Logged before the outcome is known, so a pause that is refused or never settles shows up in
    // the log as well.
    gLog.push_back("pause " + ToUtf8(app.c_str()));
    *op = new Operation<BYTE>(accepts, settles);
    return S_OK;
  }
};

struct Sessions final : Object<VectorView<Session*>> {
  std::vector<FakeSession*> items;
  HRESULT STDMETHODCALLTYPE GetAt(UINT32 i, Session** out) override {
    // An index past the end is answered with an error and leaves the output untouched.
    if (i >= items.size()) return E_INVALIDARG;
    items[i]->AddRef();
    *out = items[i];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Size(UINT32* n) override {
    *n = static_cast<UINT32>(items.size());
    return S_OK;
  }
};

// Owns one reference to each session, the one it was created with. SetSessions() releases them
// when it puts in the next list.
std::vector<FakeSession*> gSessions;

struct Manager final : Object<SessionManager> {
  HRESULT STDMETHODCALLTYPE GetCurrentSession(Session**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSessions(VectorView<Session*>** out) override {
    auto* list = new Sessions;
    for (auto* s : gSessions) {
      s->AddRef();
      list->items.push_back(s);
    }
    *out = list;
    return S_OK;
  }
};

struct Statics final : Object<SessionManagerStatics> {
  HRESULT STDMETHODCALLTYPE RequestAsync(AsyncOperation<SessionManager*>** op) override {
    auto* manager = new Manager;
    *op = new Operation<SessionManager*>(manager, 1);
    manager->Release();  // the operation keeps it
    return S_OK;
  }
};

// The class name last asked for, kept so that the test can check it; Factory() itself decides by
// the interface id alone.
std::wstring gAskedClass;

HRESULT WINAPI Factory(HString name, REFIID iid, void** out) {
  UINT32 length = 0;
  const wchar_t* raw = strings().raw(name, &length);
  // The length is passed along, because such a string is counted and may hold a zero character.
  gAskedClass.assign(raw, length);
  if (!IsEqualIID(iid, kSessionManagerStaticsIid)) return E_NOINTERFACE;
  *out = static_cast<SessionManagerStatics*>(new Statics);
  return S_OK;
}

// Takes over the sessions passed in, so a test must not release them. The log is emptied as well,
// and each scenario starts with its own calls.
void SetSessions(std::vector<FakeSession*> sessions) {
  for (auto* s : gSessions) s->Release();
  gSessions = std::move(sessions);
  gLog.clear();
}

}  // namespace fake

// Leaves the log as it is, unlike ToastLog(), so a test clears it where a new step begins.
std::string Log() {
  std::string out;
  for (const auto& l : fake::gLog) out += "[" + l + "]";
  return out;
}

void MediaSessionsAgainstAStandIn() {
  using fake::FakeSession;
  // From here on the media code gets its manager from the fake. The hook is global and has to be
  // taken out again at the end of the group.
  media_abi::SetActivationFactoryForTests(&fake::Factory);
  // Two playing programs, one paused, one that refuses, and a second, paused session of the first.
  auto* refuses = new FakeSession(L"App.C", 4);
  refuses->accepts = 0;
  fake::SetSessions({new FakeSession(L"App.A", 4), new FakeSession(L"App.B", 5), refuses, new FakeSession(L"App.Öم", 4),
                     new FakeSession(L"App.A", 5)});
  const auto paused = PauseMedia(std::chrono::seconds(3));
  // App.B was not playing and is not asked. App.C is asked but answers 0, so it is missing from
  // the result. The last name has letters outside ASCII and must survive the way through UTF-8.
  CHECK(Joined(paused) == "[App.A][App.Öم]");
  CHECK(fake::gAskedClass == L"Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager");
  CHECK(Log() == "[pause App.A][pause App.C][pause App.Öم]");
  // Resume asks every session of a listed program, whatever its state; the refusing one is not
  // listed, so it is not asked.
  fake::gLog.clear();
  // Two entries for App.A come from its two sessions, in the order of the session list. The names
  // returned by the pause are all that the resume has to go by.
  ResumeMedia(paused, std::chrono::seconds(3));
  CHECK(Log() == "[play App.A][play App.Öم][play App.A]");

  // A failure part way keeps what was paused before it.
  auto* broken = new FakeSession(L"App.B", 4);
  broken->infoFails = true;
  fake::SetSessions({new FakeSession(L"App.A", 4), broken, new FakeSession(L"App.D", 4)});
  // The second session fails when its playback information is read. App.D comes after it and is
  // not reached, but App.A stays in the answer so that it can be resumed later.
  CHECK(Joined(PauseMedia(std::chrono::seconds(3))) == "[App.A]");

  // A pause that never settles costs the bound, no more; what was paused before it is answered.
  auto* hangs = new FakeSession(L"App.H", 4);
  hangs->settles = 0;
  fake::SetSessions({new FakeSession(L"App.A", 4), hangs, new FakeSession(L"App.D", 4)});
  const auto start = std::chrono::steady_clock::now();
  CHECK(Joined(PauseMedia(std::chrono::milliseconds(400))) == "[App.A]");
  // The bound is 400 ms; the rest up to 1.5 seconds is slack for a slow machine.
  CHECK(std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1500));
  // The time ran out while waiting for App.H, so App.D was not even asked.
  CHECK(Log() == "[pause App.A][pause App.H]");

  // Releases the last sessions before the hook is removed.
  fake::SetSessions({});
  media_abi::SetActivationFactoryForTests(nullptr);
}

// --- A stand-in for the system's toast manager, implementing the same interfaces.
namespace toastfake {

using namespace toast_abi;
using fake::Object;
using fake::strings;

std::vector<std::string> gLog;  // "notifier ...", "xml ...", "show 5 tavrel", "schedule 7 <ticks>", ...

std::string Utf8(HString h) {
  UINT32 length = 0;
  // The buffer belongs to the string and must not be freed. The text is copied into a std::wstring
  // before it is converted.
  const wchar_t* raw = strings().raw(h, &length);
  return raw ? ToUtf8(std::wstring(raw, length).c_str()) : std::string();
}

struct Document final : Object<XmlDocumentIO> {
  bool Lookup(REFIID iid, void** out) override {
    // Both interface ids lead to the same pointer, so one object serves for loading the text and
    // for being passed on as the document.
    if (!IsEqualIID(iid, kXmlDocumentIOIid) && !IsEqualIID(iid, kXmlDocumentIid)) return false;
    *out = static_cast<XmlDocumentIO*>(this);
    return true;
  }
  HRESULT STDMETHODCALLTYPE LoadXml(HString xml) override {
    // Nothing is parsed: the text goes into the log, where the test compares it with what
    // ToastXml() makes.
    gLog.push_back("xml " + Utf8(xml));
    return S_OK;
  }
};

struct Notification final : Object<ToastNotification2> {
  std::string tag, group;
  bool Lookup(REFIID iid, void** out) override {
    if (!IsEqualIID(iid, kToastNotification2Iid)) return false;
    *out = static_cast<ToastNotification2*>(this);
    return true;
  }
  HRESULT STDMETHODCALLTYPE put_Tag(HString t) override {
    tag = Utf8(t);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Tag(HString*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Group(HString g) override {
    group = Utf8(g);
    return S_OK;
  }
};

// Keeps the id and the delivery time it was given, which is what the code under test reads back
// when it lists or cancels toasts.
struct Scheduled final : Object<ScheduledToastNotification> {
  std::wstring id;
  INT64 at = 0;
  HRESULT STDMETHODCALLTYPE get_Content(Inspectable**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DeliveryTime(DateTime* t) override {
    t->UniversalTime = at;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_SnoozeInterval(Inspectable**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_MaximumSnoozeCount(UINT32*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Id(HString i) override {
    UINT32 length = 0;
    const wchar_t* raw = strings().raw(i, &length);
    id.assign(raw, length);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Id(HString* out) override {
    return strings().create(id.c_str(), static_cast<UINT32>(id.size()), out);
  }
};

// The schedule of the fake system, shared by all notifiers, so entries outlive the one that added
// them. It holds a reference to each entry, which the test releases at the end.
std::vector<Scheduled*> gScheduled;

struct ScheduledList final : Object<VectorView<ScheduledToastNotification*>> {
  std::vector<Scheduled*> items;
  ~ScheduledList() override {
    for (auto* i : items) i->Release();
  }
  HRESULT STDMETHODCALLTYPE GetAt(UINT32 i, ScheduledToastNotification** out) override {
    if (i >= items.size()) return E_INVALIDARG;
    items[i]->AddRef();
    *out = items[i];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Size(UINT32* n) override {
    *n = static_cast<UINT32>(items.size());
    return S_OK;
  }
};

struct Notifier final : Object<ToastNotifier> {
  HRESULT STDMETHODCALLTYPE Show(ToastNotification* toast) override {
    // Goes back down to the concrete type in two steps. That is valid because the toasts shown in
    // these tests are made by ToastFactory below, which creates no other type.
    Notification* n = static_cast<Notification*>(static_cast<ToastNotification2*>(toast));
    gLog.push_back("show " + n->tag + " " + n->group);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Hide(ToastNotification*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Setting(int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddToSchedule(ScheduledToastNotification* toast) override {
    auto* s = static_cast<Scheduled*>(toast);
    gLog.push_back("schedule " + ToUtf8(s->id.c_str()) + " " + std::to_string(s->at));
    // The caller releases its own reference after adding, so the schedule needs one to keep the
    // toast.
    s->AddRef();
    gScheduled.push_back(s);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveFromSchedule(ScheduledToastNotification* toast) override {
    auto* s = static_cast<Scheduled*>(toast);
    gLog.push_back("remove " + ToUtf8(s->id.c_str()));
    // Entries are compared by address, not by id. The loop ends right after the erase, which makes
    // the iterator invalid.
    for (auto it = gScheduled.begin(); it != gScheduled.end(); ++it) {
      if (*it == s) {
        s->Release();
        gScheduled.erase(it);
        break;
      }
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetScheduledToastNotifications(VectorView<ScheduledToastNotification*>** out) override {
    // A separate list with references of its own: removing a toast from the schedule while going
    // through the list neither shortens the list nor destroys an entry in it.
    auto* list = new ScheduledList;
    for (auto* s : gScheduled) {
      s->AddRef();
      list->items.push_back(s);
    }
    *out = list;
    return S_OK;
  }
};

struct History final : Object<ToastNotificationHistory> {
  HRESULT STDMETHODCALLTYPE RemoveGroup(HString) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveGroupWithId(HString, HString) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveGroupedTagWithId(HString tag, HString group, HString app) override {
    // Logs tag, group and application together, so the test sees that a removal names all three.
    gLog.push_back("history " + Utf8(tag) + " " + Utf8(group) + " " + Utf8(app));
    return S_OK;
  }
};

struct Manager final : Object<ToastNotificationManagerStatics, ToastNotificationManagerStatics2> {
  bool Lookup(REFIID iid, void** out) override {
    // The second interface is a separate base, so it needs its own cast. The test system hands out
    // this object through either interface.
    if (!IsEqualIID(iid, kToastNotificationManagerStatics2Iid)) return false;
    *out = static_cast<ToastNotificationManagerStatics2*>(this);
    return true;
  }
  HRESULT STDMETHODCALLTYPE CreateToastNotifier(ToastNotifier**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateToastNotifierWithId(HString app, ToastNotifier** out) override {
    // Logged on creation, which lets the test see whether a second Initialise() makes a second
    // notifier.
    gLog.push_back("notifier " + Utf8(app));
    *out = new Notifier;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_History(ToastNotificationHistory** out) override {
    *out = new History;
    return S_OK;
  }
};

struct ToastFactory final : Object<ToastNotificationFactory> {
  HRESULT STDMETHODCALLTYPE CreateToastNotification(Inspectable* content, ToastNotification** out) override {
    // A toast without a document is refused, so a null document in the code under test would show
    // up as a failed call.
    if (!content) return E_POINTER;
    *out = static_cast<ToastNotification2*>(new Notification);
    return S_OK;
  }
};

struct ScheduledFactory final : Object<ScheduledToastNotificationFactory> {
  HRESULT STDMETHODCALLTYPE CreateScheduledToastNotification(Inspectable* content, DateTime at,
                                                             ScheduledToastNotification** out) override {
    if (!content) return E_POINTER;
    auto* s = new Scheduled;
    // Stored in the ticks it arrives in, with no conversion, so the log shows exactly what the
    // code under test worked out.
    s->at = at.UniversalTime;
    *out = s;
    return S_OK;
  }
};

// Class name and interface id must both match. Each branch casts to the very interface asked for,
// since the caller uses the untyped pointer as that interface.
HRESULT WINAPI Factories(HString name, REFIID iid, void** out) {
  UINT32 length = 0;
  const wchar_t* raw = strings().raw(name, &length);
  const std::wstring cls(raw, length);
  if (cls == kToastNotificationManagerClass && IsEqualIID(iid, kToastNotificationManagerStaticsIid)) {
    *out = static_cast<ToastNotificationManagerStatics*>(new Manager);
  } else if (cls == kToastNotificationManagerClass && IsEqualIID(iid, kToastNotificationManagerStatics2Iid)) {
    *out = static_cast<ToastNotificationManagerStatics2*>(new Manager);
  } else if (cls == kToastNotificationClass && IsEqualIID(iid, kToastNotificationFactoryIid)) {
    *out = static_cast<ToastNotificationFactory*>(new ToastFactory);
  } else if (cls == kScheduledToastNotificationClass && IsEqualIID(iid, kScheduledToastNotificationFactoryIid)) {
    *out = static_cast<ScheduledToastNotificationFactory*>(new ScheduledFactory);
  } else {
    return E_NOINTERFACE;
  }
  return S_OK;
}

HRESULT WINAPI Instances(HString name, Inspectable** out) {
  UINT32 length = 0;
  const wchar_t* raw = strings().raw(name, &length);
  // Just the XML document is created directly, without a factory; a request for another class is
  // refused.
  if (std::wstring(raw, length) != kXmlDocumentClass) return E_NOINTERFACE;
  *out = static_cast<XmlDocumentIO*>(new Document);
  return S_OK;
}

}  // namespace toastfake

// Empties the log after reading it, so the next check sees just the calls made since. Called for
// its effect alone, it throws away what has gathered.
std::string ToastLog() {
  std::string out;
  for (const auto& l : toastfake::gLog) out += "[" + l + "]";
  toastfake::gLog.clear();
  return out;
}

std::string Ids(const std::vector<int>& ids) {
  std::string out;
  for (int id : ids) out += "[" + std::to_string(id) + "]";
  return out;
}

void ToastDocuments() {
  Toast toast;
  toast.id = 5;
  toast.title = L"Fajr & \"Subuh\" <05:10>";
  toast.body = L"It's time الفجر";
  toast.payload = L"/shalat?log=fajr&day=2027-01-15";
  toast.audio = ToastAudio{L"ms-winsoundevent:Notification.Reminder", false};
  // Title, body and payload together hold all five characters that XML reserves. The & in the
  // payload must be escaped too, since it stands in an attribute.
  CHECK(ToastXml(toast) ==
        L"<toast launch=\"/shalat?log=fajr&amp;day=2027-01-15\"><visual><binding template=\"ToastGeneric\">"
        L"<text>Fajr &amp; &quot;Subuh&quot; &lt;05:10&gt;</text><text>It&apos;s time الفجر</text>"
        L"</binding></visual><audio src=\"ms-winsoundevent:Notification.Reminder\" silent=\"false\" loop=\"false\"/>"
        L"</toast>");
  // The silent flag goes straight into its attribute, while loop stays "false" in both cases.
  toast.audio = ToastAudio{L"ms-winsoundevent:Notification.Default", true};
  CHECK(
      ToastXml(toast).find(L"<audio src=\"ms-winsoundevent:Notification.Default\" silent=\"true\" loop=\"false\"/>") !=
      std::wstring::npos);
  // No payload, no audio: neither attribute nor element.
  toast.payload.clear();
  toast.audio.reset();
  CHECK(ToastXml(toast).find(L"launch") == std::wstring::npos);
  CHECK(ToastXml(toast).find(L"<audio") == std::wstring::npos);

  // Windows counts steps of 100 nanoseconds from 1601, so the Unix epoch is already a large
  // number. A millisecond is 10000 steps, and 123 of them give 1230000.
  CHECK(WinRtTimeFromUnixMs(0) == 116444736000000000LL);
  CHECK(WinRtTimeFromUnixMs(1801000000123LL) - WinRtTimeFromUnixMs(1801000000000LL) == 1230000);
}

void ToastsAgainstAStandIn() {
  // Balanced by CoUninitialize() at the end. The Toasts objects live in inner blocks so that they
  // are gone before it.
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  Toast fajr;
  fajr.id = 1000;
  fajr.title = L"Fajr";
  fajr.body = L"05:10";
  fajr.payload = L"/shalat";
  {
    // The system's own run time (Wine has no toast manager): a failed start leaves it unusable.
    Toasts system(L"App.Tavrel.Desktop");
    // Checked just where the start fails; on a system with real toasts nothing is shown, as that
    // would reach the user's screen.
    if (FAILED(system.Initialise())) CHECK(system.Show(fajr) == kToastsNotInitialised);
  }
  toast_abi::SetRunTimeForTests(&toastfake::Factories, &toastfake::Instances);
  {
    Toasts toasts(L"App.Tavrel.Desktop");
    // Nothing before it is initialised.
    CHECK(toasts.Show(fajr) == kToastsNotInitialised);
    // Starts with an entry to show that a failed call still empties the list.
    std::vector<int> ids{1};
    CHECK(toasts.PendingIds(ids) == kToastsNotInitialised && ids.empty());
    CHECK(ToastLog().empty());

    CHECK(toasts.Initialise() == S_OK);
    CHECK(toasts.Initialise() == S_OK);  // once
    CHECK(ToastLog() == "[notifier App.Tavrel.Desktop]");

    CHECK(toasts.Show(fajr) == S_OK);
    // The document is loaded before the toast is shown. The id becomes the tag, and the group is
    // the same fixed word that the removal uses below.
    CHECK(ToastLog() == "[xml " + ToUtf8(ToastXml(fajr).c_str()) + "][show 1000 tavrel]");

    // A moment not after now is refused; later ones are scheduled under their ids.
    const INT64 now = 1801000000000LL;
    // The present moment is passed in as an argument, so the limit can be tested exactly, with no
    // clock involved.
    CHECK(toasts.Schedule(fajr, now, now) == E_INVALIDARG);
    CHECK(toasts.Schedule(fajr, now - 1, now) == E_INVALIDARG);
    CHECK(ToastLog().empty());
    CHECK(toasts.Schedule(fajr, now + 60000, now) == S_OK);
    fajr.id = 1001;
    CHECK(toasts.Schedule(fajr, now + 120000, now) == S_OK);
    // Serves for both scheduled toasts although their ids differ, because the id is not part of
    // the document.
    const std::string xml = "[xml " + ToUtf8(ToastXml(fajr).c_str()) + "]";
    CHECK(ToastLog() == xml + "[schedule 1000 " + std::to_string(WinRtTimeFromUnixMs(now + 60000)) + "]" + xml +
                            "[schedule 1001 " + std::to_string(WinRtTimeFromUnixMs(now + 120000)) + "]");
    // Another program's kind of id on the same notifier is not one of ours.
    auto* foreign = new toastfake::Scheduled;
    foreign->id = L"x7";
    toastfake::gScheduled.push_back(foreign);
    CHECK(toasts.PendingIds(ids) == S_OK);
    // "x7" is not a number of the kind this program writes, so it is passed over without making
    // the call fail.
    CHECK(Ids(ids) == "[1000][1001]");

    // Cancel drops the scheduled one and the shown one of that id.
    ToastLog();
    CHECK(toasts.Cancel(1000) == S_OK);
    // Both places are cleared: the entry found in the schedule by its id, and the toast already
    // shown, named by tag, group and application.
    CHECK(ToastLog() == "[remove 1000][history 1000 tavrel App.Tavrel.Desktop]");
    CHECK(toasts.PendingIds(ids) == S_OK);
    CHECK(Ids(ids) == "[1001]");
  }
  // Runs after the Toasts object is gone and before the hooks and COM are taken down.
  for (auto* s : toastfake::gScheduled) s->Release();
  toastfake::gScheduled.clear();
  toast_abi::SetRunTimeForTests(nullptr, nullptr);
  CoUninitialize();
}

// Starts the host program; the handle of the process, or nullptr.
PROCESS_INFORMATION Start(const std::wstring& program, const std::wstring& arguments) {
  // The path is quoted because it may hold spaces; the arguments go in as they are. CreateProcessW
  // may write into the command line, hence a string of its own and data().
  std::wstring line = L"\"" + program + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    // An empty value has a null process handle, which ExitCodeAfter() recognises.
    return {};
  }
  return process;
}

// Returns 1000 if the process never started and 1001 if it did not end in time, so neither can
// pass for success. It closes both handles, so a process may be passed in just once; one that is
// still running is not ended.
DWORD ExitCodeAfter(PROCESS_INFORMATION process, DWORD ms) {
  if (!process.hProcess) return 1000;
  DWORD code = 1001;
  if (WaitForSingleObject(process.hProcess, ms) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

// Looks again every 50 ms, because the window belongs to another process and appears some time
// after its start.
HWND WaitForWindow(DWORD ms) {
  for (DWORD waited = 0; waited < ms; waited += 50) {
    if (HWND w = FindWindowW(kWindowClass, kWindowTitle)) return w;
    Sleep(50);
  }
  return nullptr;
}

// Each search goes on after the window found last, starting from null, until none is left.
int CountWindows() {
  int count = 0;
  HWND w = nullptr;
  while ((w = FindWindowExW(nullptr, w, kWindowClass, kWindowTitle))) ++count;
  return count;
}

// A null name reads the key's default value, which is where a COM server's command line is kept.
std::wstring RegistryText(const std::wstring& key, const wchar_t* name) {
  wchar_t buffer[512] = {};
  DWORD size = sizeof(buffer);
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS) {
    return L"<none>";
  }
  return buffer;
}

void ToastActivatorIdentity() {
  // Class ids: the 8-4-4-4-12 form, braces allowed, either case; anything else is refused.
  const auto guid = ParseGuid(L"5b0c7f3e-2d41-4c8a-9e6f-1a7d3c9b8e20");
  CHECK(guid.has_value());
  if (guid) {
    // The first three groups of the text are numbers; the last two are the eight single bytes of
    // Data4, from 9e to 20.
    CHECK(guid->Data1 == 0x5b0c7f3eUL && guid->Data2 == 0x2d41 && guid->Data3 == 0x4c8a);
    CHECK(guid->Data4[0] == 0x9e && guid->Data4[7] == 0x20);
    // The registry form has braces and capitals, and parsing it must lead back to the same id.
    CHECK(GuidRegistryText(*guid) == L"{5B0C7F3E-2D41-4C8A-9E6F-1A7D3C9B8E20}");
    CHECK(ParseGuid(GuidRegistryText(*guid)).has_value());
    CHECK(IsEqualGUID(*ParseGuid(L"{5B0C7F3E-2D41-4C8A-9E6F-1A7D3C9B8E20}"), *guid));
  }
  // In order: empty, one digit short, one too many, a hyphen in the wrong place, a letter that is
  // not hexadecimal, a brace left open, and spaces in place of hyphens.
  const wchar_t* refused[] = {L"",
                              L"5b0c7f3e-2d41-4c8a-9e6f-1a7d3c9b8e2",
                              L"5b0c7f3e-2d41-4c8a-9e6f-1a7d3c9b8e200",
                              L"5b0c7f3e2-d41-4c8a-9e6f-1a7d3c9b8e20",
                              L"5b0c7f3e-2d41-4c8a-9e6f-1a7d3c9b8e2g",
                              L"{5b0c7f3e-2d41-4c8a-9e6f-1a7d3c9b8e20",
                              L"5b0c7f3e 2d41 4c8a 9e6f 1a7d3c9b8e20"};
  for (const wchar_t* text : refused) CHECK(!ParseGuid(text).has_value());

  CHECK(StartedForToastTap({L"-ToastActivated"}));
  // The argument may stand anywhere in the list and in either case, but it must match as a whole.
  CHECK(StartedForToastTap({L"--hidden", L"-toastactivated"}));
  CHECK(!StartedForToastTap({}));
  CHECK(!StartedForToastTap({L"--hidden", L"-ToastActivatedX"}));

  // The registration under the current user: the identity's name, icon and activator, and the
  // program path in quotes with the tap argument (a path with spaces must not split).
  const GUID registered = *ParseGuid(L"0d6e7a1c-5f2b-4e39-8a41-c7b2e9f0d315");
  const std::wstring program = L"C:\\Program Files\\Tavrel\\tavrel.exe";
  const std::wstring icon = L"C:\\Program Files\\Tavrel\\data\\flutter_assets\\assets\\desktop\\notif_win.png";
  // The test uses an identity and a class id of its own, so that it can delete their keys
  // afterwards without touching a real registration.
  CHECK(RegisterToastActivator(L"App.Tavrel.Desktop.Test", L"Tavrel", icon, registered, program));
  const std::wstring idKey = AppUserModelIdKey(L"App.Tavrel.Desktop.Test");
  CHECK(idKey == L"Software\\Classes\\AppUserModelId\\App.Tavrel.Desktop.Test");
  CHECK(RegistryText(idKey, L"DisplayName") == L"Tavrel");
  CHECK(RegistryText(idKey, L"IconUri") == icon);
  CHECK(RegistryText(idKey, L"CustomActivator") == L"{0D6E7A1C-5F2B-4E39-8A41-C7B2E9F0D315}");
  CHECK(ActivatorServerKey(registered) ==
        L"Software\\Classes\\CLSID\\{0D6E7A1C-5F2B-4E39-8A41-C7B2E9F0D315}\\LocalServer32");
  CHECK(RegistryText(ActivatorServerKey(registered), nullptr) ==
        L"\"C:\\Program Files\\Tavrel\\tavrel.exe\" -ToastActivated");
  // The id becomes part of a registry path. A backslash would add key levels, and an empty id
  // would name the parent key itself, so both are refused.
  CHECK(!RegisterToastActivator(L"..\\CLSID\\x", L"Tavrel", icon, registered, program));
  CHECK(!RegisterToastActivator(L"", L"Tavrel", icon, registered, program));
  // Removes the whole trees, so no later run finds values left by this one.
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\AppUserModelId\\App.Tavrel.Desktop.Test");
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\CLSID\\{0D6E7A1C-5F2B-4E39-8A41-C7B2E9F0D315}");
}

// The class object as COM hands it out: each activation reaches the handler with the launch
// argument; after the activator is gone the class is no longer offered. (A class id with no
// registration: COM must never start a program for it here.)
void ToastActivatorActivations() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // as the host's UI thread
  const GUID activator = *ParseGuid(L"a3f1c2d4-7b6e-4f80-9d15-2c4b8e6a0f71");
  std::vector<std::wstring> arguments;
  {
    ToastActivator object(activator, [&](const std::wstring& argument) { arguments.push_back(argument); });
    CHECK(SUCCEEDED(object.Register()));
    // A repeated call must succeed without a second registration.
    CHECK(SUCCEEDED(object.Register()));  // once is enough
    NotificationActivationCallback* callback = nullptr;
    // Asks as the system would for a tap, for a local server. The class object registered just
    // above, in this same process, answers.
    const HRESULT hr = CoCreateInstance(activator, nullptr, CLSCTX_LOCAL_SERVER, kNotificationActivationCallbackIid,
                                        reinterpret_cast<void**>(&callback));
    if (FAILED(hr)) std::printf("  activator: CoCreateInstance 0x%08lx\n", static_cast<unsigned long>(hr));
    CHECK(SUCCEEDED(hr) && callback);
    if (callback) {
      // Input data is passed in to show that it does not reach the handler, which gets the launch
      // argument alone.
      const NotificationUserInputData input{L"reply", L"ignored"};
      CHECK(SUCCEEDED(callback->Activate(L"App.Tavrel.Desktop", L"/shalat?log=isha&day=2027-01-15", &input, 1)));
      // A null argument must arrive as an empty string, since the handler takes a std::wstring
      // reference.
      CHECK(SUCCEEDED(callback->Activate(L"App.Tavrel.Desktop", nullptr, nullptr, 0)));
      CHECK(SUCCEEDED(callback->Activate(L"App.Tavrel.Desktop", L"/\u0642\u0628\u0644\u0629", nullptr, 0)));
      IUnknown* other = nullptr;
      // The callback object must not answer for the class factory that made it.
      CHECK(callback->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&other)) == E_NOINTERFACE);
      callback->Release();
    }
  }
  CHECK(
      (arguments == std::vector<std::wstring>{L"/shalat?log=isha&day=2027-01-15", L"", L"/\u0642\u0628\u0644\u0629"}));
  IUnknown* gone = nullptr;
  // Leaving the block destroyed the activator, which must have withdrawn the class. If it were
  // still offered, the pointer would be released below.
  CHECK(
      FAILED(CoCreateInstance(activator, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, reinterpret_cast<void**>(&gone))));
  if (gone) gone->Release();
  CoUninitialize();
}

void SingleInstanceAcrossProcesses() {
  // The host program is expected in the folder of the test program.
  const std::wstring host =
      RunningProgramPath().substr(0, RunningProgramPath().find_last_of(L"\\/")) + L"\\tavrel_win32.exe";
  PROCESS_INFORMATION first = Start(host, L"--hidden");
  CHECK(first.hProcess != nullptr);
  HWND window = WaitForWindow(15000);
  CHECK(window != nullptr);
  if (!window) {
    // Called just to close the handles; with a wait of 0 it does not hold up the run.
    ExitCodeAfter(first, 0);
    return;
  }
  CHECK(!IsWindowVisible(window));  // started hidden, as every start is

  // A second start with the flag, exact or as the start of a longer argument, ends silently.
  for (const wchar_t* args : {L"--hidden", L"--hiddenX"}) {
    // An exit code of 0 shows that the second process ended by itself in time. Waiting for its end
    // also means that the visibility check comes after anything it did to the first window.
    CHECK(ExitCodeAfter(Start(host, args), 15000) == 0);
    CHECK(!IsWindowVisible(window));
  }
  // Without it, the first window comes forward restored.
  CHECK(ExitCodeAfter(Start(host, L"\u0645\u0643\u0629"), 15000) == 0);
  // The window is shown by another process, perhaps a little after the second start has ended, so
  // it is given up to 5 seconds (100 times 50 ms).
  for (int i = 0; i < 100 && !IsWindowVisible(window); ++i) Sleep(50);
  CHECK(IsWindowVisible(window));
  CHECK(!IsIconic(window));
  // Counts the windows to make sure that the later starts did not open one of their own.
  CHECK(CountWindows() == 1);

  // Closing the window ends the first instance with 0; then a new start is a first instance again.
  PostMessageW(window, WM_CLOSE, 0, 0);
  // Waits for the process to end, which must happen before the next lines: otherwise the new start
  // could still find the old instance.
  CHECK(ExitCodeAfter(first, 15000) == 0);
  CHECK(FindWindowW(kWindowClass, kWindowTitle) == nullptr);
  PROCESS_INFORMATION again = Start(host, L"");
  HWND second = WaitForWindow(15000);
  CHECK(second != nullptr);
  // If no window came there is nothing to close; the wait below then ends with 1000 or 1001 and
  // fails as well.
  if (second) PostMessageW(second, WM_CLOSE, 0, 0);
  CHECK(ExitCodeAfter(again, 15000) == 0);
}

}  // namespace

int main() {
  const struct {
    const char* name;
    void (*run)();
  } groups[] = {
      {"arguments", ArgumentsAndHiddenFlag},
      {"dpi", DpiRectangles},
      {"window", WindowCreationAndMessages},
      {"title bar", TitleBarTheme},
      {"time zones", TimeZones},
      {"keep awake", KeepAwake},
      {"login item", LoginItem},
      {"media without manager", MediaWithoutSessionManager},
      {"media sessions", MediaSessionsAgainstAStandIn},
      {"toast documents", ToastDocuments},
      {"toasts", ToastsAgainstAStandIn},
      {"toast activator identity", ToastActivatorIdentity},
      {"toast activator activations", ToastActivatorActivations},
      {"single instance", SingleInstanceAcrossProcesses},
  };
  for (const auto& group : groups) {
    // The totals run on through all groups, so a group has passed when this number has not grown.
    const int failedBefore = gFailed;
    group.run();
    std::printf("%s: %s\n", gFailed == failedBefore ? "PASS" : "FAIL", group.name);
    // Written out at once, so that the results so far are not lost if a later group crashes.
    std::fflush(stdout);
  }
  std::printf("win32 host: %d passed, %d failed\n", gPassed, gFailed);
  std::fflush(stdout);
  // The exit code tells the calling script the result without reading the output.
  return gFailed == 0 ? 0 : 1;
}
