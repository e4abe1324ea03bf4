#include <gtest/gtest.h>

#include "ScreenHelpers.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/gui/services/ServiceScript.h"

#include <thread>

using namespace platform;

namespace {

// Shows a real timed box and reports how long it stayed and whether it was on screen.
struct TimedRun {
    DWORD elapsed = 0;
    bool seen = false;
    bool goneAfterwards = false;
};

TimedRun RunTimedBox(HWND owner, const std::wstring& title, const std::string& gbkTitle,
                     int style, int milliseconds)
{
    TimedRun run;
    testing_screen::PersonAtScreen watcher(L"#32770", title, [](HWND) {});
    DWORD start = GetTickCount();
    ShowTimedMessageBox(owner, "恭喜！数据库恢复成功！", gbkTitle, style, milliseconds);
    run.elapsed = GetTickCount() - start;
    run.goneAfterwards = testing_screen::FindOwnWindow(L"#32770", title.c_str()) == nullptr;
    run.seen = watcher.SawWindow();
    return run;
}

}  // namespace

// Nobody touches the box: it must close by itself, not before its time. (How soon after its
// time it closes is a figure of tests/services/ServicesBenchmark.cpp.)
TEST(TimedMessageBox, RealBoxClosesByItselfAfterItsTime)
{
    HWND owner = testing_screen::CreateTestWindow(L"登录窗口");
    TimedRun run = RunTimedBox(owner, L"提示信息：", "提示信息：", kBoxInformation, 700);
    EXPECT_TRUE(run.seen);
    EXPECT_TRUE(run.goneAfterwards);
    EXPECT_GE(run.elapsed, 690u);

    // A second box on the same thread gets its own timer.
    TimedRun second = RunTimedBox(nullptr, L"提示：", "提示：", kBoxOk, 300);
    EXPECT_TRUE(second.seen);
    EXPECT_GE(second.elapsed, 290u);
    DestroyWindow(owner);
}

// The account forms show their messages from worker threads.
TEST(TimedMessageBox, RealBoxClosesByItselfOnAWorkerThread)
{
    TimedRun run;
    std::thread worker([&] { run = RunTimedBox(nullptr, L"错误提示：", "错误提示：", 0, 400); });
    worker.join();
    EXPECT_TRUE(run.seen);
    EXPECT_GE(run.elapsed, 390u);
}

// A person may still close it early.
TEST(TimedMessageBox, RealBoxCanBeClosedBeforeItsTime)
{
    testing_screen::PersonAtScreen person(L"#32770", L"信息", [](HWND box) {
        if (box)
            SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    DWORD start = GetTickCount();
    ShowTimedMessageBox(nullptr, "如有疑问或建议请与作者本人联系", "信息", kBoxOk, 50000);
    EXPECT_LT(GetTickCount() - start, 50000u);
    EXPECT_TRUE(person.SawWindow());
}

TEST(TimedMessageBox, UnderAScriptItIsRecordedAndTakesItsOwnAnswer)
{
    ServiceScript script;
    script.AnswerTimedBox().AnswerMessageBox(kAnswerYes);
    int owner = 0;
    DWORD start = GetTickCount();
    ShowTimedMessageBox(&owner, "请输入帐号", "提示：", kBoxOk, 5000);
    EXPECT_LT(GetTickCount() - start, 5000u);  // shown to nobody, so it does not wait its time
    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type, BoxType::TimedMessage);
    EXPECT_EQ(shown[0].owner, &owner);
    EXPECT_EQ(shown[0].text, "请输入帐号");
    EXPECT_EQ(shown[0].title, "提示：");
    EXPECT_EQ(shown[0].style, 0);
    EXPECT_EQ(shown[0].timeoutMs, 5000);
    EXPECT_EQ(script.RemainingAnswers(), 1u);
    EXPECT_FALSE(script.RanDry());
}
