/*
 * Builds the right-click menu of 超级列表框 for the list's current mode, pops it up at the pointer and
 * runs the chosen entry. Each entry carries a MenuCommand id, and RunCommand maps that id through
 * a table of routines, so the menu builders and the table meet only through the enum.
 */
#include "workspace/MainListMenus.h"

#include <string>
#include <vector>

#include "catalogue/BookEditorWindow.h"
#include "circulation/DueReminderWindow.h"
#include "export/ListExport.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/gui/services/PopupMenu.h"
#include "readers/ReaderEditorWindow.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

namespace {

// What each entry runs, by the id its menu entry carries.
enum MenuCommand {
    // The ids start at 1, which leaves 0 for the submenu headers that carry no command.
    kExportBooks = 1,
    kBookTest,
    kAddBook,
    kEditBook,
    kExportReaders,
    kReaderTest,
    kAddReader,
    kEditReader,
    kExportLoans,
    kLoanTest,
    kClearReturnedLoans,
};

gui::ListView& SharedList()
{
    return MainWindow().Get<gui::ListView>("超级列表框");
}

void EditSelectedBook()
{
    OpenBookForEdit(SharedList());
}

void RunCommand(int command)
{
    // Indexed by MenuCommand, so the order must follow the enum with slot 0 empty, or an entry
    // would run another entry's routine.
    static void (*const routines[])() = {
        nullptr,           ExportBookListToExcel,   ShowBookTestNotice,   OpenBookEditorForAdd,
        EditSelectedBook,  ExportReaderListToExcel, ShowReaderTestNotice, OpenReaderEditorForAdd,
        OpenReaderForEdit, ExportLoanListToExcel,   ShowLoanTestNotice,   ClearAllReturnedLoans,
    };
    // Ids outside 1 to kClearReturnedLoans, 0 among them, run nothing.
    if (command > 0 && command <= kClearReturnedLoans) routines[command]();
}

std::vector<platform::MenuEntry> BookMenu(const gui::ListView& list)
{
    // Editing a book needs a selected row and at least ten columns; a list of eight columns, for
    // example, disables 书刊信息修改.
    const bool canEdit = list.CurrentRow() >= 0 && list.ColumnCount() >= 10;
    return {{"书刊列表导出", kExportBooks},
            {"书刊管理测试", kBookTest},
            {"书刊管理", 0, true, {{"新书入库", kAddBook}, {"书刊信息修改", kEditBook, canEdit}}}};
}

std::vector<platform::MenuEntry> ReaderMenu(const gui::ListView& list)
{
    const bool canEdit = list.CurrentRow() >= 0;
    return {{"读者列表导出", kExportReaders},
            {"读者管理测试", kReaderTest},
            {"读者管理",
             0,
             true,
             {{"读者信息注册", kAddReader}, {"读者信息修改", kEditReader, canEdit}}}};
}

std::vector<platform::MenuEntry> LoanMenu(const gui::ListView& list)
{
    // Only the test entry depends on a selection, so the export and the clearing stay enabled on
    // an empty list.
    return {{"借还列表导出", kExportLoans},
            {"借还列表测试", kLoanTest, list.CurrentRow() >= 0},
            {"清除全部记录", kClearReturnedLoans}};
}

void ShowTestNotice(const std::string& title)
{
    // The last argument is the closing delay in milliseconds (50000 gives 50 seconds), and the
    // main window's handle owns the box.
    platform::ShowTimedMessageBox(
        MainWindow().Handle(),
        title + "\r\n此功能目前仅供测试使用，请谨慎使用\r\n（不保证后期继续保留此功能）", "信息",
        platform::kBoxInformation, 50000);
}

}  // namespace

void ShowListContextMenu()
{
    gui::Form& window = MainWindow();
    const gui::ListView& list = SharedList();
    const std::string mode = list.Tag();
    std::vector<platform::MenuEntry> menu;
    if (mode == kBookListTag) {
        window["详细信息列表框"].SetVisible(false);
        menu = BookMenu(list);
    } else if (mode == kReaderListTag) {
        menu = ReaderMenu(list);
    } else if (mode == kLoanListTag) {
        menu = LoanMenu(list);
    } else {
        return;
    }
    RunCommand(platform::PopUpMenuAtMouse(window.Handle(), menu));
}

void ShowBookTestNotice()
{
    ShowTestNotice("_____________图书管理测试_____________");
}

void ShowReaderTestNotice()
{
    ShowTestNotice("___________读者员管理测试___________");
}

void ShowLoanTestNotice()
{
    ShowTestNotice("_____________借还列表测试_____________");
}
