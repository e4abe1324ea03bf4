// The desk's reads while another program holds the database file: each says that the file is
// busy and offers to read again, never "not found", "no loans" or an empty reminder, and a
// commit whose checks cannot be read, or whose commit the file's readers keep out, writes
// nothing. Each case holds the file for one read (its busy wait), and the file is let go as
// soon as the busy box shows, so that an answer of Yes reads it again.
#include "circulation/CirculationFixture.h"

#include "circulation/CirculationLookUps.h"
#include "circulation/CirculationWindow.h"
#include "circulation/DueReminderWindow.h"
#include "circulation/LoanCommit.h"
#include "circulation/SearchWindow.h"
#include "database/HeldDatabaseFile.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"

#include <functional>
#include <ostream>

namespace {

const std::string kBusyRead =
    "提示信息！|暂时无法读取数据库文件，数据库文件可能正被其它程序使用。\r\n"
    "请关闭使用它的程序后重试。是否重试？|52\n";
const std::string kRefusedWrite =
    "提示信息！|暂时无法读取数据库文件，数据库文件可能正被其它程序使用，本次没有保存任何内容。\r\n"
    "请关闭使用它的程序后重试。是否重试？|52\n";

struct BusyCase {
    const char* name;
    std::string mode;                   // the desk's, or "": the desk stays closed
    std::function<void(CirculationFixture&)> before;  // with the file free
    std::function<void(CirculationFixture&)> read;    // with the file held
    int answer;                         // to the busy box
    const std::string& box;             // the busy box expected first
    const char* after;                  // the boxes after it (the answer Yes)
    std::function<void(CirculationFixture&)> check;
    // How the other program holds the file: for writing (no read passes), or only reading (a
    // commit does not pass).
    HeldDatabaseFile::Hold hold = HeldDatabaseFile::Hold::Writing;
};

// The case's name in the test's name, not its bytes.
void PrintTo(const BusyCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeskBusyFile : public CirculationFixture, public ::testing::WithParamInterface<BusyCase> {
public:
    using CirculationFixture::CopyState;
    using CirculationFixture::LoanRows;
    using CirculationFixture::LoanTablesSnapshot;
    using CirculationFixture::TextOf;
    using CirculationFixture::TypeAndPress;
    using CirculationFixture::script;
};

// The return of B007, refused while the file is held, then done when tried again.
BusyCase ReturnTriedAgain(const char* name, HeldDatabaseFile::Hold hold)
{
    return {name,
            kReturnTag,
            [](CirculationFixture&) { SearchDeskForCopy("B007"); },
            [](CirculationFixture&) { CommitLoanOperation(); },
            platform::kAnswerYes,
            kRefusedWrite,
            "提示信息|还书成功|48\n",
            [](CirculationFixture& f) {
                EXPECT_EQ(static_cast<DeskBusyFile&>(f).CopyState("B007"), "在库/1");
            },
            hold};
}

}  // namespace

TEST_P(DeskBusyFile, AReadOfAHeldFileSaysTheFileIsBusyAndNothingElse)
{
    const BusyCase& c = GetParam();
    if (!c.mode.empty())
        OpenDesk(c.mode);
    if (c.before)
        c.before(*this);
    TakeBoxes();
    const std::string before = LoanTablesSnapshot();
    HeldDatabaseFile held(folder / "Library.mdb", c.hold);
    ASSERT_TRUE(held.Held());
    // The other program lets go once the busy box is up.
    script.AnswerMessageBox(c.answer).ThenRun([&held] { held.Release(); });
    if (*c.after)
        script.AnswerMessageBox(platform::kAnswerOk);
    c.read(*this);
    held.Release();
    EXPECT_EQ(TakeBoxes(), c.box + c.after);
    if (c.answer != platform::kAnswerYes)
        EXPECT_EQ(LoanTablesSnapshot(), before);
    if (c.check)
        c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    EachRead, DeskBusyFile,
    ::testing::Values(
        // Read again: the card is found.
        BusyCase{"ReaderLookUpReadAgain", kBorrowTag, nullptr,
                 [](CirculationFixture&) { SearchDeskForReader("R001"); },
                 platform::kAnswerYes, kBusyRead, "",
                 [](CirculationFixture&) {
                     EXPECT_EQ(CirculationWindow()["证卡编号框"].Text(), "R001");
                     EXPECT_EQ(CirculationWindow()["姓名编辑框"].Text(), "张三");
                 }},
        // Given up: no copy shown, and no "查无此书刊条码".
        BusyCase{"BarcodeLookUpGivenUp", kBorrowTag, nullptr,
                 [](CirculationFixture&) { SearchDeskForCopy("B001"); }, platform::kAnswerNo,
                 kBusyRead, "",
                 [](CirculationFixture&) {
                     EXPECT_EQ(CirculationWindow()["书刊条码框"].Text(), "");
                     EXPECT_EQ(CirculationWindow()["书刊名称框"].Text(), "");
                 }},
        // The reader's loans given up: the reader is not left on show as one without loans.
        BusyCase{"ReaderLoansGivenUp", kBorrowTag,
                 [](CirculationFixture&) { SearchDeskForReader("R002"); },
                 [](CirculationFixture&) { FillReaderLoans(); }, platform::kAnswerNo, kBusyRead,
                 "",
                 [](CirculationFixture& f) {
                     EXPECT_EQ(CirculationWindow()["证卡编号框"].Text(), "");
                     EXPECT_EQ(static_cast<DeskBusyFile&>(f).LoanRows(), "");
                 }},
        // A return whose checks cannot be read is refused, then done when tried again.
        ReturnTriedAgain("ReturnCheckedAgain", HeldDatabaseFile::Hold::Writing),
        // A return whose commit another program's readers keep out: refused as the busy
        // file's, never "还书登记失败", then done when tried again.
        ReturnTriedAgain("ReturnCommittedAgain", HeldDatabaseFile::Hold::Reading),
        // A borrow whose commit the readers keep out, not tried again, writes nothing.
        BusyCase{"BorrowCommitGivenUp", kBorrowTag,
                 [](CirculationFixture&) {
                     SearchDeskForReader("R001");
                     SearchDeskForCopy("B001");
                 },
                 [](CirculationFixture&) { CommitLoanOperation(); }, platform::kAnswerNo,
                 kRefusedWrite, "", nullptr, HeldDatabaseFile::Hold::Reading},
        // A borrow refused and not tried again writes nothing.
        BusyCase{"BorrowRefused", kBorrowTag,
                 [](CirculationFixture&) {
                     SearchDeskForReader("R001");
                     SearchDeskForCopy("B001");
                 },
                 [](CirculationFixture&) { CommitLoanOperation(); }, platform::kAnswerNo,
                 kRefusedWrite, "", nullptr},
        // The overdue reminder at login: read again, it lists the overdue loan.
        BusyCase{"OverdueReminderReadAgain", "", nullptr,
                 [](CirculationFixture&) {
                     guitest::WhenShown("DueReminderWindow", [] {
                         EXPECT_EQ(DueReminderWindow()
                                       .Get<gui::ListView>("提醒器超级列表框")
                                       .RowCount(),
                                   1);
                         DueReminderWindow().Unload();
                     });
                     CheckOverdueLoans();
                 },
                 platform::kAnswerYes, kBusyRead, "", nullptr},
        // The finder given up: no search waits out the file again.
        BusyCase{"FinderGivenUp", kBorrowTag, nullptr,
                 [](CirculationFixture&) {
                     guitest::WhenShown("SearchWindow", [] {
                         EXPECT_EQ(
                             SearchWindow().Get<gui::ListView>("查找列表框").RowCount(), 0);
                         SearchWindow().Unload();
                     });
                     OpenReaderFinder();
                 },
                 platform::kAnswerNo, kBusyRead, "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The clearing of the reader's returned loans, whose delete another program's readers keep out
// past the busy wait: the busy file's refusal, never "清除记录失败", and Yes clears them.
using DeskBusyClearing = CirculationFixture;

TEST_F(DeskBusyClearing, ClearingTheReturnedLoansThatReadersKeepOutIsRefusedAsBusy)
{
    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R002");
    TakeBoxes();
    HeldDatabaseFile held(folder / "Library.mdb", HeldDatabaseFile::Hold::Reading);
    ASSERT_TRUE(held.Held());
    script.AnswerMessageBox(platform::kAnswerOk).AnswerMessageBox(platform::kAnswerYes).ThenRun(
        [&held] { held.Release(); });
    guitest::Click((HWND)CirculationWindow()["清除记录按钮"].Handle());
    EXPECT_EQ(TakeBoxes(),
              "提示信息：|读者 ［R002 李四 ］的已还记录删除后将不可恢复，是否真的要删除|1\n" +
                  kRefusedWrite);
    EXPECT_EQ(FirstText("select count(*) from [借还表] where [还否]='已还'"), "0");
}
