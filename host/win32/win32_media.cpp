/*
 * Pauses the media sessions that are playing and later resumes them by their application ids.
 * PauseMedia and ResumeMedia each start a worker thread, which joins a COM apartment, gets the
 * session list and walks through it, while the caller waits for a bounded time. One deadline
 * covers all asynchronous steps of a run. Failures are not reported: a run that cannot go on
 * simply ends early. A Job shared by both threads carries the result and outlives whichever of
 * them finishes first.
 */
#include "host/win32/win32_media.h"

#include "host/win32/win32_media_abi.h"
#include "host/win32/win32_text.h"

#include <windows.h>

#include <objbase.h>
#include <unknwn.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace tavrel::win32 {

namespace {

using namespace media_abi;

// Read without a lock when a worker builds its RunTime, so it has to be set before a pause or
// resume starts.
media_abi::ActivationFactoryGetter gFactoryForTests = nullptr;

// --- The run-time's string and activation functions, looked up in combase.dll.
struct RunTime {
  using CreateString = HRESULT(WINAPI*)(const wchar_t*, UINT32, HString*);
  using DeleteString = HRESULT(WINAPI*)(HString);
  using RawBuffer = const wchar_t*(WINAPI*)(HString, UINT32*);
  using GetFactory = HRESULT(WINAPI*)(HString, REFIID, void**);

  // Must stay the first data member: members are initialised in order of declaration, and each
  // Find below reads `module`.
  HMODULE module = LoadLibraryW(L"combase.dll");
  CreateString createString = Find<CreateString>("WindowsCreateString");
  DeleteString deleteString = Find<DeleteString>("WindowsDeleteString");
  RawBuffer rawBuffer = Find<RawBuffer>("WindowsGetStringRawBuffer");
  GetFactory getFactory = gFactoryForTests ? gFactoryForTests : Find<GetFactory>("RoGetActivationFactory");

  ~RunTime() {
    if (module) FreeLibrary(module);
  }
  // A missing library or function leaves a null pointer instead of keeping the program from
  // starting. Sessions() asks here before the first call through any of them.
  bool usable() const { return createString && deleteString && rawBuffer && getFactory; }

  template <typename F>
  F Find(const char* name) const {
    return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
  }

  // Copies the text and leaves the handle with the caller, who still has to delete it.
  std::string ToUtf8String(HString s) const {
    UINT32 length = 0;
    const wchar_t* raw = rawBuffer(s, &length);
    return raw ? ToUtf8(std::wstring(raw, length).c_str()) : std::string();
  }
};

// Owns one COM reference and releases it at the end of the scope. Copying is barred because two
// owners would release the same reference twice.
template <typename T>
struct Ref {
  T* p = nullptr;
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() {
    if (p) p->Release();
  }
  // For calls that return an object through a pointer. It does not release what is already held,
  // so use it only on an empty Ref.
  T** out() { return &p; }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

// Waits for an asynchronous operation until it settles or the deadline passes; true when it
// completed.
template <typename T>
bool Settled(AsyncOperation<T>* operation, std::chrono::steady_clock::time_point deadline) {
  Ref<AsyncInfo> info;
  if (FAILED(operation->QueryInterface(kAsyncInfoIid, reinterpret_cast<void**>(info.out())))) return false;
  int status = 0;
  // Polls every 5 ms while the status is 0. A status of 1 counts as completed; any other value, a
  // failed query or a passed deadline gives false.
  while (SUCCEEDED(info->get_Status(&status)) && status == 0) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Sleep(5);
  }
  return status == 1;
}

// Fetches the result only after the operation has completed. A null operation, a timeout and a
// failed fetch all give false.
template <typename T>
bool Result(AsyncOperation<T>* operation, std::chrono::steady_clock::time_point deadline, T* out) {
  return operation && Settled(operation, deadline) && SUCCEEDED(operation->GetResults(out));
}

// The sessions in the system's order, or nothing.
bool Sessions(const RunTime& rt, std::chrono::steady_clock::time_point deadline, Ref<VectorView<Session*>>& sessions) {
  if (!rt.usable()) return false;
  HString className = nullptr;
  const std::wstring name(kSessionManagerClass);
  if (FAILED(rt.createString(name.c_str(), static_cast<UINT32>(name.size()), &className))) return false;
  Ref<SessionManagerStatics> statics;
  const HRESULT got = rt.getFactory(className, kSessionManagerStaticsIid, reinterpret_cast<void**>(statics.out()));
  // Deleted before the result is looked at, so the class name is freed on the failure path too.
  rt.deleteString(className);
  if (FAILED(got) || !statics) return false;
  Ref<AsyncOperation<SessionManager*>> request;
  if (FAILED(statics->RequestAsync(request.out()))) return false;
  Ref<SessionManager> manager;
  if (!Result(request.p, deadline, manager.out()) || !manager) return false;
  return SUCCEEDED(manager->GetSessions(sessions.out())) && sessions;
}

// Joins the multi-threaded apartment for the worker's run; a worker that cannot join touches no
// session.
struct Apartment {
  // CoUninitialize may only balance a successful join, so the outcome is remembered for the
  // destructor.
  bool joined = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  ~Apartment() {
    if (joined) CoUninitialize();
  }
};

// What a worker shares with the thread that waits for it. That thread may stop waiting: whatever
// the worker finds afterwards is dropped.
struct Job {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  bool abandoned = false;
  std::vector<std::string> paused;
};

template <typename Work>
void RunBounded(const std::shared_ptr<Job>& job, std::chrono::milliseconds bound, Work work) {
  // The worker holds its own reference to the job, so the job stays alive if the caller stops
  // waiting and returns.
  std::thread worker([job, work] {
    // Runs without the job's mutex, so the work can lock it itself to store a result.
    work(*job);
    std::lock_guard lock(job->mutex);
    job->finished = true;
    job->done.notify_all();
  });
  std::unique_lock lock(job->mutex);
  // The extra 500 ms let the work notice its own deadline and end normally: with a bound of 1000
  // ms it gives up waiting at about 1000 ms, and this thread waits until 1500 ms.
  if (job->done.wait_for(lock, bound + std::chrono::milliseconds(500), [&job] { return job->finished; })) {
    lock.unlock();
    worker.join();
    return;
  }
  // Set with the mutex still held, so the worker sees either a caller that is waiting or one that
  // has left, nothing in between.
  job->abandoned = true;
  worker.detach();
}

}  // namespace

