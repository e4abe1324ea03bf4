/*
 * Describes the book editor form and drives its two modes, add and edit. Every routine reads the
 * mode from the form's tag through Editing(). BookEditorWindow builds the form once from
 * BookEditorForm with BindHandlers, and the openers hand the tag to PrepareEditorLoad before Load.
 * InitBookEditor, bound to onCreated, then lays out that mode. For an edit, OpenBookForEdit reads
 * the copy by the barcode in the list's column 4, and ShowCopy writes it into the boxes and parks
 * the stored status in the 清除 box's tag. That box is the clear-after-add option in add mode and
 * the lost mark in edit mode.
 */
#include "catalogue/BookEditorWindow.h"

#include "accounts/SuperAdministratorPrompt.h"
#include "app/GlobalState.h"
#include "appearance/SkinCalls.h"
#include "catalogue/BookFieldAids.h"
#include "catalogue/CategoryWindow.h"
#include "catalogue/EditorSupport.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/text/CalendarDate.h"
#include "store/BusyFile.h"
#include "store/Connections.h"
#include "workspace/ListServices.h"

namespace {

using namespace gui::design;

// The group box that FieldLabel, Field and FieldCombo put their controls in; the star label and
// the type button are placed in it directly.
const std::string kGroup = "基本信息分组框";
// The 状态 text of a lost copy: OpenBookForEdit checks the lost box only when the status read into
// its tag equals this exactly.
const std::string kLostStatus = "丢失";

// The boxes whose whole text is selected when they take the focus.
const char* const kSelectOnFocus[] = {"ISBN框",     "书架位置框", "书刊名称框", "书刊编码框",
                                      "书刊作者框", "出版地区框", "出版日期框", "出版单位框",
                                      "出版版次框", "书刊定价框"};

// What an add with 清除 checked puts back; every other field box is emptied.
struct BoxDefault {
    const char* box;
    const char* text;
};
// RestoreBookFormDefaults writes each entry in turn; the non-empty texts are the ones
// BookEditorForm gives the same boxes, so a cleared form matches a fresh one.
const BoxDefault kFormDefaults[] = {
    {"书架位置框", "A-1"},  {"出版日期框", "2010/10"}, {"出版版次框", "第一版"},
    {"书刊定价框", "0.00"}, {"备注框", "图书完好！"},  {"书刊条码框", ""},
    {"书刊名称框", ""},     {"输入码框", ""},          {"书刊编码框", ""},
    {"书刊作者框", ""},     {"出版单位框", ""},        {"出版地区框", ""},
    {"ISBN框", ""},
};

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

// An editable combo of fixed height 19. The first item is made current only when there are items,
// since 书刊类别组合框 starts empty and FillBookTypeCombo fills it from the database.
gui::ControlDescription FieldCombo(const std::string& name, int left, int top, int width,
                                   const std::vector<std::string>& items)
{
    auto combo = ComboBox(name, {left, top, width, 19}).In(kGroup).Editable().Items(items);
    return items.empty() ? combo : combo.Current(0);
}

// The field boxes come in the order of their tab stops; the labels and the input code box,
// which Tab reaches last, follow.
gui::FormDescription BookEditorForm()
{
    gui::FormDescription form;
    form.name = "BookEditorWindow";
    form.caption = "添加书刊信息";
    form.place = {50, 50, 540, 450};
    form.controls = {
        TransparentLabel("入库日期标签", {350, 7, 65, 18}, "入库日期："),
        DateBox("日期框", {415, 5, 108, 18}),
        GroupBox(kGroup, {10, 21, 515, 235}, "基本信息："),
        TransparentLabel("星号标签", {2, 28, 8, 120}, "*\r\n\r\n*\r\n\r\n*").In(kGroup),
        Field("书刊条码框", 70, 25, 175),
        Field("书刊名称框", 70, 53, 175),
        Field("书刊编码框", 70, 81, 135),
        Field("书刊作者框", 270, 81, 105),
        Field("书架位置框", 445, 81, 55, "A-1"),
        Field("出版单位框", 70, 109, 135),
        Field("出版地区框", 270, 109, 85),
        Field("出版日期框", 425, 109, 75, "2010/10"),
        Field("ISBN框", 70, 138, 135),
        Field("出版版次框", 270, 138, 85, "第一版"),
        Field("书刊定价框", 425, 138, 75, "0.00"),
        FieldCombo("书刊语言组合框", 70, 168, 85, {"简体中文", "繁体中文", "English"}),
        FieldCombo("馆藏类型组合框", 226, 168, 85, {"图书", "多媒体"}),
        FieldCombo("书刊类别组合框", 380, 168, 95, {}),
        Field("输入码框", 320, 53, 180),
        Button("书刊类型按钮", {480, 168, 20, 19}, "…").In(kGroup),
        FieldLabel("图书ID标签", 10, 25, "书刊条码："),
        FieldLabel("书名标签", 10, 53, "书刊名称："),
        FieldLabel("图书单价标签1", 260, 53, "输 入 码："),
        FieldLabel("书刊编码标签", 10, 81, "书刊编码："),
        FieldLabel("书刊作者标签", 210, 81, "书刊作者："),
        FieldLabel("书架位置标签", 385, 81, "书架位置："),
        FieldLabel("出版单位标签", 10, 109, "出版单位："),
        FieldLabel("出版地区标签", 210, 109, "出版地区："),
        FieldLabel("出版日期标签", 365, 109, "出版日期："),
        FieldLabel("ISBN标签", 10, 138, ">I S B N："),
        FieldLabel("出版版次标签1", 210, 138, "出版版次："),
        FieldLabel("书刊定价标签", 365, 138, "书刊定价："),
        FieldLabel("书刊语言标签2", 10, 168, "书刊语言："),
        FieldLabel("馆藏类型标签1", 166, 168, "馆藏类型："),
        FieldLabel("书刊类别标签", 320, 168, "书刊类别："),
        GroupBox("备注分组框", {10, 264, 515, 102}, "备 注："),
        EditBox("备注框", {4, 18, 505, 80}, "图书完好！").In("备注分组框").MultiLine(),
        TransparentLabel("添加完后标签", {8, 393, 60, 20}, "添加完后："),
        ComboBox("显示组合框", {67, 390, 83, 20})
            .Items({"显示全部", "显示同名", "显示同类"})
            .Current(0),
        CheckBox("清除", {295, 385, 50, 25}, "清除"),
        SuperButton("添加按钮", {345, 385, 60, 24}, "添加"),
        SuperButton("删除按钮", {405, 385, 60, 24}, "删除").Hidden(),
        SuperButton("取消按钮", {465, 385, 60, 24}, "取消"),
    };
    return form;
}

gui::Form& Window()
{
    return BookEditorWindow();
}

bool Editing()
{
    return Window().Tag() == kBookEditTag;
}

gui::ComboBox& Combo(const char* name)
{
    return Window().Get<gui::ComboBox>(name);
}

// Lists the 类型 column of 书刊类别 ordered by 编码, so item 0, which add mode selects, is the type with
// the lowest code.
void FillBookTypeCombo()
{
    FillComboWithColumn(Combo("书刊类别组合框"), "select * from [书刊类别] order by [编码]",
                        "类型");
}

void InitBookEditor()
{
    gui::Form& window = Window();
    ApplyWindowAlpha(window);
    FillBookTypeCombo();
    // Set to today in both modes; in edit mode, ShowCopy, called by OpenBookForEdit after Load,
    // puts the stored 入库日期 over it.
    window.Get<gui::DateBox>("日期框").SetDate(platform::Today());
    window["书刊条码框"].SetFocus();
    gui::Control& save = window["添加按钮"];
    if (!Editing()) {
        window["入库日期标签"].SetVisible(false);
        window["删除按钮"].SetVisible(false);
        save.SetLeft(380);
        window.SetCaption("添加书刊信息");
        // Add mode starts each combo at its first item; edit mode leaves them to ShowCopy.
        for (const char* combo : {"馆藏类型组合框", "书刊语言组合框", "书刊类别组合框"})
            Combo(combo).SetCurrentItem(0);
    } else {
        window["入库日期标签"].SetVisible(true);
        window["删除按钮"].SetVisible(true);
        // The barcode is what OpenBookForEdit looked the copy up by, so it stays fixed while
        // editing.
        window["书刊条码框"].SetEnabled(false);
        window.SetCaption("修改书刊信息");
        save.SetText("修改");
    }
    // Keeps 清除 50 to the left of the save button in either mode: 380 gives 330 in add mode, and
    // the described 345 gives the described 295 in edit mode.
    window["清除"].SetLeft(save.Left() - 50);
    ApplyEditorRights(window, OperatorAction::EditBooks);
}

// In edit mode the check box is the lost mark: either change of it needs the super
// administrator's password, and a refusal puts the box back. In add mode it is only the
// clear-after-add option.
void ConfirmLostMark()
{
    if (!Editing()) return;
    auto& lost = Window().Get<gui::CheckBox>("清除");
    // The box already shows the clicked state; a refusal sets it back to the opposite, and nothing
    // here writes the mark to the database.
    const bool wanted = lost.Checked();
    if (ConfirmSuperAdministrator("请输入超级管理员密码后修改！") !=
        SuperAdministratorAnswer::Confirmed) {
        lost.SetChecked(!wanted);
        return;
    }
    platform::ShowMessageBox("操作成功！", platform::kBoxOk);
}

void CloseBookEditor()
{
    Window().Unload();
}

void OpenBookTypeWindow()
{
    OpenCategoryWindow(kBookTypeTag, gui::LoadMode::Modal);
}

void SelectAllOnFocus(const char* box)
{
    Window().Get<gui::EditBox>(box).SelectAll();
}

void BindHandlers(gui::Form& window)
{
    window.onCreated = InitBookEditor;
    window["添加按钮"].onClicked = SaveBook;
    window["删除按钮"].onClicked = DeleteBook;
    window["取消按钮"].onClicked = CloseBookEditor;
    window["清除"].onClicked = ConfirmLostMark;
    window["书刊类型按钮"].onClicked = OpenBookTypeWindow;
    for (const char* box : kSelectOnFocus)
        window[box].onFocusGained = [box] { SelectAllOnFocus(box); };
    window["书刊编码框"].onFocusLost = GuessBookTypeFromCode;
    window["书刊名称框"].onFocusLost = PrefillFromSameTitle;
    window["书刊名称框"].onTextChanged = UpdateBookInputCode;
}

// Fills the boxes from the current row of the record set copy; the barcode box gets the list's
// text rather than a column read back.
void ShowCopy(int copy, const std::string& barcode)
{
    gui::Form& window = Window();
    platform::ExternalDatabase& db = MainConnection();
    window["书刊条码框"].SetText(barcode);
    window.Get<gui::DateBox>("日期框").SetDate(db.Read(copy, "入库日期").date);
    window["书刊名称框"].SetText(db.Read(copy, "书刊名称").AsText());
    window.Get<gui::EditBox>("书刊名称框").Select(50, 0);
    // Each box is named by its column plus 框, so a column added here needs a box of exactly that
    // name. ShownBookValue turns a zero price into 0.00 and an author of 0 into empty.
    for (const char* column : {"输入码", "书刊编码", "书刊定价", "书刊作者", "书架位置", "出版单位",
                               "出版地区", "出版日期", "ISBN", "出版版次"})
        window[std::string(column) + "框"].SetText(ShownBookValue(column, db.Read(copy, column)));
    for (const char* column : {"馆藏类型", "书刊语言", "书刊类别"})
        ShowComboText(Combo((std::string(column) + "组合框").c_str()),
                      db.Read(copy, column).AsText());
    window["备注框"].SetText(db.Read(copy, "备注").AsText());
    // The status is kept out of sight in the check box's tag, for OpenBookForEdit to compare with
    // kLostStatus after the record set is closed.
    window["清除"].SetTag(db.Read(copy, "状态").AsText());
}

}  // namespace

