/*
 * Runs the desk's modal search dialog, built once and reused, with its tag choosing books or
 * readers. Opening sets the tag and loads the dialog modal, and creation loads the columns and
 * runs a search. A search reads a LIKE query into the shared CurrentRecordSet and fills the list.
 * Picking a row feeds one of its cells to the desk's search box and look-up, then unloads the
 * dialog. Just before destruction the desk control to focus is stored in focusTarget, and it is
 * focused once the modal load returns.
 */
#include "circulation/SearchWindow.h"

#include "app/GlobalState.h"
#include "appearance/SkinCalls.h"
#include "circulation/CirculationLookUps.h"
#include "circulation/CirculationWindow.h"
#include "circulation/SharedRecordSets.h"
#include "platform/gui/Gui.h"
#include "store/BusyFile.h"
#include "store/Connections.h"
#include "workspace/ListServices.h"

namespace {

using namespace gui::design;

// Set on the form by OpenFinder; SearchingBooks compares only against this tag, so any other tag
// means readers.
const std::string kBookSearchTag = "图书查找";
const std::string kReaderSearchTag = "读者查找";
constexpr int kBookSearchColumns = 7;
constexpr int kReaderSearchColumns = 8;

// The control of the circulation desk that takes the focus when the dialog closes; chosen
// while the dialog still shows its list, given once the dialog is gone.
std::string focusTarget;

gui::FormDescription SearchWindowForm()
{
    gui::FormDescription form;
    form.name = "SearchWindow";
    form.caption = "查找窗口";
    form.place = {-1, -1, 518, 360};
    form.controls = {
        GroupBox("分组框", {8, 4, 494, 52}),
        ComboBox("组合框", {10, 18, 110, 22}).In("分组框").Items({"按拼音查找", "按名称查找"})
            .Current(0),
        EditBox("编辑框", {128, 18, 200, 22}).In("分组框"),
        Button("查找", {338, 16, 70, 26}, "查找").In("分组框"),
        Button("退出", {414, 16, 70, 26}, "退 出").In("分组框"),
        ListView("查找列表框", {8, 62, 494, 236}),
        TransparentLabel("标签", {8, 302, 494, 18}, "请不要随便在查找栏中输入空格，以避免查找错误。"),
    };
    return form;
}

gui::Form& Window()
{
    return SearchWindow();
}

bool SearchingBooks()
{
    return Window().Tag() == kBookSearchTag;
}

gui::ListView& MatchList()
{
    return Window().Get<gui::ListView>("查找列表框");
}

// Runs on creation, so the list opens already searched with whatever the edit box holds.
void InitSearchWindow()
{
    ApplyWindowAlpha(Window());
    // Columns given up: no search either (it would wait out the busy file again).
    if (ReadWhileOperatorRetries(MainConnection(), [] {
            return LoadListColumns(MatchList(),
                                   SearchingBooks() ? kBookSearchColumns : kReaderSearchColumns);
        }))
        RunSearch();
    else
        MatchList().ClearRows();
}

// Example in borrow mode: when searching books, the picked row's column 5 reads 在库 and the copy
// box is filled but the reader box is empty, so the reader search box gets the focus; with both
// boxes filled it goes to the commit button.
std::string ChooseFocusTarget()
{
    gui::Form& desk = CirculationWindow();
    if (desk.Tag() != kBorrowTag)
        return "借书情况列表框";
    const bool readerShown = !desk["证卡编号框"].Text().empty();
    const bool copyShown = !desk["书刊条码框"].Text().empty();
    if (!SearchingBooks()) {
        if (!readerShown)
            return "读者查找条件编辑框";
        return copyShown ? "确定借还" : "书刊查找条件编辑框";
    }
    gui::ListView& list = MatchList();
    if (list.Cell(list.CurrentRow(), 5) == "在库" && copyShown)
        return readerShown ? "确定借还" : "读者查找条件编辑框";
    return "书刊查找条件编辑框";
}

// Called from onWillDestroy while the list still exists, and after PickSearchResult's look-up has
// filled the desk's boxes.
void FocusAfterSearch()
{
    focusTarget = ChooseFocusTarget();
}

void OpenFinder(const std::string& tag)
{
    gui::Form& desk = CirculationWindow();
    if (desk.Tag() == kQueryTag)
        ResetCirculationForm();
    gui::Form& window = Window();
    window.SetTag(tag);
    window.SetVisible(false);
    focusTarget.clear();
    window.Load(gui::LoadMode::Modal);
    window.SetVisible(true);
    // Load returns only once the dialog unloads; the desk may have been unloaded meanwhile, hence
    // the check.
    if (!focusTarget.empty() && desk.IsLoaded())
        desk[focusTarget].SetFocus();
}

void BindHandlers(gui::Form& window)
{
    window.onCreated = InitSearchWindow;
    window.onWillDestroy = FocusAfterSearch;
    window["查找"].onClicked = RunSearch;
    window["退出"].onClicked = [] { Window().Unload(); };
    window.Get<gui::ListView>("查找列表框").onItemActivated = PickSearchResult;
}

}  // namespace

