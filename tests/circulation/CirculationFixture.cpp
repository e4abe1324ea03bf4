#include "circulation/CirculationFixture.h"

#include "circulation/CirculationWindow.h"
#include "circulation/DueReminderWindow.h"
#include "circulation/SearchWindow.h"
#include "platform/database/DatabasePassword.h"
#include "platform/gui/Gui.h"
#include "platform/text/CalendarDate.h"
#include "store/Connections.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

const char* const kFixtureRows[] = {
    "insert into [读者库] (证卡编码,姓名,输入码,性别,班级,读者类别) values "
    "('R001','张三','ZS','男','一班','普通读者')",
    "insert into [读者库] (证卡编码,姓名,输入码,性别,班级,读者类别,借书次数,未还本数) values "
    "('R002','李四','LS','女','二班','高级读者',3,2)",
    "insert into [读者库] (证卡编码,姓名,输入码,性别,班级,读者类别) values "
    "('R003','王五','WW','男','三班','进修生')",
    "insert into [读者库] (证卡编码,姓名,输入码,性别,班级,读者类别) values "
    "('R004','赵六','ZL','男','四班','')",
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,书刊作者,书架位置,状态,"
    "ISBN,备注) values ('TS001','数据结构','SJJG','B001','计算机','严蔚敏','A-1','在库','9787111',"
    "'完好')",
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,书刊作者,书架位置,状态,"
    "被借次数) values ('TS002','算法导论','SFDL','B002','计算机','科尔曼','A-2','出借',1)",
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,书刊作者,书架位置,状态) "
    "values ('TS003','旧课本','JKB','B003','教材','佚名','C-9','丢失')",
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,书刊作者,书架位置,状态,"
    "ISBN) values ('TS004','编译原理','BYYL','B004','计算机','阿霍','A-3','在库','B005')",
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,书刊作者,书架位置,状态) "
    "values ('TS005','计算机网络','JSJWL','B005','计算机','谢希仁','A-4','在库')",
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,书刊作者,书架位置,状态,"
    "被借次数) values ('TS006','离散数学','LSSX','B006','数学','左孝凌','B-1','在库',1)",
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,书刊作者,书架位置,状态,"
    "被借次数) values ('TS007','线性代数','XXDS','B007','数学','同济','B-2','出借',1)",
    "insert into [借还表] (证卡编码,姓名,书刊编码,书刊名称,书刊条码,借书日期,应还日期,借书操作员,"
    "续借次数,备注) values ('R002','李四','TS002','算法导论','B002','2017/12/01','2018/01/19',"
    "'管理员',1,'封面有折痕')",
    "insert into [借还表] (证卡编码,姓名,书刊编码,书刊名称,书刊条码,借书日期,应还日期,借书操作员) "
    "values ('R002','李四','TS007','线性代数','B007','2017/11/21','2018/01/20','超级管理员')",
    "insert into [借还表] (证卡编码,姓名,书刊编码,书刊名称,书刊条码,借书日期,应还日期,还书日期,"
    "还否,借书操作员,还书操作员) values ('R002','李四','TS006','离散数学','B006','2017/10/01',"
    "'2017/11/30','2017/11/02','已还','老王','超级管理员')",
};

}  // namespace

void CirculationFixture::SetUp()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = FreshTestFolder(std::string(test->test_suite_name()) + "-" + test->name());
    fs::copy_file(DeliveredDatabase(), folder / "Library.mdb");
    CreateGlobalState();
    Globals().DatabasePath = GbkPath(folder / "Library.mdb");
    Globals().SettingsPath = GbkPath(folder / "User.ini");
    Globals().CurrentUserName = "超级管理员";
    ASSERT_TRUE(MainConnection().Open(Globals().DatabasePath, platform::kDefaultDatabasePassword));
    SetToday(2018, 1, 20);
    for (const char* row : kFixtureRows)
        Exec(row);
}

