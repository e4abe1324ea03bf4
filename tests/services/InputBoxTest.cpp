/*
 * Checks the input box service in two ways. With a ServiceScript alive, queued answers are used in
 * order and each box is recorded. Without one, a real dialog appears. A PersonAtScreen thread
 * finds it, reads its prompt, initial text and password style, types into its edit control and
 * presses a button. Either way OK copies the text into the caller's variable and returns true,
 * while cancel returns false and leaves the variable as it was.
 */
#include <gtest/gtest.h>

#include "ScreenHelpers.h"
#include "platform/gui/services/InputBox.h"
#include "platform/gui/services/ServiceScript.h"

using namespace platform;

TEST(InputBox, ScriptedOkGivesTheTextAndCancelLeavesTheVariable)
{
    ServiceScript script;
    // The answers are used in the order queued: the first call gets the text and the second is
    // cancelled.
    script.AnswerInputBox("admin 123").CancelInputBox();
    std::string password = "old";
    EXPECT_TRUE(ShowInputBox("请输入超级管理员密码后修改！", "删除书刊", "", password,
                             kInputPassword));
    EXPECT_EQ(password, "admin 123");
    EXPECT_FALSE(ShowInputBox("请输入超级管理员密码后修改！", "删除书刊", "", password,
                              kInputPassword));
    EXPECT_EQ(password, "admin 123");

    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].type, BoxType::Input);
    EXPECT_EQ(shown[0].text, "请输入超级管理员密码后修改！");
    EXPECT_EQ(shown[0].title, "删除书刊");
    // The record keeps the kind that was passed in; kInputPassword is recorded as 4.
    EXPECT_EQ(shown[0].kind, 4);
    EXPECT_EQ(shown[1].answer, "(cancel)");
    // Both queued answers were used, so the script never had to make up an answer of its own.
    EXPECT_FALSE(script.RanDry());
}

TEST(InputBox, AnEmptyScriptCancelsAndIsReported)
{
    ServiceScript script;
    std::string text = "unchanged";
    // Nothing is queued, so the box is cancelled and RanDry shows that the script was asked for
    // more than it held.
    EXPECT_FALSE(ShowInputBox("请输入", "标题", "", text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(script.RanDry());
}

namespace {

// What the helper thread read off the real dialog before acting, for the test thread to check
// after the box has closed.
struct SeenInputBox {
    std::wstring prompt;
    std::wstring initialText;
    bool passwordStyle = false;
};

// Types `typed` into the box's edit box key by key, then presses the button.
testing_screen::PersonAtScreen TypeIntoInputBox(const wchar_t* title, const std::wstring& typed,
                                                int button, SeenInputBox* seen)
{
    // The lambda copies the `seen` pointer, so the SeenInputBox must outlive the worker thread;
    // the returned PersonAtScreen joins that thread in its destructor.
    return testing_screen::PersonAtScreen(L"#32770", title, [=](HWND box) {
        if (!box)
            return;
        HWND edit = FindWindowExW(box, nullptr, L"Edit", nullptr);
        seen->prompt = testing_screen::ChildText(box, L"Static");
        wchar_t initial[256] = {};
        GetWindowTextW(edit, initial, 256);
        seen->initialText = initial;
        seen->passwordStyle = (GetWindowLongW(edit, GWL_STYLE) & ES_PASSWORD) != 0;
        // The edit box is emptied first so that the typed characters replace the initial text
        // instead of adding to it; each WM_CHAR arrives as one key press.
        SendMessageW(edit, WM_SETTEXT, 0, (LPARAM)L"");
        for (wchar_t c : typed)
            SendMessageW(edit, WM_CHAR, c, 0);
        SendMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
    });
}

}  // namespace

TEST(InputBox, RealBoxReturnsWhatWasTypedOnOk)
{
    SeenInputBox seen;
    std::string text = "before";
    bool ok = false;
    {
        // The helper must start before ShowInputBox, whose modal loop blocks this thread until the
        // helper clicks. Leaving the block joins the helper before `seen` is read.
        auto person = TypeIntoInputBox(L"读者查找", L"张三 12", IDOK, &seen);
        ok = ShowInputBox("请输入读者姓名：", "读者查找", "李四", text);
        EXPECT_TRUE(person.SawWindow());
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, "张三 12");
    EXPECT_EQ(seen.prompt, L"请输入读者姓名：");
    // The default text passed to ShowInputBox is what the edit box starts with.
    EXPECT_EQ(seen.initialText, L"李四");
    EXPECT_FALSE(seen.passwordStyle);
}

TEST(InputBox, RealPasswordBoxHidesTypingAndCancelKeepsTheVariable)
{
    SeenInputBox seen;
    std::string text = "before";
    bool ok = true;
    {
        auto person = TypeIntoInputBox(L"删除书刊", L"secret", IDCANCEL, &seen);
        ok = ShowInputBox("请输入超级管理员密码后修改！", "删除书刊", "", text, kInputPassword);
        EXPECT_TRUE(person.SawWindow());
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "before");
    EXPECT_TRUE(seen.passwordStyle);
}
