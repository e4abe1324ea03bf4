/*
 * Builds the main window on the EditorFixture database plus a few extra rows, and tears it down
 * again without running the window's shut-down handler. The extra rows are inserted before the
 * window loads, so its first fill of the shared list already holds them. The helpers find a row by
 * a cell's text and read the list back as columns or as "a|b" lines for comparison.
 */
#include "workspace-actions/ListActionsFixture.h"

#include <utility>

#include "circulation/CirculationWindow.h"
#include "platform/gui/Gui.h"
#include "support/GuiDriver.h"
#include "workspace/MainWindow.h"

namespace {

// Titles with a quote (doubled inside the SQL literal), a percent sign and an underscore, and a
// remark with a comma and quotes, give the search tests their pattern-sign cases. The two loans
// share a reader and a copy and differ only in their dates.
const char* const kExtraRows[] = {
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,状态,入库日期) values "
    "('TS008','O''Neil传','ONZ','B008','未分类','在库','2018/01/15')",
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,状态,备注) values "
    "('TS009','100%纯棉','BFZCM','B009','未分类','在库','含,逗号与\"引号\"')",
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,状态) values "
    "('TS010','A_B手册','ABSC','B010','未分类','在库')",
    "insert into [借还表] (证卡编码,姓名,书刊编码,书刊名称,书刊条码,借书日期,应还日期,还书日期,"
    "还否,借书操作员,还书操作员,借书备注,备注) values ('R001','张三','TS001','数据结构','B001',"
    "'2017/12/05','2018/01/04','2017/12/20','已还','管理员','超级管理员','借时完好','还时有笔记')",
    "insert into [借还表] (证卡编码,姓名,书刊编码,书刊名称,书刊条码,借书日期,应还日期,还书日期,"
    "还否,借书操作员,还书操作员,借书备注,备注) values ('R001','张三','TS001','数据结构','B001',"
    "'2017/11/01','2017/12/01','2017/11/10','已还','老王','老王','第一次','第一次还')",
};

}  // namespace

void ListActionsFixture::SetUp()
{
    EditorFixture::SetUp();
    for (const char* row : kExtraRows) Exec(row);
    MainWindow().Load();
    ASSERT_TRUE(MainWindow().IsLoaded());
}

void ListActionsFixture::TearDown()
{
    CirculationWindow().Unload();
    // std::exchange leaves nullptr in onWillDestroy, so Unload runs no shut-down. The handler is
    // put back afterwards, so the next test's window still has it.
    auto shutDown = std::exchange(MainWindow().onWillDestroy, nullptr);
    MainWindow().Unload();
    MainWindow().onWillDestroy = shutDown;
    EditorFixture::TearDown();
}

gui::ListView& ListActionsFixture::SharedList()
{
    return MainWindow().Get<gui::ListView>("超级列表框");
}

HWND ListActionsFixture::MainControl(const std::string& name)
{
    return (HWND)MainWindow()[name].Handle();
}

// Scans from the top and selects the first match only. On no match it records a non-fatal failure
// and returns -1, so callers go on with "no row".
int ListActionsFixture::SelectRowWith(int column, const std::string& text)
{
    gui::ListView& list = SharedList();
    for (int row = 0; row < list.RowCount(); ++row) {
        if (list.Cell(row, column) == text) {
            list.SetCurrentRow(row);
            return row;
        }
    }
    ADD_FAILURE() << "no row of the shared list holds " << text << " in column " << column;
    return -1;
}

std::vector<std::string> ListActionsFixture::Column(const gui::ListView& list, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < list.RowCount(); ++row) texts.push_back(list.Cell(row, column));
    return texts;
}

// With columns {5, 7} and a row whose cells there are "B002" and "未还", the line is "B002|未还\n".
// Only cells after the first get the "|" separator.
std::string ListActionsFixture::Rows(const std::vector<int>& columns)
{
    const gui::ListView& list = SharedList();
    std::string lines;
    for (int row = 0; row < list.RowCount(); ++row) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            lines += (i ? "|" : "") + list.Cell(row, columns[i]);
        lines += "\n";
    }
    return lines;
}
