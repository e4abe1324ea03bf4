// The list services: columns from stored layouts, rows from a record set with icon rules and
// blanked empty dates, and the column sort of the shared list with its icons.
#include <algorithm>
#include <string>
#include <vector>

#include "LibraryFixture.h"
#include "platform/gui/Gui.h"
#include "store/Connections.h"
#include "workspace/ListServices.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

using Texts = std::vector<std::string>;
using IconList = std::vector<int>;

namespace {

// The form has one list, 列表, which starts with a column 旧列, so a test can see whether loading a
// layout removes columns that are already there.
gui::FormDescription ListWindow()
{
    gui::FormDescription form;
    form.name = "ListServicesTestWindow";
    form.controls = {gui::design::ListView("列表", {0, 0, 300, 200}).Columns({{"旧列", 40}})};
    return form;
}

void Query(const std::string& statement)
{
    // The query opens into Globals().CurrentRecordSet, the record set that FillListFromRecordSet
    // reads; a failed query fails the test and prints the statement.
    ASSERT_TRUE(MainConnection().Query(statement, Globals().CurrentRecordSet)) << statement;
}

// Replaces the shared list's rows: one per text of column 0, with the given column-1 texts.
void PutRows(const Texts& keys, const Texts& second = {}, const IconList& icons = {})
{
    auto& list = MainWindow().Get<gui::ListView>("超级列表框");
    list.ClearRows();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Rows beyond the end of icons get icon 0, and rows beyond the end of second keep column 1
        // empty.
        int row = list.AddRow(keys[i], i < icons.size() ? icons[i] : 0);
        if (i < second.size()) list.SetCell(row, 1, second[i]);
    }
}

}  // namespace

class ListServicesTest : public LibraryFixture {
protected:
    gui::Form window{ListWindow()};
    gui::ListView& list = window.Get<gui::ListView>("列表");
};

TEST_F(ListServicesTest, ColumnsFollowTheShownLayoutRowsOfTheirTypeInPositionOrder)
{
    // 类型, 位置, 标题, 列宽, 对齐, 图片索引, 显示否; inserted out of order, with rows of
    // another type and a hidden row.
    const char* rows[] = {"9,3,'右',50,2,-1,true", "9,1,'居中',-5,1,2,true",
                          "9,2,'隐藏',80,0,-1,false", "9,4,'左',60,7,-1,true",
                          "10,0,'别的类型',60,0,-1,true"};
    // Rows of type 9 go in at positions 3, 1, 2 and 4. The expected order 居中, 右, 左 therefore shows
    // that the load sorts by position and drops the hidden position 2.
    for (const char* values : rows)
        Run(std::string("insert into [窗口设置] ([类型],[位置],[标题],[列宽],[对齐],[图片索引],"
                        "[显示否]) values (") +
            values + ")");
    ASSERT_TRUE(LoadListColumns(list, 9));
    ASSERT_EQ(list.ColumnCount(), 3) << "the old column is gone, the hidden row not shown";
    EXPECT_EQ(list.Column(0).title, "居中");
    EXPECT_EQ(list.Column(0).width, 0) << "a negative width hides the column";
    // 对齐 1 gives Centre and 2 gives Right, while the 7 of the position 4 row falls back to Left.
    EXPECT_EQ(list.Column(0).alignment, gui::Alignment::Centre);
    EXPECT_EQ(list.Column(0).picture, 2);
    EXPECT_EQ(list.Column(1).title, "右");
    EXPECT_EQ(list.Column(1).width, 50);
    EXPECT_EQ(list.Column(1).alignment, gui::Alignment::Right);
    EXPECT_EQ(list.Column(1).picture, -1);
    EXPECT_EQ(list.Column(2).alignment, gui::Alignment::Left) << "any other value aligns left";
    EXPECT_EQ(Globals().CurrentRecordSet, 0);

    ASSERT_TRUE(LoadListColumns(list, 11));
    EXPECT_EQ(list.ColumnCount(), 0) << "a type without layout rows leaves no columns";
}

