#include "circulation/LoanCommit.h"

#include "accounts/OperatorRights.h"
#include "app/GlobalState.h"
#include "circulation/CirculationLookUps.h"
#include "circulation/CirculationWindow.h"
#include "circulation/SharedRecordSets.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/text/CalendarDate.h"
#include "store/BusyFile.h"
#include "store/Connections.h"
#include "store/OneRowChange.h"
#include "store/StatementValues.h"
#include "workspace/ListServices.h"
#include "workspace/MainListModes.h"

#include <initializer_list>

namespace {

using platform::SqlText;

gui::Form& Window()
{
    return CirculationWindow();
}

std::string Text(const char* box)
{
    return Window()[box].Text();
}

void CloseBoth()
{
    CloseSharedRecordSet(Globals().CurrentRecordSet);
    CloseSharedRecordSet(Globals().ThirdRecordSet);
}

void Tell(const std::string& message, const std::string& title)
{
    platform::ShowMessageBox(message, platform::kBoxWarning, title);
}

// The operation's transaction, started with the copy of 书刊条码框 read into CurrentRecordSet
// and its open loan into ThirdRecordSet: the checks read what the writes then change, and
// nothing can change between them. False, with nothing open, when the transaction cannot
// start or a read fails (the file held by another program): the write is refused.
bool BeginWithCopyAndLoan()
{
    platform::ExternalDatabase& db = MainConnection();
    if (!db.BeginTransaction())
        return false;
    GlobalState& g = Globals();
    const std::string barcode = SqlText(Text("书刊条码框"));
    if (QueryInto(g.CurrentRecordSet,
                  "select [入库日期],[书刊条码],[书刊名称],[书刊编码],[书刊类别],[书刊作者],"
                  "[书刊定价],[书架位置],[备注],[状态]  from [书刊库] where [书刊条码]=" +
                      barcode) &&
        QueryInto(g.ThirdRecordSet,
                  "select *  from [借还表] where 还否='未还' and 书刊条码=" + barcode))
        return true;
    CloseBoth();
    db.RollbackTransaction();
    return false;
}

// A check in the transaction refused the operation: nothing is written, and the transaction
// ends before the box, so that nothing else writes into it meanwhile.
void EndRefused()
{
    CloseBoth();
    MainConnection().RollbackTransaction();
}

// Runs the statements in the transaction that BeginWithCopyAndLoan started, each of which
// must insert or change exactly one row: the loan, the copy in the status the operation
// expects, the reader. Done when all are committed; otherwise nothing is written: Failed when a
// statement fails or changes another number of rows (no such copy, reader or open loan), or
// the commit fails; Unread when a statement or the commit ran out on the busy wait (another
// program reading the file through the commit), which the operator may try again.
RowChange ExecuteTogether(std::initializer_list<std::string> statements)
{
    platform::ExternalDatabase& db = MainConnection();
    bool written = true;
    for (const std::string& statement : statements) {
        written = db.Execute(statement) && db.ChangedRows() == 1;
        if (!written) break;
    }
    if (written && db.CommitTransaction())
        return RowChange::Done;
    const RowChange change = db.LastWriteBusy() ? RowChange::Unread : RowChange::Failed;
    db.RollbackTransaction();
    return change;
}

// After the operation's success message: the book panel is emptied for the next copy (in
// return and renew mode the search box's focus handling empties the whole form), and both
// loan lists are rebuilt.
void SuccessTail()
{
    CloseBoth();
    gui::Form& window = Window();
    window["书刊查找条件编辑框"].SetFocus();
    ClearBookPanel();
    ShowLoanListPage();
    FillReaderLoans();
}

platform::CalendarDate DueDateOfNewLoan()
{
    return platform::AddDays(platform::Today(), Globals().LoanDays);
}

// Each operation answers false only when its checks could not be read, or the busy file refused
// its writes (nothing written); any other end, refused or written, it has said.
bool Borrow()
{
    gui::Form& window = Window();
    for (const char* required : {"姓名编辑框", "证卡编号框", "书刊名称框", "书刊查找条件编辑框"}) {
        if (Text(required).empty()) {
            Tell("所镇信息不全，无法进行借书登记！", "提示信息：");
            window["读者查找条件编辑框"].SetFocus();
            return true;
        }
    }
    // The card and barcode boxes still hold the reader and the copy that the look-ups found
    // (the loan days on hand are that reader's).
    if (!StillTheFoundCopy() || !StillTheFoundReader())
        return true;
    if (!BeginWithCopyAndLoan())
        return false;
    const int copy = Globals().CurrentRecordSet;
    const std::string status = FieldText(copy, "状态");
    if (status == "出借" || status == "丢失") {
        EndRefused();
        platform::ShowMessageBox(status == "出借" ? "对不起，此书已经标注借出，请核实。"
                                                  : "对不起，此书已经标注借出或丢失，请核实。",
                                 platform::kBoxInformation, "提示信息：");
        window["书刊查找条件编辑框"].SetText("");
        window["书刊查找条件编辑框"].SetFocus();
        return true;
    }
    // The loan names the reader and the copy as found, whatever their boxes were made to say.
    const DeskFinds& found = LastFinds();
    const std::string card = SqlText(found.card);
    const std::string barcode = SqlText(found.barcode);
    const std::string dueDate = platform::FormatDateText(DueDateOfNewLoan());
    const RowChange written = ExecuteTogether({
        "insert into [借还表] (证卡编码,姓名,书刊名称,书刊条码,书刊编码,借书日期,应还日期,"
        "借书操作员,备注) values (" +
            card + "," + SqlText(found.name) + "," + SqlText(FieldText(copy, "书刊名称")) + "," +
            barcode + "," + SqlText(FieldText(copy, "书刊编码")) + "," +
            SqlText(platform::FormatDateText(platform::Today())) + "," + SqlText(dueDate) + "," +
            SqlText(Globals().CurrentUserName) + "," + SqlText(Text("备注框")) + ")",
        "Update [书刊库] set 状态= '出借',被借次数=被借次数+1 where [书刊条码]=" + barcode +
            " and [状态]='在库'",
        "update [读者库] set 借书次数=借书次数+1,未还本数=未还本数+1  where [证卡编码]=" + card,
    });
    if (written != RowChange::Done) {
        CloseBoth();
        if (written == RowChange::Unread)
            return false;
        Tell("借书登记失败！可能是数据库正在被其它程序占用！\r\n代码[AP000G1]", "出错信息");
        return true;
    }
    window["是否在库框"].SetText("出借");
    Tell("恭喜！借书成功！\r\n请在 [" + platform::FormatDateText(DueDateOfNewLoan()) + "]前归还",
         "提示信息");
    SuccessTail();
    return true;
}

// The copy found must have an open loan of the reader found, on show. Passed in the
// operation's transaction (BeginWithCopyAndLoan); Refused after saying why, Unread when the
// checks could not be read, each with nothing open.
CheckVerdict OpenLoanBelongsToReader(const char* emptyMessage)
{
    if (Text("书刊条码框").empty()) {
        Tell(emptyMessage, "提示信息");
        return CheckVerdict::Refused;
    }
    if (!StillTheFoundCopy())
        return CheckVerdict::Refused;
    if (!BeginWithCopyAndLoan())
        return CheckVerdict::Unread;
    const std::string owner = FieldText(Globals().ThirdRecordSet, "证卡编码");
    if (owner.empty() || owner != Text("证卡编号框")) {
        EndRefused();
        Tell("此书之前已还", "提示信息：");
        return CheckVerdict::Refused;
    }
    if (Text("证卡编号框") != LastFinds().card) {
        EndRefused();  // before StillTheFoundReader's box
        StillTheFoundReader();
        return CheckVerdict::Refused;
    }
    return CheckVerdict::Passed;
}

// The end of a return or renewal's writes: its failure said, or its success; false when the
// busy file refused them (nothing written, nothing said yet), as the operations answer.
bool Finish(RowChange written, const char* failure, const char* success)
{
    CloseBoth();
    if (written == RowChange::Unread)
        return false;
    if (written != RowChange::Done) {
        Tell(failure, "出错信息");
        return true;
    }
    Tell(success, "提示信息");
    SuccessTail();
    return true;
}

bool Return()
{
    const CheckVerdict check = OpenLoanBelongsToReader("所镇信息不全，无法进行还书登记！");
    if (check != CheckVerdict::Passed)
        return check != CheckVerdict::Unread;
    const std::string barcode = SqlText(Text("书刊条码框"));
    const std::string card = SqlText(Text("证卡编号框"));
    const std::string remark = SqlText(Text("备注框"));
    const RowChange written = ExecuteTogether({
        "Update 书刊库 set 状态= '在库',备注=" + remark + " where 书刊条码=" + barcode +
            " and 状态='出借'",
        "update [借还表] set 还书日期=" + SqlText(platform::FormatDateText(platform::Today())) +
            ",还否='已还',还书操作员=" + SqlText(Globals().CurrentUserName) +
            ",借书备注=备注,备注=" + remark + " where 书刊条码=" + barcode +
            " and 还否='未还' and 证卡编码=" + card,
        // One less, yet never below the reader's loans still open after this one (so never
        // below 0), however low the count was set by hand.
        "update [读者库] set 未还本数=max(未还本数-1,(select count(*) from [借还表] where "
        "证卡编码=" + card + " and 还否='未还')) where 证卡编码=" + card,
    });
    return Finish(written, "还书登记失败！可能是数据库正在被其它程序占用！\r\n代码[AP000G2]",
                  "还书成功");
}

bool Renew()
{
    const CheckVerdict check = OpenLoanBelongsToReader("所镇信息不全，无法进行续借登记！");
    if (check != CheckVerdict::Passed)
        return check != CheckVerdict::Unread;
    platform::ExternalDatabase& db = MainConnection();
    const int loan = Globals().ThirdRecordSet;
    const int limit = Globals().RenewalLimit;
    if (db.Read(loan, "续借次数").AsNumber() - limit >= -0.0000001) {
        EndRefused();
        Tell("此书续借次数已达" + std::to_string(limit) + "次，请归还", "提示信息：");
        return true;
    }
    const platform::CalendarDate newDue = platform::AddDays(db.Read(loan, "应还日期").date, 7);
    const std::string barcode = SqlText(Text("书刊条码框"));
    const RowChange written = ExecuteTogether({
        "update [借还表] set 续借次数= 续借次数+1,[应还日期]=" +
            SqlText(platform::FormatDateText(newDue)) + " where [书刊条码]=" + barcode +
            " and [还否]='未还' and [证卡编码]=" + SqlText(Text("证卡编号框")),
        // Changes nothing, but only a copy that is still lent passes.
        "update [书刊库] set [状态]='出借' where [书刊条码]=" + barcode + " and [状态]='出借'",
    });
    return Finish(written, "续借失败！可能是数据库正在被其它程序占用！\r\n代码[AP000G2]",
                  "续借成功");
}

}  // namespace

void CommitLoanOperation()
{
    const std::string mode = Window().Tag();
    if (mode != kBorrowTag && mode != kReturnTag && mode != kRenewTag)
        return;  // query mode looks only
    if (!CheckCurrentUserMay(OperatorAction::CommitLoans))
        return;
    if (!TypedValuesFitStatement({Text("证卡编号框"), Text("姓名编辑框"), Text("书刊名称框"),
                                  Text("书刊条码框"), Text("书刊编码框"), Text("备注框")}))
        return;
    bool (*operation)() = mode == kBorrowTag ? Borrow : mode == kReturnTag ? Return : Renew;
    // A refused write is tried again, from its checks on, when the operator asks.
    while (!operation()) {
        if (!OperatorRetriesRefusedWrite(MainConnection()))
            return;
    }
}

void OnCommitButtonKey(int key)
{
    if (key == gui::key::Enter)
        CommitLoanOperation();
}
