#pragma once

// The WinRT interfaces that the media code of the Windows host uses, declared from their public
// documentation (the system offers them; no header of this toolchain does). Only the leading
// methods of each interface, up to the last one called, are declared: the rest of each table is
// never used. Tests implement them to stand in for the system's media session manager.

#include <windows.h>

#include <unknwn.h>

namespace tavrel::win32::media_abi {

using HString = struct HStringOpaque*;

struct Inspectable : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetIids(ULONG* count, IID** iids) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HString* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTrustLevel(int* level) = 0;
};

// Windows.Foundation.IAsyncInfo
struct AsyncInfo : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE get_Id(UINT32* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Status(int* status) = 0;  // 0 started, 1 completed, 2 cancelled, 3 error
  virtual HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT* code) = 0;
  virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;
};
inline constexpr IID kAsyncInfoIid = {0x00000036, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Windows.Foundation.IAsyncOperation<T>
template <typename T>
struct AsyncOperation : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE put_Completed(IUnknown* handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Completed(IUnknown** handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetResults(T* results) = 0;
};

// Windows.Foundation.Collections.IVectorView<T>
template <typename T>
struct VectorView : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE GetAt(UINT32 index, T* item) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Size(UINT32* size) = 0;
};

// Windows.Media.Control.GlobalSystemMediaTransportControlsSessionPlaybackInfo
struct PlaybackInfo : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE get_Controls(Inspectable** controls) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PlaybackStatus(int* status) = 0;
};
inline constexpr int kPlaying = 4;

// Windows.Media.Control.GlobalSystemMediaTransportControlsSession
struct Session : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE get_SourceAppUserModelId(HString* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryGetMediaPropertiesAsync(Inspectable** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTimelineProperties(Inspectable** properties) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPlaybackInfo(PlaybackInfo** info) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryPlayAsync(AsyncOperation<BYTE>** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE TryPauseAsync(AsyncOperation<BYTE>** operation) = 0;
};

// Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager
struct SessionManager : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE GetCurrentSession(Session** session) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSessions(VectorView<Session*>** sessions) = 0;
};

// Its static side, reached through the activation factory of the class.
struct SessionManagerStatics : Inspectable {
  virtual HRESULT STDMETHODCALLTYPE RequestAsync(AsyncOperation<SessionManager*>** operation) = 0;
};
inline constexpr IID kSessionManagerStaticsIid = {
    0x2050c4ee, 0x11a0, 0x57de, {0xae, 0xd7, 0xc9, 0x7c, 0x70, 0x33, 0x82, 0x45}};
inline constexpr const wchar_t* kSessionManagerClass =
    L"Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager";

// How the media code reaches the activation factory of a class (RoGetActivationFactory); tests
// put a fake in its place, nullptr restores the system's.
using ActivationFactoryGetter = HRESULT(WINAPI*)(HString className, REFIID iid, void** factory);
void SetActivationFactoryForTests(ActivationFactoryGetter getter);

}  // namespace tavrel::win32::media_abi