TEST_F(ListServicesTest, RowsTakeBlankedIdsEmptyDateCellsAndTheLastMatchingRulesIcon)
{
    // Five columns added to 旧列 make six, one more than the query's five fields, so the last cell
    // shows what a column beyond the fields gets.
    for (int c = 1; c < 6; ++c) list.AddColumn({"列" + std::to_string(c)});
    Query("select 17 as id, '出借' as 状态, '100年1月1日', '100年1月1日 ', 'x'");
    // Rules one and three both match 状态 = 出借, giving 3 and then 5. The middle rule names no field
    // and is skipped. '100年1月1日' is blanked as an empty date, but the same text with a trailing
    // space is kept as it is.
    FillListFromRecordSet(list, 0, {{"状态", "出借", 3}, {"", "", 7}, {"状态", "出借", 5}}, 1);
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(Column(list, 0), Texts{"  17"});
    EXPECT_EQ(list.Rows()[0].cells, (Texts{"  17", "出借", "", "100年1月1日 ", "x", ""}))
        << "a column beyond the fields reads empty";
    EXPECT_EQ(list.Icon(0), 5) << "a later matching rule wins; an empty field is no rule";
    EXPECT_EQ(Globals().CurrentRecordSet, 0) << "the record set is closed";

    Query("select 1 as id, '在库' as 状态");
    // The 4 is the icon a row gets when no rule matches.
    FillListFromRecordSet(list, 4, {{"状态", "出借", 3}});
    EXPECT_EQ(Icons(list), IconList{4}) << "no rule matches: the default icon";
}

TEST_F(ListServicesTest, AFailedQueryClosesNoOtherRecordSet)
{
    ASSERT_TRUE(MainConnection().Query("select id from [书刊库]", Globals().SecondRecordSet));
    ASSERT_FALSE(
        MainConnection().Query("select no_such_column from [书刊库]", Globals().CurrentRecordSet));
    ASSERT_EQ(Globals().CurrentRecordSet, 0);
    FillListFromRecordSet(list, 0);
    EXPECT_EQ(list.RowCount(), 0);
    // End returning false shows that the second record set is still open and not at its end; the
    // test then closes it itself.
    EXPECT_FALSE(MainConnection().End(Globals().SecondRecordSet)) << "still open";
    MainConnection().CloseRecordSet(Globals().SecondRecordSet);
}

TEST_F(ListServicesTest, FirstAndLastRowsLimitTheFill)
{
    list.AddColumn({"编码"});
    const std::string query = "select id,[书刊编码] from [书刊库] order by id";
    Query(query);
    // First 3 and last 5 keep the third to fifth records, which are ids 3 to 5 under order by id.
    // A first of 0 with no last keeps all nine.
    FillListFromRecordSet(list, 0, {}, 3, 5);
    EXPECT_EQ(Column(list, 0), (Texts{"  3", "  4", "  5"}));
    Query(query);
    FillListFromRecordSet(list, 0, {}, 0);
    EXPECT_EQ(list.RowCount(), 9);
    Query("select id from [书刊库] where id > 100");
    FillListFromRecordSet(list, 0);
    EXPECT_EQ(list.RowCount(), 0) << "an empty record set empties the list";
}

TEST_F(ListServicesTest, ARefillLeavesNothingOfTheFormerRows)
{
    ShowReaderList();
    auto& shared = SharedList();
    // Item data 99 and a thirteenth cell on the reader rows are leftovers that a refill would show
    // if it kept anything.
    for (int r = 0; r < shared.RowCount(); ++r) shared.SetItemData(r, 99);
    shared.SetCell(0, 12, "多余");
    ShowLoanList(kAllLoans);
    ASSERT_EQ(shared.RowCount(), 5);
    for (int r = 0; r < shared.RowCount(); ++r) {
        // Loan rows have 10 cells and item data 0, and row 0's extra cell is gone. Back in reader
        // mode there are 12 rows of 9 cells.
        EXPECT_EQ(shared.Rows()[r].cells.size(), 10u) << r;
        EXPECT_EQ(shared.ItemData(r), 0) << r;
    }
    EXPECT_EQ(shared.Cell(0, 9), "");
    ShowReaderList();
    EXPECT_EQ(shared.RowCount(), 12);
    EXPECT_EQ(shared.Rows()[11].cells.size(), 9u);
    EXPECT_EQ(shared.Cell(11, 1), "R012");
}

TEST_F(ListServicesTest, SortUsesTheTextOfIdsAndDates)
{
    PutRows({"  9", "  100", "  10"}, {"2018年9月1日", "2018年10月1日", "2018年1月1日"});
    // Text order compares character by character, so '  10' comes before '  100', which comes
    // before '  9'. The dates in the second column move with their rows. Sorted by that column as
    // text, 2018年10月1日 comes before 2018年1月1日.
    SortListColumn(SharedList(), 0, 1, kSortText);
    EXPECT_EQ(Column(SharedList(), 0), (Texts{"  10", "  100", "  9"}));
    EXPECT_EQ(Column(SharedList(), 1), (Texts{"2018年1月1日", "2018年10月1日", "2018年9月1日"}))
        << "every column moves with its row";
    SortListColumn(SharedList(), 1, 1, kSortText);
    EXPECT_EQ(Column(SharedList(), 1), (Texts{"2018年10月1日", "2018年1月1日", "2018年9月1日"}));
}

