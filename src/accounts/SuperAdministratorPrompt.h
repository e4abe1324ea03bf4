#pragma once

#include <string>

enum class PasswordPromptAnswer { Confirmed, Cancelled, Refused };
using SuperAdministratorAnswer = PasswordPromptAnswer;

// Guards privileged and destructive operations: asks for the password of "超级管理员" in a
// password input box with the given title. Blanks (ASCII and full-width) are removed from the
// typed text before the check; a wrong password shows "密码错误，无法进行此操作！".
SuperAdministratorAnswer ConfirmSuperAdministrator(const std::string& title);

// The same prompt for the current password of another user ("请输入当前密码后修改！"), with the
// same checks and the same message for a wrong password.
PasswordPromptAnswer ConfirmCurrentPassword(const std::string& userName, const std::string& title);
