// The shared list's three modes on a small library: columns, rows, icons, search items, panel
// captions and counts, ranking; the fifteen filter links; the new-books window; the home-page
// counts.
#include <algorithm>
#include <vector>

#include "LibraryFixture.h"
#include "platform/gui/Gui.h"
#include "platform/text/CalendarDate.h"
#include "workspace/HomeStatistics.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

using Texts = std::vector<std::string>;
using IconList = std::vector<int>;

namespace {

// Each item is given as its text and its item data joined by "=", so one string comparison checks
// both. For example, "按书刊名称查=1".
Texts SearchItems()
{
    auto& combo = MainWindow().Get<gui::ComboBox>("查找组合框1");
    Texts items;
    for (int i = 0; i < combo.ItemCount(); ++i)
        items.push_back(combo.ItemText(i) + "=" + std::to_string(combo.ItemData(i)));
    return items;
}

// Returns six strings: the caption of group box 分组框3, then the texts of 提示框1 to 提示框5 in order.
// Numbers() gives the five counts that go with the last five.
Texts Captions()
{
    Texts captions{MainWindow()["分组框3"].Text()};
    for (int n = 1; n <= 5; ++n)
        captions.push_back(MainWindow()["提示框" + std::to_string(n)].Text());
    return captions;
}

// Titles are returned in column order, from 0 to ColumnCount() - 1.
Texts ColumnTitles(const gui::ListView& list)
{
    Texts titles;
    for (int c = 0; c < list.ColumnCount(); ++c) titles.push_back(list.Column(c).title);
    return titles;
}

}  // namespace

// Runs each test on LibraryFixture's small library. The tests reach the window through
// MainWindow() and the shared list through SharedList().
class MainListModesTest : public LibraryFixture {};

