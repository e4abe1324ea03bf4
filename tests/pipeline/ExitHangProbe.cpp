// A stand-in for a test program, for the test of tools/wine-exec.sh: it prints GoogleTest's
// verdict or not, then exits, hangs for a while or crashes, as its mode says. Each run is
// counted in MARKER.runs (one line a run), before it does anything else.
//   verdict                  the verdict, then exit 0
//   hang-before-verdict      hangs, never printing a verdict
//   hang-after-verdict       the verdict, then hangs
//   hang-after-verdict-once  as hang-after-verdict when MARKER does not exist yet (it is made),
//                            else as verdict
//   fail-then-hang-once      a failing verdict, then hangs, when MARKER does not exist yet,
//                            else as verdict
//   hang-then-quit           as hang-after-verdict-once, but a later run exits 0 at once,
//                            printing no verdict
//   hang-then-slow-verdict   as hang-after-verdict-once, but a later run prints its verdict
//                            only after 4 s (longer than the test's exit grace)
//   crash-after-verdict-once the verdict, then a write through a null pointer, when MARKER
//                            does not exist yet (it is made), else as verdict
//   unhandled-then-hang-once the verdict, then Wine's line for a crash, then hangs (as Wine's
//                            crash debugger keeps a crashed program running), when MARKER does
//                            not exist yet, else as verdict
//   abort                    abort() at once, printing nothing (code 3)
//   throw-at-start           an exception in a static initialiser, printing nothing
//   exit-1                   exit(1) at once, printing nothing (the code Wine gives when its
//                            server goes during a start)
//   wine-start-failure-once  Wine's loader's own line and code for a program it could not
//                            start, when MARKER does not exist yet, else as verdict
//   verdict-leaving-a-child  the verdict, then exit 0, leaving a process of its own that holds
//                            its output open for a while (mode linger, which prints nothing)
//   leave-on-desktop         the verdict, then exit 0, leaving a detached process of its own
//                            that holds a named event (mode left-over), as a timed-out test
//                            leaves the program it started
//   leave-then-hang-once     as leave-on-desktop, then hangs, when MARKER does not exist yet,
//                            else as find-left-over
//   find-left-over           whether that event exists ("left over: yes" or "no"), then the
//                            verdict
//   where                    the Wine prefix and X display it runs in, then the verdict
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

const char* const kLeftOverEvent = "QuillaneProbeLeftOver";

void PrintVerdict()
{
    std::printf("[==========] 1 test from 1 test suite ran. (1 ms total)\n[  PASSED  ] 1 test.\n");
    std::fflush(stdout);
}

void PrintFailingVerdict()
{
    std::printf("[  FAILED  ] Probe.Case (1 ms)\n"
                "[==========] 1 test from 1 test suite ran. (1 ms total)\n[  PASSED  ] 0 tests.\n"
                "[  FAILED  ] 1 test, listed below:\n[  FAILED  ] Probe.Case\n");
    std::fflush(stdout);
}

// Long enough for any wait of the test, short enough that a left-over probe ends by itself.
void Hang()
{
    Sleep(60000);
}

// Whether MARKER did not exist yet (it is made now): true on a first run.
bool FirstRun(const char* marker)
{
    HANDLE file = CreateFileA(marker, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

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

// Starts this program again in MODE; INHERIT gives it this one's output as its own.
void StartAgain(const char* mode, bool inherit)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string command = std::string("\"") + path + "\" " + mode;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (inherit) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    }
    PROCESS_INFORMATION child = {};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, inherit ? TRUE : FALSE,
                       inherit ? 0 : DETACHED_PROCESS, nullptr, nullptr, &startup, &child)) {
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    }
}

bool LeftOverExists()
{
    HANDLE event = OpenEventA(SYNCHRONIZE, FALSE, kLeftOverEvent);
    if (!event) return false;
    CloseHandle(event);
    return true;
}

// The mode throw-at-start fails here, before main and before anything is printed.
struct StartCheck {
    StartCheck()
    {
        if (std::strstr(GetCommandLineA(), " throw-at-start ")) {
            char** argv = __argv;
            if (__argc > 2) CountRun(argv[2]);
            throw std::runtime_error("at start");
        }
    }
} startCheck;

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "linger") {
        Hang();
        return 0;
    }
    if (mode == "left-over") {
        HANDLE event = CreateEventA(nullptr, TRUE, FALSE, kLeftOverEvent);
        Hang();
        CloseHandle(event);
        return 0;
    }
    const char* marker = argc > 2 ? argv[2] : "";
    if (*marker) CountRun(marker);
    if (mode == "abort") std::abort();
    if (mode == "exit-1") std::exit(1);
    const bool first = (mode.size() > 5 && mode.compare(mode.size() - 5, 5, "-once") == 0) ||
                       mode.rfind("hang-then-", 0) == 0
        ? *marker && FirstRun(marker) : false;
    if (mode == "wine-start-failure-once" && first) {
        std::fprintf(stderr, "wine: failed to open \"%s\": c0000135\n", argv[0]);
        std::fflush(stderr);
        ExitProcess(0xc0000135);
    }
    std::printf("probe: %s\n", mode.c_str());
    std::fflush(stdout);
    if (mode == "where") {
        const char* prefix = std::getenv("WINECONFIGDIR");
        const char* display = std::getenv("DISPLAY");
        std::printf("where: %s %s\n", prefix ? prefix : "-", display ? display : "-");
    }
    if (mode == "find-left-over" || (mode == "leave-then-hang-once" && !first))
        std::printf("left over: %s\n", LeftOverExists() ? "yes" : "no");
    if (mode == "hang-before-verdict") {
        Hang();
        return 0;
    }
    if (mode == "hang-then-quit" && !first) return 0;
    if (mode == "hang-then-slow-verdict" && !first) Sleep(4000);
    if (mode == "fail-then-hang-once" && first) {
        PrintFailingVerdict();
        Hang();
        return 1;
    }
    PrintVerdict();
    if (mode == "crash-after-verdict-once" && first) *static_cast<volatile int*>(nullptr) = 1;
    if (mode == "unhandled-then-hang-once" && first) {
        std::fprintf(stderr, "wine: Unhandled page fault on write access to 0000000000000000 at "
                             "address 0000000140001558 (thread 0024), starting debugger...\n");
        std::fflush(stderr);
    }
    if (mode == "verdict-leaving-a-child") StartAgain("linger", true);
    if (mode == "leave-on-desktop" || (mode == "leave-then-hang-once" && first)) {
        StartAgain("left-over", false);
        for (int wait = 0; wait < 100 && !LeftOverExists(); ++wait) Sleep(100);
    }
    if (mode == "hang-after-verdict" || (mode.find("hang") != std::string::npos && first)) Hang();
    return 0;
}
