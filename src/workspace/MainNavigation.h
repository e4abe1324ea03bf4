#pragma once

// The navigation column of the main window: which page of 高级选择夹 is in view, and the marker
// 三角形 beside the button that turned to it.

#include <string>

#include "platform/gui/Form.h"

// Empties 查找内容框, moves 三角形 to the top of the navigation button (both lie in 左侧底色2)
// and turns 高级选择夹 to the page.
void MarkNavigation(gui::Form& window, const std::string& button, int page);

// 主页按钮 and F5: the home counts refreshed, then page 0.
void ShowHomePage();

// 系统维护按钮 and F9: page 2 while the enhanced features are on (the tag of 色调调整按钮 is
// "开启"); otherwise a timed notice and the page stays.
void ShowSystemPage();
