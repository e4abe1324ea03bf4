// A stand-in for a test program, for the test of tools/wine-exec.sh: it prints GoogleTest's
// verdict or not, then exits or hangs for a while, as its mode says.
//   verdict                  the verdict, then exit 0
//   hang-before-verdict      hangs, never printing a verdict
//   hang-after-verdict       the verdict, then hangs
//   hang-after-verdict-once  as hang-after-verdict when MARKER does not exist yet (it is made),
//                            else as verdict
#include <windows.h>

#include <cstdio>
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

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    std::printf("probe: %s\n", mode.c_str());
    std::fflush(stdout);
    if (mode == "hang-before-verdict") {
        Hang();
        return 0;
    }
    PrintVerdict();
    bool hang = mode == "hang-after-verdict";
    if (mode == "hang-after-verdict-once" && argc > 2) {
        HANDLE marker = CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        hang = marker != INVALID_HANDLE_VALUE;
        if (hang) CloseHandle(marker);
    }
    if (hang) Hang();
    return 0;
}
