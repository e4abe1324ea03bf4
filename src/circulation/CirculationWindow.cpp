/*
 * Builds the circulation desk from a form description and runs its modes, where the window's tag
 * text is the mode: borrow, return, renew or query. A ModeSettings row for each working mode holds
 * what a switch writes: texts, the commit button's pictures, a status box width, the borrower box,
 * the book finder and the focus. On creation the tag the opener set decides the starting mode and
 * loads the private font for the mark label. Outside query mode it also registers F2 to F4, whose
 * handler calls the same switches as the mode buttons. Look-ups and list clicks read the shared
 * record sets in Globals(), copy fields into the panels and close the sets again.
 */
#include "circulation/CirculationWindow.h"

#include "accounts/OperatorRights.h"
#include "app/GlobalState.h"
#include "appearance/SkinCalls.h"
#include "circulation/CirculationLookUps.h"
#include "circulation/LoanCommit.h"
#include "circulation/SearchWindow.h"
#include "circulation/SharedRecordSets.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/HotKeys.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/gui/services/PrivateFonts.h"
#include "platform/picture/ProgramPictures.h"
#include "platform/text/CalendarDate.h"
#include "store/Connections.h"
#include "store/OneRowChange.h"
#include "store/StatementValues.h"
#include "workspace/ListServices.h"
#include "workspace/MainListModes.h"

#include <array>
#include <utility>
#include <vector>

