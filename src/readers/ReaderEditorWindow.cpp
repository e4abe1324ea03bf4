/*
 * The reader editor window: its layout, its handlers, and its filling in each of its two modes.
 * ReaderEditorWindow builds the form and binds its handlers on the first call, and every later
 * call returns that same form. Each opener hands its mode tag to PrepareEditorLoad before Load,
 * and InitReaderEditor, bound to the form's creation, reads the tag to set the caption, the save
 * button's text, the delete button and whether the card box can be edited. In edit mode
 * OpenReaderForEdit queries the selected reader into the shared record set, ShowReader copies its
 * columns into the boxes and the counters' tags, and the set is closed before the window shows.
 */
#include "readers/ReaderEditorWindow.h"

#include "app/GlobalState.h"
#include "appearance/SkinCalls.h"
#include "catalogue/BookFieldAids.h"
#include "catalogue/EditorSupport.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/gui/Gui.h"
#include "platform/picture/ProgramPictures.h"
#include "store/BusyFile.h"
#include "store/Connections.h"
#include "workspace/ListServices.h"
#include "workspace/MainWindow.h"

namespace {

using namespace gui::design;
using platform::ProgramPicture;

// Every label, field and combo made by the helpers below is placed in this group box, which is
// itself the form's first control.
const std::string kGroup = "用户信息分组框";

gui::ControlDescription FieldLabel(const std::string& name, int left, int top,
                                   const std::string& text)
{
    return EditorLabel(name, kGroup, left, top, text);
}

gui::ControlDescription Field(const std::string& name, int left, int top, int width,
                              const std::string& text = {})
{
    return EditorField(name, kGroup, left, top, width, text);
}

gui::ControlDescription ListCombo(const std::string& name, int left, int top, int width)
{
    return ComboBox(name, {left, top, width, 19}).In(kGroup);
}

// The boxes come in the order of their tab stops; the boxes that Tab reaches last follow.
gui::FormDescription ReaderEditorForm()
{
    gui::FormDescription form;
    form.name = "ReaderEditorWindow";
    form.caption = "注册读者信息";
    form.place = {50, 50, 610, 384};
    form.controls = {
        GroupBox(kGroup, {6, 0, 590, 304}, "读者信息"),
        Field("姓名编辑框", 70, 55, 85),
        ListCombo("性别组合框", 155, 55, 40).Items({"男", "女"}),
        ListCombo("读者类别组合框", 70, 115, 125),
        Field("班级编辑框", 70, 145, 125),
        ListCombo("所在书室组合框", 70, 175, 125),
        Field("工作电话编辑框", 265, 55, 125),
        Field("移动电话编辑框", 265, 85, 125),
        Field("电子邮箱编辑框", 265, 115, 125),
        Field("联系地址编辑框", 265, 145, 125),
        Field("证卡编码编辑框", 70, 25, 125, "0000"),
        Field("借书次数编辑框", 265, 25, 45),
        Field("未还本数编辑框", 380, 25, 40),
        Field("输入码编辑框", 70, 85, 125),
        EditBox("备注编辑框", {265, 175, 125, 56}).In(kGroup).MultiLine(),
        FieldLabel("证卡编码标签", 10, 25, "证卡编码："),
        FieldLabel("借书次数标签", 205, 25, "借书次数："),
        FieldLabel("未还本数标签", 320, 25, "未还本数："),
        FieldLabel("读者姓名标签", 10, 55, "读者姓名："),
        FieldLabel("输入码标签", 10, 85, "输 入 码："),
        FieldLabel("读者类别标签", 10, 115, "读者类别："),
        FieldLabel("班级标签", 10, 145, "班    级："),
        FieldLabel("读者类别标签1", 10, 175, "所在书室："),
        FieldLabel("班级标签1", 205, 55, "工作电话："),
        FieldLabel("班级标签2", 205, 85, "移动电话："),
        FieldLabel("电子邮箱标签3", 205, 115, "电子邮箱："),
        FieldLabel("班级标签5", 205, 145, "联系地址："),
        FieldLabel("班级标签4", 205, 175, "备    注："),
        PictureBox("照片框", {400, 55, 175, 175}).In(kGroup).HandCursor(),
        TransparentLabel("更换图片信息标签", {400, 245, 175, 24}, "点击上方图片更换图片信息")
            .In(kGroup),
        SuperButton("添加按钮", {415, 320, 60, 24}, "添加"),
        SuperButton("删除按钮", {475, 320, 60, 24}, "删除").Hidden(),
        SuperButton("取消按钮", {535, 320, 60, 24}, "取消"),
    };
    return form;
}

gui::Form& Window()
{
    return ReaderEditorWindow();
}

gui::ComboBox& Combo(const char* name)
{
    return Window().Get<gui::ComboBox>(name);
}

void FillReaderCategoryCombo()
{
    FillComboWithColumn(Combo("读者类别组合框"), "select * from [读者类别] order by id", "组名");
}

void InitReaderEditor()
{
    gui::Form& window = Window();
    ApplyWindowAlpha(window);
    FillReaderCategoryCombo();
    gui::Control& save = window["添加按钮"];
    // Any tag other than kReaderEditTag means register mode.
    if (window.Tag() != kReaderEditTag) {
        window.SetCaption("注册读者信息");
        save.SetText("注册");
        window["删除按钮"].SetVisible(false);
        window["证卡编码编辑框"].SetEnabled(true);
        save.SetLeft(440);
        window["借书次数编辑框"].SetText("0");
        window["未还本数编辑框"].SetText("0");
        Combo("读者类别组合框").SetCurrentItem(0);
        // A register stores the picture on show as the new reader's photo, so a reader registered
        // without choosing one is stored with this default portrait.
        window.Get<gui::PictureControl>("照片框").SetPicture(ProgramPicture("DefaultPortrait"));
        window["证卡编码编辑框"].SetFocus();
    } else {
        window.SetCaption("修改读者信息");
        save.SetText("修改");
        window["删除按钮"].SetVisible(true);
        // ModifyReader uses the card box's text both as the new card and in its where clause, so
        // the card stays uneditable in edit mode.
        window["证卡编码编辑框"].SetEnabled(false);
        window["姓名编辑框"].SetFocus();
    }
    // Runs after the mode settings, so nothing those settings do to the controls overrides what it
    // sets.
    ApplyEditorRights(window, OperatorAction::EditReaders);
}

void UpdateReaderInputCode()
{
    // Recomputed from the name on each change of the name box, which replaces anything typed into
    // the input code box.
    Window()["输入码编辑框"].SetText(PinyinInputCode(Window(), "姓名编辑框"));
}

void CloseReaderEditor()
{
    Window().Unload();
}

void SelectAllOnFocus(const char* box)
{
    Window().Get<gui::EditBox>(box).SelectAll();
}

void BindHandlers(gui::Form& window)
{
    window.onCreated = InitReaderEditor;
    window["添加按钮"].onClicked = SaveReader;
    window["删除按钮"].onClicked = DeleteReader;
    window["取消按钮"].onClicked = CloseReaderEditor;
    window["姓名编辑框"].onTextChanged = UpdateReaderInputCode;
    // The lambda captures the pointer to each string literal, which lives for the whole program.
    for (const char* box : {"证卡编码编辑框", "班级编辑框", "姓名编辑框"})
        window[box].onFocusGained = [box] { SelectAllOnFocus(box); };
    // A left press imports a photo, while a right release saves a copy of it.
    window["照片框"].onMousePressed = [](gui::MouseEvent& event) {
        if (event.button == gui::MouseButton::Left) ImportReaderPhoto();
    };
    window["照片框"].onMouseReleased = [](gui::MouseEvent& event) {
        if (event.button == gui::MouseButton::Right) SaveReaderPhotoAsPng();
    };
}

void ShowReader(int reader)
{
    gui::Form& window = Window();
    platform::ExternalDatabase& db = MainConnection();
    auto text = [&](const char* column) { return db.Read(reader, column).AsText(); };
    window["证卡编码编辑框"].SetText(text("证卡编码"));
    window["姓名编辑框"].SetText(text("姓名"));
    window.Get<gui::EditBox>("姓名编辑框").SelectAll();
    const std::string sex = text("性别");
    // Any stored value other than these two, an empty one included, gives item -1.
    Combo("性别组合框").SetCurrentItem(sex == "男" ? 0 : sex == "女" ? 1 : -1);
    // Set after the name, so the stored input code is what shows even if setting the name
    // recomputed it.
    window["输入码编辑框"].SetText(text("输入码"));
    ShowComboText(Combo("读者类别组合框"), text("读者类别"));
    window["班级编辑框"].SetText(text("班级"));
    ShowComboText(Combo("所在书室组合框"), text("所在书室"));
    // Each box is named after its column plus "编辑框", for example "工作电话" gives "工作电话编辑框".
    for (const char* column :
         {"工作电话", "移动电话", "电子邮箱", "联系地址", "备注", "借书次数", "未还本数"})
        window[std::string(column) + "编辑框"].SetText(text(column));
    // The counters as read: a modify writes a counter only over this value (its tag).
    for (const char* counter : {"借书次数", "未还本数"})
        window[std::string(counter) + "编辑框"].SetTag(text(counter));
    // A reader stored without a photo shows none (a save keeps it without one).
    window.Get<gui::PictureControl>("照片框").SetPicture(db.Read(reader, "图片").text);
}

}  // namespace