gui::Form& BookEditorWindow()
{
    // A function-local static reference: LastingForm runs on the first call only, and every later
    // call returns the same form.
    static gui::Form& window = gui::LastingForm(BookEditorForm(), BindHandlers);
    return window;
}

void OpenBookEditorForAdd()
{
    gui::Form& window = Window();
    PrepareEditorLoad(window, kBookAddTag);
    window.Load(gui::LoadMode::Modal);
    window.SetVisible(true);
}

void OpenBookForEdit(gui::ListView& list)
{
    gui::Form& window = Window();
    PrepareEditorLoad(window, kBookEditTag);
    window.Load(gui::LoadMode::Modeless);
    window["书刊名称框"].SetFocus();
    // In the book list layout the callers show, column 4 of the current row holds the barcode.
    const std::string barcode = list.Cell(list.CurrentRow(), 4);
    platform::ExternalDatabase& db = MainConnection();
    // A record set shared through Globals; CloseSharedRecordSet closes it once ShowCopy has copied
    // what it needs.
    int& copy = Globals().CurrentRecordSet;
    // A copy that could not be read is not shown as empty boxes (a modify would store them).
    if (!QueryWhileOperatorRetries(
            db, copy,
            "select *  from [书刊库] where [书刊条码] = " + platform::SqlText(barcode))) {
        window.Unload();
        return;
    }
    db.First(copy);
    ShowCopy(copy, barcode);
    CloseSharedRecordSet(copy);
    auto& lost = window.Get<gui::CheckBox>("清除");
    // In edit mode the 清除 box is relabelled as the lost mark and checked from the status that
    // ShowCopy stored.
    lost.SetText("丢失");
    lost.SetChecked(lost.Tag() == kLostStatus);
    window.SetVisible(true);
}

void RestoreBookFormDefaults()
{
    gui::Form& window = Window();
    for (const BoxDefault& field : kFormDefaults) window[field.box].SetText(field.text);
    for (const char* combo : {"书刊语言组合框", "馆藏类型组合框", "书刊类别组合框"})
        Combo(combo).SetCurrentItem(0);
}