namespace {

using namespace gui::design;
using platform::ProgramPicture;

// The family of the Kai face that Font.ttf beside the program provides.
const std::string kPrivateFontFamily = "AR PL KaitiM GB";
// Written back into 标志标签 when the window closes, after the private font is removed, so the next
// opening starts from this face.
const std::string kDesignFontFace = "宋体";
// The single point size of 标志标签, used in the design, with the private face and with the face
// restored on closing.
constexpr int kMarkPointSize = 22;

// Each value is both the id under which RegisterCirculationHotKeys registers a key and what
// OnCirculationHotKey compares the hook's id with.
constexpr int kBorrowHotKey = 113;  // F2
constexpr int kReturnHotKey = 114;  // F3
constexpr int kRenewHotKey = 115;   // F4

// What a mode switch writes, one column of the mode table per mode.
struct ModeSettings {
    // Bound to one of the header's tag strings, so the window's tag and caption take exactly that
    // text, which every handler later compares against.
    const std::string& tag;
    // Names of program pictures: face becomes both the normal and the disabled picture of 确定借还,
    // and hotFace its hot picture.
    const char* face;
    const char* hotFace;
    const char* commitCaption;
    const char* markWord;
    const char* statusCaption;
    // The width of 是否在库框. At 40 it ends at 272+40=312, leaving room for 借书人框 at 317. At 105 it
    // ends at 377, over the place of the borrower box, which is then hidden.
    int statusWidth;
    bool borrowerVisible;
    bool bookFinderEnabled;
    // Only borrow mode empties the form when switched to; return and renew keep the reader and the
    // loans on show.
    bool resetForm;
    // Control name that receives the focus at the end of a switch or a borrow or return opening.
    const char* focusBox;
};

// The return and renew rows differ only in tag, pictures, commit caption and mark word.
const ModeSettings kBorrowMode{kBorrowTag, "BorrowFace", "BorrowHotFace", "确定 借出", "借书",
                               "状    态：", 40, true, true, true, "读者查找条件编辑框"};
const ModeSettings kReturnMode{kReturnTag, "ReturnFace", "ReturnHotFace", "确定 归还", "还书",
                               "借书操作：", 105, false, false, false, "书刊查找条件编辑框"};
const ModeSettings kRenewMode{kRenewTag, "RenewFace", "RenewHotFace", "确定 续借", "续借",
                              "借书操作：", 105, false, false, false, "书刊查找条件编辑框"};

// The controls that query mode disables, for as long as the window is open; the next opening
// starts again from the states before (the operator's rights among them).
const std::array<const char*, 6> kQueryDisabled = {"借书按钮", "还书按钮", "续借按钮", "确定借还",
                                                   "刷新按钮", "清除记录按钮"};

// A 70-wide caption label placed 3 below the given top, for the 22-high Field created with the
// same top beside it.
gui::ControlDescription FieldCaption(const std::string& name, int left, int top,
                                     const std::string& text, const std::string& panel)
{
    return TransparentLabel(name, {left, top + 3, 70, 18}, text).In(panel);
}

gui::ControlDescription Field(const std::string& name, int left, int top, int width,
                              const std::string& panel)
{
    return EditBox(name, {left, top, width, 22}).In(panel);
}

gui::FormDescription CirculationWindowForm()
{
    const std::string reader = "读者信息分组框";
    const std::string book = "书刊信息分组框";
    gui::FormDescription form;
    form.name = "CirculationWindow";
    form.caption = kBorrowTag;
    form.place = {-1, -1, 775, 510};
    // The list's column order is relied on. FillReaderLoans writes cells in this order, and
    // SelectReaderLoan and SelectOpenLoanOfCopy read the barcode from column 3 and the state from
    // column 7. The first column has width 0.
    form.controls = {
        SuperButton("借书按钮", {10, 8, 100, 36}, "借书（&F2）"),
        SuperButton("还书按钮", {115, 8, 100, 36}, "还书（&F3）"),
        SuperButton("续借按钮", {220, 8, 100, 36}, "续借（&F4）"),
        ShapeBox("外形框1", {335, 2, 110, 46}),
        TransparentLabel("标志标签", {8, 4, 94, 36}, "借书")
            .In("外形框1")
            .Font({"", kMarkPointSize, true}),
        DateBox("借书日期框", {455, 14, 120, 22}),
        Button("刷新按钮", {590, 12, 80, 28}, "刷新窗口"),
        Button("清除记录按钮", {678, 12, 80, 28}, "清除记录"),
        SuperButton("确定借还", {722, 58, 40, 155}, "确定 借出")
            .Picture(ProgramPicture("BorrowFace"))
            .HotPicture(ProgramPicture("BorrowHotFace"))
            .DisabledPicture(ProgramPicture("BorrowFace")),

        GroupBox(reader, {10, 50, 300, 215}, "读者信息"),
        ComboBox("读者查找条件组合框", {10, 20, 80, 22})
            .In(reader)
            .Items({"证卡编号", "读者姓名"})
            .Current(0),
        Field("读者查找条件编辑框", 95, 20, 165, reader),
        Button("查找读者按钮", {264, 20, 26, 22}, "…").In(reader),
        Button("查找读者按钮1", {264, 52, 26, 22}).In(reader).Hidden(),
        FieldCaption("读者姓名标签", 10, 52, "读者姓名：", reader),
        Field("姓名编辑框", 85, 52, 120, reader),
        ComboBox("性别组合框", {210, 52, 80, 22}).In(reader).Items({"男", "女"}),
        FieldCaption("证卡编号标签", 10, 80, "证卡编号：", reader),
        Field("证卡编号框", 85, 80, 205, reader),
        FieldCaption("班级标签", 10, 108, "班    级：", reader),
        Field("班级编辑框", 85, 108, 205, reader),
        FieldCaption("读者类别标签", 10, 136, "读者类别：", reader),
        Field("读者类别编辑框", 85, 136, 205, reader),
        TransparentLabel("信息提醒标签", {10, 176, 280, 20},
                         "请仔细核对个人信息，请勿冒用他人信息！")
            .In(reader),

        GroupBox(book, {320, 50, 392, 215}, "书刊信息："),
        ComboBox("书刊查找条件组合框", {10, 20, 80, 22})
            .In(book)
            .Items({"书刊条码", "书刊名称"})
            .Current(0),
        Field("书刊查找条件编辑框", 95, 20, 255, book),
        Button("查找图书按钮", {356, 20, 26, 22}, "…").In(book),
        FieldCaption("书刊名称标签", 10, 52, "书刊名称：", book),
        Field("书刊名称框", 85, 52, 297, book),
        FieldCaption("书刊条码标签", 10, 80, "书刊条码：", book),
        Field("书刊条码框", 85, 80, 110, book),
        FieldCaption("书刊编码标签", 202, 80, "书刊编码：", book),
        Field("书刊编码框", 272, 80, 110, book),
        FieldCaption("书刊作者标签", 10, 108, "书刊作者：", book),
        Field("书刊作者框", 85, 108, 110, book),
        FieldCaption("书刊类型标签", 202, 108, "书刊类型：", book),
        Field("书刊类型框", 272, 108, 110, book),
        FieldCaption("书架位置标签", 10, 136, "书架位置：", book),
        Field("书架位置框", 85, 136, 110, book),
        FieldCaption("是否在库标签", 202, 136, "状    态：", book),
        Field("是否在库框", 272, 136, 40, book),
        Field("借书人框", 317, 136, 65, book),
        FieldCaption("备注标签", 10, 164, "备    注：", book),
        Field("备注框", 85, 164, 297, book),

        TransparentLabel("中间标语标签", {10, 272, 200, 18}, "该用户借书情况："),
        ListView("借书情况列表框", {10, 292, 752, 180})
            .Columns({{"", 0},
                      {"书刊编码", 105},
                      {"书刊名称", 135},
                      {"书刊条码", 105},
                      {"借书日期", 95},
                      {"应还日期", 95},
                      {"续借", 40},
                      {"状态", 55},
                      {"备注", 120}}),
    };
    return form;
}

// Each call goes through CirculationWindow's function-local static, so all helpers here act on the
// one lasting form.
gui::Form& Window()
{
    return CirculationWindow();
}

gui::ListView& LoanList()
{
    return Window().Get<gui::ListView>("借书情况列表框");
}

// The texts that every switch into a mode writes, also when a list click turns the desk to
// return mode without the rest of a switch.
void WriteModeTexts(const ModeSettings& mode)
{
    gui::Form& window = Window();
    // The tag is what OnSearchBoxFocus, SelectReaderLoan, ApplyDeskRights and CommitLoanOperation
    // read as the mode, so it must change together with the caption.
    window.SetTag(mode.tag);
    window.SetCaption(mode.tag);
    window["确定借还"].SetText(mode.commitCaption);
    window["标志标签"].SetText(mode.markWord);
    window["是否在库标签"].SetText(mode.statusCaption);
    window["是否在库框"].SetWidth(mode.statusWidth);
    window["借书人框"].SetVisible(mode.borrowerVisible);
}

void WriteCommitFaces(const ModeSettings& mode)
{
    auto& commit = Window().Get<gui::PictureControl>("确定借还");
    commit.SetPicture(ProgramPicture(mode.face));
    // The disabled picture is the mode's normal face, as in the design, so a commit button
    // disabled by rights still shows the mode.
    commit.SetDisabledPicture(ProgramPicture(mode.face));
    commit.SetHotPicture(ProgramPicture(mode.hotFace));
}

// A full switch: texts and pictures, the book finder enabled only in borrow mode, a form reset
// only in borrow mode, the focus, and no loan selected.
void SwitchMode(const ModeSettings& mode)
{
    gui::Form& window = Window();
    WriteModeTexts(mode);
    WriteCommitFaces(mode);
    window["查找图书按钮"].SetEnabled(mode.bookFinderEnabled);
    if (mode.resetForm)
        ResetCirculationForm();
    // When the focus moves into the search box, OnSearchBoxFocus empties it, and outside borrow
    // mode it empties the whole form.
    window[mode.focusBox].SetFocus();
    // Deselecting matters because FillReaderLoans keeps a selected loan selected across refills;
    // with no row current it leaves the selection alone.
    LoanList().SetCurrentRow(-1);
}

std::string PrivateFontPath()
{
    return platform::ProgramFolder() + "\\Font.ttf";
}

// Ids other than the three registered ones are ignored.
void OnCirculationHotKey(int id)
{
    if (id == kBorrowHotKey)
        SwitchToBorrowMode();
    else if (id == kReturnHotKey)
        SwitchToReturnMode();
    else if (id == kRenewHotKey)
        SwitchToRenewMode();
}

void RegisterCirculationHotKeys()
{
    void* handle = Window().Handle();
    // Kept in Globals so that CloseCirculationWindow unregisters from the very handle registered
    // here.
    Globals().CirculationHotKeyWindow = handle;
    for (int key : {kBorrowHotKey, kReturnHotKey, kRenewHotKey})
        platform::RegisterWindowHotKey(handle, key);
    platform::HookHotKeyWindowProc(handle, OnCirculationHotKey);
}

void InitCirculationWindow()
{
    gui::Form& window = Window();
    ApplyWindowAlpha(window);
    // The private face is applied only when adding the font reports more than zero; otherwise 标志标签
    // keeps its design font.
    if (platform::AddPrivateFont(PrivateFontPath()) > 0)
        window["标志标签"].SetFont({kPrivateFontFamily, kMarkPointSize, true});
    // The opener sets the tag before loading (OpenWithTag, LoadDeskForReturn), so this reads the
    // mode the desk was opened in.
    const std::string tag = window.Tag();
    if (tag == kBorrowTag || tag == kReturnTag) {
        // Borrow and return openings write their mode as a switch does, but without resetting the
        // form or deselecting the list.
        const ModeSettings& mode = tag == kBorrowTag ? kBorrowMode : kReturnMode;
        WriteModeTexts(mode);
        WriteCommitFaces(mode);
        window["查找图书按钮"].SetEnabled(mode.bookFinderEnabled);
        window[mode.focusBox].SetFocus();
    } else if (tag == kQueryTag) {
        window.SetCaption(kQueryTag);
        window["标志标签"].SetText("查询");
        for (const char* name : kQueryDisabled)
            window[name].SetEnabled(false);
        window["信息提醒标签"].SetVisible(false);
    }
    if (tag != kQueryTag)
        RegisterCirculationHotKeys();
}

void CloseCirculationWindow()
{
    gui::Form& window = Window();
    // Query mode registered no hot keys, so only the other modes unregister.
    if (window.Tag() != kQueryTag) {
        for (int key : {kBorrowHotKey, kReturnHotKey, kRenewHotKey})
            platform::UnregisterWindowHotKey(Globals().CirculationHotKeyWindow, key);
    }
    platform::RemovePrivateFont(PrivateFontPath());
    window["标志标签"].SetFont({kDesignFontFace, kMarkPointSize, true});
    ResetCirculationForm();
}

// Entering a search box empties it; outside borrow mode it empties the whole form first.
void OnSearchBoxFocus(const char* box)
{
    if (Window().Tag() != kBorrowTag)
        ResetCirculationForm();
    Window()[box].SetText("");
}

// Enter and Space run the look-up, and Tab does too when tabToo is set (the reader box); the key
// is marked handled first, and its code is passed to the look-up.
void OnLookUpKey(gui::KeyEvent& event, void (*lookUp)(int), bool tabToo)
{
    const bool acts = event.key == gui::key::Enter || event.key == gui::key::Space ||
                      (tabToo && event.key == gui::key::Tab);
    if (!acts)
        return;
    event.handled = true;
    lookUp(event.key);
}

// Shows the copy of a clicked row of the loan list (by its barcode) with the book query that
// the desk's query mode uses, and its open or last loan in ThirdRecordSet. False when a read
// was given up: the book panel is emptied and both record sets are closed.
bool QueryCopyAndLoan(const std::string& barcode, const std::string& loanStatement)
{
    GlobalState& g = Globals();
    if (!ReadInto(g.CurrentRecordSet,
                  "select [入库日期],[书刊条码],[书刊名称],[书刊编码],[书刊类别],[书刊作者],"
                  "[书刊定价],[书架位置],[备注],[状态]  from [书刊库] where [书刊条码]=" +
                      platform::SqlText(barcode)) ||
        !ReadInto(g.ThirdRecordSet, loanStatement)) {
        // Both sets are closed whichever of the two reads gave up, since the first may already be
        // open.
        CloseSharedRecordSet(g.CurrentRecordSet);
        CloseSharedRecordSet(g.ThirdRecordSet);
        ClearBookPanel();
        Window()["借书人框"].SetText("");
        return false;
    }
    ShowBookFields();
    return true;
}

// The query desk's answer to a list click: the copy and its open loan, if any, with the copy's
// status and the borrower's name.
void ShowRowInQueryMode(const std::string& barcode)
{
    gui::Form& window = Window();
    GlobalState& g = Globals();
    window["书刊查找条件编辑框"].SetText(barcode);
    if (!QueryCopyAndLoan(barcode, "select *  from [借还表] where [还否]='未还' and [书刊条码]=" +
                                       platform::SqlText(barcode)))
        return;
    ShowFoundBarcode(barcode);
    window["是否在库框"].SetText(FieldText(g.CurrentRecordSet, "状态"));
    window["借书人框"].SetText(FieldText(g.ThirdRecordSet, "姓名"));
    CloseSharedRecordSet(g.CurrentRecordSet);
    CloseSharedRecordSet(g.ThirdRecordSet);
    // A copy in stock shows no borrower, even if the open-loan read returned a name.
    if (window["是否在库框"].Text() == "在库")
        window["借书人框"].SetText("");
}

// A click on a returned loan in a working mode: the copy is shown, the status box takes the loan's
// 借书操作员, and the operator is told the book was already returned.
void ShowReturnedRow(const std::string& barcode)
{
    gui::Form& window = Window();
    GlobalState& g = Globals();
    // The reader box text goes into the statement below, so it is checked first; a refusal ends
    // here without reading.
    if (!TypedValuesFitStatement({window["读者查找条件编辑框"].Text()}))
        return;
    // Matches the reader's loans of this copy by card and barcode, whether returned or not.
    if (!QueryCopyAndLoan(barcode, "select *  from [借还表] where [证卡编码]=" +
                                       platform::SqlText(window["读者查找条件编辑框"].Text()) +
                                       " and [书刊条码]=" + platform::SqlText(barcode)))
        return;
    window["是否在库框"].SetText(FieldText(g.ThirdRecordSet, "借书操作员"));
    ShowFoundBarcode(barcode);
    CloseSharedRecordSet(g.CurrentRecordSet);
    CloseSharedRecordSet(g.ThirdRecordSet);
    // The returned row is deselected, so the next refill of the list keeps nothing selected.
    LoanList().SetCurrentRow(-1);
    platform::ShowMessageBox("此书之前已还", platform::kBoxWarning, "提示信息：");
}

void BindHandlers(gui::Form& window)
{
    window.onCreated = InitCirculationWindow;
    window.onWillDestroy = CloseCirculationWindow;
    window["借书按钮"].onClicked = SwitchToBorrowMode;
    window["还书按钮"].onClicked = SwitchToReturnMode;
    window["续借按钮"].onClicked = SwitchToRenewMode;
    window["确定借还"].onClicked = CommitLoanOperation;
    // Enter is marked handled so it goes no further; every key is still passed on, and
    // OnCommitButtonKey commits only on Enter.
    window["确定借还"].onKeyPressed = [](gui::KeyEvent& event) {
        if (event.key == gui::key::Enter)
            event.handled = true;
        OnCommitButtonKey(event.key);
    };
    window["读者查找条件编辑框"].onKeyPressed = [](gui::KeyEvent& event) {
        OnLookUpKey(event, LookUpReader, true);
    };
    window["书刊查找条件编辑框"].onKeyPressed = [](gui::KeyEvent& event) {
        OnLookUpKey(event, LookUpBook, false);
    };
    // Both search boxes share the focus handling, named by their own control names.
    window["读者查找条件编辑框"].onFocusGained = [] { OnSearchBoxFocus("读者查找条件编辑框"); };
    window["书刊查找条件编辑框"].onFocusGained = [] { OnSearchBoxFocus("书刊查找条件编辑框"); };
    window["查找读者按钮"].onClicked = OpenReaderFinder;
    window["查找图书按钮"].onClicked = OpenBookFinder;
    window["刷新按钮"].onClicked = ResetCirculationForm;
    window["清除记录按钮"].onClicked = ClearReaderReturnedLoans;
    window["借书情况列表框"].onClicked = SelectReaderLoan;
}

// The tag must be set before Load, since InitCirculationWindow reads it at creation; the window is
// hidden through the load and shown afterwards.
void OpenWithTag(const std::string& tag)
{
    gui::Form& window = Window();
    window.SetTag(tag);
    window.SetVisible(false);
    window.Load(gui::LoadMode::Modeless);
    window.SetVisible(true);
}

}  // namespace

