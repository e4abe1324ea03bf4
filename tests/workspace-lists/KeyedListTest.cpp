// The shared list of a whole table keeps its rows' ids and icons and reads the texts of the
// rows it shows when it shows them: a record deleted before its row is painted, a refresh while
// the list is scrolled to its end, a column sort of such a list against the same texts held,
// lists of no row and of one, rows painted and sorted while another program holds the file.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LibraryFixture.h"
#include "database/HeldDatabaseFile.h"
#include "platform/database/DatabasePassword.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "support/GuiDriver.h"
#include "workspace/ListServices.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

using Texts = std::vector<std::string>;
using namespace guitest;

namespace {

// The codes of the fixture's copies by id (1 to 9).
const char* const kFixtureCodes[] = {"A-003", "A-001", "A-002", "A-004", "A-005",
                                     "A-006", "A-007", "A-008", "A-009"};

std::string Numbered(const char* prefix, int n)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%04d", prefix, n);
    return text;
}

// The code of the copy of an id: the fixture's, then those of AddCopies.
std::string CodeOfId(int id)
{
    return id <= 9 ? kFixtureCodes[id - 1] : Numbered("C-", id - 9);
}

// Every cell of every row, as the list reads it.
std::vector<Texts> AllCells(const gui::ListView& list)
{
    std::vector<Texts> rows(list.RowCount());
    for (int r = 0; r < list.RowCount(); ++r)
        for (int k = 0; k < list.ColumnCount(); ++k) rows[r].push_back(list.Cell(r, k));
    return rows;
}

HWND NativeList()
{
    return (HWND)MainWindow().Get<gui::ListView>("超级列表框").Handle();
}

// What the list says when it cannot read its rows.
const char* const kBusyBox =
    "提示信息！|暂时无法读取列表的内容，数据库文件可能正被其它程序使用。\r\n"
    "请关闭使用它的程序后重试。是否重试？|52\n";

}  // namespace

class KeyedListTest : public LibraryFixture {
protected:
    // The main window loaded, so that its list is a native control that paints.
    void SetUp() override
    {
        LibraryFixture::SetUp();
        MainWindow().Load();
        ASSERT_TRUE(MainWindow().IsLoaded());
        MainWindow().Get<gui::TabControl>("高级选择夹").SetCurrentPage(1);
    }
    void TearDown() override
    {
        auto shutDown = std::exchange(MainWindow().onWillDestroy, nullptr);
        MainWindow().Unload();
        MainWindow().onWillDestroy = shutDown;
        LibraryFixture::TearDown();
    }
    // Copies C-0001 on (ids 10 on), after the fixture's in the book list's order.
    void AddCopies(int count)
    {
        for (int n = 1; n <= count; ++n)
            Run("insert into [书刊库] ([书刊编码],[书刊名称],[书刊条码],[状态],[备注]) values ('" +
                Numbered("C-", n) + "','书名" + std::to_string(n) + "','" + Numbered("K", n) +
                "','" + (n % 3 == 0 ? "出借" : "在库") + "','')");
    }
    // The other program lets go of the file once a box is up (or after a minute).
    std::thread FreeWhenABoxShows(HeldDatabaseFile& held)
    {
        return std::thread([this, &held] {
            const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while (script.Shown().empty() && std::chrono::steady_clock::now() < limit) Sleep(10);
            held.Release();
        });
    }
    // Returned loans of barcodes L0001 on, due after every loan of the fixture, in that order.
    void AddLoans(int first, int last)
    {
        for (int n = first; n <= last; ++n)
            Run("insert into [借还表] ([证卡编码],[书刊条码],[借书日期],[应还日期],[还否]) values "
                "('R001','" +
                Numbered("L", n) + "'," + DateLiteral(-1) + "," + DateLiteral(1000 + n) +
                ",'已还')");
    }
};

// Rows deleted after the fill, one among the first rows and one far down, show no other
// record's texts, through the list and through the native control, whenever they are read.
TEST_F(KeyedListTest, ARowDeletedBeforeItIsPaintedShowsNoOtherRecordsTexts)
{
    AddCopies(400);
    ShowBookList();
    auto& list = SharedList();
    ASSERT_EQ(list.RowCount(), 409);
    Run("delete from [书刊库] where [书刊编码] in ('A-005','C-0350')");

    list.ScrollTo(list.RowCount() - 1);
    Pump();
    ASSERT_GE(list.RowCount(), 407);
    EXPECT_EQ(ListRowCount(NativeList()), list.RowCount());
    for (int row = 0; row < list.RowCount(); ++row) {
        const std::string id = list.Cell(row, 0), code = list.Cell(row, 1);
        ASSERT_EQ(id.substr(0, 2), "  ") << row;
        if (code.empty()) {
            EXPECT_TRUE(id == "  5" || id == "  359") << "row " << row << " id " << id;
            EXPECT_EQ(list.Cell(row, 2), "") << row;
        } else {
            EXPECT_EQ(code, CodeOfId(std::stoi(id))) << "row " << row;
        }
    }
    const int last = list.RowCount() - 1;
    EXPECT_EQ(list.Cell(last, 1), "C-0400");
    EXPECT_EQ(ListCell(NativeList(), last, 1), "C-0400");
    EXPECT_EQ(ListCell(NativeList(), last, 2), "书名400");
}

