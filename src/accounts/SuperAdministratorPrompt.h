#pragma once

#include <string>

// Unread: the user's row could not be read (the file busy past the wait); the operator was told
// so and did not try again. Nothing was checked: it is neither a wrong password nor a consent.
enum class PasswordPromptAnswer { Confirmed, Cancelled, Refused, Unread };
using SuperAdministratorAnswer = PasswordPromptAnswer;

// Guards privileged and destructive operations: asks for the password of "超级管理员" in a
// password input box with the given title. The typed text is compared as it is, blanks
// included, as the login compares it; a wrong password shows "密码错误，无法进行此操作！".
SuperAdministratorAnswer ConfirmSuperAdministrator(const std::string& title);

// The same prompt for the current password of another user ("请输入当前密码后修改！"), with the
// same checks and the same message for a wrong password.
PasswordPromptAnswer ConfirmCurrentPassword(const std::string& userName, const std::string& title);