gui::Form& CirculationWindow()
{
    // Built once, on first call, from the form description, with BindHandlers attaching the
    // handlers; every later call returns the same form.
    static gui::Form& window = gui::LastingForm(CirculationWindowForm(), BindHandlers);
    return window;
}

void SwitchToBorrowMode()
{
    SwitchMode(kBorrowMode);
}

void SwitchToReturnMode()
{
    SwitchMode(kReturnMode);
}

void SwitchToRenewMode()
{
    SwitchMode(kRenewMode);
}

void ResetCirculationForm()
{
    ClearReaderPanel();
    ClearBookPanel();
    Window()["借书人框"].SetText("");
    LoanList().ClearRows();
}

bool FillReaderLoans()
{
    GlobalState& g = Globals();
    platform::ExternalDatabase& db = MainConnection();
    gui::ListView& list = LoanList();
    // Reads by the card in 证卡编号框, not the search box; the sort order is that of the statement,
    // regrouped below.
    if (!ReadInto(g.SecondRecordSet,
                  "select id,[证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],"
                  "[应还日期],[续借次数],[还否],[备注] from [借还表] where  [证卡编码]=" +
                      platform::SqlText(Window()["证卡编号框"].Text()) +
                      " order by 还否 desc,应还日期,书刊条码")) {
        // A failed read leaves no reader on show, so an empty list never looks like a reader
        // without loans.
        ClearReaderPanel();
        list.ClearRows();
        Window()["读者查找条件编辑框"].SetFocus();
        return false;
    }
    // A refill keeps the selected loan selected (the reminder and the main list select the
    // loan to return, and the look-up that follows refills the list).
    const int selected = list.CurrentRow();
    // A row's data is its loan id; -1 stands for no selection.
    const std::intptr_t selectedLoan = selected >= 0 ? list.ItemData(selected) : -1;
    // The rows are built aside and handed to the list at once: the list then repaints once.
    std::vector<gui::ListRow> rows;
    int selectedRow = -1;
    // Written as the renewal column's denominator: with 续借次数 1 and a limit of 2 the cell reads
    // "1/2".
    const std::string limit = std::to_string(g.RenewalLimit);
    const platform::CalendarDate today = platform::Today();
    // Unreturned loans first: the text order of 还否 alone would put "已还" before "未还".
    for (const bool unreturnedPass : {true, false}) {
        // First rewinds the same record set for each pass, so the set is read twice before it is
        // closed.
        for (db.First(g.SecondRecordSet); !db.End(g.SecondRecordSet); db.Next(g.SecondRecordSet)) {
            const int rs = g.SecondRecordSet;
            const std::string state = FieldText(rs, "还否");
            if ((state == "未还") != unreturnedPass)
                continue;
            // Overdue: unreturned and due before today (a loan due today is not overdue).
            const platform::DbValue due = db.Read(rs, "应还日期");
            // Only a value read as a date can be overdue. For example, an unreturned loan due
            // yesterday shows "逾期", while one due today keeps "未还".
            const bool overdue = unreturnedPass &&
                                 due.kind == platform::DbValue::Kind::Date && due.date < today;
            gui::ListRow row;
            row.data = (std::intptr_t)db.Read(rs, "id").AsNumber();
            row.cells = {"",
                         FieldText(rs, "书刊编码"),
                         FieldText(rs, "书刊名称"),
                         FieldText(rs, "书刊条码"),
                         FieldText(rs, "借书日期"),
                         due.AsText(),
                         FieldText(rs, "续借次数") + "/" + limit,
                         overdue ? "逾期" : state,
                         FieldText(rs, "备注")};
            // The earlier selection is found again by id; its index is the position this row takes
            // in the new rows.
            if (row.data == selectedLoan)
                selectedRow = (int)rows.size();
            rows.push_back(std::move(row));
        }
    }
    CloseSharedRecordSet(g.SecondRecordSet);
    list.Rows() = std::move(rows);
    list.RowsChanged();
    // If nothing was selected before, the selection is left alone; if the selected loan is gone,
    // selectedRow stays -1 and the selection is cleared.
    if (selected >= 0 || selectedRow >= 0)
        list.SetCurrentRow(selectedRow);
    return true;
}

