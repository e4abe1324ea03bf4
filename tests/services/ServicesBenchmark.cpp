// Benchmark of the waiting window services: how long the delay that processes events and the
// timed message box take beyond their time, and how soon they return when they must not
// wait. Prints the figures beside the targets they should meet.
#include "platform/gui/services/Delay.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/gui/services/ServiceScript.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

// Wall time of one call, measured on the steady clock so that clock changes do not skew it.
double MillisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// One row: the name padded to 58 columns, the figure with one decimal, then the target.
void Report(const char* what, double milliseconds, const char* target)
{
    std::printf("%-58s %8.1f ms   (target: %s)\n", what, milliseconds, target);
}

}  // namespace

int main()
{
    using platform::DelayProcessingEvents;
    // The zero and negative delays have a target of returning at once.
    Report("delay of 0 ms", MillisecondsOf([] { DelayProcessingEvents(0); }), "under 50 ms");
    Report("delay of -15 ms", MillisecondsOf([] { DelayProcessingEvents(-15); }), "under 50 ms");
    Report("delay of 150 ms", MillisecondsOf([] { DelayProcessingEvents(150); }),
           "150 ms, under 2000 ms");
    // The quit message posted first should end the 3000 ms delay early. PeekMessageW then removes
    // any WM_QUIT still queued so that it cannot end a later message loop of this thread.
    Report("delay of 3000 ms after a quit request", MillisecondsOf([] {
               PostQuitMessage(3);
               DelayProcessingEvents(3000);
               MSG quit;
               PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
           }),
           "under 1000 ms");

    Report("timed box of 700 ms, nobody touching it", MillisecondsOf([] {
               platform::ShowTimedMessageBox(nullptr, "恭喜！数据库恢复成功！", "提示信息：",
                                             platform::kBoxInformation, 700);
           }),
           "700 ms, under 4000 ms");
    // The same kind of box is timed on a fresh thread that has no windows of its own.
    Report("timed box of 400 ms on a worker thread", MillisecondsOf([] {
               std::thread worker([] {
                   platform::ShowTimedMessageBox(nullptr, "请输入帐号", "错误提示：",
                                                 platform::kBoxOk, 400);
               });
               worker.join();
           }),
           "400 ms, under 4000 ms");
    // While a ServiceScript is alive the box is only recorded, so the 5000 ms should not be
    // waited.
    Report("timed box of 5000 ms under a test script", MillisecondsOf([] {
               platform::ServiceScript script;
               platform::ShowTimedMessageBox(nullptr, "请输入帐号", "提示：", platform::kBoxOk,
                                             5000);
           }),
           "under 1000 ms");
    return 0;
}
