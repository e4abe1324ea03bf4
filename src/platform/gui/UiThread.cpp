// Calls handed to the windows' thread: each is posted to a message-only window of that thread,
// so calls run in the order they were made, whichever message loop is running there.
#include "platform/gui/UiThread.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/gui/Native.h"

namespace gui {
namespace {

constexpr wchar_t kCallClass[] = L"QuillaneUiThreadCalls";
constexpr UINT kRunCallMessage = WM_APP + 0x52;

std::atomic<DWORD> uiThreadId{0};
std::atomic<HWND> callWindow{nullptr};
// The windows' thread, for a waiting caller to see it end (its calls then never run).
std::atomic<HANDLE> uiThread{nullptr};

// A call whose caller waits: the caller gives up only when the windows' thread has ended with
// the call still pending, which that thread then can no longer run.
struct Waited {
    enum class State { Pending, Running, Done, Abandoned };
    std::mutex mutex;
    State state = State::Pending;
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ~Waited()
    {
        if (done) CloseHandle(done);
    }
};

struct Call {
    std::function<void()> routine;
    std::shared_ptr<Waited> waited;  // null for a posted call
};

LRESULT CALLBACK RunCallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kRunCallMessage) return DefWindowProcW(window, message, wParam, lParam);
    std::unique_ptr<Call> call(reinterpret_cast<Call*>(lParam));
    if (!call->waited) {
        call->routine();
        return 0;
    }
    Waited& waited = *call->waited;
    {
        std::lock_guard lock(waited.mutex);
        if (waited.state == Waited::State::Abandoned) return 0;
        waited.state = Waited::State::Running;
    }
    call->routine();
    {
        std::lock_guard lock(waited.mutex);
        waited.state = Waited::State::Done;
    }
    SetEvent(waited.done);
    return 0;
}

// Posts the call; false when it cannot be posted (it is then the caller's again).
bool Post(std::unique_ptr<Call>& call)
{
    HWND window = callWindow;
    if (!window || !PostMessageW(window, kRunCallMessage, 0, reinterpret_cast<LPARAM>(call.get())))
        return false;
    call.release();
    return true;
}

}  // namespace

void AdoptUiThread()
{
    RegisterWindowClass(kCallClass, RunCallProc, nullptr);
    callWindow = CreateWindowExW(0, kCallClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    HANDLE own = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &own,
                    SYNCHRONIZE, FALSE, 0);
    if (HANDLE earlier = uiThread.exchange(own)) CloseHandle(earlier);
    uiThreadId = GetCurrentThreadId();
}

bool OnUiThread()
{
    DWORD owner = uiThreadId;
    return owner == 0 || owner == GetCurrentThreadId();
}

void PostToUiThread(std::function<void()> routine)
{
    if (OnUiThread()) {
        routine();
        return;
    }
    auto call = std::make_unique<Call>();
    call->routine = std::move(routine);
    Post(call);  // a call that cannot be posted is dropped with `call`
}

bool RunOnUiThread(const std::function<void()>& routine)
{
    if (OnUiThread()) {
        routine();
        return true;
    }
    auto waited = std::make_shared<Waited>();
    auto call = std::make_unique<Call>();
    call->routine = routine;
    call->waited = waited;
    if (!waited->done || !Post(call)) return false;
    // The windows' thread's handle, a copy of its own: a later adoption may close the one kept.
    HANDLE thread = nullptr;
    DuplicateHandle(GetCurrentProcess(), uiThread, GetCurrentProcess(), &thread, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    const HANDLE both[] = {waited->done, thread};
    const DWORD woken = WaitForMultipleObjects(thread ? 2 : 1, both, FALSE, INFINITE);
    if (thread) CloseHandle(thread);
    if (woken == WAIT_OBJECT_0) return true;
    std::lock_guard lock(waited->mutex);
    if (waited->state == Waited::State::Pending) waited->state = Waited::State::Abandoned;
    return waited->state == Waited::State::Done;
}

}  // namespace gui
