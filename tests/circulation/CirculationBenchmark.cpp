// Benchmark (not a test): the circulation desk on a large library file made by
// tools/generate-large-library.py (run-benchmark.sh beside this file makes a copy of it).
// Drives the real desk window with the keys an operator presses and prints, each over many
// runs (median and worst):
//   - LookUpBook by barcode: Enter in the book box until the copy is shown;
//   - LookUpReader for a reader with 50 loans: Enter in the reader box until the reader and
//     the loan list are shown;
//   - a borrow: Enter on the commit button until the desk's and the main window's lists are
//     refreshed, and the main list's refresh (all loans) on its own;
//   - the same borrow and refresh with the loan table holding only the benchmark reader's
//     loans, where the refresh varies little: each borrow less its refresh is the borrow
//     without the main list.
// With "skin" after the file, the same with the skin engine mapped and the built-in skin attached
// (every window of the run skinned), as the program runs.
//
//     circulation_benchmark.exe <copy of the large library file> [skin]
#include "app/GlobalState.h"
#include "app/RunProgram.h"
#include "appearance/SkinCalls.h"
#include "circulation/CirculationWindow.h"
#include "platform/database/DatabasePassword.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/ServiceScript.h"
#include "store/Connections.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"
#include "support/GuiDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 15;
const std::string kReader = "R0000001";

HWND Control(const std::string& name)
{
    return (HWND)CirculationWindow()[name].Handle();
}

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A timed step: the handler's own time, and the time until the window has processed what it
// left pending (the paint of the changed controls).
struct Timings {
    std::vector<double> total, handler;
    void Measure(const std::function<void()>& step)
    {
        auto start = Clock::now();
        step();
        handler.push_back(Since(start));
        guitest::Pump(0);
        total.push_back(Since(start));
    }
};

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Report(const char* what, const Timings& timings, const char* target)
{
    std::printf("%s\n    median %.2f ms (handler %.2f ms, paint %.2f ms), worst %.2f ms, %zu runs; "
                "target %s\n",
                what, Median(timings.total), Median(timings.handler),
                Median(timings.total) - Median(timings.handler),
                *std::max_element(timings.total.begin(), timings.total.end()),
                timings.total.size(), target);
}

std::vector<std::string> BarcodesInStock(int count)
{
    std::vector<std::string> barcodes;
    int rows = 0;
    if (!MainConnection().Query("select [书刊条码] from [书刊库] where [状态]='在库' "
                                "order by [书刊条码]",
                                rows)) {
        std::fprintf(stderr, "the copies in stock could not be read\n");
        return barcodes;
    }
    for (; !MainConnection().End(rows) && (int)barcodes.size() < count; MainConnection().Next(rows))
        barcodes.push_back(MainConnection().Read(rows, 1).AsText());
    MainConnection().CloseRecordSet(rows);
    return barcodes;
}

// Gives the benchmark reader exactly 50 loans, a few of them open.
void GiveReaderFiftyLoans()
{
    MainConnection().Execute("delete from [借还表] where [证卡编码]='" + kReader + "'");
    for (int n = 0; n < 50; ++n) {
        char barcode[16];
        std::snprintf(barcode, sizeof barcode, "B%07d", 90000 + n);
        MainConnection().Execute(
            "insert into [借还表] (证卡编码,姓名,书刊编码,书刊名称,书刊条码,借书日期,应还日期,还否) "
            "values ('" + kReader + "','测试','TS','书名','" + barcode + "','2017/01/01',"
            "'2017/02/01','" + (n % 5 == 0 ? "未还" : "已还") + "')");
    }
}

