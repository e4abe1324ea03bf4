// Calls handed to the windows' thread: a message-only window of that thread receives each
// one as a sent message, which Windows delivers whenever the thread processes messages.
#include "platform/gui/UiThread.h"

#include "platform/gui/Native.h"

#include <atomic>

namespace gui {
namespace {

constexpr wchar_t kCallClass[] = L"QuillaneUiThreadCalls";
constexpr UINT kRunCallMessage = WM_APP + 0x52;

std::atomic<DWORD> uiThreadId{0};
std::atomic<HWND> callWindow{nullptr};

LRESULT CALLBACK RunCallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kRunCallMessage)
        return DefWindowProcW(window, message, wParam, lParam);
    (*reinterpret_cast<const std::function<void()>*>(lParam))();
    return 0;
}

}  // namespace

void AdoptUiThread()
{
    RegisterWindowClass(kCallClass, RunCallProc, nullptr);
    HWND window = CreateWindowExW(0, kCallClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    callWindow = window;
    uiThreadId = GetCurrentThreadId();
}

bool OnUiThread()
{
    DWORD owner = uiThreadId;
    return owner == 0 || owner == GetCurrentThreadId();
}

void RunOnUiThread(const std::function<void()>& routine)
{
    HWND window = callWindow;
    if (OnUiThread() || !window) {
        routine();
        return;
    }
    SendMessageW(window, kRunCallMessage, 0, reinterpret_cast<LPARAM>(&routine));
}

}  // namespace gui
