// The main window's lists and counts while another program holds the database file: the list's
// busy box, and after it no count shown as a number and no further read waited out; an answer
// of Yes reads the whole mode again.
#include <windows.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "LibraryFixture.h"
#include "database/HeldDatabaseFile.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "workspace/HomeStatistics.h"
#include "workspace/LoanDetails.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

using Texts = std::vector<std::string>;

namespace {

const std::string kListBusy =
    "提示信息！|暂时无法读取列表的内容，数据库文件可能正被其它程序使用。\r\n"
    "请关闭使用它的程序后重试。是否重试？|52\n";
const std::string kReadBusy =
    "提示信息！|暂时无法读取数据库文件，数据库文件可能正被其它程序使用。\r\n"
    "请关闭使用它的程序后重试。是否重试？|52\n";

}  // namespace

class BusyListsTest : public LibraryFixture {
protected:
    // Runs the step while the file is held: let go once a box shows when `letGo`, else only
    // after the step.
    void WhileHeld(bool letGo, const std::function<void()>& step)
    {
        HeldDatabaseFile held(databaseFile);
        ASSERT_TRUE(held.Held());
        std::thread freeing;
        if (letGo)
            freeing = std::thread([this, &held] {
                const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
                while (script.Shown().empty() && std::chrono::steady_clock::now() < limit)
                    Sleep(10);
                held.Release();
            });
        step();
        if (freeing.joinable()) freeing.join();
    }
};

// Given up: one box, the list's; then no count shows a number and the ranking is empty (no
// other read waits out the file: none says so in a box of its own either).
TEST_F(BusyListsTest, AModeWhoseListIsGivenUpShowsNoCountAndReadsNoMore)
{
    const struct {
        const char* mode;
        void (*show)();
    } modes[] = {{kBookListTag, ShowBookList}, {kLoanListTag, [] { ShowLoanList(kAllLoans); }}};
    for (const auto& m : modes) {
        ShowReaderList();  // another mode on show, with its counts and ranking
        ASSERT_FALSE(Ranking().RowCount() == 0);
        script.ClearRecord();
        script.AnswerMessageBox(platform::kAnswerNo);
        WhileHeld(false, m.show);
        EXPECT_EQ(ShownBoxes(), kListBusy) << m.mode;
        EXPECT_EQ(Numbers(), Texts(5, "")) << m.mode;
        EXPECT_EQ(Ranking().RowCount(), 0) << m.mode;
        EXPECT_EQ(SharedList().RowCount(), 0) << m.mode;
    }
}

// Read again: the mode as when the file is free, counts and ranking included.
TEST_F(BusyListsTest, AModeReadAgainShowsItsCountsAndRanking)
{
    ShowReaderList();
    const Texts numbers = Numbers();
    const int ranked = Ranking().RowCount();
    ShowBookList();
    script.ClearRecord();
    script.AnswerMessageBox(platform::kAnswerYes);
    WhileHeld(true, ShowReaderList);
    EXPECT_EQ(ShownBoxes(), kListBusy);
    EXPECT_EQ(Numbers(), numbers);
    EXPECT_EQ(Ranking().RowCount(), ranked);
    EXPECT_EQ(SharedList().RowCount(), 12);
}

// The home page's counts: the labels' blank form texts, never a number.
TEST_F(BusyListsTest, HomeCountsThatCannotBeReadShowTheBlankLabels)
{
    std::array<std::string, 3> texts;
    WhileHeld(false, [&] { texts = HomeStatisticsTexts(); });
    EXPECT_EQ(texts, (std::array<std::string, 3>{"共有藏书：   册", "共有读者：   名",
                                                 "逾期图书：   册"}));
}

// A returned loan's details: the busy box, and no pop-up (a loan not found says nothing).
TEST_F(BusyListsTest, LoanDetailsThatCannotBeReadSayTheFileIsBusy)
{
    ShowLoanList(kAllLoans);
    auto& list = SharedList();
    int returned = -1;
    for (int row = 0; row < list.RowCount() && returned < 0; ++row)
        if (list.Cell(row, 7) == "已还") returned = row;
    ASSERT_GE(returned, 0);
    list.SetCurrentRow(returned);
    script.ClearRecord();
    script.AnswerMessageBox(platform::kAnswerNo);
    WhileHeld(false, ShowLoanDetails);
    EXPECT_EQ(ShownBoxes(), kReadBusy);
    EXPECT_FALSE(MainWindow()["详细信息列表框"].Visible());
}
