// Benchmark (not a test): Quillane.exe started as an operator starts it, in a program folder of
// its own, until its login window is shown and its creation has run to the end (the skin
// engine mapped at the start of the run and the default tone attached, the main window loaded
// hidden). The first start warms Wine's caches and is not counted; each start ends with the
// login window's close button. Also the cost of the two skin steps inside a process, on their
// own. With "without-skin", the same program whose skin engine is missing, for comparison.
//     tools/wine-session.sh build wine build/tests/appearance/start_up_benchmark.exe [without-skin]
#include "ProgramWithoutEngine.h"
#include "app/GlobalState.h"
#include "app/RunProgram.h"
#include "appearance/SkinCalls.h"
#include "platform/gui/Gui.h"
#include "support/GuiDriver.h"
#include "support/ProgramDriver.h"
#include "support/TestFiles.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 7;
using Clock = std::chrono::steady_clock;

struct Search {
    DWORD process;
    const char* name;
    bool visibleOnly;
    HWND found = nullptr;
};

BOOL CALLBACK Consider(HWND window, LPARAM parameter)
{
    auto* search = (Search*)parameter;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->process || (search->visibleOnly && !IsWindowVisible(window)) ||
        guitest::NameOf(window) != search->name)
        return TRUE;
    search->found = window;
    return FALSE;
}

HWND FindNamed(DWORD process, const char* name, bool visibleOnly)
{
    Search search{process, name, visibleOnly};
    EnumWindows(Consider, (LPARAM)&search);
    return search.found;
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Report(const char* what, const std::vector<double>& times, const char* target)
{
    std::printf("%s\n    median %.0f ms, worst %.0f ms, %zu runs; target %s\n", what,
                Median(times), *std::max_element(times.begin(), times.end()), times.size(),
                target);
}

double Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const bool withoutSkin = argc > 1 && std::string(argv[1]) == "without-skin";
    const fs::path folder = FreshTestFolder("start-up-benchmark");
    if (withoutSkin)
        CopyProgramWithoutEngine(folder, EngineDamage::kMissing);
    else
        fs::copy_file(BuiltProgram(), folder / "Quillane.exe");
    for (const char* file : {"Library.mdb", "license.txt", "Font.ttf"})
        fs::copy_file(BuiltProgram().parent_path() / file, folder / file);

    std::vector<double> shown, created;
    for (int run = 0; run <= kRuns; ++run) {
        const auto start = Clock::now();
        StartedProgram quillane(folder / "Quillane.exe");
        HWND login = nullptr;
        double shownAt = 0;
        while (Since(start) < 30000) {
            if (!login && (login = FindNamed(quillane.Id(), "LoginWindow", true)))
                shownAt = Since(start);
            if (login && FindNamed(quillane.Id(), "MainWindow", false))
                break;
            Sleep(2);
        }
        const double createdAt = Since(start);
        if (!login) {
            std::fprintf(stderr, "no login window within 30 s\n");
            return 1;
        }
        if (run > 0) {
            shown.push_back(shownAt);
            created.push_back(createdAt);
        }
        PostMessageW(guitest::FindControl(login, "关闭按钮"), BM_CLICK, 0, 0);
        if (quillane.WaitForExit(30000) != 0)
            std::fprintf(stderr, "run %d did not end cleanly\n", run);
    }
    std::printf("%s\n", withoutSkin ? "without the skin engine" : "with the skin engine");
    Report("start of Quillane.exe to the login window shown", shown, "none");
    Report("start of Quillane.exe to the login window created (the main window loaded hidden; "
           "with the engine, the engine mapped and the default tone attached)",
           created, "1500 ms");
    if (withoutSkin)
        return 0;

    CreateGlobalState();
    gui::Form window({"BenchmarkWindow", "", {0, 0, 300, 200}, {}, "", true});
    window.Load();
    auto start = Clock::now();
    LoadSkinEngine();
    const double load = Since(start);
    start = Clock::now();
    AttachSkin(0, 0, 0);
    const double attach = Since(start);
    std::printf("in a process: LoadSkinEngine %.2f ms, the first AttachSkin %.2f ms (engine %s)\n",
                load, attach, Globals().SkinEngine->GetBase() ? "mapped" : "NOT MAPPED");
    window.Unload();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
