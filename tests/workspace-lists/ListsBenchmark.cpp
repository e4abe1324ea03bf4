// Benchmark (not a test): the main window's shared list on a large library file made by
// tools/generate-large-library.py. Prints the time of the book list from the call to the list
// shown with its panel and ranking, its ratio to the sqlite3 shell's time for the same list
// query (run-benchmark.sh beside this file measures that and passes it), the process's memory
// with the list shown, the time of a header click sorting every row, and the times of the
// loan and reader lists. The program is stripped, as the delivered Quillane.exe is, so that
// its working set is the program's and not its debugging information's.
//
// With a third argument, it then shows the loan list scrolled to its last row for that many
// seconds, to be looked at (a screenshot of the screen).
//
//     workspace_lists_benchmark.exe <library file> [sqlite3 shell seconds] [seconds shown]
#include <windows.h>
// psapi.h needs the types of windows.h.
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GlobalState.h"
#include "platform/gui/Gui.h"
#include "store/Connections.h"
#include "support/GuiDriver.h"
#include "workspace/ListServices.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Lets the window handle what the change posted and paints the list.
void ShowNow(gui::ListView& list)
{
    guitest::Pump();
    UpdateWindow((HWND)list.Handle());
}

template <class Step>
double Timed(gui::ListView& list, Step step)
{
    auto start = Clock::now();
    step();
    ShowNow(list);
    return SecondsSince(start);
}

// Times a step three times and prints each run; answers the best.
template <class Step>
double BestOfThree(const char* what, gui::ListView& list, Step step)
{
    double best = 1e9;
    for (int run = 1; run <= 3; ++run) {
        double seconds = Timed(list, step);
        std::printf("%s, run %d: %.3f s (%d rows)\n", what, run, seconds, list.RowCount());
        best = seconds < best ? seconds : best;
    }
    return best;
}

const char* const kBookListQuery =
    "select id,[书刊编码],[书刊名称],[输入码],[书刊条码],[书刊类别],[书刊作者],[书架位置],[状态],"
    "[入库日期],[备注]  from [书刊库] order by [书刊编码],[书刊名称],[书刊条码]";

double MegaBytes(SIZE_T bytes)
{
    return bytes / (1024.0 * 1024.0);
}

void PrintMemory(const char* when)
{
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), (PROCESS_MEMORY_COUNTERS*)&memory, sizeof memory);
    std::printf(
        "memory %s: working set %.1f MB (target <= 80), committed %.1f MB; peak working "
        "set of the run so far %.1f MB\n",
        when, MegaBytes(memory.WorkingSetSize), MegaBytes(memory.PagefileUsage),
        MegaBytes(memory.PeakWorkingSetSize));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: workspace_lists_benchmark <library file> [shell seconds]\n");
        return 2;
    }
    CreateGlobalState();
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    Globals().DatabasePath = argv[1];
    Globals().SettingsPath =
        std::string(temp) + "lists-benchmark-" + std::to_string(GetCurrentProcessId()) + ".ini";
    gui::Form& window = MainWindow();
    window.Load();
    if (!MainConnection().IsOpen()) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    window.Get<gui::TabControl>("高级选择夹").SetCurrentPage(1);
    auto& list = window.Get<gui::ListView>("超级列表框");
    ShowNow(list);
    PrintMemory("before any list is shown");

    const double books = BestOfThree("ShowBookList, call to list shown", list, ShowBookList);
    PrintMemory("with the book list shown");
    if (argc > 2) {
        const double shell = std::atof(argv[2]);
        std::printf("book list query in the sqlite3 shell (best of 3): %.3f s\n", shell);
        std::printf(
            "ratio ShowBookList / shell: %.2f (target below 1); best %.3f s (target <= "
            "0.15)\n",
            books / shell, books);
    }

    // The list query alone through a record set of the database object, for comparison (it
    // reads every row and cell, as the list did before it read only what it shows).
    double query = 1e9;
    for (int run = 0; run < 3; ++run) {
        auto start = Clock::now();
        int set = 0;
        if (!MainConnection().Query(kBookListQuery, set)) {
            std::fprintf(stderr, "the book list query failed\n");
            return 1;
        }
        MainConnection().CloseRecordSet(set);
        query = std::min(query, SecondsSince(start));
    }
    std::printf("book list query into a record set of the database object (best of 3): %.3f s\n",
                query);

    HWND native = (HWND)list.Handle();
    const int columns[] = {1, 1, 2, 0, 9};
    const char* names[] = {"column 1, the codes, already in order", "column 1 again",
                           "column 2, the titles", "column 0, the ids as text",
                           "column 9, the entry dates as text"};
    double slowest = 0;
    for (int i = 0; i < 5; ++i) {
        double seconds = Timed(list, [&] { guitest::ClickListColumn(native, columns[i]); });
        std::printf("header click sorting %d rows by %s (%s): %.3f s\n", list.RowCount(), names[i],
                    Globals().SortAscending ? "ascending" : "descending", seconds);
        slowest = seconds > slowest ? seconds : slowest;
    }
    std::printf("slowest header click: %.3f s (target <= 0.15)\n", slowest);

    const double loans =
        BestOfThree("ShowLoanList (all loans)", list, [] { ShowLoanList(kAllLoans); });
    std::printf("ShowLoanList best %.3f s (target <= 0.15)\n", loans);
    BestOfThree("ShowReaderList", list, ShowReaderList);
    std::fflush(stdout);
    if (argc > 3) {
        window.SetVisible(true);
        ShowLoanList(kAllLoans);
        const int last = list.RowCount() - 1;
        list.SetCurrentRow(last);
        list.ScrollTo(last);
        std::printf("the loan list is shown at its last row (%d) for %s s\n", last + 1, argv[3]);
        std::fflush(stdout);
        const auto until = Clock::now() + std::chrono::seconds(std::atoi(argv[3]));
        while (Clock::now() < until) guitest::Pump(100);
    }
    DeleteFileA(Globals().SettingsPath.c_str());
    ExitProcess(0);
}
