// The start mark of a test program: the first thing its own code does is to make the file that
// QUILLANE_START_MARK names (tools/wine-exec.sh sets it). A run that ends without the mark never
// got past Wine's start; once the mark exists, whatever ends the run is the program's.
// It runs among the C run time's initialisers (.CRT$XC*, before main calls the C++ static
// initialisers, those of the highest priority included) and so needs kernel32 alone.
#include <windows.h>

namespace {

void MakeStartMark()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"QUILLANE_START_MARK", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

// The run time calls every pointer between .CRT$XCA and .CRT$XCZ in the order of the names;
// its own first one (.CRT$XCAA) only reads the command line.
__attribute__((section(".CRT$XCB"), used)) void (*startMark)() = MakeStartMark;

}  // namespace
