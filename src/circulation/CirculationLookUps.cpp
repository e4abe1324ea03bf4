/*
 * Runs the circulation desk's reader and copy look-ups. Each look-up reads rows into the shared
 * record sets of GlobalState, copies fields into the window's panels and remembers what it found
 * in one function-static DeskFinds. It closes every record set it opened before returning. The
 * reader look-up also loads the category's loan days and renewal limit into the globals, and
 * refuses a reader whose category lacks them. The copy look-up reads the copy, its open loan
 * (ThirdRecordSet) and any loan of it (SecondRecordSet), then branches on the window's tag.
 * StillTheFoundReader and StillTheFoundCopy compare the boxes with DeskFinds, so the desk works
 * only for what a look-up found.
 */
#include "circulation/CirculationLookUps.h"

#include "app/GlobalState.h"
#include "circulation/CirculationWindow.h"
#include "circulation/SharedRecordSets.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/text/GbkText.h"
#include "store/Connections.h"
#include "store/RecordCodes.h"
#include "store/StatementValues.h"
#include "workspace/ListServices.h"

#include <array>

namespace {

// The reader boxes that ClearReaderPanel empties; the gender combo is reset separately.
const std::array<const char*, 5> kReaderTexts = {"读者查找条件编辑框", "姓名编辑框",
                                                 "证卡编号框", "班级编辑框", "读者类别编辑框"};
// The nine boxes of the book panel; 借书人框 is not among them and is set by the callers.
const std::array<const char*, 9> kBookTexts = {"书刊查找条件编辑框", "书刊名称框", "书刊编码框",
                                               "书刊条码框", "书刊作者框", "书架位置框",
                                               "备注框", "书刊类型框", "是否在库框"};

gui::Form& Window()
{
    return CirculationWindow();
}

DeskFinds& Finds()
{
    // One DeskFinds for the whole run, made on first use.
    static DeskFinds finds;
    return finds;
}

// The box still shows what the look-up found; false after saying the message.
bool StillFound(const char* box, const std::string& found, const char* message)
{
    // An exact comparison: any edit to the box, even an added blank, makes it differ.
    if (Window()[box].Text() == found)
        return true;
    platform::ShowMessageBox(message, platform::kBoxWarning, "提示信息：");
    return false;
}

void FocusReaderBoxWhenEmpty(const char* otherwise)
{
    gui::Form& window = Window();
    if (window["证卡编号框"].Text().empty())
        window["读者查找条件编辑框"].SetFocus();
    else
        window[otherwise].SetFocus();
}

enum class CategoryLimits { Set, NotSet, Unread };

// The category's loan days and renewal limit. NotSet when the category has no row or a row
// without both numbers (such a reader is refused: lending with 0 days would be due today);
// Unread when the read was given up.
CategoryLimits ReadCategoryLimits(const std::string& category)
{
    GlobalState& g = Globals();
    platform::ExternalDatabase& db = MainConnection();
    if (!ReadInto(g.FourthRecordSet,
                  "select *  from [读者类别] where [组名]=" + platform::SqlText(category)))
        return CategoryLimits::Unread;
    const platform::DbValue days = db.Read(g.FourthRecordSet, "可借天数");
    const platform::DbValue renewals = db.Read(g.FourthRecordSet, "可续借次数");
    // The record set is closed before the values are tested, so every outcome leaves
    // FourthRecordSet closed.
    CloseSharedRecordSet(g.FourthRecordSet);
    // Both numbers are needed. For example, 30 days with no renewal count gives NotSet and leaves
    // LoanDays and RenewalLimit as they were.
    if (days.IsEmpty() || renewals.IsEmpty())
        return CategoryLimits::NotSet;
    // The cast truncates, so a stored 30.9 becomes 30 days.
    g.LoanDays = (int)days.AsNumber();
    g.RenewalLimit = (int)renewals.AsNumber();
    return CategoryLimits::Set;
}

// No reader is on show afterwards; the message (none after a read given up, whose box has
// said why) is said first.
void RefuseReader(const std::string& message)
{
    ClearReaderPanel();
    Window().Get<gui::ListView>("借书情况列表框").ClearRows();
    if (!message.empty())
        platform::ShowMessageBox(message, platform::kBoxInformation, "提示信息：");
    Window()["读者查找条件编辑框"].SetFocus();
}

// The same for the copy: its panel emptied, nothing found.
void RefuseCopy(const char* message)
{
    ClearBookPanel();
    if (message)
        platform::ShowMessageBox(message, platform::kBoxInformation, "提示信息：");
    // CurrentRecordSet is closed here, so the callers need not close the copy they read.
    CloseSharedRecordSet(Globals().CurrentRecordSet);
    Window()["书刊查找条件编辑框"].SetFocus();
}

void ShowLentOrLostCopy(const std::string& barcode, const std::string& status)
{
    gui::Form& window = Window();
    GlobalState& g = Globals();
    ShowBookFields();
    ShowFoundBarcode(barcode);
    window["是否在库框"].SetText(status);
    // The borrower comes from ThirdRecordSet, the copy's open loan.
    window["借书人框"].SetText(FieldText(g.ThirdRecordSet, "姓名"));
}

void CloseBookRecordSets()
{
    GlobalState& g = Globals();
    CloseSharedRecordSet(g.CurrentRecordSet);
    CloseSharedRecordSet(g.ThirdRecordSet);
    CloseSharedRecordSet(g.SecondRecordSet);
}

}  // namespace

