// Benchmark (not a test): copies added one after another through the book editor's add path
// on a large library file made by tools/generate-large-library.py (run-benchmark.sh beside
// this file makes a copy of it). The main window is loaded on its table page; the editor is
// open in add mode with a title and a code; for each copy a new barcode is typed into the
// barcode box and the add button pressed, and the time runs from the press to the emptied
// barcode box with everything that the press left pending processed (the success message is
// answered by a script, the main window's list shows the whole book list again). Prints the
// median and the worst of 200 adds, the main list's refresh alone beside them, and the add
// without the main list.
//
//     catalogue_benchmark.exe <copy of the large library file>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GlobalState.h"
#include "catalogue/BookEditorWindow.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/ServiceScript.h"
#include "store/Connections.h"
#include "support/GuiDriver.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

namespace {

constexpr int kAdds = 200;
constexpr int kRefreshes = 20;
constexpr int kSmallAdds = 100;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Report(const char* what, std::vector<double> times, const char* target)
{
    std::sort(times.begin(), times.end());
    std::printf("%s\n    median %.2f ms, worst %.2f ms, %zu runs; target %s\n", what,
                times[times.size() / 2], times.back(), times.size(), target);
}

HWND Control(const std::string& name)
{
    return (HWND)BookEditorWindow()[name].Handle();
}

// Types a new barcode, presses the add button and records the time from the press until the
// window has processed what the press left pending; false when the barcode box was not emptied.
bool TimeOneAdd(const char* prefix, int number, platform::ServiceScript& script,
                std::vector<double>& times)
{
    char barcode[16];
    std::snprintf(barcode, sizeof barcode, "%s%07d", prefix, number);
    guitest::TypeText(Control("书刊条码框"), barcode);
    script.AnswerMessageBox(0);
    const auto start = Clock::now();
    guitest::Click(Control("添加按钮"));
    guitest::Pump(0);
    times.push_back(Since(start));
    if (BookEditorWindow()["书刊条码框"].Text().empty()) return true;
    std::fprintf(stderr, "the add of %s left the barcode box filled\n", barcode);
    return false;
}

double TimeRefresh()
{
    const auto start = Clock::now();
    ShowBookListPage();
    guitest::Pump(0);
    return Since(start);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: catalogue_benchmark <copy of the large library file>\n");
        return 2;
    }
    CreateGlobalState();
    Globals().CurrentUserName = "超级管理员";
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    Globals().DatabasePath = argv[1];
    Globals().SettingsPath =
        std::string(temp) + "catalogue-benchmark-" + std::to_string(GetCurrentProcessId()) + ".ini";
    MainWindow().Load();
    if (!MainConnection().IsOpen()) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    ShowBookListPage();
    guitest::Pump(0);

    gui::Form& editor = BookEditorWindow();
    editor.SetTag(kBookAddTag);
    editor.Load();
    editor["书刊名称框"].SetText("计算机组成原理");
    editor["书刊编码框"].SetText("TP303");
    guitest::Pump(50);
    platform::DbValue copies;
    if (!MainConnection().ReadValue("select count(*) from [书刊库]", copies)) return 1;
    std::printf("copies before the adds: %s\n", copies.AsText().c_str());
    platform::ServiceScript script;  // answers the success messages
    std::vector<double> adds;
    for (int n = 0; n < kAdds; ++n) {
        if (!TimeOneAdd("N", n + 1, script, adds)) return 1;
    }
    std::vector<double> refreshes;
    for (int n = 0; n < kRefreshes; ++n) refreshes.push_back(TimeRefresh());

    // The refresh of 100,000 rows varies by tens of milliseconds from run to run. To take it
    // out: the same adds with 书刊库 holding a thousand copies, each followed by that small
    // refresh on its own; an add's time less its refresh's is the add without the main list.
    MainConnection().Execute("delete from [书刊库] where id > 1000");
    TimeRefresh();
    std::vector<double> smallAdds, withoutList;
    for (int n = 0; n < kSmallAdds; ++n) {
        if (!TimeOneAdd("S", n + 1, script, smallAdds)) return 1;
        withoutList.push_back(smallAdds.back() - TimeRefresh());
    }
    if (script.RanDry() || script.RemainingAnswers() != 0) {
        std::fprintf(stderr, "the editor did not run as expected: %s\n",
                     script.RanDry() ? script.Problems().front().c_str() : "answers left");
        return 1;
    }
    Report(
        "add of a copy, the press of the add button to the emptied barcode box, main list included",
        adds, "30 ms");
    Report(
        "of which the main list's refresh alone (ShowBookListPage: all copies, panel, "
        "ranking)",
        refreshes, "none");
    Report("the add without the main list (an add less its refresh, on 1,000 copies)", withoutList,
           "none");
    editor.Unload();
    return 0;
}
