#include "workspace/MainWindow.h"

#include "app/ShutDown.h"
#include "platform/gui/Gui.h"
#include "platform/picture/ProgramPictures.h"
#include "store/DatabaseOpening.h"
#include "workspace/TablePage.h"

namespace {

using namespace gui::design;
using platform::ProgramPicture;

gui::ControlDescription ToolButton(const std::string& name, int left, const std::string& caption,
                                   const std::string& picture)
{
    return SuperButton(name, {left, 24, 70, 50}, caption).Picture(ProgramPicture(picture));
}

gui::FormDescription MainWindowForm()
{
    gui::FormDescription form;
    form.name = "MainWindow";
    form.caption = "Quillane";
    form.place = {50, 50, 1250, 700};
    form.controls = {
        StatusBar("状态条", {200, -1}),
        PictureButton("色调调整按钮", {88, 0, 30, 30}).Picture(ProgramPicture("ColourToneButton")),
        ToolButton("重新登录工具", 160, "重新登录", "ToolRelogin"),
        ToolButton("改密工具", 240, "更改密码", "ToolChangePassword"),
        ToolButton("数据备份工具", 325, "数据备份", "ToolBackup"),
        ToolButton("数据恢复工具", 405, "数据恢复", "ToolRestore"),
        ToolButton("快速指南工具", 490, "快速指南", "ToolQuickGuide"),
        ToolButton("计算器工具", 570, "计算器", "ToolCalculator"),
        ToolButton("记事本工具", 650, "记事本", "ToolNotepad"),
        ToolButton("退出系统工具", 735, "退出系统", "ToolExit"),
        PictureBox("左侧底色", {1, 80, 150, 550}).Picture(ProgramPicture("LeftColumnBackground")),
        PictureBox("用户头像框", {25, 21, 100, 100}).In("左侧底色"),
        PictureBox("左侧底色2", {0, 152, 150, 385})
            .In("左侧底色")
            .Picture(ProgramPicture("NavigationColumnBackground")),
        TabControl("高级选择夹", {150, 50, 1050, 475}, {"主页", "表格", "系统组件"}),
        GroupBox("系统组件分组框", {8, 40, 400, 190}, "系统组件").In("高级选择夹", 2),
        Component("外部数据库").In("系统组件分组框"),
        Component("通用对话框").In("系统组件分组框"),
        Timer("时钟1", 0),
        GroupBox("超级工具分组框", {8, 248, 400, 150}, "超级工具").In("高级选择夹", 2),
        Button("用户管理按钮", {20, 30, 120, 30}, "用户密保管理").In("超级工具分组框").Disabled(),
        Button("数据库清空按钮", {20, 80, 120, 30}, "数据库清空").In("超级工具分组框").Disabled(),
        Label("超级工具说明标签", {170, 40, 200, 80}, "该功能默认关闭\r\n\r\n仅超级管理员开启")
            .In("超级工具分组框"),
    };
    for (auto& control : TablePageControls()) form.controls.push_back(std::move(control));
    return form;
}

void BindHandlers(gui::Form& window)
{
    window.onCreated = OpenMainDatabase;
    window.onWillDestroy = ShutDownApplication;
    window["数据备份工具"].onClicked = BackupDatabase;
    window["数据恢复工具"].onClicked = RestoreDatabase;
    window["退出系统工具"].onClicked = ShutDownApplication;
    window["数据库清空按钮"].onClicked = ClearDatabase;
    BindTablePageHandlers(window);
}

}  // namespace

// The window object lives until the process ends (the end operation never returns), so it is
// never destroyed during the C++ run time's own exit.
gui::Form& MainWindow()
{
    static gui::Form* window = [] {
        auto* created = new gui::Form(MainWindowForm());
        BindHandlers(*created);
        return created;
    }();
    return *window;
}