const DeskFinds& LastFinds()
{
    return Finds();
}

void ShowFoundBarcode(const std::string& barcode)
{
    Finds().barcode = barcode;
    Window()["书刊条码框"].SetText(barcode);
}

void ClearReaderPanel()
{
    for (const char* name : kReaderTexts)
        Window()[name].SetText("");
    Window().Get<gui::ComboBox>("性别组合框").SetCurrentItem(-1);
    Finds().card.clear();
    Finds().name.clear();
}

void ClearBookPanel()
{
    for (const char* name : kBookTexts)
        Window()[name].SetText("");
}

bool StillTheFoundReader()
{
    return StillFound("证卡编号框", Finds().card,
                      "证卡编号与查找到的读者不符，请重新查找读者后再办理！");
}

bool StillTheFoundCopy()
{
    return StillFound("书刊条码框", Finds().barcode,
                      "书刊条码与查找到的书刊不符，请重新查找书刊后再办理！");
}

void ShowBookFields()
{
    gui::Form& window = Window();
    const int rs = Globals().CurrentRecordSet;
    window["书刊名称框"].SetText(FieldText(rs, "书刊名称"));
    window["书刊编码框"].SetText(FieldText(rs, "书刊编码"));
    window["书刊类型框"].SetText(FieldText(rs, "书刊类别"));
    window["书刊作者框"].SetText(FieldText(rs, "书刊作者"));
    window["书架位置框"].SetText(FieldText(rs, "书架位置"));
    window["备注框"].SetText(FieldText(rs, "备注"));
}

void LookUpReader(int key)
{
    // Tab also triggers the look-up, so leaving the box by Tab finds the reader.
    if (key != gui::key::Tab && key != gui::key::Enter && key != gui::key::Space)
        return;
    gui::Form& window = Window();
    GlobalState& g = Globals();
    // Blanks are removed, so "A 001" is searched as "A001".
    const std::string text = platform::RemoveBlanks(window["读者查找条件编辑框"].Text());
    if (!TypedValuesFitStatement({text}))
        return;
    if (text.empty()) {
        ClearReaderPanel();
        if (window["书刊查找条件编辑框"].Text().empty())
            window["书刊查找条件编辑框"].SetFocus();
        return;
    }
    // Item 0 of the combo searches by card code; any other item searches by name.
    const bool byCard = window.Get<gui::ComboBox>("读者查找条件组合框").CurrentItem() == 0;
    // A card stored with blanks by an older file is found by the card typed without them.
    // A read given up finds no reader, and says nothing more: the busy box has said why.
    if (!ReadInto(g.CurrentRecordSet,
                  std::string("select id,[证卡编码],[姓名],[性别],[输入码],[班级],[读者类别]  "
                              "from [读者库] where ") +
                      (byCard ? SameCodeCondition("证卡编码", text)
                              : "[姓名]=" + platform::SqlText(text)))) {
        RefuseReader("");
        return;
    }
    const int rs = g.CurrentRecordSet;
    const std::string category = FieldText(rs, "读者类别");
    // An empty category is treated as no reader found, with the same message as a code that
    // matches nothing.
    if (category.empty()) {
        CloseSharedRecordSet(g.CurrentRecordSet);
        RefuseReader("查无此证卡编号，是否输入有误？");
        return;
    }
    const CategoryLimits limits = ReadCategoryLimits(category);
    if (limits != CategoryLimits::Set) {
        CloseSharedRecordSet(g.CurrentRecordSet);
        RefuseReader(limits == CategoryLimits::Unread
                         ? ""
                         : "读者类别“" + category +
                               "”没有可借天数和续借次数的设置，请先在读者类别管理中设置。");
        return;
    }
    // DeskFinds gets the reader only after both reads succeeded; each refusal goes through
    // ClearReaderPanel, which empties the card and name.
    Finds().card = FieldText(rs, "证卡编码");
    Finds().name = FieldText(rs, "姓名");
    window["姓名编辑框"].SetText(Finds().name);
    window["证卡编号框"].SetText(Finds().card);
    const std::string gender = FieldText(rs, "性别");
    window.Get<gui::ComboBox>("性别组合框")
        .SetCurrentItem(gender == "男" ? 0 : gender == "女" ? 1 : -1);
    window["班级编辑框"].SetText(FieldText(rs, "班级"));
    window["读者类别编辑框"].SetText(category);
    CloseSharedRecordSet(g.CurrentRecordSet);
    // When the loans cannot be listed, the focus stays where it is.
    if (!FillReaderLoans())
        return;
    // Outside borrow mode the focus goes to the loan list. In borrow mode it goes to the commit
    // button when a copy is already shown, otherwise to the book search box.
    if (window.Tag() != kBorrowTag)
        window["借书情况列表框"].SetFocus();
    else if (!window["书刊条码框"].Text().empty())
        window["确定借还"].SetFocus();
    else
        window["书刊查找条件编辑框"].SetFocus();
}

