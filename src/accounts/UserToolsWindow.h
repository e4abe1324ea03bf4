#pragma once

#include "platform/gui/Form.h"

// User administration (超级工具): every operator of 用户库 with the security question and
// answer, the picture of the one chosen, the deletion of a user (the built-in 超级管理员 and
// 游客 excepted) and a refresh. Only the super administrator uses it: the window looks at the
// current user itself before each of its actions.
gui::Form& UserToolsWindow();

// The main window's 用户管理按钮: the super administrator's password first, then the window.
void OpenUserAdministration();
