// The start of the probe of tools/wine-exec.sh (ExitHangProbe.cpp), a DLL that the probe
// imports: its entry routine runs before any code of the probe itself, its start mark included,
// and there fails the start as Wine now and then does, on a first run (MARKER does not exist yet:
// it is made) of the modes below. It also counts every run of a probe given a MARKER, in
// MARKER.runs (one line a run).
//   wine-start-failure-once       Wine's loader's line and code for a program it could not open
//   wine-start-failure-then-quit  the same
//   dll-start-fails-once          the entry routine fails: Wine's loader ends the process
//   exit-1-before-start-once      the process ends with code 1, printing nothing
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

void CountRun(const char* marker)
{
    const std::string runs = std::string(marker) + ".runs";
    HANDLE file = CreateFileA(runs.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, "run\n", 4, &written, nullptr);
    CloseHandle(file);
}

void PrintError(const std::string& line)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
}

}  // namespace

// Whether MARKER did not exist yet (it is made now): true on a first run.
extern "C" __declspec(dllexport) bool ProbeFirstRun(const char* marker)
{
    HANDLE file = CreateFileA(marker, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    // The C run time's DLL, which this one imports, has read the command line already.
    if (reason != DLL_PROCESS_ATTACH || __argc < 3) return TRUE;
    const std::string mode = __argv[1];
    const char* marker = __argv[2];
    CountRun(marker);
    const bool startMode = mode.rfind("wine-start-failure-", 0) == 0 ||
                           mode == "dll-start-fails-once" || mode == "exit-1-before-start-once";
    if (!startMode || !ProbeFirstRun(marker)) return TRUE;
    if (mode == "dll-start-fails-once") return FALSE;
    if (mode == "exit-1-before-start-once") ExitProcess(1);
    PrintError(std::string("wine: failed to open \"") + __argv[0] + "\": c0000135\n");
    ExitProcess(0xc0000135);
}
