/*
 * Runs the thread's message loop and ends the program, first calling an optional exit routine held
 * in a function-local static. Both SetExitRoutine forms store one routine that takes the end code;
 * the form without arguments is wrapped so it ignores the code.
 */
#include "platform/gui/RunTime.h"

#include <windows.h>

#include <utility>

namespace gui {
namespace {

std::function<void(int)>& ExitRoutine()
{
    static std::function<void(int)> routine;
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
    // GetMessageW returns 0 on WM_QUIT, whose wParam carries the PostQuitMessage code, and -1 on
    // failure, which is passed on as -1.
    return got == 0 ? (int)message.wParam : -1;
}

void QuitMessageLoop(int code)
{
    PostQuitMessage(code);
}

void SetExitRoutine(std::function<void()> routine)
{
    if (routine)
        ExitRoutine() = [routine = std::move(routine)](int) { routine(); };
    else
        ExitRoutine() = nullptr;
}

void SetExitRoutine(std::function<void(int code)> routine)
{
    ExitRoutine() = std::move(routine);
}

void EndProgram(int code)
{
    // The routine is cleared before it runs, so a routine that calls EndProgram does not run a
    // second time.
    if (auto routine = std::exchange(ExitRoutine(), nullptr))
        routine(code);
    ExitProcess((UINT)code);
}

}  // namespace gui