void PauseMediaSessions(std::vector<std::string>& paused, std::chrono::steady_clock::time_point deadline) {
  // Declared first so that it is destroyed last: the COM references and the library have to go
  // while the thread is still in the apartment.
  Apartment apartment;
  if (!apartment.joined) return;
  try {
    RunTime rt;
    Ref<VectorView<Session*>> sessions;
    if (!Sessions(rt, deadline, sessions)) return;
    UINT32 count = 0;
    if (FAILED(sessions->get_Size(&count))) return;
    for (UINT32 i = 0; i < count; ++i) {
      Ref<Session> session;
      if (FAILED(sessions->GetAt(i, session.out())) || !session) return;
      Ref<PlaybackInfo> info;
      if (FAILED(session->GetPlaybackInfo(info.out())) || !info) return;
      int status = 0;
      if (FAILED(info->get_PlaybackStatus(&status))) return;
      // Sessions that are not playing are passed over, so a later resume does not start something
      // the user had stopped. A failing call, by contrast, ends the whole walk.
      if (status != kPlaying) continue;
      Ref<AsyncOperation<BYTE>> pause;
      if (FAILED(session->TryPauseAsync(pause.out()))) return;
      BYTE accepted = 0;
      if (!Result(pause.p, deadline, &accepted)) return;
      // A session that declined the pause is left out of the list and so is not resumed on its
      // account.
      if (!accepted) continue;
      HString id = nullptr;
      if (FAILED(session->get_SourceAppUserModelId(&id))) return;
      paused.push_back(rt.ToUtf8String(id));
      rt.deleteString(id);
    }
  } catch (...) {
    // Ends the enumeration; what was paused stays in the list.
  }
}

void ResumeMediaSessions(const std::vector<std::string>& ids, std::chrono::steady_clock::time_point deadline) {
  Apartment apartment;
  if (!apartment.joined) return;
  try {
    RunTime rt;
    Ref<VectorView<Session*>> sessions;
    if (!Sessions(rt, deadline, sessions)) return;
    UINT32 count = 0;
    if (FAILED(sessions->get_Size(&count))) return;
    for (UINT32 i = 0; i < count; ++i) {
      Ref<Session> session;
      if (FAILED(sessions->GetAt(i, session.out())) || !session) return;
      HString id = nullptr;
      if (FAILED(session->get_SourceAppUserModelId(&id))) return;
      // No session object is kept between pause and resume; the application id is the only link,
      // so the current sessions are listed afresh and compared by id.
      const std::string name = rt.ToUtf8String(id);
      rt.deleteString(id);
      bool listed = false;
      for (const auto& wanted : ids) listed = listed || wanted == name;
      if (!listed) continue;
      Ref<AsyncOperation<BYTE>> play;
      if (FAILED(session->TryPlayAsync(play.out()))) return;
      BYTE ignored = 0;
      // Waiting still matters for the order: the next session is asked once this one has settled
      // or the deadline has passed. Unlike in the pause, a timeout here does not end the loop.
      Result(play.p, deadline, &ignored);  // the answer is not looked at
    }
  } catch (...) {
    // Ends the enumeration.
  }
}

void media_abi::SetActivationFactoryForTests(ActivationFactoryGetter getter) { gFactoryForTests = getter; }

std::vector<std::string> PauseMedia(std::chrono::milliseconds bound) {
  auto job = std::make_shared<Job>();
  const auto deadline = std::chrono::steady_clock::now() + bound;
  RunBounded(job, bound, [deadline](Job& j) {
    // Filled privately and moved into the job in one step under the lock, so the caller never sees
    // a half-written list.
    std::vector<std::string> paused;
    PauseMediaSessions(paused, deadline);
    std::lock_guard lock(j.mutex);
    if (!j.abandoned) j.paused = std::move(paused);
  });
  // A detached worker may still be running, so the list is copied out under the lock.
  std::lock_guard lock(job->mutex);
  job->abandoned = true;
  return job->paused;
}

void ResumeMedia(const std::vector<std::string>& ids, std::chrono::milliseconds bound) {
  // With nothing to resume, no thread is started.
  if (ids.empty()) return;
  auto job = std::make_shared<Job>();
  const auto deadline = std::chrono::steady_clock::now() + bound;
  // `ids` is captured by copy because a detached worker can outlive the caller's vector.
  RunBounded(job, bound, [ids, deadline](Job&) { ResumeMediaSessions(ids, deadline); });
}

}  // namespace tavrel::win32
