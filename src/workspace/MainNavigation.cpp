/*
 * Turns the main window's tab control between pages for the navigation buttons, clearing the
 * search text and moving the marker beside the chosen button.
 */
#include "workspace/MainNavigation.h"

#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "workspace/HomeStatistics.h"
#include "workspace/MainWindow.h"

void MarkNavigation(gui::Form& window, const std::string& button, int page)
{
    window["查找内容框"].SetText("");
    window["三角形"].SetTop(window[button].Top());
    window.Get<gui::TabControl>("高级选择夹").SetCurrentPage(page);
}

void ShowHomePage()
{
    // The counts are refreshed before the page turns to them.
    RefreshHomeStatistics();
    MarkNavigation(MainWindow(), "主页按钮", 0);
}

void ShowSystemPage()
{
    gui::Form& window = MainWindow();
    // The tag is set after each login from the enhanced-features setting.
    if (window["色调调整按钮"].Tag() == "开启") {
        MarkNavigation(window, "系统维护按钮", 2);
        return;
    }
    platform::ShowTimedMessageBox(
        window.Handle(), "此为增强功能，默认关闭\r\n如需开启请前往快速指南中双击版本号打开！",
        "信息", platform::kBoxInformation, 50000);
}
