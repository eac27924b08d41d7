/*
 * Carries a tap on a toast from the system to a handler in this program. RegisterToastActivator
 * writes the per-user registry values that tie an application user model id to a class id, and
 * that class id to a command line. ToastActivator::Register then offers a Factory under the class
 * id to COM. On a tap COM asks the Factory for a Callback, whose Activate passes the launch
 * argument on. Each Callback holds its own copy of the handler, so one that COM still references
 * does not depend on the Factory.
 */
#include "host/win32/win32_toast_activator.h"

#include <cwchar>
#include <new>

namespace tavrel::win32 {

namespace {

// The -1 for a character that is no hexadecimal digit is what ParseGuid tests for; L'b' gives 98 -
// 97 + 10 = 11.
int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

bool WriteString(const std::wstring& key, const wchar_t* name, std::wstring_view value) {
  // The copy supplies the terminating null, which a string_view need not have.
  const std::wstring text(value);
  // The registry counts bytes and wants the terminating null included: "abc" gives (3 + 1) * 2 =
  // 8.
  const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  return RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_SZ, text.c_str(), bytes) == ERROR_SUCCESS;
}

// A COM object of one interface (and IUnknown), counted by COM's references; made with one
// reference, deleted as `Self` when the last is released.
template <typename Self, typename Interface, const IID& kIid>
class ComObject : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, kIid)) {
      *out = static_cast<Interface*>(this);
      // The reference belongs to the caller, who must release it.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    // The cast makes delete run the destructor of Self, and so free its handler, though no virtual
    // destructor is declared. After it only the local count may be used.
    if (left == 0) delete static_cast<Self*>(this);
    return static_cast<ULONG>(left);
  }

 private:
  LONG refs_ = 1;
};

// The activation callback object: one per class object, counted by COM's references.
class Callback final : public ComObject<Callback, NotificationActivationCallback, kNotificationActivationCallbackIid> {
 public:
  explicit Callback(ToastActivator::Handler handler) : handler_(std::move(handler)) {}
  // A null argument reaches the handler as an empty string. An empty handler is skipped, since
  // calling one would throw.
  HRESULT STDMETHODCALLTYPE Activate(LPCWSTR, LPCWSTR invokedArgs, const NotificationUserInputData*, ULONG) override {
    // Toasts of this program carry no inputs or buttons: only the launch argument counts.
    if (handler_) handler_(invokedArgs ? std::wstring(invokedArgs) : std::wstring());
    return S_OK;
  }

 private:
  ToastActivator::Handler handler_;
};

}  // namespace

std::optional<GUID> ParseGuid(std::wstring_view text) {
  if (text.size() == 38 && text.front() == L'{' && text.back() == L'}') text = text.substr(1, 36);
  if (text.size() != 36) return std::nullopt;
  unsigned char bytes[16];
  int n = 0;
  for (size_t i = 0; i < text.size();) {
    // The dash positions hold once the braces are off. All groups have an even length, so a pair
    // of digits never spans a dash, and 36 characters less 4 dashes fill exactly 16 bytes.
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != L'-') return std::nullopt;
      ++i;
      continue;
    }
    const int high = HexValue(text[i]);
    const int low = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
    if (high < 0 || low < 0) return std::nullopt;
    bytes[n++] = static_cast<unsigned char>(high * 16 + low);
    i += 2;
  }
  if (n != 16) return std::nullopt;
  GUID guid{};
  // The bytes stand in text order, so the first three fields are put together with the most
  // significant byte first: a first group of 0000abcd gives Data1 = 0xabcd.
  guid.Data1 = (DWORD{bytes[0]} << 24) | (DWORD{bytes[1]} << 16) | (DWORD{bytes[2]} << 8) | DWORD{bytes[3]};
  guid.Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
  guid.Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) guid.Data4[i] = bytes[8 + i];
  return guid;
}

std::wstring GuidRegistryText(const GUID& g) {
  // The text takes 32 digits, 4 dashes and 2 braces, 38 characters, plus the terminating null.
  wchar_t text[40];
  std::swprintf(text, 40, L"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned long>(g.Data1),
                g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                g.Data4[7]);
  return text;
}

std::wstring AppUserModelIdKey(std::wstring_view appUserModelId) {
  return L"Software\\Classes\\AppUserModelId\\" + std::wstring(appUserModelId);
}

std::wstring ActivatorServerKey(const GUID& activator) {
  return L"Software\\Classes\\CLSID\\" + GuidRegistryText(activator) + L"\\LocalServer32";
}

bool RegisterToastActivator(std::wstring_view appUserModelId, std::wstring_view displayName, std::wstring_view iconPath,
                            const GUID& activator, std::wstring_view programPath) {
  // A name with a backslash would write somewhere else under Classes.
  if (appUserModelId.empty() || appUserModelId.find(L'\\') != std::wstring_view::npos) return false;
  const std::wstring idKey = AppUserModelIdKey(appUserModelId);
  // The quotes keep a program path with spaces together as one argument.
  const std::wstring command = L"\"" + std::wstring(programPath) + L"\" " + kToastActivatedArgument;
  // The writes stop at the first failure, and values written before it stay. The null name in the
  // last one sets the key's default value.
  return WriteString(idKey, L"DisplayName", displayName) && WriteString(idKey, L"IconUri", iconPath) &&
         WriteString(idKey, L"CustomActivator", GuidRegistryText(activator)) &&
         WriteString(ActivatorServerKey(activator), nullptr, command);
}

bool StartedForToastTap(const std::vector<std::wstring>& arguments) {
  for (const auto& argument : arguments) {
    if (_wcsicmp(argument.c_str(), kToastActivatedArgument) == 0) return true;
  }
  return false;
}

// The class object: makes the callback object for each activation request.
class ToastActivator::Factory final : public ComObject<ToastActivator::Factory, IClassFactory, IID_IClassFactory> {
 public:
  explicit Factory(Handler handler) : handler_(std::move(handler)) {}
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Aggregation is not supported, so a request with an outer object is refused.
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* callback = new (std::nothrow) Callback(handler_);
    if (!callback) return E_OUTOFMEMORY;
    // The callback starts with one reference. If the interface is known, the count goes from 1 to
    // 2 and back to 1, the caller's; if not, the Release takes it to 0 and deletes the object.
    const HRESULT hr = callback->QueryInterface(iid, out);
    callback->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  Handler handler_;
};

ToastActivator::ToastActivator(const GUID& activator, Handler handler)
    : _activator(activator), _factory(new Factory(std::move(handler))) {}

ToastActivator::~ToastActivator() {
  // A zero cookie means that nothing was registered. Revoking comes before our own reference to
  // the factory is dropped.
  if (_cookie) CoRevokeClassObject(_cookie);
  _factory->Release();
}

HRESULT ToastActivator::Register() {
  // A second registration would overwrite the cookie needed to revoke the first, so a repeated
  // call just succeeds.
  if (_cookie) return S_OK;
  return CoRegisterClassObject(_activator, _factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &_cookie);
}

}  // namespace tavrel::win32
