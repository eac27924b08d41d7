/*
 * Builds toasts as XML and shows, schedules, cancels and lists them through the system's WinRT
 * toast objects. Initialise creates the notifier that the other operations need. A toast's fields
 * become escaped XML, which is loaded into a system document and handed to a factory; the
 * resulting notification goes to the notifier. The decimal text of the toast's id ties the
 * operations together: it is the tag of a shown toast and the id of a scheduled one, and Cancel
 * looks for both. Failures travel back as HRESULT, while small owners release interfaces, strings
 * and the library on every return path.
 */
#include "host/win32/win32_toast.h"

#include "host/win32/win32_toast_abi.h"

#include <unknwn.h>

#include <cwchar>

namespace tavrel::win32 {

namespace {

using namespace toast_abi;

// Both are read while a RunTime is being constructed, so a replacement affects only Toasts objects
// created after it is set.
toast_abi::ActivationFactoryGetter gFactoriesForTests = nullptr;
toast_abi::InstanceActivator gInstancesForTests = nullptr;

// Show sets this group and Cancel removes by it; if the two differed, shown toasts would no longer
// be found.
constexpr const wchar_t* kGroup = L"tavrel";
// Seconds from 1601-01-01 to 1970-01-01.
constexpr INT64 kEpochDifferenceSeconds = 11644473600LL;

// Sole owner of one COM reference, released at the end of the scope. Copying is deleted because
// two owners would release the same reference twice. out() and raw() hand out the pointer's
// address without releasing what it holds, so they are meant for an empty Ref.
template <typename T>
struct Ref {
  T* p = nullptr;
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() {
    if (p) p->Release();
  }
  T** out() { return &p; }
  void** raw() { return reinterpret_cast<void**>(&p); }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

// The run-time's string and activation functions, looked up in combase.dll.
struct RunTime {
  using CreateString = HRESULT(WINAPI*)(const wchar_t*, UINT32, HString*);
  using DeleteString = HRESULT(WINAPI*)(HString);
  using RawBuffer = const wchar_t*(WINAPI*)(HString, UINT32*);

  // Must stay the first member: the initialisers below run in declaration order and Find reads the
  // module. Without the library each looked-up function is null, which usable() reports.
  HMODULE module = LoadLibraryW(L"combase.dll");
  CreateString createString = Find<CreateString>("WindowsCreateString");
  DeleteString deleteString = Find<DeleteString>("WindowsDeleteString");
  RawBuffer rawBuffer = Find<RawBuffer>("WindowsGetStringRawBuffer");
  ActivationFactoryGetter getFactory =
      gFactoriesForTests ? gFactoriesForTests : Find<ActivationFactoryGetter>("RoGetActivationFactory");
  InstanceActivator activate = gInstancesForTests ? gInstancesForTests : Find<InstanceActivator>("RoActivateInstance");

  ~RunTime() {
    if (module) FreeLibrary(module);
  }
  RunTime() = default;
  RunTime(const RunTime&) = delete;
  RunTime& operator=(const RunTime&) = delete;

  // The string functions come from the library even when tests replace the other two, so a system
  // without it stays unusable under test as well.
  bool usable() const { return createString && deleteString && rawBuffer && getFactory && activate; }

  template <typename F>
  F Find(const char* name) const {
    return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
  }
};

// A run-time string for the length of a call.
class Text {
 public:
  // The length is passed explicitly, so the string need not be measured again. The handle is valid
  // only while this object lives, and the RunTime must outlive it because the destructor calls
  // through it.
  Text(const RunTime& rt, const std::wstring& s) : _rt(rt) {
    if (FAILED(rt.createString(s.c_str(), static_cast<UINT32>(s.size()), &_h))) _h = nullptr;
  }
  ~Text() {
    if (_h) _rt.deleteString(_h);
  }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  HString get() const { return _h; }

