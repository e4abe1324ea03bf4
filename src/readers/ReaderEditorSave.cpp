// The reader editor's writes: the register of a new reader, the modify and the delete of the
// reader on show.
#include <limits>

#include "app/GlobalState.h"
#include "catalogue/EditorSupport.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/text/GbkText.h"
#include "readers/ReaderEditorWindow.h"
#include "store/Connections.h"
#include "store/OneRowChange.h"
#include "store/RecordCodes.h"
#include "workspace/ListServices.h"
#include "workspace/MainListModes.h"

namespace {

using platform::SqlText;

// The boxes and combos that go into text columns, with the size of each column.
const std::vector<TextLimit> kReaderTextLimits = {
    {"证卡编码编辑框", "证卡编码", kShortTextSize}, {"姓名编辑框", "读者姓名", kShortTextSize},
    {"输入码编辑框", "输入码", kShortTextSize},     {"班级编辑框", "班级", kShortTextSize},
    {"工作电话编辑框", "工作电话", kShortTextSize}, {"移动电话编辑框", "移动电话", kShortTextSize},
    {"电子邮箱编辑框", "电子邮箱", kShortTextSize}, {"联系地址编辑框", "联系地址", kLongTextSize},
    {"备注编辑框", "备注", kLongTextSize},
};

// The loan counters, which the desk keeps: whole numbers of 0 or more (the columns' range);
// the copies out no fewer than the reader's open loans.
struct Counter {
    const char* column;
    NumberRange range;
    bool coversOpenLoans;
};
constexpr double kLargestCount = std::numeric_limits<int>::max();
const Counter kCounters[] = {
    {"借书次数",
     {"借书次数编辑框", true, 0, kLargestCount, "借书次数必须是 0 或更大的整数，请重新填写！"},
     false},
    {"未还本数",
     {"未还本数编辑框", true, 0, kLargestCount, "未还本数必须是 0 或更大的整数，请重新填写！"},
     true},
};

gui::Form& Window()
{
    return ReaderEditorWindow();
}

std::string Text(const char* box)
{
    return Window()[box].Text();
}

const std::string& Photo()
{
    return Window().Get<gui::PictureControl>("照片框").Picture();
}

void Tell(const std::string& message, int style, const std::string& title)
{
    platform::ShowMessageBox(message, style, title);
}

// A required value left empty: says so and focuses its box; true when it was empty.
bool Missing(const char* box, const std::string& value, const std::string& message)
{
    if (!value.empty()) return false;
    Tell(message, platform::kBoxWarning, "提示信息：");
    Window()[box].SetFocus();
    return true;
}

// What a modify or delete of the reader with this card says when it did not change exactly
// the one reader: `action` is the verb, `nothingDone` what was therefore left undone.
OneRowTexts ReaderRowTexts(const std::string& card, const std::string& failed,
                           const std::string& vanished, const std::string& action,
                           const std::string& nothingDone)
{
    return {failed, "读者库中已没有这位读者（可能已被删除），" + vanished,
            "读者库中不止一位读者的证卡编码是 ［" + card + " ］，无法确定要" + action + "哪一位，" +
                nothingDone + "请联系管理员！"};
}

// After a save or delete: the main window shows the readers, and the editor closes.
void Done()
{
    ShowReaderListPage();
    Window().Unload();
}

// The check of a register: no reader has the card yet, blanks aside (a card stored with
// blanks by an older file is this card too).
CheckVerdict CardIsFree(const std::string& card, bool& inUse)
{
    return RefusedWhenCounted(MainConnection(),
                              "select COUNT(证卡编码)  from [读者库]  where " +
                                  SameCodeCondition("证卡编码", card),
                              inUse);
}

void RegisterReader()
{
    gui::Form& window = Window();
    const std::string typedCard = Text("证卡编码编辑框");
    const std::string card = StoredCode(typedCard);
    if (Missing("证卡编码编辑框", card, "请填写学号！") ||
        Missing("姓名编辑框", Text("姓名编辑框"), "请填写姓名！"))
        return;
    if (!TextsFitTheirColumns(window, kReaderTextLimits)) return;
    platform::ExternalDatabase& db = MainConnection();
    std::string values = SqlText(card) + ",";
    for (const char* box : {"姓名编辑框", "输入码编辑框", "性别组合框", "读者类别组合框",
                            "班级编辑框", "所在书室组合框", "工作电话编辑框", "移动电话编辑框",
                            "电子邮箱编辑框", "联系地址编辑框", "备注编辑框"})
        values += SqlText(Text(box)) + ",";
    const std::string insert =
        "insert into [读者库] (证卡编码,姓名,输入码,性别,读者类别,班级,所在书室,"
        "工作电话,移动电话,电子邮箱,联系地址,备注,图片) values (" +
        values + "?)";
    bool inUse = false;
    const RowChange change = WriteAfterChecks(
        db, [&] { return CardIsFree(card, inUse); },
        [&] { return db.Execute(insert, Photo()) ? RowChange::Done : RowChange::Failed; });
    if (change == RowChange::Unread) return;
    if (inUse) {
        Tell("学号 ［" + typedCard + " ］已经被使用，请换个学号！", platform::kBoxWarning,
             "出错信息：");
        window["证卡编码编辑框"].SetFocus();
        window.Get<gui::EditBox>("证卡编码编辑框").SelectAll();
        return;
    }
    if (change != RowChange::Done) {
        Tell("读者信息注册失败，请联系管理员！\r\n代码[AP000R1]", platform::kBoxError,
             "提示信息：");
        return;
    }
    Tell("恭喜！读者信息注册成功！", platform::kBoxInformation, "提示信息：");
    Done();
}

// A counter box whose text is no longer the value read at opening (its tag).
bool ChangedInTheEditor(const Counter& counter)
{
    gui::Control& box = Window()[counter.range.box];
    return platform::TrimBlanks(box.Text()) != box.Tag();
}

// The stored values of the changed counters are still those that the editor read: no loan or
// return at the desk since. A reader no longer stored passes (the modify reports it).
CheckVerdict StoredAsRead(const std::string& card, const std::vector<const Counter*>& changed)
{
    if (changed.empty()) return CheckVerdict::Passed;
    bool asRead = true;
    bool first = true;
    // The fields in the order of kCounters.
    const bool read = MainConnection().ReadRows(
        "select [借书次数],[未还本数] from [读者库] where [证卡编码]=" + SqlText(card),
        [&](const platform::RowValues& row) {
            for (const Counter* counter : changed)
                asRead = asRead && (!first || row.Field(int(counter - kCounters) + 1).AsText() ==
                                                  Window()[counter->range.box].Tag());
            first = false;
        });
    if (!read) return CheckVerdict::Unread;
    return asRead ? CheckVerdict::Passed : CheckVerdict::Refused;
}

// The reader's loans not yet returned, by the loan table, whatever the counter says; false
// when they could not be counted.
bool ReadOpenLoans(const std::string& card, double& open)
{
    platform::DbValue loans;
    if (!MainConnection().ReadValue("select COUNT(*) from [借还表] where [证卡编码]=" +
                                        SqlText(card) + " and [还否]='未还'",
                                    loans))
        return false;
    open = loans.AsNumber();
    return true;
}

// A changed count of copies out is not below the reader's open loans (each return takes one
// off it); otherwise `below` is its box and `open` the open loans.
CheckVerdict CountsCoverOpenLoans(const std::string& card,
                                  const std::vector<const Counter*>& changed,
                                  gui::Control*& below, double& open)
{
    below = nullptr;
    for (const Counter* counter : changed) {
        if (!counter->coversOpenLoans) continue;
        gui::Control& box = Window()[counter->range.box];
        if (!ReadOpenLoans(card, open)) return CheckVerdict::Unread;
        if (platform::TextToNumber(box.Text()) >= open) continue;
        below = &box;
        return CheckVerdict::Refused;
    }
    return CheckVerdict::Passed;
}

// The counters are written only where the operator changed them, and only over the values
// that the editor read: a loan made at the desk while the editor was open stays counted. The
// checks and the update are one transaction.
void ModifyReader()
{
    gui::Form& window = Window();
    if (Missing("姓名编辑框", Text("姓名编辑框"), "请填写姓名！")) return;
    if (!TextsFitTheirColumns(window, kReaderTextLimits)) return;
    std::vector<const Counter*> changed;
    std::vector<NumberRange> ranges;
    for (const Counter& counter : kCounters) {
        if (!ChangedInTheEditor(counter)) continue;
        changed.push_back(&counter);
        ranges.push_back(counter.range);
    }
    if (!NumbersInTheirRanges(window, ranges)) return;
    const std::string card = Text("证卡编码编辑框");
    std::string counters;
    for (const Counter* counter : changed)
        counters += std::string(", [") + counter->column +
                    "]=" + SqlText(NumberText(Text(counter->range.box)));
    const std::string statement = "Update [读者库] set  [证卡编码]=" + SqlText(card) +
                                  ",  [姓名]=" + SqlText(Text("姓名编辑框")) +
                                  ",  [性别]=" + SqlText(Text("性别组合框")) +
                                  ",  [输入码]=" + SqlText(Text("输入码编辑框")) +
                                  ",  [读者类别]=" + SqlText(Text("读者类别组合框")) +
                                  ",  [班级]=" + SqlText(Text("班级编辑框")) +
                                  ",  [所在书室]=" + SqlText(Text("所在书室组合框")) + counters +
                                  ",  [工作电话]=" + SqlText(Text("工作电话编辑框")) +
                                  ",  [移动电话]=" + SqlText(Text("移动电话编辑框")) +
                                  ",  [电子邮箱]=" + SqlText(Text("电子邮箱编辑框")) +
                                  ",  [联系地址]=" + SqlText(Text("联系地址编辑框")) +
                                  ",  [备注]=" + SqlText(Text("备注编辑框")) +
                                  ",[图片]=?  where [证卡编码]= " + SqlText(card);
    platform::ExternalDatabase& db = MainConnection();
    bool changedSince = false;
    gui::Control* below = nullptr;
    double open = 0;
    const RowChange change = WriteAfterChecks(
        db,
        [&] {
            const CheckVerdict asRead = StoredAsRead(card, changed);
            changedSince = asRead == CheckVerdict::Refused;
            return asRead != CheckVerdict::Passed ? asRead
                                                  : CountsCoverOpenLoans(card, changed, below, open);
        },
        [&] { return OneRowChanged(db, db.Execute(statement, Photo())); });
    if (change == RowChange::Refused && changedSince) {
        Tell(
            "这位读者的借书次数或未还本数在本窗口打开后已有变动（可能刚办理了借还），"
            "请关闭本窗口重新打开后再修改！",
            platform::kBoxWarning, "提示信息");
        return;
    }
    if (change == RowChange::Refused && below) {
        RefuseBox(*below, "未还本数不能少于这位读者尚未归还的书刊数（" +
                              platform::NumberToText(open) + " 本），请重新填写！");
        return;
    }
    const OneRowTexts texts =
        ReaderRowTexts(card, "读者信息修改失败！请联系管理员！\r\n代码[AP000R2]", "无法修改！",
                       "修改", "本次未作任何修改！");
    if (!KeptOrReported(change, texts)) return;
    Tell("恭喜！读者信息修改成功！", platform::kBoxInformation, "提示信息：");
    Done();
}

// Copies out by the stored counter or by an open loan in the loan table: either one keeps
// the reader, so that a counter set to 0 by hand never lets a borrower go.
CheckVerdict HasNoBooksOut(const std::string& card, bool& booksOut)
{
    platform::DbValue counted;
    double open = 0;
    booksOut = false;
    if (!MainConnection().ReadValue(
            "select [未还本数] from [读者库] where [证卡编码]=" + SqlText(card), counted) ||
        !ReadOpenLoans(card, open))
        return CheckVerdict::Unread;
    booksOut = counted.AsNumber() - 1 >= -1e-7 || open > 1e-7;
    return booksOut ? CheckVerdict::Refused : CheckVerdict::Passed;
}

}  // namespace