void SelectReaderLoan()
{
    gui::Form& window = Window();
    gui::ListView& list = LoanList();
    const int row = list.CurrentRow();
    const std::string barcode = list.Cell(row, 3);
    const std::string state = list.Cell(row, 7);
    const std::string tag = window.Tag();
    if (tag == kQueryTag) {
        ShowRowInQueryMode(barcode);
        return;
    }
    // Only the tag and texts become those of return mode; the commit pictures, book finder and
    // focus stay as they were, and a renew desk stays in renew mode.
    if (tag == kBorrowTag || tag == kReturnTag)
        WriteModeTexts(kReturnMode);
    // Open and overdue loans are looked up as Enter in the book box does; returned ones go to
    // ShowReturnedRow; other states do nothing.
    if (state == "未还" || state == "逾期") {
        window["书刊查找条件编辑框"].SetText(barcode);
        LookUpBook(gui::key::Enter);
    } else if (state == "已还") {
        ShowReturnedRow(barcode);
    }
}

void SelectOpenLoanOfCopy(const std::string& barcode)
{
    gui::ListView& loans = LoanList();
    for (int row = 0; row < loans.RowCount(); ++row) {
        loans.SetCurrentRow(row);
        if (loans.Cell(row, 3) == barcode && loans.Cell(row, 7) != "已还")
            break;
    }
}