TEST_F(ListServicesTest, TheFirstClickSortsAscendingAndEveryClickFlips)
{
    PutRows({"  1", "  2", "  3"}, {"b", "c", "a"});
    // The direction is kept in Globals().SortAscending and flips on every click, whatever column
    // is clicked: 1 after the first click, 0 after the second. Showing the book list keeps it, so
    // the next click makes it 1 again.
    SortMainListByColumn(1);
    EXPECT_EQ(Globals().SortAscending, 1);
    EXPECT_EQ(Column(SharedList(), 1), (Texts{"a", "b", "c"}));
    SortMainListByColumn(0);
    EXPECT_EQ(Globals().SortAscending, 0);
    EXPECT_EQ(Column(SharedList(), 0), (Texts{"  3", "  2", "  1"}))
        << "another column, descending";
    ShowBookList();
    SortMainListByColumn(1);
    EXPECT_EQ(Globals().SortAscending, 1) << "a refill does not reset the direction";
}

TEST_F(ListServicesTest, DescendingIsTheExactReverseOfAscendingWithTies)
{
    const Texts keys = {"  1", "  2", "  3", "  4", "  5", "  6", "  7"};
    const Texts values = {"b", "a", "b", "c", "a", "b", "a"};
    // There are three tied a's and three tied b's. Reversing the descending key order must give
    // exactly the ascending order, so tied rows also come out reversed.
    PutRows(keys, values);
    SortListColumn(SharedList(), 1, 1, kSortText);
    Texts ascending = Column(SharedList(), 0);
    EXPECT_EQ(Column(SharedList(), 1), (Texts{"a", "a", "a", "b", "b", "b", "c"}));
    PutRows(keys, values);
    SortListColumn(SharedList(), 1, 0, kSortText);
    Texts descending = Column(SharedList(), 0);
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(descending, ascending);
}

TEST_F(ListServicesTest, SortedRowsKeepTheirIconsAlsoAfterARefill)
{
    // Each row's icon is checked against the icon that its own cell would give, so the icons must
    // follow the row texts through the sort.
    auto expectIconsBy = [&](int column, auto iconOf, const std::string& label) {
        auto& shared = SharedList();
        ASSERT_GT(shared.RowCount(), 1) << label;
        for (int r = 0; r < shared.RowCount(); ++r)
            EXPECT_EQ(shared.Icon(r), iconOf(shared.Cell(r, column), shared.Cell(r, 1)))
                << label << " row " << r;
    };
    auto bookIcon = [](const std::string& status, const std::string&) {
        return status == "出借" ? 3 : status == "丢失" ? 2 : 0;
    };
    ShowBookList();
    SortMainListByColumn(2);
    expectIconsBy(8, bookIcon, "books by title");
    SortMainListByColumn(2);
    expectIconsBy(8, bookIcon, "books by title, descending");

    ShowReaderList();
    SortMainListByColumn(2);
    expectIconsBy(
        6,
        [](const std::string& category, const std::string&) {
            return category == "超级管理员"                         ? 5
                   : category == "高级读者" || category == "管理员" ? 6
                                                                    : 4;
        },
        "readers");

    ShowBookList();
    // After FilterMainList(5) the fallback icon is 1 instead of 0, while 出借 and 丢失 keep 3 and 2.
    FilterMainList(5);
    SortMainListByColumn(1);
    expectIconsBy(
        8,
        [](const std::string& status, const std::string&) {
            return status == "出借" ? 3 : status == "丢失" ? 2 : 1;
        },
        "new copies");
}

TEST_F(ListServicesTest, EmptyAndOneRowListsStayAsTheyAre)
{
    PutRows({});
    // Sorting no rows still sets SortAscending to 1, and sorting a single row flips it to 0, yet
    // that row keeps its cells and icon 3.
    SortMainListByColumn(0);
    EXPECT_EQ(SharedList().RowCount(), 0);
    EXPECT_EQ(Globals().SortAscending, 1);
    PutRows({"  5"}, {"x"}, {3});
    SortMainListByColumn(1);
    EXPECT_EQ(Globals().SortAscending, 0) << "the direction still flips";
    EXPECT_EQ(SharedList().Rows()[0].cells, (Texts{"  5", "x"}));
    EXPECT_EQ(SharedList().Icon(0), 3);
}

