/*
 * Builds the quick guide window, fills its change log from Update.txt, and wires its hidden
 * controls. QuickGuideWindowForm describes the controls: a few fixed labels, then one group box
 * and label pair per FlowStep, appended in order. The first call to QuickGuideWindow builds the
 * form and binds the handlers; every later call returns that same form. ToggleEnhancedFeatures
 * treats the tag of the main window's colour-tone button as the current state, shows a notice,
 * then writes the new setting and flips the tag.
 */
#include "appearance/QuickGuideWindow.h"

#include <string>

#include "appearance/UpdateCheck.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "store/Settings.h"
#include "workspace/MainWindow.h"

namespace {

using namespace gui::design;

// Timeouts in milliseconds for ShowTimedMessageBox: 50 seconds for the enhanced-features notice
// and 5 seconds for the contact notice.
constexpr int kNoticeMs = 50000;
constexpr int kContactNoticeMs = 5000;

const char* const kSwitchedOnNotice =
    "_________增强功能已开启__________\r\n此功能目前仅供测试，请谨慎使用\r\n"
    "（不保证后期继续保留此功能）";
const char* const kSwitchedOffNotice =
    "_________增强功能已关闭__________\r\n此功能目前仅供测试，请谨慎使用\r\n"
    "（不保证后期继续保留此功能）";
const char* const kContactText = "如有疑问或建议请与作者本人联系";

// A step of the work flow: its group with the caption and the explanation inside.
std::vector<gui::ControlDescription> FlowStep(int number, gui::Place place,
                                              const std::string& caption,
                                              const std::string& explanation)
{
    // The step number keeps control names unique, so step 2 yields "分组框2" and "透明标签2". The label
    // sits inside the group with an 8-pixel left margin: for a 320×75 group it is 304 wide and 53
    // high.
    const std::string group = "分组框" + std::to_string(number);
    return {
        GroupBox(group, place, caption),
        TransparentLabel("透明标签" + std::to_string(number),
                         {8, 18, place.width - 16, place.height - 22}, explanation)
            .In(group),
    };
}

gui::FormDescription QuickGuideWindowForm()
{
    gui::FormDescription form;
    form.name = "QuickGuideWindow";
    form.caption = "快速指南";
    form.place = {-1, -1, 715, 519};
    form.controls = {
        TransparentLabel("名称标签", {340, 5, 275, 35}, "Quillane 图书借阅管理系统")
            .Font({"", 15, true}),
        TransparentLabel("版本号", {615, 15, 80, 10}, "Version V2.0").Font({"", 7}),
        TransparentLabel("内部号", {615, 30, 80, 10}, "1010").Font({"", 7}),
        SplitterLine("线", {345, 42, 350, 1}),
        TransparentLabel("透明标签", {10, 24, 128, 25}, "快速使用指南").Font({"", 12, true}),
    };
    // Moves each control to the end of the list, so the steps appear in the order the append calls
    // run.
    auto append = [&form](std::vector<gui::ControlDescription> controls) {
        for (auto& control : controls) form.controls.push_back(std::move(control));
    };
    append(
        FlowStep(1, {8, 50, 320, 75}, "基本使用流程",
                 "本图书馆管理系统的基本使用流程为：录入书刊信息-录入读者信息-借书还书操作；"
                 "[只有录入书刊及读者等基本资料，才对能依据这些信息进行借还书及续借等业务操作。]"));
    append(
        FlowStep(2, {8, 135, 320, 75}, "录入书刊信息  点击主界面的书刊信息维护(F6)启动此功能。",
                 "点击“新书入库”添加新的书刊信息，在出现的界面中输入相应信息，所有信息确认无误后，"
                 "点击添加保存完成录入。书刊条码为书刊的唯一编码。"));
    append(
        FlowStep(3, {8, 220, 320, 75}, "录入读者信息  点击主界面的读者信息维护(F7)启动此功能。",
                 "点击“读者注册”添加新的读者信息，在出现的界面中输入相应信息，所有信息确认无误后，"
                 "点击添加保存完成录入。证卡编码即为借书证的唯一编码。"));
    append(FlowStep(4, {8, 305, 320, 60}, "借书还书操作  点击主界面的借、还书登记(F8)启动此功能。",
                    "点击界面左侧的借、还书登记选择当前要操作的功能，分别输入的读者、书刊信息，"
                    "按照提示确认完成相应操作。"));
    append({
        TransparentLabel("标签", {13, 370, 310, 15},
                         "[所有操作可通过一、二维码扫描枪等相关读取设备读取]"),
        EditBox("更新情况", {345, 56, 350, 296}).MultiLine().ReadOnly(),
        TransparentLabel("联系提示标签", {8, 425, 325, 18}, kContactText),
        TransparentLabel("联系人标签", {8, 450, 225, 35},
                         "Quillane 开发组\r\n意见和建议请在项目的问题列表中提出"),
        TransparentLabel("检查更新连接", {238, 449, 125, 16}, "检查更新").HandCursor(),
    });
    return form;
}

void OnQuickGuideCreated()
{
    // Runs on every creation of the window, so Update.txt is read afresh each time the guide
    // opens.
    QuickGuideWindow()["更新情况"].SetText(
        platform::ReadFileBytes(platform::ProgramFolder() + "\\Update.txt"));
}

void BindHandlers(gui::Form& window)
{
    window.onCreated = OnQuickGuideCreated;
    window["版本号"].onDoubleClicked = ToggleEnhancedFeatures;
    window["联系人标签"].onDoubleClicked = ShowContactNotice;
    window["检查更新连接"].onMousePressed = gui::LeftButtonOnly(CheckForUpdate);
}

}  // namespace

gui::Form& QuickGuideWindow()
{
    // Function-local static: the form is built and the handlers are bound only on the first call.
    static gui::Form& window = gui::LastingForm(QuickGuideWindowForm(), BindHandlers);
    return window;
}

void OpenQuickGuide()
{
    QuickGuideWindow().Load();
}

void ToggleEnhancedFeatures()
{
    gui::Control& switchButton = MainWindow()["色调调整按钮"];
    // A tag of "关闭" means the features are off now, so this double-click turns them on. Any other
    // tag, including an empty one, turns them off.
    const bool switchingOn = switchButton.Tag() == "关闭";
    platform::ShowTimedMessageBox(QuickGuideWindow().Handle(),
                                  switchingOn ? kSwitchedOnNotice : kSwitchedOffNotice, "信息",
                                  platform::kBoxInformation, kNoticeMs);
    // The setting is written before the tag flips, so the next double-click reverses this one.
    WriteEnhancedFeatures(switchingOn);
    switchButton.SetTag(switchingOn ? "开启" : "关闭");
}

void ShowContactNotice()
{
    platform::ShowTimedMessageBox(QuickGuideWindow().Handle(), kContactText, "信息",
                                  platform::kBoxOk, kContactNoticeMs);
}
