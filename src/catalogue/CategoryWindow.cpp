#include "catalogue/CategoryWindow.h"

#include <array>

#include "app/GlobalState.h"
#include "appearance/SkinCalls.h"
#include "catalogue/EditorSupport.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/text/GbkText.h"
#include "store/BusyFile.h"
#include "store/Connections.h"
#include "store/OneRowChange.h"
#include "store/RecordCodes.h"
#include "workspace/ListServices.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

namespace {

using namespace gui::design;
using platform::SqlText;

// A column whose values no two rows share, blanks and letter case aside: its box, and the
// message around the box's text when another row has it.
struct UniqueKey {
    const char* box;
    const char* column;
    const char* inUse;
    const char* inUseTail;
};

// What differs between the two tables: the statements, the boxes and the texts. The list's
// column 1 holds the name for reader categories and the code for book types.
struct CategoryMode {
    const char* caption;
    const char* group;
    int listType;
    const char* table;
    const char* openingOrder;  // the list at opening
    const char* addedOrder;    // after an add or a delete
    const char* modifiedOrder;
    std::vector<UniqueKey> keys;
    std::vector<std::pair<const char*, const char*>> required;  // box, message
    std::vector<NumberRange> numbers;
    const char* addFailed;
    const char* updateFailed;
    const char* renameFailed;
    const char* deleteQuestion;
    const char* builtInRefused;
    const char* deleteFailed;
    std::vector<TextLimit> limits;
};

const CategoryMode kBookTypes = {
    "书刊类型管理窗口",
    "书刊分组框",
    5,
    "书刊类别",
    "order by 编码",
    "order by 编码",
    "order by [编码]",
    {{"编码框", "编码", "编码 ［", " ］已经被使用，请输入新编码！"},
     {"书刊类型框", "类型", "书刊类型 ［", " ］已经被使用，请输入新的类型名称！"}},
    {{"编码框", "请填写书刊类型编码！"}, {"书刊类型框", "请填写书刊类型名称！"}},
    {},
    "数据添加出错，可能是数据库被其它程序占用，请重新退出再进来！\r\n代码[AP000M4]",
    "修改书刊类型库时出错！\r\n代码[AP000M5]",
    "修改书刊库时出错！\r\n代码[AP000M6]",
    "不推荐使用删除功能，尤其是对已经使过的类型！是否确定要删除此类型！",
    "删除失败！内置书刊类型无法删除！",
    "删除数据时出错！\r\n代码[AP000M7]",
    {{"编码框", "编码", kShortTextSize}, {"书刊类型框", "书刊类型", kShortTextSize}},
};

const CategoryMode kReaderCategories = {
    "读者类别管理窗口",
    "读者分组框",
    6,
    "读者类别",
    "order by id",
    "order by 组名",
    "order by [组名]",
    {{"组名框", "组名", "组名 ［", " ］已经被使用，请输入新组名！"}},
    {{"组名框", "请填写读者类别名！"},
     {"可借天数框", "请填写可借天数！"},
     {"可续借次数框", "请填写可续借次数！"}},
    {{"可借天数框", true, 1, 3650, "可借天数必须是 1 到 3650 之间的整数，请重新填写！"},
     {"可续借次数框", true, 0, 99, "可续借次数必须是 0 到 99 之间的整数，请重新填写！"}},
    "数据添加出错，可能是数据库被其它程序占用，请重新退出再进来！\r\n代码[AP000N4]",
    "修改读者类别时出错！\r\n代码[AP000N5]",
    "修改读者库时出错！\r\n代码[AP000N6]",
    "不推荐使用删除功能，尤其是对正在使用的读者类别！是否确定要删除此组！",
    "删除失败！内置读者类别无法删除！",
    "删除数据时出错！\r\n代码[AP000N7]",
    {{"组名框", "组名", kShortTextSize}},
};

const char* const kBuiltInBookType = "未分类";
const std::array<const char*, 4> kBuiltInReaderCategories = {"普通读者", "高级读者", "管理员",
                                                             "超级管理员"};

gui::ControlDescription BoxLabel(const std::string& name, const std::string& group, int left,
                                 int width, const std::string& text)
{
    return Label(name, {left, 15, width, 17}, text).In(group);
}

gui::ControlDescription Box(const std::string& name, const std::string& group, int left, int width)
{
    return EditBox(name, {left, 12, width, 19}).In(group);
}

gui::ControlDescription ColumnButton(const std::string& name, int top, const std::string& text)
{
    return Button(name, {310, top, 60, 24}, text).In("分组框2");
}

gui::FormDescription CategoryWindowForm()
{
    gui::FormDescription form;
    form.name = "CategoryWindow";
    form.caption = "书刊类型管理窗口";
    form.place = {-1, -1, 395, 298};
    form.controls = {
        GroupBox("书刊分组框", {4, 2, 380, 37}),
        BoxLabel("编码标签", "书刊分组框", 8, 36, "编码："),
        Box("编码框", "书刊分组框", 44, 88),
        BoxLabel("书刊类型标签", "书刊分组框", 142, 60, "书刊类型："),
        Box("书刊类型框", "书刊分组框", 202, 170),
        GroupBox("读者分组框", {4, 80, 244, 37}),
        BoxLabel("组名标签", "读者分组框", 4, 40, "组名："),
        Box("组名框", "读者分组框", 44, 62),
        BoxLabel("可借天数标签", "读者分组框", 120, 62, "可借天数："),
        Box("可借天数框", "读者分组框", 184, 44),
        BoxLabel("可续借次数标签", "读者分组框", 240, 74, "可续借次数："),
        Box("可续借次数框", "读者分组框", 316, 50),
        GroupBox("分组框2", {4, 39, 380, 223}),
        ListView("超级列表框1", {3, 9, 301, 209}).In("分组框2"),
        ColumnButton("添加按钮", 32, "添加"),
        ColumnButton("修改按钮", 81, "修改"),
        ColumnButton("删除按钮", 130, "删除"),
        ColumnButton("退出按钮", 179, "取消"),
    };
    return form;
}

gui::Form& Window()
{
    return CategoryWindow();
}

bool ShowingBookTypes()
{
    return Window().Tag() == kBookTypeTag;
}

const CategoryMode& Mode()
{
    return ShowingBookTypes() ? kBookTypes : kReaderCategories;
}

gui::ListView& List()
{
    return Window().Get<gui::ListView>("超级列表框1");
}

std::string Text(const char* box)
{
    return Window()[box].Text();
}

std::string Cell(int column)
{
    return List().Cell(List().CurrentRow(), column);
}

void Tell(const std::string& message, int style, const std::string& title)
{
    platform::ShowMessageBox(message, style, title);
}

// A list that could not be read is emptied, the operator told: no row of it stays to be
// modified or deleted by what it showed before.
void FillList(const std::string& order)
{
    if (QueryWhileOperatorRetries(MainConnection(), Globals().CurrentRecordSet,
                                  std::string("select *  from [") + Mode().table + "] " + order))
        FillListFromRecordSet(List(), 0);
    else
        List().ClearRows();
}

// The layout, columns and rows of the mode that the tag selects: at creation, and again when
// an opener turns the open window to the other table.
void ShowMode()
{
    gui::Form& window = Window();
    const CategoryMode& mode = Mode();
    window.SetCaption(mode.caption);
    window["书刊分组框"].SetVisible(ShowingBookTypes());
    gui::Control& readerGroup = window["读者分组框"];
    if (!ShowingBookTypes())
        readerGroup.SetPlace({readerGroup.Left(), 2, 380, readerGroup.Height()});
    readerGroup.SetVisible(!ShowingBookTypes());
    // Columns that could not be read leave the list empty: no row shows under another header.
    if (!ReadWhileOperatorRetries(MainConnection(),
                                  [&] { return LoadListColumns(List(), mode.listType); })) {
        List().ClearRows();
        return;
    }
    FillList(mode.openingOrder);
}

bool MayEditCategories()
{
    return CheckCurrentUserMay(ShowingBookTypes() ? OperatorAction::EditBooks
                                                : OperatorAction::EditReaders);
}

void Refuse(const std::string& message, const char* box, int style, const std::string& title)
{
    Tell(message, style, title);
    Window()[box].SetFocus();
}

// The checks of an add and of a modify that read no file, in order: the required boxes
// (blanks only are missing), the text sizes and the number ranges.
bool BoxesAreAcceptable(const CategoryMode& mode)
{
    gui::Form& window = Window();
    for (const auto& [box, message] : mode.required) {
        if (StoredCode(Text(box)).empty()) {
            Refuse(message, box, platform::kBoxInformation, "提示信息：");
            return false;
        }
    }
    return TextsFitTheirColumns(window, mode.limits) && NumbersInTheirRanges(window, mode.numbers);
}

// The check of an add and of a modify of the row ownId (empty for an add), run in the write's
// transaction: no other row holds a key, blanks and letter case aside (also a row stored with
// blanks by an older version). `inUse` is the first key found held.
CheckVerdict KeysAreFree(const CategoryMode& mode, const std::string& ownId,
                         const UniqueKey*& inUse)
{
    inUse = nullptr;
    for (const UniqueKey& key : mode.keys) {
        bool found = false;
        // The row's id is the list's own text, never typed.
        const CheckVerdict verdict = RefusedWhenCounted(
            MainConnection(),
            std::string("select COUNT(*) from [") + mode.table + "] where " +
                SameCodeCondition(key.column, Text(key.box)) +
                (ownId.empty() ? "" : " and id<>" + ownId),
            found);
        if (found) inUse = &key;
        if (verdict != CheckVerdict::Passed) return verdict;
    }
    return CheckVerdict::Passed;
}

// The box of a key that another row holds is emptied, for a new key to be typed.
void RefuseKeyInUse(const UniqueKey& key)
{
    gui::Form& window = Window();
    Tell(key.inUse + Text(key.box) + key.inUseTail, platform::kBoxWarning, "出错信息：");
    window[key.box].SetText("");
    window[key.box].SetFocus();
}

// The values of the boxes as the statements write them: a code without its blanks, a name as
// typed, a number in its plain form.
std::string CodeValue()
{
    return SqlText(StoredCode(Text("编码框")));
}

std::string NumberValue(const char* box)
{
    return SqlText(NumberText(Text(box)));
}

// The main list shows each copy's book type or each reader's category, and filters and sorts
// by it: after a rename it is rebuilt when it shows the copies or readers that were renamed.
void RefreshMainListAfterRename(bool books)
{
    const std::string shown = MainWindow().Get<gui::ListView>("超级列表框").Tag();
    if (shown == (books ? kBookListTag : kReaderListTag)) ShowMainListModeAgain();
}

bool IsBuiltIn()
{
    if (ShowingBookTypes()) return Cell(1) == kBuiltInBookType || Cell(2) == kBuiltInBookType;
    for (const char* name : kBuiltInReaderCategories)
        if (Cell(1) == name) return true;
    return false;
}

void BindHandlers(gui::Form& window)
{
    window.onCreated = [] {
        ApplyWindowAlpha(Window());
        ShowMode();
    };
    // The boxes follow the current row however it moves (mouse, arrow keys); a click on the
    // row already current fills them again.
    auto& list = window.Get<gui::ListView>("超级列表框1");
    list.onClicked = ShowCategoryRow;
    list.onSelectionChanged = ShowCategoryRow;
    window["添加按钮"].onClicked = AddCategory;
    window["修改按钮"].onClicked = ModifyCategory;
    window["删除按钮"].onClicked = DeleteCategory;
    window["退出按钮"].onClicked = [] { Window().Unload(); };
}

}  // namespace