TEST_F(MainListModesTest, BookModeShowsEveryCopyWithStatusIconsCountsAndRanking)
{
    ShowBookList();
    auto& list = SharedList();
    EXPECT_EQ(list.Tag(), "书刊列表");
    EXPECT_EQ(ColumnTitles(list),
              (Texts{"编号", "书刊编码", "书刊名称", "输入码", "书刊条码", "书刊类别", "书刊作者",
                     "书架位置", "状态", "入库日期", "备注"}));
    EXPECT_EQ(Column(list, 1), (Texts{"A-001", "A-002", "A-003", "A-004", "A-005", "A-006", "A-007",
                                      "A-008", "A-009"}));
    // Column 0 holds the ids as padded text. Rows follow the book code, not the id, so A-001 is id
    // 2 and id 1 comes third.
    EXPECT_EQ(Column(list, 0),
              (Texts{"  2", "  3", "  1", "  4", "  5", "  6", "  7", "  8", "  9"}));
    // In stock 0, lent 3, lost 2, an unknown status 0; new copies show no icon of their own.
    EXPECT_EQ(Icons(list), (IconList{3, 2, 0, 0, 3, 2, 0, 0, 0}));
    EXPECT_EQ(list.Cell(0, 4), "B001");
    EXPECT_EQ(list.Cell(0, 9), ShownDate(-30));
    EXPECT_EQ(list.Cell(8, 9), "") << "an empty date shows as an empty cell";
    EXPECT_EQ(list.Cell(8, 10), "完好");

    // The item data of the book search items run from 1 to 4. The first item is left selected.
    EXPECT_EQ(SearchItems(),
              (Texts{"按书刊名称查=1", "按书刊拼音查=2", "按书刊编码查=3", "按书刊类型查=4"}));
    EXPECT_EQ(MainWindow().Get<gui::ComboBox>("查找组合框1").CurrentItem(), 0);
    EXPECT_EQ(Captions(),
              (Texts{"书刊信息：", "共有书刊：      本", "出借书刊：      本", "在库书刊：      本",
                     "丢失书刊：      本", "新    书：      本"}));
    // The copy of unknown status is in no count; new: entered 0 to 3 days ago, not 7.
    EXPECT_EQ(Numbers(), (Texts{"8", "2", "4", "2", "4"}));

    // The ranking lists all nine titles, and column 1 gives their places 1 to 9.
    EXPECT_EQ(Column(Ranking(), 2), (Texts{"红楼梦", "三国演义", "子夜", "围城", "呐喊", "水浒传",
                                           "活着", "西游记", "边城"}));
    EXPECT_EQ(Column(Ranking(), 1), (Texts{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(Ranking().Cell(0, 0), "2") << "the hidden column holds the id, without blanks";
}

TEST_F(MainListModesTest, ReaderModeShowsCategoryIconsCountsAndTheTopTen)
{
    ShowReaderList();
    auto& list = SharedList();
    EXPECT_EQ(list.Tag(), "读者列表");
    EXPECT_EQ(list.ColumnCount(), 9);
    EXPECT_EQ(Column(list, 1), (Texts{"R001", "R002", "R003", "R004", "R005", "R006", "R007",
                                      "R008", "R009", "R010", "R011", "R012"}));
    EXPECT_EQ(Icons(list), (IconList{4, 4, 6, 6, 5, 4, 4, 4, 4, 4, 4, 4}))
        << "ordinary 4, senior and administrator 6, super administrator 5, unknown 4";
    EXPECT_EQ(list.Cell(2, 6), "高级读者");
    EXPECT_EQ(list.Cell(0, 7), "12");
    EXPECT_EQ(SearchItems(), (Texts{"按读者编号查=11", "按读者姓名查=12", "按姓名拼音查=13"}));
    EXPECT_EQ(Captions(),
              (Texts{"读者信息：", "共有读者：      名", "普通读者：      名", "高级读者：      名",
                     "管 理 员：      名", "超级管理：      名"}));
    EXPECT_EQ(Numbers(), (Texts{"12", "8", "1", "1", "1"})) << "the unknown category counts in 1";

    ASSERT_EQ(Ranking().RowCount(), 10) << "twelve readers, ten places";
    // The first and tenth places are checked, and the tenth sits in the last row.
    EXPECT_EQ(Ranking().Cell(0, 2), "读者1");
    EXPECT_EQ(Ranking().Cell(9, 2), "读者10");
    EXPECT_EQ(Ranking().Cell(9, 1), "10");
}

// Every loan kind shows its own subset, while Numbers() stays the same for all of them. The five
// loans split as 2 returned plus 3 unreturned, and 1 of the unreturned is overdue. The returned
// count appears twice, in the second and fourth captions.
TEST_F(MainListModesTest, LoanKindsListSubsetsWhileThePanelCountsTheWholeTable)
{
    struct Case {
        int kind;
        Texts ids;
        IconList icons;
    };
    const Case cases[] = {
        // All loans: unreturned first ("未" orders before "已" in GBK), then by due date.
        {kAllLoans, {"  4", "  3", "  2", "  1", "  5"}, {1, 1, 1, 0, 0}},
        {kUnreturnedLoans, {"  4", "  3", "  2"}, {1, 1, 1}},
        {kOverdueLoans, {"  4"}, {1}},
    };
    // Each kind must set the loan tag, show ten columns, and leave the panel counts as they were.
    for (const Case& c : cases) {
        ShowLoanList(c.kind);
        auto& list = SharedList();
        EXPECT_EQ(list.Tag(), "借还列表");
        EXPECT_EQ(list.ColumnCount(), 10);
        EXPECT_EQ(Column(list, 0), c.ids) << c.kind;
        EXPECT_EQ(Icons(list), c.icons) << c.kind;
        EXPECT_EQ(Numbers(), (Texts{"5", "2", "3", "2", "1"}))
            << "a loan due today is not overdue; kind " << c.kind;
    }
    // The last case shown is the overdue kind, so row 0 is loan 4: due 31 days ago and not
    // returned.
    EXPECT_EQ(SharedList().Cell(0, 6), ShownDate(-31));
    EXPECT_EQ(SharedList().Cell(0, 7), "未还");
    // The item data of the loan search items run from 21 to 24.
    EXPECT_EQ(SearchItems(),
              (Texts{"按读者编号查=21", "按书刊编码查=22", "按读者姓名查=23", "按书刊名称查=24"}));
    EXPECT_EQ(Captions(),
              (Texts{"借阅信息", "全部借还：      本", "已还书刊：      本", "未还书刊：      本",
                     "已还书刊：      本", "逾期书刊：      本"}));
    // The oldest loans whose barcode names a copy, with the copy's own title.
    EXPECT_EQ(Column(Ranking(), 0), (Texts{"1", "4", "3", "2"}));
    EXPECT_EQ(Column(Ranking(), 2), (Texts{"红楼梦", "活着", "三国演义", "水浒传"}));
}

TEST_F(MainListModesTest, FilterLinksListEachModesSubsetsWithTheirIcons)
{
    struct Case {
        void (*show)();
        int link;
        Texts codes;  // column 1, sorted (link 5 of books has no order of its own)
        IconList icons;
    };
    auto books = [] { ShowBookList(); };
    auto readers = [] { ShowReaderList(); };
    auto loans = [] { ShowLoanList(kAllLoans); };
    // An empty icon list means the icons are not compared, which is the case for loans link 1. In
    // book mode, link 5 gives new copies an icon by status (1, 3 or 2), while the plain book list
    // shows them without one.
    const Case cases[] = {
        {books,
         1,
         {"A-001", "A-002", "A-003", "A-004", "A-005", "A-006", "A-007", "A-008", "A-009"},
         {3, 2, 0, 0, 3, 2, 0, 0, 0}},
        {books, 2, {"A-001", "A-005"}, {3, 3}},
        {books, 3, {"A-003", "A-004", "A-008", "A-009"}, {0, 0, 0, 0}},
        {books, 4, {"A-002", "A-006"}, {2, 2}},
        // New copies: in stock 1, lent 3, lost 2, an unknown status 1.
        {books, 5, {"A-004", "A-005", "A-006", "A-007"}, {1, 3, 2, 1}},
        {readers,
         1,
         {"R001", "R002", "R003", "R004", "R005", "R006", "R007", "R008", "R009", "R010", "R011",
          "R012"},
         {4, 4, 6, 6, 5, 4, 4, 4, 4, 4, 4, 4}},
        {readers,
         2,
         {"R001", "R002", "R007", "R008", "R009", "R010", "R011", "R012"},
         {4, 4, 4, 4, 4, 4, 4, 4}},
        {readers, 3, {"R003"}, {6}},
        {readers, 4, {"R004"}, {6}},
        {readers, 5, {"R005"}, {5}},
        {loans, 1, {"R001", "R001", "R002", "R003", "R004"}, {}},
        {loans, 2, {"R001", "R001"}, {0, 0}},
        {loans, 3, {"R002", "R003", "R004"}, {1, 1, 1}},
        {loans, 4, {"R001", "R001"}, {0, 0}},
        {loans, 5, {"R004"}, {1}},
    };
    // Before filtering, each case shows its mode and records its tag, counts, ranking and column
    // count. It then opens the details box and types "红" in the search box. Afterwards the filter
    // must have hidden the details and left all the recorded values and the search text unchanged.
    for (const Case& c : cases) {
        c.show();
        const std::string tag = SharedList().Tag();
        const Texts numbers = Numbers();
        const Texts ranking = Column(Ranking(), 2);
        const int columns = SharedList().ColumnCount();
        MainWindow()["详细信息列表框"].SetVisible(true);
        MainWindow()["查找内容框"].SetText("红");

        FilterMainList(c.link);
        const std::string label = tag + " link " + std::to_string(c.link);
        auto& list = SharedList();
        std::vector<std::pair<std::string, int>> rows;
        for (int r = 0; r < list.RowCount(); ++r) rows.emplace_back(list.Cell(r, 1), list.Icon(r));
        // Pairs sort by code, then by icon, so the check does not depend on the order the filter
        // produced. For loans, column 1 is the card code, which is why R001 appears twice.
        std::sort(rows.begin(), rows.end());
        Texts codes;
        IconList icons;
        for (const auto& [code, icon] : rows) {
            codes.push_back(code);
            icons.push_back(icon);
        }
        EXPECT_EQ(codes, c.codes) << label;
        if (!c.icons.empty()) {
            EXPECT_EQ(icons, c.icons) << label;
        }
        EXPECT_FALSE(MainWindow()["详细信息列表框"].Visible()) << label;
        EXPECT_EQ(list.Tag(), tag) << label;
        EXPECT_EQ(list.ColumnCount(), columns) << label;
        EXPECT_EQ(Numbers(), numbers) << label;
        EXPECT_EQ(Column(Ranking(), 2), ranking) << label;
        EXPECT_EQ(TextOf("查找内容框"), "红") << label;
    }
}

TEST_F(MainListModesTest, FilterOrdersFollowTheirLinks)
{
    ShowLoanList(kAllLoans);
    FilterMainList(3);
    // Unreturned loans 4, 3 and 2 come in due-date order, the same order the full loan list gives
    // them.
    EXPECT_EQ(Column(SharedList(), 0), (Texts{"  4", "  3", "  2"})) << "by due date";
    ShowBookList();
    FilterMainList(3);
    EXPECT_EQ(Column(SharedList(), 1), (Texts{"A-003", "A-004", "A-008", "A-009"}));
}

TEST_F(MainListModesTest, ReturnedLoanLinksBreakTiesByCardOrByBookCode)
{
    // Two returned loans alike but for the card code and the book code, which order them
    // oppositely.
    for (const char* values : {"'R009','A-100',6", "'R008','A-200',7"})
        Run(std::string("insert into [借还表] ([证卡编码],[书刊编码],[id],[书刊条码],[借书日期],"
                        "[应还日期],[还否]) values (") +
            values + ",'B100',#2020/01/01#,#2020/02/01#,'已还')");
    // The two inserted returned loans differ only in card and book code. By card, R008 (id 7)
    // comes before R009 (id 6). By book, A-100 (id 6) comes before A-200 (id 7).
    ShowLoanList(kAllLoans);
    FilterMainList(2);
    EXPECT_EQ(Column(SharedList(), 0), (Texts{"  7", "  6", "  1", "  5"})) << "by card code";
    FilterMainList(4);
    EXPECT_EQ(Column(SharedList(), 0), (Texts{"  6", "  7", "  1", "  5"})) << "by book code";
    // Links 2 and 4 both list the returned loans, so the two "已还书刊" counts must match.
    EXPECT_EQ(Numbers()[1], Numbers()[3]);
}

TEST_F(MainListModesTest, AFilterWithoutAModeOnlyHidesTheDetails)
{
    ShowBookList();
    // An empty tag leaves the list in no mode, so the filter keeps all nine rows but still hides
    // the details.
    SharedList().SetTag("");
    MainWindow()["详细信息列表框"].SetVisible(true);
    FilterMainList(4);
    EXPECT_EQ(SharedList().RowCount(), 9) << "the rows stay";
    EXPECT_FALSE(MainWindow()["详细信息列表框"].Visible());
}

TEST_F(MainListModesTest, NewBooksWindowFollowsTheSetting)
{
    struct Case {
        const char* setting;  // null: the key is missing
        int days;
        const char* count;
        int rows;
    };
    // Entered 0, 1, 2, 3, 7 and 30 days ago; a copy is new when entered after the boundary.
    const Case cases[] = {
        {nullptr, 7, "4", 4}, {"30", 30, "5", 5}, {"2.9", 2, "2", 2},
        {"0", 0, "0", 0},     {"abc", 0, "0", 0}, {"7", 7, "4", 4},
    };
    // The missing-key case comes first, before this loop writes any setting. The entry ages are 0,
    // 1, 2, 3, 7 and 30 days. With 7, the boundary is seven days back, so only ages 0 to 3 count
    // (4). "2.9" gives 2, which keeps ages 0 and 1. "abc" and "0" both give 0, and then no copy
    // counts.
    for (const Case& c : cases) {
        if (c.setting) WriteNewBookDays(c.setting);
        EXPECT_EQ(NewBookBoundaryDate(),
                  platform::FormatDateText(platform::AddDays(platform::Today(), -c.days)))
            << (c.setting ? c.setting : "missing");
        ShowBookList();
        EXPECT_EQ(Numbers()[4], c.count) << (c.setting ? c.setting : "missing");
        FilterMainList(5);
        EXPECT_EQ(SharedList().RowCount(), c.rows) << (c.setting ? c.setting : "missing");
    }
}

TEST_F(MainListModesTest, HomeCountsIncludeEveryCopyAndOnlyOverdueLoans)
{
    // All 9 copies count here, including the one whose status is unknown. Only the single overdue
    // loan is counted.
    EXPECT_EQ(HomeStatisticsTexts(),
              (std::array<std::string, 3>{"共有藏书：9 册", "共有读者：12 名", "逾期图书：1 册"}));
    EXPECT_EQ(Globals().FifthRecordSet, 0) << "closed after use";
}

TEST_F(MainListModesTest, HeaderClickAndFilterLinksAreBound)
{
    ShowBookList();
    auto& list = SharedList();
    ASSERT_TRUE(list.onColumnClicked);
    // The first click on column 2 sorts the titles ascending, which puts 边城 first.
    list.onColumnClicked(2);
    EXPECT_EQ(Globals().SortAscending, 1);
    EXPECT_EQ(list.Cell(0, 2), "边城");

    gui::MouseEvent right{gui::MouseButton::Right};
    MainWindow()["提示框2"].onMouseReleased(right);
    EXPECT_EQ(list.RowCount(), 9) << "only the left button filters";
    gui::MouseEvent left{gui::MouseButton::Left};
    // Only a left-button release on 提示框2 filters, leaving the two rows that books link 2 lists.
    MainWindow()["提示框2"].onMouseReleased(left);
    EXPECT_EQ(list.RowCount(), 2);
}

class EmptyLibraryModesTest : public EmptyLibraryFixture {};

// With empty tables, the book list still builds all 11 columns, every count shows 0, and the
// record sets used are left at 0.
TEST_F(EmptyLibraryModesTest, EmptyTablesShowNoRowsAndZeroCounts)
{
    const Texts zeros{"0", "0", "0", "0", "0"};
    ShowBookList();
    EXPECT_EQ(SharedList().RowCount(), 0);
    EXPECT_EQ(SharedList().ColumnCount(), 11);
    EXPECT_EQ(Numbers(), zeros);
    EXPECT_EQ(Ranking().RowCount(), 0);
    ShowReaderList();
    EXPECT_EQ(Numbers(), zeros);
    ShowLoanList(kAllLoans);
    EXPECT_EQ(SharedList().RowCount(), 0);
    EXPECT_EQ(Numbers(), zeros);
    EXPECT_EQ(HomeStatisticsTexts(),
              (std::array<std::string, 3>{"共有藏书：0 册", "共有读者：0 名", "逾期图书：0 册"}));
    EXPECT_EQ(Globals().CurrentRecordSet, 0);
    EXPECT_EQ(Globals().FourthRecordSet, 0);
}
