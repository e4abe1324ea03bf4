#include "accounts/AccountFormHints.h"

#include <string>

#include "accounts/AccountForm.h"
#include "accounts/AccountSubmission.h"
#include "accounts/LoginWindow.h"
#include "accounts/LoginWindowControls.h"
#include "platform/gui/Gui.h"
#include "platform/skin/SkinControls.h"

using namespace login;

namespace {

namespace setting = skin::setting;
namespace event = skin::event;

bool InMode(const char* mode)
{
    return LoginWindow().Tag() == mode;
}

// Every hint picture visible but the one of the box that has or leaves the focus (none: all).
void ShowHintsBut(const std::string& own)
{
    for (const char* hint : kFormHints) ShowControl(hint, setting::kPictureVisible, hint != own);
}

void EmptyMarks(std::initializer_list<const char*> hints)
{
    for (const char* hint : hints) SetMark(hint, "");
}

void ShowPlaceholder(const std::string& label, bool shown)
{
    ShowControl(label, setting::kLabelVisible, shown);
}

// The re-checks answer true when they moved the focus (after a warning): the handler that ran
// them then stops, the box it was for having lost the focus.

bool NameReCheck()
{
    bool moved = false;
    if (!EditText(kNameBox).empty() && LabelText("用户名提示") == "用户名已被注册") {
        SetNameBoxText("");
        if (!FormMessage("用户名已被注册！")) return true;  // the window has gone meanwhile
        FocusOn(kNameBox);
        moved = true;
    } else if (EditText(kNameBox).empty()) {
        SetLabelText("用户名提示", "");
    }
    if (EditText(kNameBox).empty()) SetMark("提示11", ErrorMark());
    return moved;
}

void PasswordMark()
{
    SetMark("提示12", EditText(kPasswordBox).empty() ? ErrorMark() : TickMark());
}

// The confirmation is emptied before the warning, so that the focus coming back after the box
// closes finds nothing to warn about again.
bool ConfirmationReCheck(const std::string& warning)
{
    bool moved = false;
    if (EditText(kConfirmationBox) != EditText(kPasswordBox)) {
        SetMark("提示13", ErrorMark());
        SetEditText(kConfirmationBox, "");
        if (!FormMessage(warning)) return true;
        FocusOn(kConfirmationBox);
        moved = true;
    }
    SetMark("提示13", EditText(kConfirmationBox).empty() ? ErrorMark() : TickMark());
    return moved;
}

bool RowsAboveReCheck(const std::string& confirmationWarning)
{
    if (NameReCheck()) return true;
    PasswordMark();
    return ConfirmationReCheck(confirmationWarning);
}

void OnUserNameFocus(int kind)
{
    ShowHintsBut("提示11");
    if (kind != event::kFocusGained) return;
    ShowPlaceholder("用户名遮盖11", false);
    EmptyMarks({"提示12", "提示13", "提示14", "提示15"});
}

// Losing the focus shows the box's placeholder again when the box is empty; nothing else. True
// when the box lost the focus.
bool LeftShowingPlaceholder(int kind, const char* box, const char* placeholder)
{
    if (kind == event::kFocusGained) return false;
    if (EditText(box).empty()) ShowPlaceholder(placeholder, true);
    return true;
}

void OnPasswordBoxFocus(int kind)
{
    ShowHintsBut("提示12");
    if (LeftShowingPlaceholder(kind, kPasswordBox, "密码遮盖12")) return;
    EmptyMarks({"提示13", "提示14", "提示15"});
    if (NameReCheck()) return;
    ShowPlaceholder("密码遮盖12", false);
}

// In a change, a new password equal to the user name is marked (and still accepted).
void OnConfirmPasswordFocus(int kind)
{
    ShowHintsBut("提示13");
    if (LeftShowingPlaceholder(kind, kConfirmationBox, "密码确认遮盖13")) return;
    EmptyMarks({"提示14", "提示15"});
    if (NameReCheck()) return;
    const std::string password = EditText(kPasswordBox);
    const bool weak = password.empty() || (InMode(kChange) && password == EditText(kNameBox));
    SetMark("提示12", weak ? ErrorMark() : TickMark());
    ShowPlaceholder("密码确认遮盖13", false);
}

void OnQuestionBoxFocus(int kind)
{
    ShowHintsBut("");
    if (LeftShowingPlaceholder(kind, kQuestionBox, "安全问题遮盖14")) return;
    if (RowsAboveReCheck("请确认两次密码输入一致！")) return;
    if (EditText(kAnswerBox).empty()) ShowPlaceholder("安全问题答案遮盖15", true);
    ShowPlaceholder("安全问题遮盖14", false);
}

void OnAnswerBoxFocus(int kind)
{
    ShowHintsBut("提示14");
    if (LeftShowingPlaceholder(kind, kAnswerBox, "安全问题答案遮盖15")) return;
    if (RowsAboveReCheck("请确认两次密码输入一致")) return;
    ShowPlaceholder("安全问题答案遮盖15", false);
}

// The answer's mark says only that an answer was typed: whether it is the right one is for the
// submission to find, where each wrong guess is counted and costs a new captcha.
void OnCaptchaBoxFocus(int kind)
{
    ShowHintsBut("");
    if (kind != event::kFocusGained) return;
    if (RowsAboveReCheck("请确认两次密码输入一致")) return;
    if (LabelText("安全问题遮盖14") == "无安全问题") {
        SetMark("提示14", "");
        return;
    }
    const bool answerAsked = !IsBoxDisabled(kAnswerBox);
    if (answerAsked && EditText(kAnswerBox).empty()) {
        SetMark("提示14", ErrorMark());
        if (FormMessage("请填写安全问题答案")) FocusOn(kAnswerBox);
        return;
    }
    ShowControl("提示14", setting::kPictureVisible, answerAsked);
    SetMark("提示14", TickMark());
}

// Tab moves the focus to the box named (a disabled one cannot take it: the focus stays).
void MoveOnTo(const std::string& box)
{
    if (Part(box).Enabled()) FocusOn(box);
}

void OnConfirmPasswordKey(int key)
{
    if (key == gui::key::Enter) {
        SubmitAccountForm();
    } else if (key == gui::key::Tab) {
        if (InMode(kChange) || InMode(kReset))
            MoveOnTo(LabelText("安全问题遮盖14") == "无安全问题" ? kCaptchaBox : kAnswerBox);
        else
            MoveOnTo(kQuestionBox);
    }
}

// Tab to the next box; Enter submits where the form allows it.
skin::EventHandler KeyHandler(const char* next, bool enterSubmits)
{
    return [next, enterSubmits](int key) {
        if (key == gui::key::Tab && next)
            MoveOnTo(next);
        else if (key == gui::key::Enter && enterSubmits)
            SubmitAccountForm();
    };
}

void BindBox(gui::Form& window, const char* box, int focusEvent, int keyEvent,
             skin::EventHandler onFocus, skin::EventHandler onKey)
{
    skin::BindEvent(window[box], focusEvent, std::move(onFocus));
    skin::BindEvent(window[box], keyEvent, std::move(onKey));
}

}  // namespace