gui::Form& CategoryWindow()
{
    static gui::Form& window = gui::LastingForm(CategoryWindowForm(), BindHandlers);
    return window;
}

void OpenCategoryWindow(const std::string& tag, gui::LoadMode mode)
{
    gui::Form& window = Window();
    if (mode == gui::LoadMode::Modal) window.Unload();
    const bool turning = window.IsLoaded() && window.Tag() != tag;
    window.SetTag(tag);
    if (turning) ShowMode();
    window.Load(mode);
}

void OpenBookTypeManagement()
{
    OpenCategoryWindow(kBookTypeTag, gui::LoadMode::Modeless);
}

void OpenReaderCategoryManagement()
{
    OpenCategoryWindow(kReaderCategoryTag, gui::LoadMode::Modeless);
}

void ShowCategoryRow()
{
    if (List().CurrentRow() < 0) return;
    gui::Form& window = Window();
    if (ShowingBookTypes()) {
        window["编码框"].SetText(Cell(1));
        window["书刊类型框"].SetText(Cell(2));
    } else {
        window["组名框"].SetText(Cell(1));
        window["可借天数框"].SetText(Cell(2));
        window["可续借次数框"].SetText(Cell(3));
    }
}

void AddCategory()
{
    if (!MayEditCategories()) return;
    const CategoryMode& mode = Mode();
    if (!BoxesAreAcceptable(mode)) return;
    const std::string statement =
        ShowingBookTypes() ? "Insert into [书刊类别] (编码,类型) values(" + CodeValue() + "," +
                                 SqlText(Text("书刊类型框")) + " )"
                           : "Insert into [读者类别] (组名,可借天数,可续借次数) values(" +
                                 SqlText(Text("组名框")) + "," + NumberValue("可借天数框") + "," +
                                 NumberValue("可续借次数框") + " )";
    platform::ExternalDatabase& db = MainConnection();
    const UniqueKey* inUse = nullptr;
    const RowChange change = WriteAfterChecks(
        db, [&] { return KeysAreFree(mode, "", inUse); },
        [&] { return db.Execute(statement) ? RowChange::Done : RowChange::Failed; });
    if (change == RowChange::Unread) return;
    if (inUse) {
        RefuseKeyInUse(*inUse);
        return;
    }
    if (change != RowChange::Done) {
        Tell(mode.addFailed, platform::kBoxWarning, "出错信息：");
        return;
    }
    FillList(mode.addedOrder);
}