void ClearReaderReturnedLoans()
{
    gui::Form& window = Window();
    // Needs the operator's right, and the card text must fit a statement before it is used in one.
    if (!CheckCurrentUserMay(OperatorAction::ClearReturnedLoans) ||
        !TypedValuesFitStatement({window["证卡编号框"].Text()}))
        return;
    // Only the reader on show, as the look-up found it: never a card typed into the panel.
    if (window["证卡编号框"].Text().empty()) {
        platform::ShowMessageBox("请先查找读者，再清除该读者的已还记录！", platform::kBoxWarning,
                                 "提示信息：");
        return;
    }
    // The card box must still hold the card the reader look-up found.
    if (!StillTheFoundReader())
        return;
    // A copy: a hot key pressed while the question is shown may empty the panel meanwhile.
    const DeskFinds reader = LastFinds();
    if (platform::ShowMessageBox("读者 ［" + reader.card + " " + reader.name +
                                     " ］的已还记录删除后将不可恢复，是否真的要删除",
                                 platform::kBoxOkCancel, "提示信息：") == platform::kAnswerCancel)
        return;
    // Deletes only the returned loans of that card; open loans stay.
    if (!DeleteReturnedLoans("delete from [借还表]  where [证卡编码]=" +
                             platform::SqlText(reader.card) + " and [还否]='已还'"))
        return;
    // The main list is shown with all loans and the desk's loan list is refilled, so neither shows
    // deleted rows.
    ShowLoanList(kAllLoans);
    FillReaderLoans();
}

