// A stand-in for a test program, for the test of tools/wine-exec.sh: it prints GoogleTest's
// verdict or not, then exits or hangs for a while, as its mode says.
//   verdict                  the verdict, then exit 0
//   hang-before-verdict      hangs, never printing a verdict
//   hang-after-verdict       the verdict, then hangs
//   hang-after-verdict-once  as hang-after-verdict when MARKER does not exist yet (it is made),
//                            else as verdict
//   verdict-leaving-a-child  the verdict, then exit 0, leaving a process of its own that holds
//                            its output open for a while (mode linger, which prints nothing)
//   where                    the Wine prefix and X display it runs in, then the verdict
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void PrintVerdict()
{
    std::printf("[==========] 1 test from 1 test suite ran. (1 ms total)\n[  PASSED  ] 1 test.\n");
    std::fflush(stdout);
}

// Long enough for any wait of the test, short enough that a left-over probe ends by itself.
void Hang()
{
    Sleep(60000);
}

// Starts this program again in mode linger, with this one's output as its own.
void LeaveAChild()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string command = std::string("\"") + path + "\" linger";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION child = {};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &child)) {
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "linger") {
        Hang();
        return 0;
    }
    std::printf("probe: %s\n", mode.c_str());
    std::fflush(stdout);
    if (mode == "where") {
        const char* prefix = std::getenv("WINECONFIGDIR");
        const char* display = std::getenv("DISPLAY");
        std::printf("where: %s %s\n", prefix ? prefix : "-", display ? display : "-");
    }
    if (mode == "hang-before-verdict") {
        Hang();
        return 0;
    }
    PrintVerdict();
    if (mode == "verdict-leaving-a-child") LeaveAChild();
    bool hang = mode == "hang-after-verdict";
    if (mode == "hang-after-verdict-once" && argc > 2) {
        HANDLE marker = CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        hang = marker != INVALID_HANDLE_VALUE;
        if (hang) CloseHandle(marker);
    }
    if (hang) Hang();
    return 0;
}