void LookUpBook(int key)
{
    if (key != gui::key::Enter && key != gui::key::Space)
        return;
    gui::Form& window = Window();
    GlobalState& g = Globals();
    const std::string text = platform::RemoveBlanks(window["书刊查找条件编辑框"].Text());
    if (!TypedValuesFitStatement({text}))
        return;
    if (text.empty()) {
        ClearBookPanel();
        if (window["读者查找条件编辑框"].Text().empty())
            window["读者查找条件编辑框"].SetFocus();
        return;
    }
    const std::string quoted = platform::SqlText(text);
    int& copy = g.CurrentRecordSet;
    bool read = false;
    // Item 0 tries the ISBN first. It falls back to the barcode when that read gives no 书刊类别,
    // which is the test for "no copy" used below.
    if (window.Get<gui::ComboBox>("书刊查找条件组合框").CurrentItem() == 0) {
        read = ReadInto(copy, "select * from [书刊库] where [ISBN]=" + quoted);
        if (read && FieldText(copy, "书刊类别").empty()) {
            CloseSharedRecordSet(copy);
            read = ReadInto(copy, "select * from [书刊库] where " +
                                      SameCodeCondition("书刊条码", text));
        }
    } else {
        read = ReadInto(copy, "select * from [书刊库] where [书刊名称]=" + quoted);
    }
    // A read given up finds no copy, and says nothing more: the busy box has said why.
    if (!read) {
        RefuseCopy(nullptr);
        return;
    }
    if (FieldText(copy, "书刊类别").empty()) {
        RefuseCopy("查无此书刊条码，是否输入有误？");
        return;
    }
    const std::string barcode = FieldText(copy, "书刊条码");
    const std::string status = FieldText(copy, "状态");
    // The copy's open loan (its borrower) and its last loan of any kind.
    if (!ReadInto(g.ThirdRecordSet,
                  "select *  from [借还表] where [还否]='未还' and [书刊条码]=" +
                      platform::SqlText(barcode)) ||
        !ReadInto(g.SecondRecordSet,
                  "select *  from [借还表] where [书刊条码]=" + platform::SqlText(barcode))) {
        CloseBookRecordSets();
        RefuseCopy(nullptr);
        return;
    }

    const std::string tag = window.Tag();
    // Query mode shows the status and the open loan's borrower, then blanks the borrower for a
    // copy that is in stock.
    if (tag == kQueryTag) {
        ShowLentOrLostCopy(barcode, status);
        CloseBookRecordSets();
        if (status == "在库")
            window["借书人框"].SetText("");
        window["借书情况列表框"].SetFocus();
    } else if (tag == kBorrowTag) {
        if (status == "出借" || status == "丢失") {
            ShowLentOrLostCopy(barcode, status);
            CloseBookRecordSets();
            platform::ShowMessageBox("对不起，此书已经标注借出或丢失，请核实。",
                                     platform::kBoxInformation, "提示信息：");
            window["书刊查找条件编辑框"].SetFocus();
        } else if (status == "在库") {
            ShowBookFields();
            ShowFoundBarcode(barcode);
            window["是否在库框"].SetText("在库");
            window["借书人框"].SetText("");
            CloseBookRecordSets();
            FocusReaderBoxWhenEmpty("确定借还");
        } else {
            CloseBookRecordSets();
        }
    } else if (FieldText(g.ThirdRecordSet, "证卡编码").empty()) {
        ShowBookFields();
        ShowFoundBarcode(barcode);
        window["是否在库框"].SetText(FieldText(g.SecondRecordSet, "借书操作员"));
        CloseBookRecordSets();
        platform::ShowMessageBox("此书之前已还", platform::kBoxWarning, "提示信息：");
        window["书刊查找条件编辑框"].SetFocus();
    } else {
        ShowBookFields();
        ShowFoundBarcode(barcode);
        window["是否在库框"].SetText(FieldText(g.ThirdRecordSet, "借书操作员"));
        // The borrower's card is written into the reader search box, and the record sets are
        // closed before LookUpReader reads into CurrentRecordSet again, as if the card had been
        // typed.
        window["读者查找条件编辑框"].SetText(FieldText(g.ThirdRecordSet, "证卡编码"));
        CloseBookRecordSets();
        LookUpReader(gui::key::Enter);
        // This focus change runs after LookUpReader's own, so it overrides it.
        window["确定借还"].SetFocus();
    }
}
