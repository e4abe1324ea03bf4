#pragma once

// The login window's agreement page and account form. The form serves three modes, chosen by
// the login window's tag: "登录" registers a new operator (from the login page's
// "Registration" label, through the agreement page), "重置密码" resets a forgotten password by
// the security question (the "Forgot password" label), and "修改密码" changes the logged-in
// operator's password in a login window of its own, opened from the main window while it
// stays open. The submission is AccountSubmission.h's; the hints while moving between the
// boxes AccountFormHints.h's; the captcha Captcha.h's.

#include <string>

#include "platform/gui/Form.h"

// Entering the pages.
void EnterRegistration();
void OnAgreementNext();
void EnterPasswordReset();
// The main window's 改密工具 and a double-click on its avatar: a login window showing only the
// form, for the current user.
void OpenPasswordChange();

// Look-ups of the name box's user: its hint, 用户名提示 and avatar, then (but when
// registering) its security question; the question box's presets when registering.
void CheckUserName();
void FillSecurityQuestion();

// The name as every check of the form takes it: the name box's text without blanks at its
// ends.
std::string FormUserName();

// Writes the name box without the look-up that typing into it runs.
void SetNameBoxText(const std::string& text);

// The names whose rights follow from the name itself ("超级管理员", "管理员", "游客"): no one
// registers under them.
bool IsRoleName(const std::string& name);

// Leaving: back to the login page with the form reset when the close button reads "返回",
// else the hide effect and the window's end (which ends the program but for a password
// change).
void CloseOrReturn();
void ResetAccountForm();
// The hide effect and the window's end. The effect processes events: a window that a re-login
// has closed and opened anew meanwhile stays.
void HideAndCloseLoginWindow();

// The avatar: a picture file chosen for it, or its bytes saved to a file chosen.
void ChooseAvatar();
void SaveAvatarAsPng();

// Binds the handlers of both pages, the header labels and the close button.
void BindAccountForm(gui::Form& window);
