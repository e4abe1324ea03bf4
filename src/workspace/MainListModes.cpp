/*
 * Rebuilds 超级列表框 and its statistics panel for one of three modes, each described by a constant
 * ListMode table. ShowMode applies a table together with a TableListQuery for the rows and a count
 * function for the five number labels. The filter links build a Subset instead, which refills only
 * the rows and leaves the columns and the panel as they are. The count functions and the ranking
 * share Globals().CurrentRecordSet: each one queries into it and closes it, and FillTopTenRanking
 * consumes the ranking's set.
 */
#include "workspace/MainListModes.h"

#include <array>
#include <cmath>
#include <vector>

#include "app/GlobalState.h"
#include "platform/gui/Gui.h"
#include "platform/text/CalendarDate.h"
#include "store/BusyFile.h"
#include "store/Connections.h"
#include "store/Settings.h"
#include "workspace/ListServices.h"
#include "workspace/MainNavigation.h"
#include "workspace/MainWindow.h"
#include "workspace/TableList.h"

namespace {

// What one mode shows besides its rows.
struct ListMode {
    const char* tag;
    // The listType is the layout type given to LoadListColumns, and defaultIcon and rules go to
    // FillListFromQuery and are also returned by IconsOfMode.
    int listType;
    int defaultIcon;
    std::vector<ListIconRule> rules;
    std::vector<gui::ComboItem> searchItems;
    const char* panelCaption;
    std::array<const char*, 5> captions;  // of 提示框1 to 提示框5
    // The ranking shows ten rows, so the query asks for no more than ten.
    const char* rankingQuery;
};

// Lent books take icon 3 and lost books icon 2; every other book keeps the mode's default icon, 0.
const std::vector<ListIconRule> kBookRules = {{"状态", "出借", 3}, {"状态", "丢失", 2}};
const std::vector<ListIconRule> kReaderRules = {
    {"读者类别", "高级读者", 6}, {"读者类别", "管理员", 6}, {"读者类别", "超级管理员", 5}};
// Returned loans take icon 0 and unreturned loans icon 1.
const std::vector<ListIconRule> kLoanRules = {{"还否", "已还", 0}, {"还否", "未还", 1}};

// The built-in reader categories, in the order of 标签2 to 标签5 and of links 2 to 5.
const std::array<const char*, 4> kReaderCategories = {"普通读者", "高级读者", "管理员",
                                                      "超级管理员"};

// Book mode uses list type 1. Its ranking lists the titles with the highest 被借次数 first.
const ListMode kBookMode = {
    kBookListTag,
    1,
    0,
    kBookRules,
    {{"按书刊名称查", 1}, {"按书刊拼音查", 2}, {"按书刊编码查", 3}, {"按书刊类型查", 4}},
    "书刊信息：",
    {"共有书刊：      本", "出借书刊：      本", "在库书刊：      本", "丢失书刊：      本",
     "新    书：      本"},
    "select id,[书刊名称],[被借次数] from [书刊库] order by [被借次数] desc limit 10",
};

const ListMode kReaderMode = {
    kReaderListTag,
    2,
    4,
    kReaderRules,
    {{"按读者编号查", 11}, {"按读者姓名查", 12}, {"按姓名拼音查", 13}},
    "读者信息：",
    {"共有读者：      名", "普通读者：      名", "高级读者：      名", "管 理 员：      名",
     "超级管理：      名"},
    "select id,姓名,借书次数 from 读者库 order by 借书次数 desc limit 10",
};

// The loan ranking joins the loans to the books on the barcode and takes the earliest borrow dates
// first.
const ListMode kLoanMode = {
    kLoanListTag,
    3,
    0,
    kLoanRules,
    {{"按读者编号查", 21}, {"按书刊编码查", 22}, {"按读者姓名查", 23}, {"按书刊名称查", 24}},
    "借阅信息",
    {"全部借还：      本", "已还书刊：      本", "未还书刊：      本", "已还书刊：      本",
     "逾期书刊：      本"},
    "select 借还表.id,书刊库.书刊名称 from 借还表,书刊库 where 借还表.书刊条码=书刊库.书刊条码  "
    "order by 借还表.借书日期 limit 10",
};

// The fields of each mode's rows (field 1 the id in column 0, the others in columns 1 on).
const std::vector<std::string> kBookFields = {
    "id",         "[书刊编码]", "[书刊名称]", "[输入码]",   "[书刊条码]", "[书刊类别]",
    "[书刊作者]", "[书架位置]", "[状态]",     "[入库日期]", "[备注]"};
const std::vector<std::string> kReaderFields = {"id",         "[证卡编码]", "[姓名]",
                                                "[输入码]",   "[性别]",     "[班级]",
                                                "[读者类别]", "[借书次数]", "[未还本数]"};
const std::vector<std::string> kLoanFields = {
    "id",         "[证卡编码]", "[姓名]", "[书刊编码]", "[书刊名称]",
    "[书刊条码]", "[借书日期]", "[还否]", "[应还日期]", "[备注]"};
const char* const kBookOrder = "[书刊编码],[书刊名称],[书刊条码]";
const char* const kReaderOrder = "[证卡编码]";
// 还否 comes first, so the returned and the unreturned loans each stay together before the dates
// order them.
const char* const kLoanOrder = "[还否],[应还日期],[借书日期],[书刊条码],[证卡编码]";
const char* const kDueOrder = "[应还日期],[借书日期],[书刊条码],[证卡编码]";

// Written between # marks in the overdue conditions, as a statement writes a date.
std::string TodayText()
{
    return platform::FormatDateText(platform::Today());
}

gui::Control& Named(const std::string& name)
{
    return MainWindow()[name];
}

gui::Control& NumberLabel(int n)
{
    return Named("标签" + std::to_string(n));
}

// The texts of 标签1 to 标签5.
using Numbers = std::array<std::string, 5>;

// Truncates toward zero (12.0 gives 12), so that the totals are summed as whole numbers.
long long WholeNumberOf(const platform::DbValue& value)
{
    return (long long)std::trunc(value.AsNumber());
}

// Each count function answers false when a count could not be read; the numbers are then
// not shown.
bool CountBooks(Numbers& numbers)
{
    auto& db = MainConnection();
    platform::DbValue lent, inStock, lost, fresh;
    // The reads stop at the first failure, and numbers is then left as it was.
    if (!db.ReadValue("select count(*) from [书刊库] where [状态]='出借'", lent) ||
        !db.ReadValue("select count(*) from [书刊库] where [状态]='在库'", inStock) ||
        !db.ReadValue("select count(*) from [书刊库] where [状态]='丢失'", lost) ||
        !db.ReadValue(
            "select count(*) from [书刊库] where 入库日期>#" + NewBookBoundaryDate() + "#", fresh))
        return false;
    // The total is the sum of the three states. For example, 4 lent, 10 in stock and 1 lost give
    // 共有书刊 15; a book with any other 状态 counts in none of them.
    const long long counts[] = {WholeNumberOf(lent), WholeNumberOf(inStock), WholeNumberOf(lost)};
    numbers = {std::to_string(counts[0] + counts[1] + counts[2]), std::to_string(counts[0]),
               std::to_string(counts[1]), std::to_string(counts[2]), fresh.AsText()};
    return true;
}

bool CountReaders(Numbers& numbers)
{
    auto& db = MainConnection();
    int& set = Globals().CurrentRecordSet;
    if (!platform::QueryIntoSharedRecordSet(
            db, set, "select 读者类别,count(*) from 读者库 group by 读者类别"))
        return false;
    // A category with no rows shows "0". A category outside the four built-in ones adds only to
    // the total.
    numbers.fill("0");
    long long total = 0;
    for (db.First(set); !db.End(set); db.Next(set)) {
        const std::string category = db.Read(set, 1).AsText();
        const platform::DbValue count = db.Read(set, 2);
        // The index is i + 1 because label 1 holds the total.
        for (int i = 0; i < (int)kReaderCategories.size(); ++i)
            if (category == kReaderCategories[i]) numbers[i + 1] = count.AsText();
        total += WholeNumberOf(count);
    }
    CloseSharedRecordSet(set);
    numbers[0] = std::to_string(total);
    return true;
}

bool CountLoans(Numbers& numbers)
{
    auto& db = MainConnection();
    int& set = Globals().CurrentRecordSet;
    platform::DbValue overdue;
    if (!db.ReadValue("select count(*) from [借还表] where [还否]='未还' and [应还日期]<#" +
                          TodayText() + "#",
                      overdue) ||
        !platform::QueryIntoSharedRecordSet(db, set,
                                            "select 还否, count(*) from [借还表] group by [还否]"))
        return false;
    numbers.fill("0");
    long long total = 0;
    for (db.First(set); !db.End(set); db.Next(set)) {
        const std::string state = db.Read(set, 1).AsText();
        const platform::DbValue count = db.Read(set, 2);
        // The returned count goes to both label 2 and label 4.
        if (state == "已还") numbers[1] = numbers[3] = count.AsText();
        if (state == "未还") numbers[2] = count.AsText();
        // Written inside the loop, so a loan table with no rows leaves label 5 at "0" from the
        // fill above.
        numbers[4] = overdue.AsText();
        total += WholeNumberOf(count);
    }
    CloseSharedRecordSet(set);
    numbers[0] = std::to_string(total);
    return true;
}

// The ranking's rows, or none when they could not be read.
void ShowRanking(const char* query)
{
    // The query leaves its rows in CurrentRecordSet, where FillTopTenRanking reads them and then
    // closes the set.
    if (QueryWhileOperatorRetries(MainConnection(), Globals().CurrentRecordSet, query))
        FillTopTenRanking();
    else
        MainWindow().Get<gui::ListView>("排行榜列表框").ClearRows();
}

// The nine steps that every mode runs: tag, columns, rows, search items, panel captions,
// counts and ranking. A read given up (the file held by another program) shows no count and
// no ranking, and the reads after it are not made: each would wait out the busy file again.
// False when the list's rows were given up.
bool ShowMode(const ListMode& mode, const TableListQuery& listQuery, bool (*count)(Numbers&))
{
    auto& window = MainWindow();
    auto& list = window.Get<gui::ListView>("超级列表框");
    list.SetTag(mode.tag);
    // The columns change while the native list holds no rows (it would re-lay out every row
    // per column). A file held by another program leaves both unread: they are read again
    // when the operator asks.
    bool listed = false;
    // The rows are cleared before each try, so the columns are laid out while the list is empty.
    // The && skips the rows when the columns fail, and the loop repeats only while the operator
    // chooses to retry.
    do {
        list.ClearRows();
        listed = LoadListColumns(list, mode.listType) &&
                 FillListFromQuery(list, listQuery, mode.defaultIcon, mode.rules);
    } while (!listed && OperatorRetriesUnreadRows());

    auto& search = window.Get<gui::ComboBox>("查找组合框1");
    search.ClearItems();
    for (const gui::ComboItem& item : mode.searchItems) search.AddItem(item.text, item.data);
    // The first search choice of the mode is preselected.
    search.SetCurrentItem(0);

    window["分组框3"].SetText(mode.panelCaption);
    for (int n = 1; n <= 5; ++n) Named("提示框" + std::to_string(n)).SetText(mode.captions[n - 1]);
    Numbers numbers;
    // Because of the &&, the counts are not read when the rows were given up; otherwise the count
    // is repeated while the operator retries.
    const bool counted =
        listed && ReadWhileOperatorRetries(MainConnection(), [&] { return count(numbers); });
    // All five texts become empty rather than keeping a partial count.
    if (!counted) numbers = {};
    for (int n = 1; n <= 5; ++n) NumberLabel(n).SetText(numbers[n - 1]);

    // The ranking is read only after the counts, so a busy file is waited out at most once.
    if (counted)
        ShowRanking(mode.rankingQuery);
    else
        window.Get<gui::ListView>("排行榜列表框").ClearRows();
    return listed;
}

// One filter link: its query, default icon and icon rules.
struct Subset {
    TableListQuery query;
    int defaultIcon = 0;
    std::vector<ListIconRule> rules;
};

// Links 1 to 4 give all, lent, in-stock and lost books; any other link gives the new ones.
Subset BookSubset(int link)
{
    auto books = [](std::string condition, std::string order) {
        return TableListQuery{kBookFields, "[书刊库]", std::move(condition), std::move(order)};
    };
    switch (link) {
        case 1:
            return {books("", kBookOrder), 0, kBookRules};
        case 2:
            // Every row here is lent, so only the lent rule is kept and each row gets icon 3.
            return {books("[状态]='出借'", kBookOrder), 0, {kBookRules[0]}};
        case 3:
            return {books("[状态]='在库'", kBookOrder), 0, {}};
        case 4:
            // The lost books get icon 2 as the default, the same icon the lost rule gives.
            return {books("[状态]='丢失'", kBookOrder), 2, {}};
        default:
            // No order of its own: the database's.
            return {books("[入库日期]>#" + NewBookBoundaryDate() + "#", ""), 1, kBookRules};
    }
}

Subset ReaderSubset(int link)
{
    // Link 1, or anything lower, shows the whole table with the mode's rules.
    if (link <= 1) return {{kReaderFields, "[读者库]", "", kReaderOrder}, 4, kReaderRules};
    static const int icons[] = {4, 6, 6, 5};
    // Links 2 to 5 map to categories 0 to 3. For example, link 4 gives 管理员 with icon 6, the same
    // icon its rule gives in the full list.
    const int category = link - 2;
    return {{kReaderFields, "[读者库]",
             std::string("[读者类别]='") + kReaderCategories[category] + "'", kReaderOrder},
            icons[category],
            {}};
}

Subset LoanSubset(int link)
{
    // Every loan subset keeps the loan rules and the default icon 0, so only the condition and the
    // order differ.
    auto loans = [](std::string condition, std::string order) {
        return Subset{
            {kLoanFields, "[借还表]", std::move(condition), std::move(order)}, 0, kLoanRules};
    };
    switch (link) {
        case 1:
            return loans("", kLoanOrder);
        case 2:
            return loans("[还否]='已还'", kDueOrder);
        case 3:
            return loans("[还否]='未还'", "[应还日期],[借书日期],[书刊编码],[书刊条码]");
        case 4:
            return loans("[还否]='已还'", "[应还日期],[借书日期],[书刊条码],[书刊编码]");
        default:
            return loans("[还否]='未还' and [应还日期]<#" + TodayText() + "#",
                         "[应还日期],[借书日期],[书刊编码],[书刊条码]");
    }
}

bool ListBooks()
{
    return ShowMode(kBookMode, {kBookFields, "[书刊库]", "", kBookOrder}, CountBooks);
}

bool ListReaders()
{
    return ShowMode(kReaderMode, {kReaderFields, "[读者库]", "", kReaderOrder}, CountReaders);
}

bool ListLoans(int kind)
{
    TableListQuery loans{kLoanFields, "[借还表]", "", kLoanOrder};
    // Any kind other than unreturned or overdue shows all the loans in kLoanOrder.
    if (kind == kUnreturnedLoans) {
        loans.condition = "[还否]='未还'";
        loans.order = kDueOrder;
    } else if (kind == kOverdueLoans) {
        loans.condition = "[还否]='未还' and [应还日期]<#" + TodayText() + "#";
        loans.order = kDueOrder;
    }
    return ShowMode(kLoanMode, loans, CountLoans);
}

}  // namespace

