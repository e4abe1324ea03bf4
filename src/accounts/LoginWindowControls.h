#pragma once

// The login window's controls as its pages use them, through the skinned kit's settings: the
// login page, the account form, its hints and the captcha share these. Each call is for the
// windows' thread.

#include <string>

#include "platform/gui/Control.h"

namespace login {

// The account form's modes, as the login window's tag names them.
inline constexpr const char* kRegistration = "登录";
inline constexpr const char* kReset = "重置密码";
inline constexpr const char* kChange = "修改密码";

// The account form's boxes, top to bottom, its avatar and the hint pictures of its rows.
inline constexpr const char* kNameBox = "用户名编辑框EX";
inline constexpr const char* kPasswordBox = "密码编辑框EX";
inline constexpr const char* kConfirmationBox = "密码确认编辑框EX";
inline constexpr const char* kQuestionBox = "问题组合框EX";
inline constexpr const char* kAnswerBox = "问题答案编辑框EX";
inline constexpr const char* kCaptchaBox = "验证码编辑框";
inline constexpr const char* kAvatar = "图片框EX1";
inline constexpr const char* kFormHints[] = {"提示11", "提示12", "提示13", "提示14", "提示15"};

// A control of the login window by name.
gui::Control& Part(const std::string& name);

// The hint pictures: an accepted entry, a missing or wrong one; a hint without a mark holds
// the empty picture.
const std::string& TickMark();
const std::string& ErrorMark();
void SetMark(const std::string& hint, const std::string& picture);

// The picture (file bytes) of a picture box.
std::string PictureOf(const std::string& pictureBox);
void SetPicture(const std::string& pictureBox, const std::string& bytes);

// Shows or hides a control through the visible setting of its kind.
void ShowControl(const std::string& name, int visibleSetting, bool visible);

bool IsChecked(const std::string& box);
void SetChecked(const std::string& box, bool checked);

// The text of an edit box or a combo box, and of a label.
std::string EditText(const std::string& box);
void SetEditText(const std::string& box, const std::string& text);
std::string LabelText(const std::string& label);
void SetLabelText(const std::string& label, const std::string& text);

// The disabled setting of an edit box or a combo box.
bool IsBoxDisabled(const std::string& box);
void SetBoxDisabled(const std::string& box, bool disabled);

// Gives the control the keyboard focus.
void FocusOn(const std::string& name);

// A message box of the login window that closes by itself after the time given; the account
// form's messages (title "提示信息：", 50 seconds) go through FormMessage. The box disables only
// the login window: FormMessage answers whether the window that showed it is still open, in the
// same mode, once it has gone (LoginWindow.h: StillOpen), so that what follows the message acts
// only on that window.
void LoginWindowMessage(const std::string& text, const std::string& title, int style,
                        int milliseconds);
bool FormMessage(const std::string& text, int style = 0);

// Plays the window layer's show or hide effect chosen at the window's creation.
void PlayEffect(int mode);

// The statement that finds a user's row of 用户库 by exact name (a typed name never acts as a
// pattern).
std::string UserRowQuery(const std::string& name);

}  // namespace login