// The refresh that follows a commit while the list shows its last rows: the new query's rows,
// the new last row among them, in the list and in the native control.
TEST_F(KeyedListTest, ARefreshWhileScrolledToItsEndShowsTheNewQuerysRows)
{
    AddLoans(1, 300);
    ShowLoanList(kAllLoans);
    auto& list = SharedList();
    ASSERT_EQ(list.RowCount(), 305);
    list.ScrollTo(304);
    Pump();
    EXPECT_EQ(ListCell(NativeList(), 304, 5), "L0300");

    AddLoans(301, 301);
    ShowLoanList(kAllLoans);
    list.ScrollTo(305);
    Pump();
    ASSERT_EQ(list.RowCount(), 306);
    EXPECT_EQ(ListRowCount(NativeList()), 306);
    Texts expected;
    for (int n = 1; n <= 301; ++n) expected.push_back(Numbered("L", n));
    const Texts barcodes = Column(list, 5);
    EXPECT_EQ(Texts(barcodes.begin() + 5, barcodes.end()), expected);
    EXPECT_EQ(ListCell(NativeList(), 305, 5), "L0301");
    EXPECT_EQ(ListCell(NativeList(), 305, 7), "已还");
    EXPECT_EQ(ListCell(NativeList(), 305, 8), ShownDate(1301));
}

// Sorting a list of keyed rows gives what sorting the same texts held gives, for every kind of
// sort, both ways, icons staying with their positions; the list stays keyed.
TEST_F(KeyedListTest, ASortOfKeyedRowsEqualsTheSortOfTheSameTextsHeld)
{
    AddCopies(150);
    // 备注 of texts that are no dates, empty texts and dates, as a date column is sorted.
    Run("update [书刊库] set [备注]='2018年5月12日' where id in (3, 20, 77)");
    Run("update [书刊库] set [备注]='abc' where id in (4, 21)");
    Run("update [书刊库] set [备注]='1999年12月31日' where id = 50");
    Run("update [书刊库] set [入库日期]=null where id in (12, 13)");
    struct Case {
        int column;
        int kind;
    };
    const Case cases[] = {{10, kSortDate}, {9, kSortDate}, {0, kSortNumber}, {2, kSortText},
                          {1, kSortText}};
    auto& list = SharedList();
    for (const Case& c : cases) {
        for (int ascending : {1, 0}) {
            const std::string label =
                "column " + std::to_string(c.column) + (ascending ? " ascending" : " descending");
            ShowBookList();
            ASSERT_TRUE(list.HasKeyedRows()) << label;
            const std::vector<Texts> rows = AllCells(list);
            const std::vector<int> icons = Icons(list);
            SortListColumn(list, c.column, ascending, c.kind);
            EXPECT_TRUE(list.HasKeyedRows()) << label;
            const std::vector<Texts> keyedSorted = AllCells(list);
            const std::vector<int> keyedIcons = Icons(list);

            list.ClearRows();
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const int row = list.AddRow(rows[r][0], icons[r]);
                for (std::size_t k = 1; k < rows[r].size(); ++k)
                    list.SetCell(row, (int)k, rows[r][k]);
            }
            SortListColumn(list, c.column, ascending, c.kind);
            EXPECT_EQ(keyedSorted, AllCells(list)) << label;
            EXPECT_EQ(keyedIcons, Icons(list)) << label;
            EXPECT_EQ(keyedIcons, icons) << label << ": icons stay at their positions";
        }
    }
}