 private:
  const RunTime& _rt;
  HString _h = nullptr;
};

// Fetches a class's activation factory in the wanted interface. A success that yields no object is
// turned into E_POINTER, so callers may use `out` after checking the result alone.
template <typename T>
HRESULT Factory(const RunTime& rt, const wchar_t* className, REFIID iid, Ref<T>& out) {
  Text name(rt, className);
  const HRESULT hr = rt.getFactory(name.get(), iid, out.raw());
  if (SUCCEEDED(hr) && !out) return E_POINTER;
  return hr;
}

// Goes character by character over the source, so an ampersand it has just written is not escaped
// again: a<b & c becomes a&lt;b &amp; c. Quotes are replaced too, because the same function fills
// attribute values.
void AppendEscaped(std::wstring& out, const std::wstring& text) {
  for (wchar_t c : text) {
    switch (c) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'"': out += L"&quot;"; break;
      case L'\'': out += L"&apos;"; break;
      default: out += c;
    }
  }
}

}  // namespace

void toast_abi::SetRunTimeForTests(ActivationFactoryGetter factories, InstanceActivator instances) {
  gFactoriesForTests = factories;
  gInstancesForTests = instances;
}

std::wstring ToastXml(const Toast& toast) {
  std::wstring xml = L"<toast";
  if (!toast.payload.empty()) {
    xml += L" launch=\"";
    AppendEscaped(xml, toast.payload);
    xml += L"\"";
  }
  xml += L"><visual><binding template=\"ToastGeneric\"><text>";
  AppendEscaped(xml, toast.title);
  xml += L"</text><text>";
  AppendEscaped(xml, toast.body);
  xml += L"</text></binding></visual>";
  if (toast.audio) {
    xml += L"<audio src=\"";
    AppendEscaped(xml, toast.audio->source);
    xml += toast.audio->silent ? L"\" silent=\"true\" loop=\"false\"/>" : L"\" silent=\"false\" loop=\"false\"/>";
  }
  xml += L"</toast>";
  return xml;
}

// Shifts the epoch in milliseconds, then converts to units of 100 ns, 10000 to the millisecond.
// Unix time 0 gives 116444736000000000, and 1 ms later gives 10000 more.
INT64 WinRtTimeFromUnixMs(INT64 unixMs) { return (unixMs + kEpochDifferenceSeconds * 1000) * 10000; }

// The order of members matters: they are destroyed in reverse, so the notifier is released before
// the RunTime unloads the library.
struct Toasts::State {
  std::wstring appId;
  RunTime rt;
  Ref<ToastNotifier> notifier;

  // The toast's XML as the system's document, in its IXmlDocument interface.
  HRESULT Document(const Toast& toast, Ref<Inspectable>& document) {
    Text name(rt, kXmlDocumentClass);
    Ref<Inspectable> instance;
    HRESULT hr = rt.activate(name.get(), instance.out());
    if (FAILED(hr)) return hr;
    if (!instance) return E_POINTER;
    Ref<XmlDocumentIO> io;
    // The new document is asked for two interfaces: this one to parse the text, and IXmlDocument
    // below, which the notification factories take.
    hr = instance->QueryInterface(kXmlDocumentIOIid, io.raw());
    if (FAILED(hr)) return hr;
    Text xml(rt, ToastXml(toast));
    hr = io->LoadXml(xml.get());
    if (FAILED(hr)) return hr;
    return instance->QueryInterface(kXmlDocumentIid, document.raw());
  }