gui::Form& ReaderEditorWindow()
{
    // A function-local static, so the form is made and bound exactly once, on the first call.
    static gui::Form& window = gui::LastingForm(ReaderEditorForm(), BindHandlers);
    return window;
}

void OpenReaderEditorForAdd()
{
    gui::Form& window = Window();
    PrepareEditorLoad(window, kReaderRegisterTag);
    window.Load(gui::LoadMode::Modeless);
    window.SetVisible(true);
}

void OpenReaderForEdit()
{
    gui::Form& window = Window();
    PrepareEditorLoad(window, kReaderEditTag);
    window.Load(gui::LoadMode::Modeless);
    window["姓名编辑框"].SetFocus();
    auto& list = MainWindow().Get<gui::ListView>("超级列表框");
    // Column 1 of the selected row holds the card code, which is the key used for the query below.
    const std::string card = list.Cell(list.CurrentRow(), 1);
    platform::ExternalDatabase& db = MainConnection();
    // A reference to the shared record-set slot, which the query fills and CloseSharedRecordSet
    // releases.
    int& reader = Globals().CurrentRecordSet;
    // A reader who could not be read is not shown as empty boxes (a modify would store them).
    if (!QueryWhileOperatorRetries(
            db, reader,
            "select * from [读者库] where [证卡编码] = " + platform::SqlText(card))) {
        window.Unload();
        return;
    }
    // Only the first row is shown; when several readers share the card, the modify reports that
    // more than one row matched.
    db.First(reader);
    ShowReader(reader);
    // Closed once the boxes hold the values; from here on the editor works only from its boxes and
    // tags.
    CloseSharedRecordSet(reader);
    window.SetVisible(true);
}