std::string NewBookBoundaryDate()
{
    return platform::FormatDateText(platform::AddDays(platform::Today(), -ReadNewBookDays()));
}

void ShowBookList()
{
    ListBooks();
}

void ShowReaderList()
{
    ListReaders();
}

void ShowLoanList(int kind)
{
    ListLoans(kind);
}

bool ShowMainListModeAgain()
{
    // The mode is read from the list's tag, and a loan list always comes back as all the loans.
    const std::string mode = MainWindow().Get<gui::ListView>("超级列表框").Tag();
    if (mode == kBookListTag)
        ShowBookList();
    else if (mode == kReaderListTag)
        ShowReaderList();
    else if (mode == kLoanListTag)
        ShowLoanList(kAllLoans);
    else
        return false;
    return true;
}

bool ShowListPage(const std::string& modeTag)
{
    const struct {
        const char* tag;
        bool (*show)();
        const char* button;
    } pages[] = {
        {kBookListTag, ListBooks, "书刊信息维护按钮"},
        {kReaderListTag, ListReaders, "读者信息维护按钮"},
        {kLoanListTag, [] { return ListLoans(kAllLoans); }, "借阅管理按钮"},
    };
    // The first entry whose tag matches is shown. The navigation button is marked even when the
    // rows were given up, and only the result reports that.
    for (const auto& page : pages) {
        if (modeTag != page.tag) continue;
        const bool listed = page.show();
        MarkNavigation(MainWindow(), page.button, 1);
        return listed;
    }
    return false;
}

