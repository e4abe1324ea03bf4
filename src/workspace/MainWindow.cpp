/*
 * Describes the main window as data and binds its events. Helper functions build the control
 * descriptions of the top tool bar, the navigation column, the tab control and its three pages;
 * MainWindowForm joins them in that order, and BindHandlers connects each button to its routine.
 * MainWindow makes the form once, on its first call, and returns that same form for the rest of
 * the run. Its creation opens the main database and registers the hot keys.
 */
#include "workspace/MainWindow.h"

#include <vector>

#include "accounts/AccountForm.h"
#include "accounts/LoginWindow.h"
#include "accounts/UserToolsWindow.h"
#include "app/ShutDown.h"
#include "appearance/BackgroundPicture.h"
#include "appearance/ColourToneWindow.h"
#include "appearance/QuickGuideWindow.h"
#include "catalogue/BookEditorWindow.h"
#include "catalogue/CategoryWindow.h"
#include "circulation/CirculationWindow.h"
#include "platform/gui/Gui.h"
#include "platform/picture/ProgramPictures.h"
#include "readers/ReaderEditorWindow.h"
#include "store/DatabaseOpening.h"
#include "workspace/MainHotKeys.h"
#include "workspace/MainNavigation.h"
#include "workspace/MainTimer.h"
#include "workspace/MainTools.h"
#include "workspace/TablePage.h"

