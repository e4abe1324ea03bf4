// The search of the shared list: every field number of the three modes, an empty text, the
// pattern signs and the quote, what the search leaves alone and what it hides.
#include <string>
#include <vector>

#include "platform/gui/Gui.h"
#include "support/GuiDriver.h"
#include "workspace-actions/ListActionsFixture.h"
#include "workspace/MainListModes.h"
#include "workspace/MainListSearch.h"
#include "workspace/MainWindow.h"

using namespace guitest;
using Texts = std::vector<std::string>;

namespace {

Texts PanelNumbers()
{
    Texts numbers;
    for (int n = 1; n <= 5; ++n) numbers.push_back(MainWindow()["标签" + std::to_string(n)].Text());
    return numbers;
}

}  // namespace

class SearchTest : public ListActionsFixture {
protected:
    // Chooses the combo's item, types the text into 查找内容框 and clicks 查找会员, as the
    // operator does.
    void Search(int item, const std::string& text)
    {
        ChooseComboItem(MainControl("查找组合框1"), item);
        MainWindow()["查找内容框"].SetText("");
        TypeText(MainControl("查找内容框"), text);
        ASSERT_TRUE(Click(MainControl("查找会员")));
    }
};

struct SearchCase {
    void (*showPage)();
    int item;  // of 查找组合框1
    int number;
    const char* text;
    int keyColumn;
    Texts keys;
};

TEST_F(SearchTest, EachFieldNumberSearchesItsFieldAnywhereWithoutRegardToLetterCase)
{
    const SearchCase cases[] = {
        {ShowBookListPage, 0, 1, "数据", 1, {"TS001"}},
        {ShowBookListPage, 1, 2, "sf", 1, {"TS002"}},
        {ShowBookListPage, 2, 3, "05", 1, {"TS005"}},
        {ShowBookListPage, 3, 4, "数学", 1, {"TS006", "TS007"}},
        {ShowReaderListPage, 0, 11, "003", 1, {"R003"}},
        {ShowReaderListPage, 1, 12, "李", 1, {"R002"}},
        {ShowReaderListPage, 2, 13, "z", 1, {"R001", "R004"}},
        // Unreturned loans first, then by due date.
        {ShowLoanListPage, 0, 21, "r001", 5, {"B001", "B001"}},
        {ShowLoanListPage, 1, 22, "TS007", 5, {"B007"}},
        {ShowLoanListPage, 2, 23, "李四", 5, {"B002", "B007", "B006"}},
        {ShowLoanListPage, 3, 24, "代数", 5, {"B007"}},
    };
    for (const SearchCase& c : cases) {
        c.showPage();
        auto& combo = MainWindow().Get<gui::ComboBox>("查找组合框1");
        ASSERT_EQ(combo.ItemData(c.item), c.number);
        Search(c.item, c.text);
        EXPECT_EQ(Column(SharedList(), c.keyColumn), c.keys) << "field " << c.number;
    }
}

TEST_F(SearchTest, AnEmptyTextListsEveryRowOfTheModeInItsOrderWithItsIcons)
{
    ShowBookListPage();
    Search(0, "");
    EXPECT_EQ(Column(SharedList(), 1), (Texts{"TS001", "TS002", "TS003", "TS004", "TS005", "TS006",
                                              "TS007", "TS008", "TS009", "TS010"}));
    // In stock 0, lent 3, lost 2.
    EXPECT_EQ(SharedList().Icon(0), 0);
    EXPECT_EQ(SharedList().Icon(1), 3);
    EXPECT_EQ(SharedList().Icon(2), 2);

    ShowReaderListPage();
    Search(1, "");
    EXPECT_EQ(Column(SharedList(), 1), (Texts{"R001", "R002", "R003", "R004"}));
    EXPECT_EQ(SharedList().Icon(0), 4);
    EXPECT_EQ(SharedList().Icon(1), 6) << "高级读者";

    ShowLoanListPage();
    Search(3, "");
    EXPECT_EQ(Rows({5, 7}), "B002|未还\nB007|未还\nB006|已还\nB001|已还\nB001|已还\n");
    EXPECT_EQ(SharedList().Icon(0), 1);
    EXPECT_EQ(SharedList().Icon(4), 0);
}

// The pattern signs keep their meaning; a quote is only a quote and never ends the value.
TEST_F(SearchTest, PercentAndUnderscoreArePatternSignsAndAQuoteIsText)
{
    const struct {
        const char* text;
        Texts titles;
    } cases[] = {
        {"'", {"O'Neil传"}},
        {"O'N", {"O'Neil传"}},
        {"' or '1'='1", {}},
        {"%",
         {"数据结构", "算法导论", "旧课本", "编译原理", "计算机网络", "离散数学", "线性代数",
          "O'Neil传", "100%纯棉", "A_B手册"}},
        {"%纯", {"100%纯棉"}},
        {"0_纯", {"100%纯棉"}},  // the _ stands for the % of the title
        {"算_导", {"算法导论"}},
        {"A_B", {"A_B手册"}},
        {"数%构", {"数据结构"}},
    };
    ShowBookListPage();
    for (const auto& c : cases) {
        Search(0, c.text);
        EXPECT_EQ(Column(SharedList(), 2), c.titles) << c.text;
    }
}

// The book search reads 被借次数 into column 10; the full list shows the remarks there again.
// Neither the columns nor the panel change.
TEST_F(SearchTest, ABookSearchShowsLoanCountsInColumnTenUntilTheListIsShownAgain)
{
    ShowBookListPage();
    const Texts numbers = PanelNumbers();
    const int columns = SharedList().ColumnCount();
    Search(0, "数据");
    ASSERT_EQ(SharedList().RowCount(), 1);
    EXPECT_EQ(SharedList().Cell(0, 10), "0");
    Search(0, "算法");
    EXPECT_EQ(SharedList().Cell(0, 10), "1");
    EXPECT_EQ(SharedList().Column(10).title, "备注");
    EXPECT_EQ(SharedList().ColumnCount(), columns);
    EXPECT_EQ(PanelNumbers(), numbers);
    ShowBookListPage();
    EXPECT_EQ(SharedList().Cell(0, 10), "完好");
}

TEST_F(SearchTest, ANumberThatIsNotTheModesEmptiesTheListAndAListOfNoModeStays)
{
    ShowReaderListPage();
    auto& combo = MainWindow().Get<gui::ComboBox>("查找组合框1");
    combo.SetItemData(0, 1);  // a book field in reader mode
    Search(0, "");
    EXPECT_EQ(SharedList().RowCount(), 0);

    ShowReaderListPage();
    SharedList().SetTag("其它列表");
    Search(0, "张");
    EXPECT_EQ(SharedList().RowCount(), 4) << "the rows of before the search";
}

TEST_F(SearchTest, ASearchHidesTheLoanDetails)
{
    ShowLoanListPage();
    MainWindow()["详细信息列表框"].SetVisible(true);
    Search(0, "R002");
    EXPECT_FALSE(MainWindow()["详细信息列表框"].Visible());
    EXPECT_EQ(SharedList().RowCount(), 3);
}
