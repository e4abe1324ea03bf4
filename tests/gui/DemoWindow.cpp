/*
 * Builds the demonstration window as plain data: a form description with controls of many kinds,
 * each set up through the chained setters of the design helpers. Nothing native is made here; a
 * gui::Form takes the returned description and creates the windows at Load. Pictures are
 * solid-colour PNG texts made on the fly. A control placed In a container is listed after that
 * container, and its place counts from the container's corner.
 */
#include "gui/DemoWindow.h"

#include "support/TestPictures.h"

namespace demo {

gui::FormDescription DemoWindow()
{
    using namespace gui::design;
    using gui::Alignment;
    // Colour values read as alpha, then red, green and blue bytes, since the picture test gets
    // 0xFF203040 back as RGB(0x20, 0x30, 0x40). These three become the list view's icons, given to
    // Icons in this order.
    const std::string blue = guitest::SolidPng(16, 16, 0xFF2060C0);
    const std::string green = guitest::SolidPng(16, 16, 0xFF20A040);
    const std::string red = guitest::SolidPng(16, 16, 0xFFC03030);
    gui::FormDescription form;
    form.name = "DemoWindow";
    form.caption = "借书登记";
    form.place = {20, 20, 820, 620};
    // Control places are left, top, width and height, the order in which the benchmark passes a
    // control's place to CreateWindowExW. For a tab control's children, the second argument of In
    // picks the page by its index in the page list, so 0 is 主页 and 2 is 系统组件.
    form.controls = {
        StatusBar("状态条", {260, -1}),
        Label("读者姓名标签", {10, 12, 70, 20}, "读者姓名："),
        EditBox("姓名编辑框", {85, 10, 150, 22}),
        Label("密码标签", {10, 40, 70, 20}, "密    码："),
        EditBox("密码编辑框", {85, 38, 150, 22}).Password(),
        EditBox("备注框", {250, 10, 200, 50}, "图书完好！").MultiLine(),
        EditBox("证卡编号框", {85, 66, 150, 22}, "0000").ReadOnly(),
        Label("证卡编号标签", {10, 68, 70, 20}, "证卡编号："),
        Button("刷新按钮", {470, 10, 80, 26}, "刷新窗口"),
        PictureButton("色调调整按钮", {560, 10, 30, 30}).Picture(guitest::SolidPng(30, 30, 0xFF8040C0)),
        SuperButton("确定借还", {600, 10, 120, 40}, "确定 借出")
            .Picture(guitest::SolidPng(40, 155, 0xFF60A0E0))
            .HotPicture(guitest::SolidPng(40, 155, 0xFFE0A060))
            .DisabledPicture(guitest::SolidPng(40, 155, 0xFF909090)),
        CheckBox("记住账号", {470, 44, 100, 20}, "记住账号"),
        GroupBox("协议分组框", {10, 95, 240, 75}, "使用协议"),
        RadioButton("同意协议", {10, 20, 220, 20}, "我已阅读并同意《协议》").In("协议分组框"),
        RadioButton("同意协议否", {10, 45, 220, 20}, "我不同意《协议》").In("协议分组框"),
        ComboBox("读者查找条件组合框", {260, 70, 100, 22}).Items({"证卡编号", "读者姓名"}).Current(0),
        ComboBox("书刊语言组合框", {370, 70, 100, 22})
            .Editable()
            .ItemsWithData({{"简体中文", 1}, {"繁体中文", 2}, {"English", 3}})
            .Current(0),
        DateBox("借书日期框", {480, 70, 120, 22}),
        ListView("借书情况列表框", {10, 180, 520, 200})
            .Columns({{"", 40},
                      {"书刊编码", 90},
                      {"书刊名称", 150, Alignment::Left, 0},
                      {"借书日期", 100, Alignment::Centre},
                      {"续借", 60, Alignment::Right}})
            .Icons({blue, green, red}),
        PictureBox("照片框", {545, 180, 175, 175}).HandCursor().Picture(guitest::SolidPng(200, 181, 0xFFB0B0B0)),
        TransparentLabel("更换图片信息标签", {10, 150, 160, 20}, "点击上方图片更换图片信息").In("照片框"),
        Label("色调标签", {260, 100, 70, 20}, "色  调："),
        Slider("滑块条1", {330, 98, 248, 24}).Range(0, 360).Position(180).Steps(10, 1),
        ShapeBox("外形框1", {600, 100, 120, 60}),
        TransparentLabel("标志标签", {20, 15, 80, 30}, "借书").In("外形框1").Font({"", 16, true}),
        SplitterLine("线", {10, 390, 710, 2}),
        TabControl("高级选择夹", {10, 400, 520, 150}, {"主页", "表格", "系统组件"}),
        Label("主页标签", {10, 10, 200, 20}, "当前用户：超级管理员").In("高级选择夹", 0),
        Button("表格按钮", {10, 10, 100, 26}, "书刊列表").In("高级选择夹", 1),
        ScrollBar("横向统计框用", {10, 10, 200, 18}).Range(0, 200).In("高级选择夹", 2),
        Timer("时钟1", 0),
        Component("通用对话框"),
    };
    return form;
}

}  // namespace demo