  // Calls `visit(item, id)` for each toast scheduled on our notifier, with its id as text; stops
  // at the first failure, of the walk or of `visit`.
  template <typename Visit>
  HRESULT EachScheduled(Visit visit) {
    Ref<VectorView<ScheduledToastNotification*>> list;
    HRESULT hr = notifier->GetScheduledToastNotifications(list.out());
    if (FAILED(hr)) return hr;
    UINT32 count = 0;
    // A missing list counts as empty: the count stays 0 and the loop does not run.
    if (list && FAILED(hr = list->get_Size(&count))) return hr;
    for (UINT32 i = 0; i < count; ++i) {
      Ref<ScheduledToastNotification> item;
      if (FAILED(hr = list->GetAt(i, item.out()))) return hr;
      HString itemId = nullptr;
      if (FAILED(hr = item->get_Id(&itemId))) return hr;
      UINT32 length = 0;
      const wchar_t* raw = rt.rawBuffer(itemId, &length);
      // The text is copied before the handle is deleted, since the raw buffer belongs to the
      // handle. The handle is ours to delete, and this happens before `visit` so that a failing
      // visit does not leak it.
      const std::wstring id = raw ? std::wstring(raw, length) : std::wstring();
      rt.deleteString(itemId);
      if (FAILED(hr = visit(item, id))) return hr;
    }
    return S_OK;
  }
};

Toasts::Toasts(std::wstring appUserModelId) : _state(std::make_unique<State>()) {
  _state->appId = std::move(appUserModelId);
}

Toasts::~Toasts() = default;

HRESULT Toasts::Initialise() {
  State& s = *_state;
  // A repeated call succeeds without creating a second notifier.
  if (s.notifier) return S_OK;
  if (!s.rt.usable()) return E_NOTIMPL;
  Ref<ToastNotificationManagerStatics> statics;
  HRESULT hr = Factory(s.rt, kToastNotificationManagerClass, kToastNotificationManagerStaticsIid, statics);
  if (FAILED(hr)) return hr;
  Text id(s.rt, s.appId);
  hr = statics->CreateToastNotifierWithId(id.get(), s.notifier.out());
  if (SUCCEEDED(hr) && !s.notifier) return E_POINTER;
  return hr;
}

HRESULT Toasts::Show(const Toast& toast) {
  State& s = *_state;
  if (!s.notifier) return kToastsNotInitialised;
  Ref<Inspectable> document;
  HRESULT hr = s.Document(toast, document);
  if (FAILED(hr)) return hr;
  Ref<ToastNotificationFactory> factory;
  hr = Factory(s.rt, kToastNotificationClass, kToastNotificationFactoryIid, factory);
  if (FAILED(hr)) return hr;
  Ref<ToastNotification> notification;
  hr = factory->CreateToastNotification(document.p, notification.out());
  if (FAILED(hr)) return hr;
  if (!notification) return E_POINTER;
  Ref<ToastNotification2> tagged;
  hr = notification->QueryInterface(kToastNotification2Iid, tagged.raw());
  if (FAILED(hr)) return hr;
  Text tag(s.rt, std::to_wstring(toast.id));
  Text group(s.rt, kGroup);
  // Tag and group are set before the notification is shown, as they are what lets a later toast
  // with the same id replace it and Cancel find it.
  if (FAILED(hr = tagged->put_Tag(tag.get())) || FAILED(hr = tagged->put_Group(group.get()))) return hr;
  return s.notifier->Show(notification.p);
}

HRESULT Toasts::Schedule(const Toast& toast, INT64 atUnixMs, INT64 nowUnixMs) {
  State& s = *_state;
  if (!s.notifier) return kToastsNotInitialised;
  if (atUnixMs <= nowUnixMs) return E_INVALIDARG;
  Ref<Inspectable> document;
  HRESULT hr = s.Document(toast, document);
  if (FAILED(hr)) return hr;
  Ref<ScheduledToastNotificationFactory> factory;
  hr = Factory(s.rt, kScheduledToastNotificationClass, kScheduledToastNotificationFactoryIid, factory);
  if (FAILED(hr)) return hr;
  Ref<ScheduledToastNotification> scheduled;
  hr = factory->CreateScheduledToastNotification(document.p, DateTime{WinRtTimeFromUnixMs(atUnixMs)}, scheduled.out());
  if (FAILED(hr)) return hr;
  if (!scheduled) return E_POINTER;
  Text id(s.rt, std::to_wstring(toast.id));
  // The id must be on the toast before it joins the schedule; EachScheduled reads it back for
  // Cancel and PendingIds.
  if (FAILED(hr = scheduled->put_Id(id.get()))) return hr;
  return s.notifier->AddToSchedule(scheduled.p);
}

// Handles both places a toast can be, as the caller need not know whether it has been shown. The
// walk does not stop at a match, so several scheduled toasts with one id all go. A failure in the
// walk returns before the action centre is touched, and a later failure does not restore what was
// already unscheduled.
HRESULT Toasts::Cancel(int id) {
  State& s = *_state;
  if (!s.notifier) return kToastsNotInitialised;
  const std::wstring wanted = std::to_wstring(id);
  HRESULT hr = s.EachScheduled([&s, &wanted](Ref<ScheduledToastNotification>& item, const std::wstring& itemId) {
    return itemId == wanted ? s.notifier->RemoveFromSchedule(item.p) : S_OK;
  });
  if (FAILED(hr)) return hr;
  // A toast already shown leaves the action centre.
  Ref<ToastNotificationManagerStatics2> statics;
  if (FAILED(hr = Factory(s.rt, kToastNotificationManagerClass, kToastNotificationManagerStatics2Iid, statics)))
    return hr;
  Ref<ToastNotificationHistory> history;
  if (FAILED(hr = statics->get_History(history.out()))) return hr;
  if (!history) return E_POINTER;
  Text tag(s.rt, wanted);
  Text group(s.rt, kGroup);
  Text app(s.rt, s.appId);
  return history->RemoveGroupedTagWithId(tag.get(), group.get(), app.get());
}

HRESULT Toasts::PendingIds(std::vector<int>& ids) {
  State& s = *_state;
  // Cleared before the check, so a failed call never leaves ids from an earlier one; a walk that
  // fails midway leaves those found so far.
  ids.clear();
  if (!s.notifier) return kToastsNotInitialised;
  return s.EachScheduled([&ids](Ref<ScheduledToastNotification>&, const std::wstring& text) {
    // Toasts of other programs' making never share our notifier; ids that are not numbers are
    // not ours either.
    wchar_t* end = nullptr;
    const long value = std::wcstol(text.c_str(), &end, 10);
    // The number must reach the end of the text: "12" is listed as 12, while "12a" and an empty id
    // are skipped without ending the walk.
    if (!text.empty() && end && *end == L'\0') ids.push_back(static_cast<int>(value));
    return S_OK;
  });
}

}  // namespace tavrel::win32
