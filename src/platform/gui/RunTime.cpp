#include "platform/gui/RunTime.h"

#include <windows.h>

#include <utility>

namespace gui {
namespace {

std::function<void()>& ExitRoutine()
{
    static std::function<void()> routine;
    return routine;
}

}  // namespace

int RunMessageLoop()
{
    MSG message;
    int got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return got == 0 ? (int)message.wParam : -1;
}

void QuitMessageLoop(int code)
{
    PostQuitMessage(code);
}

void SetExitRoutine(std::function<void()> routine)
{
    ExitRoutine() = std::move(routine);
}

void EndProgram(int code)
{
    if (auto routine = std::exchange(ExitRoutine(), nullptr))
        routine();
    ExitProcess((UINT)code);
}

}  // namespace gui
