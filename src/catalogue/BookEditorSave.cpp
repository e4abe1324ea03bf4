// The book editor's writes: the add of a new copy, the modify of the copy on show, its delete,
// and the views of the shared list after a save.
#include <limits>

#include "accounts/SuperAdministratorPrompt.h"
#include "app/GlobalState.h"
#include "catalogue/BookEditorWindow.h"
#include "catalogue/EditorSupport.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/text/CalendarDate.h"
#include "platform/text/GbkText.h"
#include "store/BusyFile.h"
#include "store/Connections.h"
#include "store/OneRowChange.h"
#include "store/RecordCodes.h"
#include "workspace/ListServices.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

namespace {

using platform::SqlText;

const std::string kLentStatus = "出借";

// The boxes and combos that go into text columns, with the size of each column.
const std::vector<TextLimit> kBookTextLimits = {
    {"书刊条码框", "书刊条码", kShortTextSize},
    {"书刊名称框", "书刊名称", kLongTextSize},
    {"输入码框", "输入码", kLongTextSize},
    {"书刊编码框", "书刊编码", kShortTextSize},
    {"书刊作者框", "书刊作者", kLongTextSize},
    {"书架位置框", "书架位置", kShortTextSize},
    {"出版单位框", "出版单位", kLongTextSize},
    {"出版地区框", "出版地区", kShortTextSize},
    {"出版日期框", "出版日期", kShortTextSize},
    {"ISBN框", "ISBN", kShortTextSize},
    {"出版版次框", "出版版次", kShortTextSize},
    {"书刊语言组合框", "书刊语言", kShortTextSize},
    {"馆藏类型组合框", "馆藏类型", kShortTextSize},
    {"书刊类别组合框", "书刊类别", kShortTextSize},
    {"备注框", "备注", kLongTextSize},
};

gui::Form& Window()
{
    return BookEditorWindow();
}

std::string Text(const char* box)
{
    return Window()[box].Text();
}

void Tell(const std::string& message, int style, const std::string& title)
{
    platform::ShowMessageBox(message, style, title);
}

// The price is a number column, and no price is below 0: anything else is refused here,
// naming the box, rather than stored or left to the database.
bool TypedValuesFit()
{
    gui::Form& window = Window();
    return TextsFitTheirColumns(window, kBookTextLimits) &&
           NumbersInTheirRanges(window,
                                {{"书刊定价框", false, 0, std::numeric_limits<double>::max(),
                                  "书刊定价必须是 0 或更大的数字（例如 25.00），请重新填写！"}});
}

std::string StockInDate()
{
    return platform::FormatDateText(Window().Get<gui::DateBox>("日期框").Date());
}

std::string Price()
{
    return platform::TrimBlanks(Text("书刊定价框"));
}

// The check of a modify or delete: the copy is not out on loan. A barcode that no copy has
// (any more) passes: the keyed write reports it.
CheckVerdict NotLent(const std::string& barcode, bool& lent)
{
    platform::DbValue status;
    lent = false;
    if (!MainConnection().ReadValue(
            "select [状态] from [书刊库] where [书刊条码] = " + SqlText(barcode), status))
        return CheckVerdict::Unread;
    lent = status.AsText() == kLentStatus;
    return lent ? CheckVerdict::Refused : CheckVerdict::Passed;
}

// A modify or delete of the copy with this barcode, in one transaction with the check that it
// is not out; `lent` tells a refusal.
RowChange ChangeCopyNotLent(const std::string& barcode, const std::string& statement, bool& lent)
{
    platform::ExternalDatabase& db = MainConnection();
    return WriteAfterChecks(
        db, [&] { return NotLent(barcode, lent); },
        [&] { return OneRowChanged(db, db.Execute(statement)); });
}

const std::string kCopyVanished = "书刊库中已没有这本书（可能已被删除），";

// What a modify or delete of the copy with this barcode says when it did not change exactly
// the one copy: `action` is the verb, `nothingDone` what was therefore left undone.
OneRowTexts CopyRowTexts(const std::string& barcode, const std::string& failed,
                         const std::string& vanished, const std::string& action,
                         const std::string& nothingDone)
{
    return {failed, kCopyVanished + vanished,
            "书刊库中不止一本书的书刊条码是 ［" + barcode + " ］，无法确定要" + action +
                "哪一本，" + nothingDone + "请联系管理员！"};
}

int ShowChoice()
{
    return Window().Get<gui::ComboBox>("显示组合框").CurrentItem();
}

void AddBook()
{
    gui::Form& window = Window();
    auto& types = window.Get<gui::ComboBox>("书刊类别组合框");
    const int chosenType = types.CurrentItem();
    const std::string typedBarcode = Text("书刊条码框");
    const std::string barcode = StoredCode(typedBarcode);
    struct Required {
        const char* box;
        const char* message;
        bool missing;
    };
    // A barcode of blanks only would be stored empty: it counts as missing.
    const Required required[] = {
        {"书刊条码框", "请填写图书ID！", barcode.empty()},
        {"书刊名称框", "请填写图书名称！", Text("书刊名称框").empty()},
        {"书刊编码框", "请填写图书编码！", Text("书刊编码框").empty()},
    };
    for (const Required& field : required) {
        if (field.missing) {
            Tell(field.message, platform::kBoxInformation, "提示信息：");
            window[field.box].SetFocus();
            return;
        }
    }
    if (!TypedValuesFit()) return;

    platform::ExternalDatabase& db = MainConnection();
    std::string values;
    for (const std::string& value :
         {StockInDate(), barcode, Text("书刊名称框"), Text("输入码框"), Text("书刊编码框"),
          Text("书刊作者框"), Text("书架位置框"), Text("出版单位框"), Text("出版地区框"),
          Text("出版日期框"), Text("ISBN框"), Text("出版版次框"), Price(), Text("书刊语言组合框"),
          Text("馆藏类型组合框"), Text("书刊类别组合框"), Text("备注框")})
        values += (values.empty() ? "" : ",") + SqlText(value);
    const std::string insert =
        "Insert into [书刊库] (入库日期,书刊条码,书刊名称,输入码,书刊编码,书刊作者,"
        "书架位置,出版单位,出版地区,出版日期,ISBN,出版版次,书刊定价,书刊语言,馆藏类型,"
        "书刊类别,备注) values (" +
        values + ")";
    bool inUse = false;
    // A barcode stored with blanks by an older file is this barcode too.
    const RowChange change = WriteAfterChecks(
        db,
        [&] {
            return RefusedWhenCounted(
                db, "select COUNT(*)  from [书刊库]  where " + SameCodeCondition("书刊条码", barcode),
                inUse);
        },
        [&] { return db.Execute(insert) ? RowChange::Done : RowChange::Failed; });
    if (change == RowChange::Unread) return;
    if (inUse) {
        Tell("图书ID ［" + typedBarcode + " ］已经被使用，请重新确定ID！", platform::kBoxWarning,
             "出错信息：");
        window["书刊条码框"].SetText("");
        window["书刊条码框"].SetFocus();
        return;
    }
    if (change != RowChange::Done) {
        Tell("图书添加出错，请重试！\r\n代码[AP000S1]", platform::kBoxOk, "出错信息：");
        return;
    }
    Tell("图书添加成功！恭喜！", platform::kBoxInformation, "提示信息：");
    window["书刊条码框"].SetText("");
    window["书刊条码框"].SetFocus();
    ShowBookListPage();
    if (ShowChoice() == 1 || ShowChoice() == 2) ShowBooksLikeEdited(ShowChoice());
    types.SetCurrentItem(chosenType);
    if (chosenType < 0) types.SetText("");
    if (window.Get<gui::CheckBox>("清除").Checked()) RestoreBookFormDefaults();
}

void ModifyBook()
{
    gui::Form& window = Window();
    if (!TypedValuesFit()) return;
    gui::Control& lostMark = window["清除"];
    lostMark.SetTag(window.Get<gui::CheckBox>("清除").Checked() ? "丢失" : "在库");
    const std::string barcode = Text("书刊条码框");
    const std::string update =
        "Update [书刊库] set  [入库日期]=" + SqlText(StockInDate()) +
        ",  [书刊名称]=" + SqlText(Text("书刊名称框")) +
        ",  [输入码]=" + SqlText(Text("输入码框")) +
        ",  [书刊编码]=" + SqlText(Text("书刊编码框")) +
        ", [书刊作者]=" + SqlText(Text("书刊作者框")) +
        ",  [书架位置]=" + SqlText(Text("书架位置框")) +
        ",     [出版单位]=" + SqlText(Text("出版单位框")) +
        ",  [出版地区]=" + SqlText(Text("出版地区框")) +
        ",  [出版日期]=" + SqlText(Text("出版日期框")) + ",[ISBN]=" + SqlText(Text("ISBN框")) +
        ",  [出版版次]=" + SqlText(Text("出版版次框")) + ",[书刊定价]=" + SqlText(Price()) +
        ", [书刊语言]=" + SqlText(Text("书刊语言组合框")) +
        ", [馆藏类型]=" + SqlText(Text("馆藏类型组合框")) +
        ",    [书刊类别]=" + SqlText(Text("书刊类别组合框")) +
        ",  [备注]=" + SqlText(Text("备注框")) + ",  [状态]=" + SqlText(lostMark.Tag()) +
        " where [书刊条码]=" + SqlText(barcode) + "  ";
    const OneRowTexts texts =
        CopyRowTexts(barcode, "图书修改失败！可能是数据库正在被其它程序占用！\r\n代码[AP000S2]",
                     "无法修改！", "修改", "本次未作任何修改！");
    bool lent = false;
    const RowChange change = ChangeCopyNotLent(barcode, update, lent);
    if (lent) {
        Tell("此书正在出借中，无法修改！", platform::kBoxWarning, "提示信息");
        window.Unload();
        return;
    }
    if (!KeptOrReported(change, texts)) return;
    const int choice = ShowChoice();
    if (choice == 1 || choice == 2)
        ShowBooksLikeEdited(choice);
    else
        ShowBookListPage();
    window.Unload();
    Tell("图书信息修改成功！", platform::kBoxInformation, "提示信息");
}

}  // namespace