namespace {

using namespace gui::design;
using platform::ProgramPicture;

// Every tool button shares top 24 and a size of 70 by 50; only the left edge, caption and picture
// differ.
gui::ControlDescription ToolButton(const std::string& name, int left, const std::string& caption,
                                   const std::string& picture)
{
    return SuperButton(name, {left, 24, 70, 50}, caption).Picture(ProgramPicture(picture));
}

// A button of the navigation column: a header that turns to a list page, or an item under it.
gui::ControlDescription NavigationButton(const std::string& name, int top,
                                         const std::string& caption, bool header)
{
    // A header takes NavigationHeaderFace and NavigationHeaderHotFace, an item the NavigationItem
    // pair.
    const std::string face = header ? "NavigationHeader" : "NavigationItem";
    return SuperButton(name, {0, top, 150, 25}, caption)
        .In("左侧底色2")
        .Picture(ProgramPicture(face + "Face"))
        .HotPicture(ProgramPicture(face + "HotFace"));
}

gui::ControlDescription NavigationSeparator(int number, int top)
{
    // Example: number 3 at top 205 gives 导航分隔线3, a 2-pixel line inset 4 from the column's left
    // edge.
    return SplitterLine("导航分隔线" + std::to_string(number), {4, top, 142, 2}).In("左侧底色2");
}

gui::ControlDescription HomeLabel(const std::string& name, int top, const std::string& text)
{
    // All home labels share left 40 and a bold font of size 14, placed on the background picture.
    return TransparentLabel(name, {40, top, 320, 28}, text).In("背景图片框").Font({"", 14, true});
}

std::vector<gui::ControlDescription> TopControls()
{
    // Part 0 of the status bar holds the clock that MainTimerTick writes, part 1 the quote of the
    // day written after login.
    return {
        StatusBar("状态条", {200, -1}),
        PictureButton("最小化按钮", {8, 8, 11, 7})
            .Picture(ProgramPicture("MinimizeButton"))
            .Hidden(),
        PictureButton("关闭按钮", {24, 6, 11, 10}).Picture(ProgramPicture("CloseButton")).Hidden(),
        PictureButton("色调调整按钮", {88, 0, 30, 30}).Picture(ProgramPicture("ColourToneButton")),
        ToolButton("重新登录工具", 160, "重新登录", "ToolRelogin"),
        ToolButton("改密工具", 240, "更改密码", "ToolChangePassword"),
        ToolButton("数据备份工具", 325, "数据备份", "ToolBackup"),
        ToolButton("数据恢复工具", 405, "数据恢复", "ToolRestore"),
        ToolButton("快速指南工具", 490, "快速指南", "ToolQuickGuide"),
        ToolButton("计算器工具", 570, "计算器", "ToolCalculator"),
        ToolButton("记事本工具", 650, "记事本", "ToolNotepad"),
        ToolButton("退出系统工具", 735, "退出系统", "ToolExit"),
        PictureBox("更换背景图片", {835, 35, 55, 40}),
        TransparentLabel("更换背景标签", {3, 12, 49, 18}, "更换背景").In("更换背景图片"),
        TransparentLabel("更换背景标签2", {44, 0, 11, 14}, "X").In("更换背景图片").Hidden(),
    };
}

std::vector<gui::ControlDescription> LeftColumnControls()
{
    // The navigation buttons lie in 左侧底色2, 25 apart within a group, with a separator between
    // groups. 三角形 starts at top 5 beside 主页按钮, and MarkNavigation moves it to each button's top.
    return {
        PictureBox("左侧底色", {1, 80, 150, 550}).Picture(ProgramPicture("LeftColumnBackground")),
        PictureBox("用户头像框", {25, 21, 100, 100}).In("左侧底色"),
        PictureBox("左侧底色2", {0, 152, 150, 385})
            .In("左侧底色")
            .Picture(ProgramPicture("NavigationColumnBackground")),
        PictureButton("三角形", {135, 5, 16, 25})
            .In("左侧底色2")
            .Picture(ProgramPicture("NavigationMarker")),
        NavigationButton("主页按钮", 5, "主页(&F5)", true),
        NavigationSeparator(1, 35),
        NavigationButton("书刊信息维护按钮", 40, "   书刊信息维护(&F6)▼", true),
        NavigationButton("新书入库按钮", 65, "新书入库", false),
        NavigationButton("书刊类别管理按钮", 90, "书刊类别管理", false),
        NavigationSeparator(2, 120),
        NavigationButton("读者信息维护按钮", 125, "   读者信息维护(&F7)▼", true),
        NavigationButton("读者注册按钮", 150, "读者注册", false),
        NavigationButton("读者类别管理按钮", 175, "读者类别管理", false),
        NavigationSeparator(3, 205),
        NavigationButton("借阅管理按钮", 210, "      借阅管理(&F8)   ▼", true),
        NavigationButton("借还书续借登记按钮", 235, "借书还书续借", false),
        NavigationButton("借还查询按钮", 260, "借还查询", false),
        NavigationButton("未还查询按钮", 285, "未还查询", false),
        NavigationSeparator(4, 315),
        NavigationButton("系统维护按钮", 320, "系统维护(&F9)", true),
    };
}

// Page 0, the home page: the background picture with the operator's name, the three counts
// and the watermark.
std::vector<gui::ControlDescription> HomePageControls()
{
    return {
        // The built-in background until the settings name another (or none) after a login.
        PictureBox("背景图片框", {1, 27, 1047, 445})
            .In("高级选择夹", 0)
            .Picture(ProgramPicture("BuiltInBackground")),
        HomeLabel("用户名标签", 30, "当前用户："),
        HomeLabel("藏书统计标签", 80, "共有藏书：   册"),
        HomeLabel("读者统计标签", 115, "共有读者：   名"),
        HomeLabel("逾期统计标签", 150, "逾期图书：   册"),
        TransparentLabel("水印标签", {847, 360, 190, 44}, "Quillane\r\n图书借阅管理系统 2.0")
            .In("背景图片框")
            .Font({"", 12, true}),
    };
}

// Page 2, the system page: the window's components and the super administrator's tools.
std::vector<gui::ControlDescription> SystemPageControls()
{
    // The super tools start disabled; after each login they are enabled only for a user who may
    // administer users. 时钟1 is made with 0 and gets period 1 from the layout after login.
    return {
        GroupBox("系统组件分组框", {8, 40, 400, 190}, "系统组件").In("高级选择夹", 2),
        Component("外部数据库").In("系统组件分组框"),
        Component("通用对话框").In("系统组件分组框"),
        Timer("时钟1", 0),
        // Holds the statistics panel's slide; not for the operator to drag.
        ScrollBar("横向统计框用", {20, 150, 360, 17}).In("系统组件分组框").Hidden(),
        GroupBox("超级工具分组框", {8, 248, 400, 150}, "超级工具").In("高级选择夹", 2),
        Button("用户管理按钮", {20, 30, 120, 30}, "用户密保管理").In("超级工具分组框").Disabled(),
        Button("数据库清空按钮", {20, 80, 120, 30}, "数据库清空").In("超级工具分组框").Disabled(),
        Label("超级工具说明标签", {170, 40, 200, 80}, "该功能默认关闭\r\n\r\n仅超级管理员开启")
            .In("超级工具分组框"),
    };
}

gui::FormDescription MainWindowForm()
{
    gui::FormDescription form;
    form.name = "MainWindow";
    form.caption = "Quillane";
    form.place = {50, 50, 1250, 700};
    // Moves each description out of the helper's list into the form, in order.
    auto append = [&](std::vector<gui::ControlDescription> controls) {
        for (auto& control : controls) form.controls.push_back(std::move(control));
    };
    append(TopControls());
    append(LeftColumnControls());
    // The pages are turned by the navigation column only, so the tab control shows no tabs.
    form.controls.push_back(
        TabControl("高级选择夹", {150, 50, 1050, 475}, {"主页", "表格", "系统组件"}).HideTabs());
    // The tab control is added after both columns and before the three pages whose controls are
    // placed in it.
    append(HomePageControls());
    append(TablePageControls());
    append(SystemPageControls());
    return form;
}

void OnMainWindowCreated()
{
    // The database is opened when the window is created, before the hot keys are registered.
    OpenMainDatabase();
    RegisterMainHotKeys();
}

void BindHandlers(gui::Form& window)
{
    window.onCreated = OnMainWindowCreated;
    // Closing the window ends the program, as the exit tool does.
    window.onWillDestroy = ShutDownApplication;
    // The end of a login's hand-over still under way would undo the password change and the
    // colour-tone window: they wait for it (the re-login sees to that itself).
    const auto passwordChange = [] { AfterLoginHandOver(OpenPasswordChange); };
    window["重新登录工具"].onClicked = OpenRelogin;
    // The tool and a double click on the avatar share one handler, both waiting for the hand-over.
    window["改密工具"].onClicked = passwordChange;
    window["用户头像框"].onDoubleClicked = passwordChange;
    window["用户管理按钮"].onClicked = OpenUserAdministration;
    window["数据备份工具"].onClicked = BackupDatabase;
    window["数据恢复工具"].onClicked = RestoreDatabase;
    window["快速指南工具"].onClicked = OpenQuickGuide;
    window["色调调整按钮"].onClicked = [] { AfterLoginHandOver(OpenColourTone); };
    // Only a left-button press changes or removes the background picture.
    window["更换背景标签"].onMousePressed = gui::LeftButtonOnly(ChooseBackgroundPicture);
    window["更换背景标签2"].onMousePressed = gui::LeftButtonOnly(RemoveBackgroundPicture);
    window["计算器工具"].onClicked = RunCalculator;
    window["记事本工具"].onClicked = RunNotepad;
    window["退出系统工具"].onClicked = ShutDownApplication;
    window["主页按钮"].onClicked = ShowHomePage;
    window["新书入库按钮"].onClicked = OpenBookEditorForAdd;
    window["书刊类别管理按钮"].onClicked = OpenBookTypeManagement;
    window["读者注册按钮"].onClicked = OpenReaderEditorForAdd;
    window["读者类别管理按钮"].onClicked = OpenReaderCategoryManagement;
    window["借还书续借登记按钮"].onClicked = OpenCirculationDesk;
    window["借还查询按钮"].onClicked = OpenCirculationQuery;
    window["系统维护按钮"].onClicked = ShowSystemPage;
    window["数据库清空按钮"].onClicked = ClearDatabase;
    // The lambdas pick the no-argument overloads, which act on MainWindow; the overloaded names
    // alone would not convert to the handler.
    window.Get<gui::Timer>("时钟1").onTick = [] { MainTimerTick(); };
    window["统计框缩放按钮"].onClicked = [] { ToggleStatisticsPanel(); };
    BindTablePageHandlers(window);
}

}  // namespace

gui::Form& MainWindow()
{
    // A function-local static: the form is built and bound on the first call only, and later calls
    // return the same reference.
    static gui::Form& window = gui::LastingForm(MainWindowForm(), BindHandlers);
    return window;
}