bool DeleteReturnedLoans(const std::string& statement)
{
    // The one statement goes through ChangeRows on the main connection.
    switch (ChangeRows(MainConnection(), {statement})) {
    case RowChange::Done:
        return true;
    case RowChange::Unread:  // the busy file was said, and the operator gave up
        return false;
    // Any other result is reported as a failed clear.
    default:
        platform::ShowMessageBox("清除记录失败！可能是数据库正在被其它程序占用！",
                                 platform::kBoxWarning, "出错信息");
        return false;
    }
}

void ApplyDeskRights(bool clearReturnedLoans, bool commitLoans)
{
    gui::Form& window = Window();
    // Lasting states also hold for later openings in this run, as well as being written now.
    window["清除记录按钮"].SetLastingEnabled(clearReturnedLoans);
    window["确定借还"].SetLastingEnabled(commitLoans);
    // An open query desk keeps both disabled whatever the rights, as InitCirculationWindow did at
    // its opening.
    if (window.IsLoaded() && window.Tag() == kQueryTag) {
        window["清除记录按钮"].SetEnabled(false);
        window["确定借还"].SetEnabled(false);
    }
}

gui::Form& LoadDeskForReturn(gui::LoadMode mode)
{
    gui::Form& window = Window();
    // A load of an open window only activates it: an open desk is closed first, so that it
    // comes back whole in return mode (caption, buttons, hot keys), never in a mix of modes.
    window.Unload();
    // Loaded hidden so the caller can put a loan on the desk first; the caller shows it.
    window.SetVisible(false);
    window.SetTag(kReturnTag);
    window.Load(mode);
    return window;
}

void SearchDeskForReader(const std::string& text)
{
    Window()["读者查找条件编辑框"].SetText(text);
    // The text is looked up as Enter in the reader box would do it.
    LookUpReader(gui::key::Enter);
}

void SearchDeskForCopy(const std::string& text)
{
    Window()["书刊查找条件编辑框"].SetText(text);
    LookUpBook(gui::key::Enter);
}

void OpenCirculationDesk()
{
    OpenWithTag(kBorrowTag);
}

void OpenCirculationQuery()
{
    OpenWithTag(kQueryTag);
}