// One run: the reader looked up, a copy looked up alone, another looked up and borrowed, the
// desk refreshed; the reader is left with exactly 50 loans for the next run.
void TimeLookUpsAndBorrow(const std::string& lookedUp, const std::string& borrowed,
                          platform::ServiceScript& script, Timings& bookLookUps,
                          Timings& readerLookUps, Timings& loanListFills, Timings& borrows,
                          Timings* mainListRefreshes)
{
    HWND readerBox = Control("读者查找条件编辑框");
    guitest::MoveFocus(readerBox);
    guitest::TypeText(readerBox, kReader);
    readerLookUps.Measure([&] { guitest::PressKey(readerBox, VK_RETURN); });
    loanListFills.Measure(FillReaderLoans);
    for (const std::string& barcode : {lookedUp, borrowed}) {
        HWND bookBox = Control("书刊查找条件编辑框");
        guitest::MoveFocus(bookBox);
        guitest::TypeText(bookBox, barcode);
        bookLookUps.Measure([&] { guitest::PressKey(bookBox, VK_RETURN); });
    }
    script.AnswerMessageBox(0);
    borrows.Measure([&] { guitest::PressKey(Control("确定借还"), VK_RETURN); });
    if (mainListRefreshes)
        mainListRefreshes->Measure(ShowLoanListPage);
    guitest::Click(Control("刷新按钮"));
    MainConnection().Execute("delete from [借还表] where [证卡编码]='" + kReader +
                             "' and [书刊条码]='" + borrowed + "'");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: circulation_benchmark <copy of the large library file> [skin]\n");
        return 2;
    }
    CreateGlobalState();
    if (argc > 2 && std::string(argv[2]) == "skin") {
        LoadSkinEngine();
        AttachSkin(0, 0, 0);
        std::printf("with the skin engine attached\n");
    }
    Globals().CurrentUserName = "超级管理员";
    // The main window opens the connection and shows the loans that each borrow refreshes.
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    Globals().DatabasePath = argv[1];
    Globals().SettingsPath = std::string(temp) + "circulation-benchmark-" +
                             std::to_string(GetCurrentProcessId()) + ".ini";
    MainWindow().Load();
    if (!MainConnection().IsOpen()) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    MainWindow().Get<gui::TabControl>("高级选择夹").SetCurrentPage(1);
    platform::ServiceScript script;  // answers the success messages of the borrows
    GiveReaderFiftyLoans();
    const std::vector<std::string> barcodes = BarcodesInStock(4 * kRuns);
    OpenCirculationDesk();
    guitest::Pump(50);
    Timings bookLookUps, readerLookUps, loanListFills, borrows, mainListRefreshes;
    for (int run = 0; run < kRuns; ++run)
        TimeLookUpsAndBorrow(barcodes[2 * run], barcodes[2 * run + 1], script, bookLookUps,
                             readerLookUps, loanListFills, borrows, &mainListRefreshes);

    // Every borrow ends with the main list's refresh of all loans, whose time varies by a
    // tenth of a second from run to run. To take it out, the same borrows again with the loan
    // table holding only the benchmark reader's loans, each followed by that smaller refresh
    // on its own: a borrow's time less its refresh's is the borrow without the main list.
    MainConnection().Execute("delete from [借还表] where [证卡编码]<>'" + kReader + "'");
    ShowLoanListPage();
    guitest::Pump(0);
    Timings unused, smallBorrows, smallRefreshes;
    for (int run = kRuns; run < 2 * kRuns; ++run)
        TimeLookUpsAndBorrow(barcodes[2 * run], barcodes[2 * run + 1], script, unused, unused,
                             unused, smallBorrows, &smallRefreshes);
    Timings withoutMainList;
    for (int run = 0; run < kRuns; ++run) {
        withoutMainList.total.push_back(smallBorrows.total[run] - smallRefreshes.total[run]);
        withoutMainList.handler.push_back(smallBorrows.handler[run] - smallRefreshes.handler[run]);
    }

    if (script.RanDry() || CirculationWindow()["证卡编号框"].Text() != "") {
        std::fprintf(stderr, "the desk did not run as expected: %s\n",
                     script.RanDry() ? script.Problems().front().c_str() : "form not reset");
        return 1;
    }
    platform::DbValue loans;
    if (!MainConnection().ReadValue(
            "select count(*) from [借还表] where [证卡编码]='" + kReader + "'", loans)) {
        std::fprintf(stderr, "the reader's loans could not be counted\n");
        return 1;
    }
    std::printf("reader %s now has %s loans\n", kReader.c_str(), loans.AsText().c_str());

    Report("LookUpBook by barcode, Enter to shown", bookLookUps, "20 ms");
    Report("LookUpReader, a reader with 50 loans, Enter to shown", readerLookUps, "30 ms");
    Report("of which the reader's loan list alone (FillReaderLoans, 50 rows)", loanListFills,
           "none");
    Report("borrow, Enter on the commit button to the refreshed lists, main list included",
           borrows, "median 60 ms, worst 150 ms (skin on)");
    Report("main list refresh alone (ShowLoanListPage: all loans, panel, ranking)",
           mainListRefreshes, "none");
    Report("borrow with the loan table holding only the reader's loans", smallBorrows, "none");
    Report("its main list refresh alone", smallRefreshes, "none");
    Report("borrow without the main list refresh (each borrow less its refresh)",
           withoutMainList, "25 ms");
    CirculationWindow().Unload();
    return 0;
}