void SaveBook()
{
    if (!CheckCurrentUserMay(OperatorAction::EditBooks)) return;
    if (Window().Tag() == kBookEditTag)
        ModifyBook();
    else
        AddBook();
}

void DeleteBook()
{
    if (!CheckCurrentUserMay(OperatorAction::EditBooks)) return;
    if (ConfirmSuperAdministrator("提示") != SuperAdministratorAnswer::Confirmed) return;
    if (platform::ShowMessageBox("图书删除后将不可恢复，是否真的要删除", platform::kBoxYesNo,
                                 "提示信息：") != platform::kAnswerYes)
        return;
    const std::string barcode = Text("书刊条码框");
    bool lent = false;
    const RowChange change = ChangeCopyNotLent(
        barcode, "delete from [书刊库] where  书刊条码=" + SqlText(barcode), lent);
    if (lent) {
        Tell("此书正在出借中，无法删除！", platform::kBoxWarning, "提示信息");
        return;
    }
    const OneRowTexts texts =
        CopyRowTexts(barcode, "图书删除失败！可能是数据库正在被其它程序占用！\r\n代码[AP000S3]",
                     "无需删除。", "删除", "本次未删除任何图书！");
    if (!KeptOrReported(change, texts)) return;
    Tell("删除成功！", platform::kBoxWarning, "提示信息");
    ShowBookListPage();
    Window().Unload();
}

void ShowBooksLikeEdited(int kind)
{
    const std::string statement =
        kind == 1 ? "select *  from 书刊库 where 书刊名称 = " + SqlText(Text("书刊名称框"))
                  : "select *  from 书刊库 where 书刊类别 = " + SqlText(Text("书刊类别组合框"));
    // A list that could not be read keeps the rows it showed, the operator told.
    if (!QueryWhileOperatorRetries(MainConnection(), Globals().CurrentRecordSet, statement)) return;
    FillListFromRecordSet(MainWindow().Get<gui::ListView>("超级列表框"), 0,
                          {{"状态", "出借", 3}, {"状态", "丢失", 2}});
}
