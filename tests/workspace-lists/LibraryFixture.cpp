/*
 * Builds a small library in the database that FrameFixture provides, and gives the list tests
 * helpers that read it back. SetUp runs the base set-up and then inserts the copies of kCopies,
 * twelve generated readers and the loans of kLoans through Run, so ids follow array order. Every
 * date is written relative to today with DateLiteral, and tests compare shown dates with
 * ShownDate, so expected values hold on any day. The other helpers read MainWindow's controls by
 * name: the shared list, the ranking, the labels 标签1 to 标签5, and a list's column texts or icons.
 */
#include "LibraryFixture.h"

#include "platform/settings/IniFile.h"
#include "platform/text/CalendarDate.h"
#include "store/Connections.h"
#include "workspace/MainWindow.h"

namespace {

struct Copy {
    const char* code;
    const char* title;
    const char* status;
    int enteredDaysAgo;  // -1: no date
    int loans;
};

// The copies go in in this order, so the first entry, A-003, gets id 1 and A-001 gets id 2; an
// enteredDaysAgo of -1 writes null into 入库日期.
const Copy kCopies[] = {
    {"A-003", "围城", "在库", 30, 5},    {"A-001", "红楼梦", "出借", 30, 9},
    {"A-002", "西游记", "丢失", 30, 1},  {"A-004", "水浒传", "在库", 1, 3},
    {"A-005", "三国演义", "出借", 2, 7}, {"A-006", "边城", "丢失", 3, 0},
    {"A-007", "活着", "修补", 0, 2},     {"A-008", "呐喊", "在库", 7, 4},
    {"A-009", "子夜", "在库", -1, 6},
};

struct Loan {
    const char* reader;
    const char* barcode;
    const char* state;
    int borrowed;
    int due;
};

// BX99 matches none of the copies' barcodes, which run from B001 to B009.
const Loan kLoans[] = {
    {"R001", "B001", "已还", -40, -10}, {"R002", "B004", "未还", -5, 25},
    {"R003", "B005", "未还", -30, 0},   {"R004", "B007", "未还", -31, -1},
    {"R001", "BX99", "已还", -20, 10},
};

std::string Quoted(const std::string& text)
{
    return platform::SqlText(text);
}

}  // namespace

void LibraryFixture::SetUp()
{
    FrameFixture::SetUp();
    for (const Copy& copy : kCopies) {
        const std::string code = copy.code;
        // The barcode is B plus the code from its third character on, so A-003 gives B003.
        Run("insert into [书刊库] ([书刊编码],[书刊名称],[输入码],[书刊条码],[书刊类别],[书刊作者],"
            "[书架位置],[状态],[入库日期],[备注],[被借次数]) values (" +
            Quoted(code) + "," + Quoted(copy.title) + ",'PY'," + Quoted("B" + code.substr(2)) +
            ",'未分类','作者','A-1'," + Quoted(copy.status) + "," +
            (copy.enteredDaysAgo < 0 ? std::string("null") : DateLiteral(-copy.enteredDaysAgo)) +
            ",'完好'," + std::to_string(copy.loans) + ")");
    }
    // Readers 1 to 6 take these categories in turn, and readers 7 to 12 all take 普通读者.
    const char* categories[] = {"普通读者", "普通读者", "高级读者", "管理员", "超级管理员", "访客"};
    for (int n = 1; n <= 12; ++n) {
        // n = 9 gives R009 and n = 10 gives R010; 借书次数 is 13 - n, so R001 has 12 and R012 has 1.
        const std::string card = (n < 10 ? "R00" : "R0") + std::to_string(n);
        Run("insert into [读者库] ([证卡编码],[姓名],[输入码],[性别],[班级],[读者类别],[借书次数],"
            "[未还本数]) values (" +
            Quoted(card) + ",'读者" + std::to_string(n) + "','DZ','男','一班'," +
            Quoted(n <= 6 ? categories[n - 1] : "普通读者") + "," + std::to_string(13 - n) + ",0)");
    }
    for (const Loan& loan : kLoans)
        Run("insert into [借还表] ([证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],"
            "[应还日期],[还否],[借书操作员]) values (" +
            Quoted(loan.reader) + ",'读者','A-000','借还表的书名'," + Quoted(loan.barcode) + "," +
            DateLiteral(loan.borrowed) + "," + DateLiteral(loan.due) + "," + Quoted(loan.state) +
            ",'超级管理员')");
}

void LibraryFixture::Run(const std::string& statement)
{
    // ASSERT_TRUE in this void helper returns only from Run, so the calling test goes on after a
    // failed statement; the failure message prints the statement.
    ASSERT_TRUE(MainConnection().Execute(statement)) << statement;
}

std::string LibraryFixture::DateLiteral(int days)
{
    // The formatted date is wrapped in # signs, the form a date takes inside a statement here.
    return "#" + platform::FormatDateText(platform::AddDays(platform::Today(), days)) + "#";
}

std::string LibraryFixture::ShownDate(int days)
{
    return platform::DateText(platform::AddDays(platform::Today(), days));
}

void LibraryFixture::WriteNewBookDays(const std::string& value)
{
    ASSERT_TRUE(platform::WriteIniText(Globals().SettingsPath, "Config", "新旧书", value));
}

gui::ListView& LibraryFixture::SharedList()
{
    return MainWindow().Get<gui::ListView>("超级列表框");
}

gui::ListView& LibraryFixture::Ranking()
{
    return MainWindow().Get<gui::ListView>("排行榜列表框");
}

std::string LibraryFixture::TextOf(const std::string& control)
{
    return MainWindow()[control].Text();
}

std::vector<std::string> LibraryFixture::Numbers()
{
    std::vector<std::string> numbers;
    for (int n = 1; n <= 5; ++n) numbers.push_back(TextOf("标签" + std::to_string(n)));
    return numbers;
}

std::vector<std::string> LibraryFixture::Column(const gui::ListView& list, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < list.RowCount(); ++row) texts.push_back(list.Cell(row, column));
    return texts;
}

std::vector<int> LibraryFixture::Icons(const gui::ListView& list)
{
    std::vector<int> icons;
    for (int row = 0; row < list.RowCount(); ++row) icons.push_back(list.Icon(row));
    return icons;
}