void ShowBookListPage()
{
    ShowListPage(kBookListTag);
}

void ShowReaderListPage()
{
    ShowListPage(kReaderListTag);
}

void ShowLoanListPage()
{
    ShowListPage(kLoanListTag);
}

// Shows the unreturned loans without going through ShowListPage, and marks the loan button itself.
void ShowUnreturnedLoans()
{
    ShowLoanList(kUnreturnedLoans);
    MarkNavigation(MainWindow(), "借阅管理按钮", 1);
}

void ShowOverdueLoansPage()
{
    ShowLoanList(kOverdueLoans);
    MarkNavigation(MainWindow(), "借阅管理按钮", 1);
}

void FilterMainList(int link)
{
    auto& window = MainWindow();
    // The pop-up hides before the range check, so an out-of-range link still hides it.
    window["详细信息列表框"].SetVisible(false);
    if (link < 1 || link > 5) return;
    auto& list = window.Get<gui::ListView>("超级列表框");
    const std::string mode = list.Tag();
    Subset subset;
    if (mode == kBookListTag)
        subset = BookSubset(link);
    else if (mode == kReaderListTag)
        subset = ReaderSubset(link);
    else if (mode == kLoanListTag)
        subset = LoanSubset(link);
    else
        return;
    // The loop has an empty body and repeats the fill until it succeeds or the operator gives up.
    // The columns, counts and ranking stay as they were.
    while (!FillListFromQuery(list, subset.query, subset.defaultIcon, subset.rules) &&
           OperatorRetriesUnreadRows()) {
    }
}

ModeIcons IconsOfMode(const std::string& modeTag)
{
    // Searches the three mode tables in turn; a tag that matches none gets the default-constructed
    // ModeIcons.
    for (const ListMode* mode : {&kBookMode, &kReaderMode, &kLoanMode})
        if (modeTag == mode->tag) return {mode->defaultIcon, mode->rules};
    return {};
}
