// Benchmark (not a test): the shared list's search and the book list's export on a large library
// file made by tools/generate-large-library.py (100,000 copies; run-benchmark.sh beside this
// file makes it when it is missing). Prints:
//   - SearchMainList by title, from the call to the list shown (painted), best of three, for a
//     two-character and a one-character title text and for an empty text (every copy), beside
//     ShowBookList;
//   - ExportBookListToExcel: the time from the save dialog's OK to the success message (both
//     answered by a script, which notes when each box was asked for), the whole call, the
//     workbook's size, and the process's memory rise while the export runs (committed bytes
//     and working set, sampled every 5 ms, over their values with the book list shown before it).
//
//     list_actions_benchmark.exe <library file> [the sqlite3 shell's seconds, which it does not
//     use]
#include <windows.h>
// psapi.h needs the types of windows.h.
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/GlobalState.h"
#include "export/ListExport.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/ServiceScript.h"
#include "store/Connections.h"
#include "support/GuiDriver.h"
#include "workspace/MainListModes.h"
#include "workspace/MainListSearch.h"
#include "workspace/MainWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

double MegaBytes(SIZE_T bytes)
{
    return bytes / (1024.0 * 1024.0);
}

struct Memory {
    SIZE_T privateBytes = 0;
    SIZE_T workingSet = 0;
};

Memory MemoryNow()
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), (PROCESS_MEMORY_COUNTERS*)&counters, sizeof counters);
    // Wine leaves PrivateUsage at 0; the committed bytes are the process's private memory.
    return {counters.PagefileUsage, counters.WorkingSetSize};
}

// The highest memory of the process while it runs, sampled on a thread of its own.
class MemoryPeak {
public:
    MemoryPeak()
        : sampler_([this] {
              while (!stop_) {
                  Memory now = MemoryNow();
                  peak_.privateBytes = std::max(peak_.privateBytes, now.privateBytes);
                  peak_.workingSet = std::max(peak_.workingSet, now.workingSet);
                  Sleep(5);
              }
          })
    {
    }
    Memory Stop()
    {
        stop_ = true;
        sampler_.join();
        return peak_;
    }

private:
    std::atomic<bool> stop_{false};
    Memory peak_;
    std::thread sampler_;
};

// Lets the window handle what the change posted and paints the list.
void ShowNow(gui::ListView& list)
{
    guitest::Pump();
    UpdateWindow((HWND)list.Handle());
}

template <class Step>
double BestOfThree(gui::ListView& list, Step step)
{
    double best = 1e9;
    for (int run = 1; run <= 3; ++run) {
        auto start = Clock::now();
        step();
        ShowNow(list);
        best = std::min(best, Seconds(Clock::now() - start));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: list_actions_benchmark <library file>\n");
        return 2;
    }
    CreateGlobalState();
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string run = std::to_string(GetCurrentProcessId());
    Globals().DatabasePath = argv[1];
    Globals().SettingsPath = std::string(temp) + "list-actions-benchmark-" + run + ".ini";
    const std::string workbook = std::string(temp) + "list-actions-benchmark-" + run + ".xlsx";
    gui::Form& window = MainWindow();
    window.Load();
    if (!MainConnection().IsOpen()) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    auto& list = window.Get<gui::ListView>("超级列表框");
    ShowBookListPage();
    ShowNow(list);
    std::printf("book list shown: %d copies\n", list.RowCount());

    // 查找组合框1's first item is the title search.
    const struct {
        const char* text;
        const char* described;
    } searches[] = {{"红楼", "two characters"}, {"红", "one character"}, {"", "an empty text"}};
    for (const auto& search : searches) {
        MainWindow()["查找内容框"].SetText(search.text);
        const double seconds = BestOfThree(list, SearchMainList);
        std::printf(
            "SearchMainList by title, %s: call to list shown (best of 3) %.3f s, %d rows "
            "(target <= 0.3 s)\n",
            search.described, seconds, list.RowCount());
    }
    std::printf(
        "for comparison, ShowBookList (every copy), call to list shown (best of 3): "
        "%.3f s\n",
        BestOfThree(list, ShowBookList));

    ShowBookListPage();
    ShowNow(list);
    const Memory before = MemoryNow();
    platform::ServiceScript script;
    script.ChooseFile(workbook).AnswerMessageBox(0);
    MemoryPeak peak;
    auto start = Clock::now();
    ExportBookListToExcel();
    const double whole = Seconds(Clock::now() - start);
    const Memory highest = peak.Stop();
    const auto shown = script.Shown();
    if (shown.size() != 2 || shown[1].text.find("导出文件成功") == std::string::npos) {
        std::fprintf(stderr, "the export did not succeed (%zu boxes)\n", shown.size());
        return 1;
    }
    std::printf(
        "ExportBookListToExcel of %d rows: dialog's OK to the success message %.3f s "
        "(target <= 5 s); the whole call %.3f s with the list shown first; workbook "
        "%.1f MB\n",
        list.RowCount(), Seconds(shown[1].shownAt - shown[0].shownAt), whole,
        MegaBytes((SIZE_T)platform::FileSize(workbook)));
    std::printf(
        "memory rise during the export: committed %+.1f MB, working set %+.1f MB "
        "(target <= 100 MB); with the list shown before it: %.1f MB committed, %.1f MB "
        "working set\n",
        MegaBytes(highest.privateBytes) - MegaBytes(before.privateBytes),
        MegaBytes(highest.workingSet) - MegaBytes(before.workingSet),
        MegaBytes(before.privateBytes), MegaBytes(before.workingSet));
    std::fflush(stdout);
    platform::RemoveFile(workbook);
    DeleteFileA(Globals().SettingsPath.c_str());
    ExitProcess(0);
}
