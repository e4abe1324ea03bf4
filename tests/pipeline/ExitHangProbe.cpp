// A stand-in for a test program, for the test of tools/wine-exec.sh: it prints GoogleTest's
// verdict or not, then exits, hangs for a while or crashes, as its mode says. It carries the
// test programs' start mark (tests/support/StartMark.cpp); its DLL (ExitHangProbeStart.cpp)
// counts each run in MARKER.runs and fails the start of the modes named there, before the mark.
// A mode "...-once" or "...-then-..." acts as said on a first run (MARKER does not exist yet: it
// is made) and else as verdict, but where said.
//   verdict                  the verdict, then exit 0
//   hang-before-verdict      hangs, never printing a verdict
//   hang-after-verdict       the verdict, then hangs
//   hang-after-verdict-once  the verdict, then hangs
//   fail-then-hang-once      a failing verdict, then hangs
//   hang-then-quit           the verdict, then hangs; a later run exits 0 at once, printing no
//                            verdict
//   hang-then-slow-verdict   the verdict, then hangs; a later run prints its verdict only after
//                            4 s (longer than the test's exit grace)
//   crash-after-verdict-once the verdict, then a write through a null pointer
//   unhandled-then-hang-once the verdict, then Wine's line for a crash, then hangs (as Wine's
//                            crash debugger keeps a crashed program running)
//   ld-so-exit-once          the verdict, then the line of glibc's assertion in Wine's exit and
//                            its code, 127
//   passed-and-failed        a PASSED line and a FAILED line, then exit 0
//   abort                    abort() at once, printing nothing (code 3)
//   throw-at-start           an exception in a static initialiser, printing nothing
//   exit-1                   exit(1) in a static initialiser of the highest priority a program
//                            may give, printing nothing (the code Wine gives when its server
//                            goes during a start)
//   wine-start-failure-once  (its DLL) Wine's loader's line and code, as for a program it could
//                            not open
//   wine-start-failure-then-quit  the same; a later run exits 0 at once, printing no verdict
//   dll-start-fails-once     (its DLL) a DLL whose start fails, with Wine's loader's code
//   exit-1-before-start-once (its DLL) exit code 1 before the start mark, printing nothing
//   verdict-leaving-a-child  the verdict, then exit 0, leaving a process of its own that holds
//                            its output open for a while (mode linger, which prints nothing)
//   leave-on-desktop         the verdict, then exit 0, leaving a detached process of its own
//                            that holds a named event (mode left-over), as a timed-out test
//                            leaves the program it started
//   leave-then-hang-once     as leave-on-desktop, then hangs; a later run as find-left-over
//   find-left-over           whether that event exists ("left over: yes" or "no"), then the
//                            verdict
//   where                    the Wine prefix and X display it runs in, then the verdict
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

extern "C" __declspec(dllimport) bool ProbeFirstRun(const char* marker);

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

// The modes throw-at-start and exit-1 fail here, before main and before anything is printed,
// and after the start mark, whose initialiser comes before those of every priority.
struct StartCheck {
    StartCheck()
    {
        const char* commandLine = GetCommandLineA();
        if (std::strstr(commandLine, " throw-at-start ")) throw std::runtime_error("at start");
        if (std::strstr(commandLine, " exit-1 ")) std::exit(1);
    }
};
__attribute__((init_priority(101))) StartCheck startCheck;

bool EndsWith(const std::string& text, const char* end)
{
    const size_t length = std::strlen(end);
    return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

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
    if (mode == "abort") std::abort();
    const bool first = (EndsWith(mode, "-once") || mode.find("-then-") != std::string::npos) &&
                       *marker && ProbeFirstRun(marker);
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
    if (EndsWith(mode, "-then-quit") && !first) return 0;
    if (mode == "hang-then-slow-verdict" && !first) Sleep(4000);
    if (mode == "fail-then-hang-once" && first) {
        PrintFailingVerdict();
        Hang();
        return 1;
    }
    PrintVerdict();
    if (mode == "passed-and-failed") {
        std::printf("[  FAILED  ] Probe.Case, at its exit\n");
        std::fflush(stdout);
    }
    if (mode == "crash-after-verdict-once" && first) *static_cast<volatile int*>(nullptr) = 1;
    if (mode == "unhandled-then-hang-once" && first) {
        std::fprintf(stderr, "wine: Unhandled page fault on write access to 0000000000000000 at "
                             "address 0000000140001558 (thread 0024), starting debugger...\n");
        std::fflush(stderr);
    }
    if (mode == "ld-so-exit-once" && first) {
        std::fprintf(stderr, "Inconsistency detected by ld.so: dl-fini.c: 87: _dl_fini: "
                             "Assertion `i < nloaded' failed!\n");
        std::fflush(stderr);
        ExitProcess(127);
    }
    if (mode == "verdict-leaving-a-child") StartAgain("linger", true);
    if (mode == "leave-on-desktop" || (mode == "leave-then-hang-once" && first)) {
        StartAgain("left-over", false);
        for (int wait = 0; wait < 100 && !LeftOverExists(); ++wait) Sleep(100);
    }
    if (mode == "hang-after-verdict" || (mode.find("hang") != std::string::npos && first)) Hang();
    return 0;
}