TEST_F(ListServicesTest, ColumnSortLeavesIconsAndItemDataInPlace)
{
    for (int i = 0; i < 3; ++i) {
        // Row i gets icon i and item data 10 × (i + 1). The descending sort moves the texts, but
        // icons and item data stay at their positions.
        int row = list.AddRow("  " + std::to_string(i), i, 10 * (i + 1));
        list.SetCell(row, 1, std::string(1, char('a' + i)));
    }
    SortListColumn(list, 1, 0, kSortText);
    EXPECT_EQ(Column(list, 1), (Texts{"c", "b", "a"}));
    EXPECT_EQ(Column(list, 0), (Texts{"  2", "  1", "  0"}));
    EXPECT_EQ(Icons(list), (IconList{0, 1, 2}));
    EXPECT_EQ(list.ItemData(0), 10);
    EXPECT_EQ(list.ItemData(2), 30);
}

TEST_F(ListServicesTest, RecordedIconsGoToTheFirstRowOfTheirKey)
{
    PutRows({"  1", "  2", "  2"});
    // Each entry is key-icon followed by a bar. Restoring gives icon 4 to the first row keyed '
    // 2' and leaves the duplicate row at 0; the '  nobody' entry matches no row. Remembering
    // writes one entry per row in row order, duplicates included.
    Globals().RowIconMap = "  1-3|  nobody-5|  2-4|";
    RestoreRowIcons();
    EXPECT_EQ(Icons(SharedList()), (IconList{3, 4, 0}));
    SharedList().SetIcon(2, 6);
    RememberRowIcons();
    EXPECT_EQ(Globals().RowIconMap, "  1-3|  2-4|  2-6|");
}

TEST(QuickSortTexts, ComparesAsTextNumberOrDateAndMovesTheRowNumbers)
{
    struct Case {
        int kind;
        Texts texts;
        Texts sorted;
        std::vector<int> rows;
    };
    // rows starts as 0, 1, 2, … and ends as each sorted text's former index. As numbers, abc sorts
    // between -1.5 and 9. As dates, the text that is no date comes first, and both 2017/12/31 and
    // the 年月日 form are read as dates.
    const Case cases[] = {
        {kSortText,
         {"10", "9", "100", "-1.5", "abc"},
         {"-1.5", "10", "100", "9", "abc"},
         {3, 0, 2, 1, 4}},
        {kSortNumber,
         {"10", "9", "100", "-1.5", "abc"},
         {"-1.5", "abc", "9", "10", "100"},
         {3, 4, 1, 0, 2}},
        {kSortDate,
         {"2018年10月1日", "2018年9月1日", "2017/12/31", "no date"},
         {"no date", "2017/12/31", "2018年9月1日", "2018年10月1日"},
         {3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        Texts texts = c.texts;
        std::vector<int> rows(texts.size());
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = (int)i;
        QuickSortTexts(texts, rows, 1, 0, c.kind);
        EXPECT_EQ(texts, c.sorted) << "kind " << c.kind;
        EXPECT_EQ(rows, c.rows) << "kind " << c.kind;
    }
}

TEST(QuickSortTexts, SortsOnlyTheGivenRange)
{
    Texts texts = {"d", "c", "b", "a"};
    std::vector<int> rows = {0, 1, 2, 3};
    // First 2 and last 3 count from 1, so only c and b, the second and third texts, swap places,
    // and d and a stay where they are.
    QuickSortTexts(texts, rows, 2, 3);
    EXPECT_EQ(texts, (Texts{"d", "b", "c", "a"}));
    EXPECT_EQ(rows, (std::vector<int>{0, 2, 1, 3}));
}

TEST_F(ListServicesTest, ALongColumnAlreadyInOrderSortsBothWays)
{
    auto& shared = SharedList();
    shared.ClearRows();
    const int count = 50000;
    for (int i = 0; i < count; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "  %06d", i);
        shared.AddRow(key, i % 4);
    }
    SortMainListByColumn(0);
    EXPECT_EQ(shared.Cell(0, 0), "  000000");
    SortMainListByColumn(0);
    EXPECT_EQ(shared.Cell(0, 0), "  049999");
    EXPECT_EQ(shared.Cell(count - 1, 0), "  000000");
    // Through SortMainListByColumn the icons move with their rows, unlike SortListColumn above:
    // key 049999 was added with icon 49999 % 4 = 3 and still shows 3 at row 0.
    EXPECT_EQ(shared.Icon(0), 49999 % 4);
}
