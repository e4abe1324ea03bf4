// Calls handed to the windows' thread: each is posted to a message-only window of that thread,
// so calls run in the order they were made, whichever message loop is running there.
#include "platform/gui/UiThread.h"

#include <atomic>
#include <memory>
#include <utility>

#include "platform/gui/Native.h"

namespace gui {
namespace {

constexpr wchar_t kCallClass[] = L"QuillaneUiThreadCalls";
constexpr UINT kRunCallMessage = WM_APP + 0x52;

std::atomic<DWORD> uiThreadId{0};
std::atomic<HWND> callWindow{nullptr};

struct Call {
    std::function<void()> routine;
    HANDLE done = nullptr;  // set when the routine has run; owned by the caller that waits
};

LRESULT CALLBACK RunCallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kRunCallMessage) return DefWindowProcW(window, message, wParam, lParam);
    std::unique_ptr<Call> call(reinterpret_cast<Call*>(lParam));
    call->routine();
    if (call->done) SetEvent(call->done);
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
    if (!Post(call)) call->routine();
}

void RunOnUiThread(const std::function<void()>& routine)
{
    if (OnUiThread()) {
        routine();
        return;
    }
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    auto call = std::make_unique<Call>();
    call->routine = routine;
    call->done = done;
    if (done && Post(call))
        WaitForSingleObject(done, INFINITE);
    else
        routine();
    if (done) CloseHandle(done);
}

}  // namespace gui