// A whole-table list of one row and of none: its cells, a sort, the native control.
TEST_F(KeyedListTest, ListsOfOneRowAndOfNoneReadSortAndPaint)
{
    auto& list = SharedList();
    Run("delete from [书刊库] where id <> 2");
    ShowBookList();
    ASSERT_EQ(list.RowCount(), 1);
    SortMainListByColumn(1);
    SortMainListByColumn(1);
    Pump();
    EXPECT_EQ(list.Cell(0, 0), "  2");
    EXPECT_EQ(list.Cell(0, 1), "A-001");
    EXPECT_EQ(list.Icon(0), 3);
    EXPECT_EQ(list.Cell(1, 1), "") << "no second row";
    EXPECT_EQ(ListRowCount(NativeList()), 1);
    EXPECT_EQ(ListCell(NativeList(), 0, 2), "红楼梦");

    Run("delete from [书刊库]");
    ShowBookList();
    SortMainListByColumn(2);
    Pump();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(list.Cell(0, 1), "");
    EXPECT_EQ(list.Icon(0), -1);
    EXPECT_EQ(ListRowCount(NativeList()), 0);
}

// Rows painted while another program holds the file past the busy wait: one box for the
// screen, not one per cell; the rows keep their places, and the operator's retry, the file
// freed meanwhile, shows each row's own texts.
TEST_F(KeyedListTest, RowsThatCannotBeReadAreReportedOnceAndReadWhenTheOperatorRetries)
{
    AddCopies(400);
    ShowBookList();
    auto& list = SharedList();
    HeldDatabaseFile held(databaseFile);
    ASSERT_TRUE(held.Held());
    script.AnswerMessageBox(platform::kAnswerYes);
    std::thread freeing = FreeWhenABoxShows(held);
    Texts painted;
    for (int row = 0; row < 10; ++row) painted.push_back(ListCell(NativeList(), row, 1));
    Pump();
    freeing.join();
    EXPECT_EQ(painted, Texts(10, ""));
    EXPECT_EQ(ShownBoxes(), kBusyBox);

    ASSERT_EQ(list.RowCount(), 409);
    EXPECT_EQ(ListRowCount(NativeList()), 409);
    for (int row = 0; row < 10; ++row) {
        const std::string id = list.Cell(row, 0);
        EXPECT_EQ(ListCell(NativeList(), row, 1), CodeOfId(std::stoi(id))) << "row " << row;
    }
    EXPECT_EQ(list.Cell(408, 1), "C-0400");
    EXPECT_EQ(ShownBoxes(), kBusyBox) << "no other box";
}

// While a backup or a restore holds the connection closed, rows painted are left unread without
// a box, and read once it is open again.
TEST_F(KeyedListTest, RowsPaintedWhileTheConnectionIsClosedAreReadWhenItReopens)
{
    AddCopies(20);
    ShowBookList();
    MainConnection().Close();
    EXPECT_EQ(ListCell(NativeList(), 0, 1), "");
    Pump();
    EXPECT_EQ(ShownBoxes(), "");
    ASSERT_TRUE(MainConnection().Open(Globals().DatabasePath, platform::kDefaultDatabasePassword));
    EXPECT_EQ(ListCell(NativeList(), 0, 1), "A-001");
    EXPECT_EQ(SharedList().Cell(28, 2), "书名20");
}

// A header click while the file is held elsewhere: the box, and the rows as they were.
TEST_F(KeyedListTest, ASortWhileTheFileIsHeldElsewhereLeavesTheRowsAsTheyWere)
{
    AddCopies(150);
    ShowBookList();
    auto& list = SharedList();
    const std::vector<Texts> before = AllCells(list);
    const std::vector<int> icons = Icons(list);
    Globals().SortAscending = 1;  // the click sorts descending
    {
        HeldDatabaseFile held(databaseFile);
        ASSERT_TRUE(held.Held());
        script.AnswerMessageBox(platform::kAnswerNo);
        SortMainListByColumn(2);
        Pump();
    }
    EXPECT_EQ(ShownBoxes(), kBusyBox);
    EXPECT_EQ(AllCells(list), before);
    EXPECT_EQ(Icons(list), icons);
}

// A list shown while another program holds the file: the box, not an empty list that would
// pass for an empty table; the operator's retry, the file freed meanwhile, shows every row.
TEST_F(KeyedListTest, AListShownWhileTheFileIsHeldElsewhereIsSaidAndShownOnRetry)
{
    AddCopies(20);
    HeldDatabaseFile held(databaseFile);
    ASSERT_TRUE(held.Held());
    script.AnswerMessageBox(platform::kAnswerYes);
    std::thread freeing = FreeWhenABoxShows(held);
    ShowBookList();
    freeing.join();
    EXPECT_EQ(ShownBoxes(), kBusyBox);
    ASSERT_EQ(SharedList().RowCount(), 29);
    EXPECT_EQ(SharedList().Cell(28, 2), "书名20");
}