void SaveReader()
{
    if (!CheckCurrentUserMay(OperatorAction::EditReaders)) return;
    if (Window().Tag() == kReaderEditTag)
        ModifyReader();
    else
        RegisterReader();
}

// Refused while the reader has a copy out, by the stored count or by the loan table (checked
// in the delete's transaction); the reader's loans stay in the loan table.
void DeleteReader()
{
    if (!CheckCurrentUserMay(OperatorAction::EditReaders)) return;
    if (platform::ShowMessageBox("读者信息删除后将不可恢复，是否真的要删除", platform::kBoxYesNo,
                                 "提示信息：") != platform::kAnswerYes)
        return;
    const std::string card = Text("证卡编码编辑框");
    platform::ExternalDatabase& db = MainConnection();
    bool booksOut = false;
    const RowChange change = WriteAfterChecks(
        db, [&] { return HasNoBooksOut(card, booksOut); },
        [&] {
            return OneRowChanged(
                db, db.Execute("delete from [读者库] where  [证卡编码]=" + SqlText(card)));
        });
    if (booksOut) {
        Tell("此人还有书未还，不可以删除！", platform::kBoxWarning, "提示信息");
        return;
    }
    const OneRowTexts texts =
        ReaderRowTexts(card, "读者信息删除失败！请联系管理员！\r\n代码[AP000R3]", "无需删除。",
                       "删除", "本次未删除任何读者！");
    if (!KeptOrReported(change, texts)) return;
    Done();
}
