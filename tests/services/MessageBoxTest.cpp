/*
 * Exercises the message box service. Under a ServiceScript, each call takes the next queued
 * message-box answer and is recorded with its text, title, style and answer. When no fitting
 * answer is left, the call returns the value of the box's dismissing button. Without a script, a
 * real standard dialog appears, and a PersonAtScreen thread reads it and clicks a button.
 */
#include <gtest/gtest.h>

#include "ScreenHelpers.h"
#include "platform/gui/services/InputBox.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/gui/services/ServiceScript.h"

using namespace platform;

// One table row: the style passed to ShowMessageBox, the answer queued in the script (-1 where
// none is queued) and the value the call must return.
struct ScriptedCase {
    int style;
    int scripted;
    int expected;
};

TEST(MessageBoxService, AnswersComeFromTheScriptForEveryStyle)
{
    // The yes/no styles 4 and 52 are tried with both 5 and 6, so the scripted value must come back
    // as given and not as a default.
    const ScriptedCase cases[] = {
        {0, 0, 0},  {1, 0, 0},  {1, 1, 1},  {4, 5, 5},  {4, 6, 6},
        {16, 0, 0}, {48, 0, 0}, {52, 5, 5}, {52, 6, 6}, {64, 0, 0},
    };
    for (const ScriptedCase& c : cases) {
        // A fresh script for each row keeps one row's answer out of the next row.
        ServiceScript script;
        script.AnswerMessageBox(c.scripted);
        EXPECT_EQ(ShowMessageBox("确定要删除吗？", c.style, "提示信息："), c.expected)
            << "style " << c.style;
        EXPECT_FALSE(script.RanDry()) << "style " << c.style;
        // Each row's single answer is used up.
        EXPECT_EQ(script.RemainingAnswers(), 0u);
    }
}

TEST(MessageBoxService, EveryBoxIsRecordedWithTheDefaultTitleWhenNoneIsGiven)
{
    ServiceScript script;
    // The answers are chained and are used in the order they were queued.
    script.AnswerMessageBox(kAnswerOk).AnswerMessageBox(kAnswerYes);
    ShowMessageBox("借书成功", kBoxInformation);
    ShowMessageBox("此备份文件已坏，请换一个备份再试一次！", kBoxYesNoWarning, "提示信息：");

    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].type, BoxType::Message);
    EXPECT_EQ(shown[0].text, "借书成功");
    EXPECT_EQ(shown[0].title, "信息：");
    EXPECT_EQ(shown[0].style, 64);
    // Answers are recorded as text, as "0" and "5" here show.
    EXPECT_EQ(shown[0].answer, "0");
    EXPECT_EQ(shown[1].title, "提示信息：");
    EXPECT_EQ(shown[1].style, 52);
    EXPECT_EQ(shown[1].answer, "5");
}

// With nothing left in the script the box closes as a person dismissing it would, and the
// test can see that the script ran dry.
TEST(MessageBoxService, AnEmptyScriptDismissesAndIsReported)
{
    // With nothing queued, the return is the dismissing button's value: 0 for styles 0 and 64, 1
    // for style 1, and 6 for the yes/no styles 4 and 52.
    const ScriptedCase cases[] = {{0, -1, 0}, {1, -1, 1}, {4, -1, 6}, {52, -1, 6}, {64, -1, 0}};
    for (const ScriptedCase& c : cases) {
        ServiceScript script;
        EXPECT_EQ(ShowMessageBox("无人回答", c.style), c.expected) << "style " << c.style;
        EXPECT_TRUE(script.RanDry());
        // A box that got no answer is still recorded once.
        EXPECT_EQ(script.Shown().size(), 1u);
    }
}

TEST(MessageBoxService, AnAnswerTheBoxDoesNotOfferIsReported)
{
    ServiceScript script;
    script.AnswerMessageBox(kAnswerYes);
    // A queued yes is no button of an OK-only box, so the call returns OK and the mismatch is
    // logged as one problem.
    EXPECT_EQ(ShowMessageBox("只有确定按钮", kBoxOk), kAnswerOk);
    ASSERT_EQ(script.Problems().size(), 1u);
}

// An answer meant for another kind of box stays in the script for that box.
TEST(MessageBoxService, AnAnswerOfAnotherKindStaysForItsBox)
{
    ServiceScript script;
    script.AnswerInputBox("123");
    // The input-box answer is skipped but kept, so this box runs dry and returns no, and the input
    // box below still takes that answer.
    EXPECT_EQ(ShowMessageBox("是否继续？", kBoxYesNo), kAnswerNo);
    EXPECT_TRUE(script.RanDry());
    std::string typed;
    EXPECT_TRUE(ShowInputBox("请输入", "输入", "", typed));
    EXPECT_EQ(typed, "123");
}

// Without a script the box is the platform's standard one: its text and buttons are visible
// to outside tools, and it disables the thread's windows (task-modal).
TEST(MessageBoxService, RealBoxIsAStandardTaskModalBoxWithChineseText)
{
    // A second window of this thread, used to see that the task-modal box disables it while open
    // and that it is enabled again after the box closes.
    HWND other = testing_screen::CreateTestWindow(L"其他窗口");
    bool otherWasDisabled = false;
    std::wstring shownText;
    // This is started before ShowMessageBox blocks this thread. The helper reads the state while
    // the box is up, then clicks No to end it.
    testing_screen::PersonAtScreen person(L"#32770", L"提示信息：", [&](HWND box) {
        if (!box)
            return;
        otherWasDisabled = !IsWindowEnabled(other);
        shownText = testing_screen::ChildText(box, L"Static");
        SendMessageW(GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
    });
    int answer = ShowMessageBox("确定要清除全部记录吗？", kBoxYesNoWarning, "提示信息：");
    EXPECT_TRUE(person.SawWindow());
    EXPECT_EQ(answer, kAnswerNo);
    EXPECT_EQ(shownText, L"确定要清除全部记录吗？");
    EXPECT_TRUE(otherWasDisabled);
    EXPECT_TRUE(IsWindowEnabled(other));
    DestroyWindow(other);
}

TEST(MessageBoxService, RealBoxWithoutTitleShowsTheDefaultTitleAndAnswersOk)
{
    testing_screen::PersonAtScreen person(L"#32770", L"信息：", [](HWND box) {
        if (box)
            SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(ShowMessageBox("借书成功", kBoxInformation), kAnswerOk);
    EXPECT_TRUE(person.SawWindow());
}
