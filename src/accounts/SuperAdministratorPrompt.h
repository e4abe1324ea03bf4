#pragma once

#include <string>

enum class SuperAdministratorAnswer { Confirmed, Cancelled, Refused };

// Guards privileged and destructive operations: asks for the password of "超级管理员" in a
// password input box with the given title. Blanks (ASCII and full-width) are removed from the
// typed text before the check; a wrong password shows "密码错误，无法进行此操作！".
SuperAdministratorAnswer ConfirmSuperAdministrator(const std::string& title);