void CirculationFixture::TearDown()
{
    for (gui::Form* window : {&SearchWindow(), &DueReminderWindow(), &CirculationWindow()})
        window->Unload();
    platform::SetTodayForTesting({});
    MainConnection().Close();
    ReleaseGlobalState();
    EXPECT_TRUE(script.Problems().empty()) << script.Problems().front();
    EXPECT_EQ(script.RemainingAnswers(), 0u);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

void CirculationFixture::SetToday(int year, int month, int day)
{
    platform::SetTodayForTesting([=] { return platform::CalendarDate{year, month, day}; });
}

void CirculationFixture::Exec(const std::string& statement)
{
    ASSERT_TRUE(MainConnection().Execute(statement)) << statement;
}

std::string CirculationFixture::FirstText(const std::string& statement)
{
    int rows = MainConnection().Query(statement);
    std::string text = rows ? MainConnection().Read(rows, 1).AsText() : "(query failed)";
    if (rows)
        MainConnection().CloseRecordSet(rows);
    return text;
}

std::string CirculationFixture::CopyState(const std::string& barcode)
{
    const std::string where = " from [书刊库] where [书刊条码]='" + barcode + "'";
    return FirstText("select [状态]" + where) + "/" + FirstText("select [被借次数]" + where);
}

std::string CirculationFixture::ReaderCounts(const std::string& card)
{
    const std::string where = " from [读者库] where [证卡编码]='" + card + "'";
    return FirstText("select [借书次数]" + where) + "/" + FirstText("select [未还本数]" + where);
}

std::string CirculationFixture::LoanTablesSnapshot()
{
    std::string all;
    for (const char* table : {"借还表", "书刊库", "读者库"}) {
        int rows = MainConnection().Query(std::string("select * from [") + table + "] order by id");
        for (; !MainConnection().End(rows); MainConnection().Next(rows)) {
            for (int column = 1; column <= 21; ++column)
                all += MainConnection().Read(rows, column).AsText() + "|";
            all += "\n";
        }
        MainConnection().CloseRecordSet(rows);
    }
    return all;
}

std::string CirculationFixture::TakeBoxes()
{
    std::string lines;
    for (const auto& box : script.Shown())
        lines += box.title + "|" + box.text + "|" + std::to_string(box.style) + "\n";
    script.ClearRecord();
    return lines;
}

gui::Form& CirculationFixture::OpenDesk(const std::string& tag)
{
    if (tag == kBorrowTag) {
        OpenCirculationDesk();
    } else if (tag == kQueryTag) {
        OpenCirculationQuery();
    } else {
        // As the loan details of the main list open it: return mode, not modal.
        CirculationWindow().SetTag(tag);
        CirculationWindow().SetVisible(false);
        CirculationWindow().Load();
        CirculationWindow().SetVisible(true);
    }
    guitest::Pump(20);
    return CirculationWindow();
}

HWND CirculationFixture::Control(const std::string& name)
{
    return (HWND)CirculationWindow()[name].Handle();
}

std::string CirculationFixture::TextOf(const std::string& name)
{
    return CirculationWindow()[name].Text();
}

void CirculationFixture::TypeAndPress(const std::string& box, const std::string& text, int key)
{
    HWND control = Control(box);
    guitest::MoveFocus(control);
    guitest::TypeText(control, text);
    guitest::PressKey(control, key);
}

std::string CirculationFixture::FocusedName()
{
    return guitest::NameOf(GetFocus());
}

std::string CirculationFixture::LoanRows()
{
    HWND list = Control("借书情况列表框");
    guitest::Pump(10);  // the native list takes its rows from the run time's on the next turn
    std::string lines;
    for (int row = 0; row < guitest::ListRowCount(list); ++row) {
        for (int column = 1; column <= 8; ++column)
            lines += guitest::ListCell(list, row, column) + (column < 8 ? "|" : "\n");
    }
    return lines;
}

void CirculationFixture::ClickLoanRow(int row)
{
    guitest::Pump(10);
    guitest::ClickListRow(Control("借书情况列表框"), row);
}