gui::Form& SearchWindow()
{
    static gui::Form& window = gui::LastingForm(SearchWindowForm(), BindHandlers);
    return window;
}

void OpenReaderFinder()
{
    OpenFinder(kReaderSearchTag);
}

void OpenBookFinder()
{
    OpenFinder(kBookSearchTag);
}

void RunSearch()
{
    gui::Form& window = Window();
    // Item 0 is 按拼音查找: it matches 输入码 and sorts by the code column; otherwise the name is matched
    // and sorted on.
    const bool byInputCode = window.Get<gui::ComboBox>("组合框").CurrentItem() == 0;
    // Example: 张 becomes %张% before SqlText, so it matches anywhere in the column.
    const std::string pattern = platform::SqlText("%" + window["编辑框"].Text() + "%");
    std::string statement;
    if (SearchingBooks()) {
        statement = "select id,[书刊编码],[书刊名称],[书刊类别],[书架位置],[状态],[书刊条码]  "
                    "from [书刊库]  where ";
        statement += byInputCode ? "[输入码] like  " + pattern + "  order by [书刊编码]"
                                 : "书刊名称 like  " + pattern + "  order by [书刊名称]";
    } else {
        statement = "select id,[证卡编码],[姓名],[输入码],[性别],[班级],[读者类别]  "
                    "from [读者库]  where ";
        statement += byInputCode ? "[输入码] like  " + pattern + "  order by [证卡编码]"
                                 : "[姓名] like  " + pattern + "  order by [姓名]";
    }
    // A read given up leaves the list empty after the busy box, never as "no match" alone.
    if (!ReadInto(Globals().CurrentRecordSet, statement)) {
        MatchList().ClearRows();
        return;
    }
    FillListFromRecordSet(MatchList(), 0);
}

void PickSearchResult()
{
    gui::Form& desk = CirculationWindow();
    gui::ListView& list = MatchList();
    const int row = list.CurrentRow();
    if (SearchingBooks()) {
        // The cell follows the desk's own combo, so the desk's look-up gets the field it searches:
        // column 2 past item 0, else column 6.
        const bool byTitle = desk.Get<gui::ComboBox>("书刊查找条件组合框").CurrentItem() != 0;
        desk["书刊查找条件编辑框"].SetText(list.Cell(row, byTitle ? 2 : 6));
        LookUpBook(gui::key::Enter);
    } else {
        const bool byName = desk.Get<gui::ComboBox>("读者查找条件组合框").CurrentItem() != 0;
        desk["读者查找条件编辑框"].SetText(list.Cell(row, byName ? 2 : 1));
        LookUpReader(gui::key::Enter);
    }
    // Unloading fires FocusAfterSearch, so the focus is chosen from the boxes this look-up just
    // filled.
    Window().Unload();
}