void BindAccountFormHints(gui::Form& window)
{
    BindBox(window, kNameBox, event::kEditFocus, event::kEditKeyPressed, OnUserNameFocus,
            KeyHandler(kPasswordBox, false));
    BindBox(window, kPasswordBox, event::kEditFocus, event::kEditKeyPressed, OnPasswordBoxFocus,
            KeyHandler(kConfirmationBox, false));
    BindBox(window, kConfirmationBox, event::kEditFocus, event::kEditKeyPressed,
            OnConfirmPasswordFocus, OnConfirmPasswordKey);
    BindBox(window, kQuestionBox, event::kComboFocus, event::kComboKeyPressed, OnQuestionBoxFocus,
            KeyHandler(kAnswerBox, false));
    BindBox(window, kAnswerBox, event::kEditFocus, event::kEditKeyPressed, OnAnswerBoxFocus,
            KeyHandler(kCaptchaBox, true));
    BindBox(window, kCaptchaBox, event::kEditFocus, event::kEditKeyPressed, OnCaptchaBoxFocus,
            KeyHandler(nullptr, true));
    for (const char* box : {kNameBox, kPasswordBox, kConfirmationBox, kAnswerBox}) {
        gui::Control& control = window[box];
        skin::BindEvent(control, event::kEditMousePressed,
                        [&control](int) { skin::SetKeyboardFocus(control); });
    }
}