void ModifyCategory()
{
    if (!MayEditCategories()) return;
    const CategoryMode& mode = Mode();
    const std::string id = Cell(0);
    if (!BoxesAreAcceptable(mode)) return;
    const bool books = ShowingBookTypes();
    const std::string oldName = Cell(books ? 2 : 1);
    const std::string newName = Text(books ? "书刊类型框" : "组名框");
    // The row's id is the list's own text (two blanks and the number), never typed.
    const std::string rowUpdate =
        books ? "Update [书刊类别] set [编码]=" + CodeValue() + ",[类型]=" + SqlText(newName) +
                    " where  id=" + id
              : "Update [读者类别] set [组名]=" + SqlText(newName) +
                    ",[可借天数]=" + NumberValue("可借天数框") +
                    ",[可续借次数]=" + NumberValue("可续借次数框") + " where  id=" + id;
    const std::string rename = books ? "Update [书刊库] set [书刊类别]=" + SqlText(newName) +
                                           " where [书刊类别]=" + SqlText(oldName)
                                     : "Update [读者库] set [读者类别]=" + SqlText(newName) +
                                           " where [读者类别]=" + SqlText(oldName);

    platform::ExternalDatabase& db = MainConnection();
    // The check of the keys, the row update and the rename are one transaction: the category
    // and its copies or readers never disagree.
    const UniqueKey* inUse = nullptr;
    bool rowUpdated = false;
    const RowChange change = WriteAfterChecks(
        db, [&] { return KeysAreFree(mode, platform::TrimBlanks(id), inUse); },
        [&] {
            rowUpdated = db.Execute(rowUpdate) && db.ChangedRows() == 1;
            return rowUpdated && db.Execute(rename) ? RowChange::Done : RowChange::Failed;
        });
    if (change == RowChange::Unread) return;
    if (inUse) {
        RefuseKeyInUse(*inUse);
        return;
    }
    if (change != RowChange::Done) {
        Tell(rowUpdated ? mode.renameFailed : mode.updateFailed, platform::kBoxInformation,
             "提示信息：");
        return;
    }
    Tell(books ? "书刊类型修改成功！库里所有原为［" + oldName + "］的书刊都更新为［" + newName +
                     "］了！"
               : "读者类别修改成功！所有原为［" + oldName + "］的读者类别都更新为［" + newName +
                     "］了！",
         platform::kBoxInformation, "提示信息：");
    FillList(mode.modifiedOrder);
    if (newName != oldName) RefreshMainListAfterRename(books);
}

void DeleteCategory()
{
    if (!MayEditCategories()) return;
    const CategoryMode& mode = Mode();
    if (platform::ShowMessageBox(mode.deleteQuestion, platform::kBoxYesNoWarning, "提示信息：") ==
        platform::kAnswerYes) {
        if (IsBuiltIn()) {
            Tell(mode.builtInRefused, platform::kBoxWarning, "提示信息");
            return;
        }
        const std::string statement =
            std::string("delete from [") + mode.table + "] where id=" + Cell(0);
        const RowChange change = ChangeOneRow(MainConnection(), statement);
        if (change != RowChange::Unread)
            Tell(change == RowChange::Done ? "数据已经删除，将不可恢复！" : mode.deleteFailed,
                 platform::kBoxInformation, "提示信息：");
    }
    FillList(mode.addedOrder);
}
