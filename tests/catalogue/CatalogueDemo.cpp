// Shows one window of the catalogue or the register on a copy of the delivered database with
// the tests' small library, for a look or a screenshot, then ends after the given number of
// seconds (default 5).
//     catalogue_demo.exe book-add|book-edit|reader-register|reader-edit|book-types|
//                        reader-categories [seconds]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GlobalState.h"
#include "catalogue/BookEditorWindow.h"
#include "catalogue/CategoryWindow.h"
#include "circulation/SmallLibrary.h"
#include "platform/database/DatabasePassword.h"
#include "platform/gui/Gui.h"
#include "platform/text/CalendarDate.h"
#include "readers/ReaderEditorWindow.h"
#include "store/Connections.h"
#include "support/TestFiles.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

namespace {

// Makes the matching row current; the loop goes on past a match, so the last row whose cell in
// that column equals the key is the one left current, and with no match the current row is
// unchanged.
void SelectRow(int column, const std::string& key)
{
    auto& list = MainWindow().Get<gui::ListView>("超级列表框");
    for (int row = 0; row < list.RowCount(); ++row)
        if (list.Cell(row, column) == key) list.SetCurrentRow(row);
}

// Opens the window of the choice; null for an unknown choice.
gui::Form* Open(const std::string& choice)
{
    if (choice == "book-add") {
        gui::Form& editor = BookEditorWindow();
        // The tag is set before Load, as the benchmark does for its add runs, so the editor loads
        // in the mode the tag names.
        editor.SetTag(kBookAddTag);
        editor.Load();
        editor["书刊条码框"].SetText("B0100");
        editor["书刊名称框"].SetText("计算机组成原理");
        editor["书刊编码框"].SetText("TP303");
        return &editor;
    }
    if (choice == "book-edit") {
        ShowBookList();
        // Column 4 of the book list is matched against B003, a row of the small library added in
        // main.
        SelectRow(4, "B003");
        OpenBookForEdit(MainWindow().Get<gui::ListView>("超级列表框"));
        return &BookEditorWindow();
    }
    if (choice == "reader-register") {
        OpenReaderEditorForAdd();
        ReaderEditorWindow()["姓名编辑框"].SetText("王小明");
        return &ReaderEditorWindow();
    }
    if (choice == "reader-edit") {
        ShowReaderList();
        SelectRow(1, "R002");
        OpenReaderForEdit();
        return &ReaderEditorWindow();
    }
    if (choice == "book-types" || choice == "reader-categories") {
        OpenCategoryWindow(choice == "book-types" ? kBookTypeTag : kReaderCategoryTag,
                           gui::LoadMode::Modeless);
        return &CategoryWindow();
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string choice = argc > 1 ? argv[1] : "book-add";
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 5;
    // Each run works on a fresh copy in its own folder, so the delivered database is never
    // written.
    const std::filesystem::path folder = FreshTestFolder("catalogue-demo");
    std::filesystem::copy_file(DeliveredDatabase(), folder / "Library.mdb");
    CreateGlobalState();
    Globals().CurrentUserName = "超级管理员";
    // The steps run in order and stop at the first failure: open the copy, add the small library,
    // add the TP category; any failure ends the demo with 1 before a window opens.
    if (!MainConnection().Open(GbkPath(folder / "Library.mdb"),
                               platform::kDefaultDatabasePassword) ||
        !AddSmallLibrary() ||
        !MainConnection().Execute("insert into [书刊类别] (编码,类型) values ('TP','计算机')")) {
        std::fprintf(stderr, "cannot prepare the database in %s\n", GbkPath(folder).c_str());
        return 1;
    }
    // Today is pinned so that whatever the windows derive from today's date is the same on every
    // run.
    platform::SetTodayForTesting([] { return platform::CalendarDate{2018, 1, 20}; });
    gui::Form* window = Open(choice);
    if (!window) {
        std::fprintf(stderr, "unknown window %s\n", choice.c_str());
        return 2;
    }
    // Closing the window and the timer's first tick both end the loop with 0, whichever comes
    // first.
    window->onWillDestroy = [] { gui::QuitMessageLoop(0); };
    gui::Form ticker(
        {"DemoTimer", "", {0, 0, 1, 1}, {gui::design::Timer("时钟", seconds * 1000)}, "", false});
    ticker.Get<gui::Timer>("时钟").onTick = [] { gui::QuitMessageLoop(0); };
    ticker.Load();
    const int code = gui::RunMessageLoop();
    // The window is unloaded and the connection closed before the folder is removed, since the
    // database file lies in it; a failed removal is ignored and the loop's code is returned.
    window->Unload();
    MainConnection().Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return code;
}
