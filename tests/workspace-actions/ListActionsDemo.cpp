// The shared list's pop-up menu or loan details as an operator sees them, for a look or a
// screenshot: the main window after a login's set-up on the small library of the circulation
// tests, then
//     list_actions_demo.exe menu      the book list with a row selected and its pop-up menu open
//     list_actions_demo.exe details   the loan list with the details of a returned loan
// The program runs until it is closed (the menu until it is dismissed).
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <filesystem>
#include <string>

#include "app/GlobalState.h"
#include "circulation/SmallLibrary.h"
#include "platform/gui/Gui.h"
#include "platform/picture/ProgramPictures.h"
#include "store/Connections.h"
#include "store/Settings.h"
#include "support/GuiDriver.h"
#include "support/TestFiles.h"
#include "workspace/LoanDetails.h"
#include "workspace/MainListMenus.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"
#include "workspace/MainWindowSetUp.h"

namespace {

// Selects the row and puts the mouse pointer on it, as a click there would.
void PointAtRow(gui::ListView& list, int row)
{
    guitest::Pump(100);
    list.SetCurrentRow(row);
    HWND native = (HWND)list.Handle();
    RECT cell = {LVIR_LABEL, 0, 0, 0};
    SendMessageW(native, LVM_GETITEMRECT, row, (LPARAM)&cell);
    POINT at = {cell.left + 120, (cell.top + cell.bottom) / 2};
    ClientToScreen(native, &at);
    SetCursorPos(at.x, at.y);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "menu";
    const auto folder = FreshTestFolder("list-actions-demo");
    std::filesystem::copy_file(DeliveredDatabase(), folder / "Library.mdb");
    CreateGlobalState();
    Globals().DatabasePath = GbkPath(folder / "Library.mdb");
    Globals().SettingsPath = GbkPath(folder / "User.ini");
    WriteBackgroundChoice("0");
    MainWindow().Load();
    Globals().CurrentUserName = "超级管理员";
    StartMainWindowSetUp(platform::ProgramPicture("DefaultPortrait"));
    guitest::Pump(1500);
    AddSmallLibrary();
    MainConnection().Execute(
        "insert into [借还表] (证卡编码,姓名,书刊编码,书刊名称,书刊条码,借书日期,应还日期,还书日期,"
        "还否,借书操作员,还书操作员,借书备注,备注) values ('R001','张三','TS001','数据结构','B001',"
        "'2017/12/05','2018/01/04','2017/12/"
        "20','已还','管理员','超级管理员','借时完好','还时有笔记')");
    auto& list = MainWindow().Get<gui::ListView>("超级列表框");
    if (what == "details") {
        ShowLoanListPage();
        PointAtRow(list, 3);
        ShowLoanDetails();
    } else {
        ShowBookListPage();
        PointAtRow(list, 2);
        ShowListContextMenu();
    }
    return gui::RunMessageLoop();
}
