// The three exports of the shared list, the written workbook read back cell by cell: what each
// writes, the dialog and its proposed name, the cancel, the empty list, the name's suffix, a
// save that fails, rows the database does not give, two exports in a row.
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GlobalState.h"
#include "database/HeldDatabaseFile.h"
#include "export/ListExport.h"
#include "export/WorkbookReading.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/text/CalendarDate.h"
#include "platform/text/WideText.h"
#include "store/Connections.h"
#include "store/DatabaseOpening.h"
#include "support/TestFiles.h"
#include "workspace-actions/ListActionsFixture.h"
#include "workspace/MainListModes.h"
#include "workspace/MainListSearch.h"
#include "workspace/MainWindow.h"

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

namespace {

// A file name of the program's GBK texts as a path.
fs::path Named(const std::string& gbk)
{
    return fs::path(platform::WideFromGbk(gbk));
}

}  // namespace

class ExportTest : public ListActionsFixture {
protected:
    void SetUp() override
    {
        ListActionsFixture::SetUp();
        platform::SetClockForTesting([] { return platform::ClockTime{2018, 5, 12, 14, 3, 9}; });
        wchar_t old[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, old);
        oldFolder = old;
        SetCurrentDirectoryW(folder.c_str());
        workingFolder = platform::CurrentFolder();
    }
    void TearDown() override
    {
        SetCurrentDirectoryW(oldFolder.c_str());
        platform::SetClockForTesting({});
        ListActionsFixture::TearDown();
    }

    // Runs the export with the file chosen in the dialog; the boxes it showed.
    std::vector<platform::ShownBox> Export(void (*exportList)(), const fs::path& chosen)
    {
        script.ChooseFile(GbkPath(chosen)).AnswerMessageBox(platform::kAnswerOk);
        exportList();
        auto shown = script.Shown();
        script.ClearRecord();
        return shown;
    }
    std::string SuccessMessage(const fs::path& file) const
    {
        return "导出文件成功！\r\n该文件保存在" + workingFolder + "下,文件名为:" + GbkPath(file);
    }
    // The names in the test's folder other than the database and the settings.
    Names FilesBesideTheDatabase() const
    {
        Names names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = GbkPath(entry.path().filename());
            if (name != "Library.mdb" && name != "User.ini") names.push_back(name);
        }
        return names;
    }
    // Every cell of the workbook equals the list's title or text, from A1, and nothing else
    // is in the sheet.
    void ExpectSheetIsTheList(const SheetContents& sheet, int columns)
    {
        const gui::ListView& list = SharedList();
        ASSERT_EQ(list.ColumnCount(), columns);
        std::size_t filled = 0;
        for (int k = 0; k < columns; ++k) {
            const std::string letter(1, char('A' + k));
            EXPECT_EQ(CellText(sheet, letter + "1"), list.Column(k).title) << letter << 1;
            filled += !list.Column(k).title.empty();
            for (int j = 0; j < list.RowCount(); ++j) {
                const std::string cell = letter + std::to_string(j + 2);
                EXPECT_EQ(CellText(sheet, cell), list.Cell(j, k)) << cell;
                filled += !list.Cell(j, k).empty();
            }
        }
        EXPECT_EQ(sheet.cells.size(), filled) << "cells beyond the list's";
    }

    std::wstring oldFolder;
    std::string workingFolder;
};

struct ExportCase {
    void (*exportList)();
    void (*showOtherPage)();  // shown before the export, which turns to its own list
    const char* tag;
    const char* prefix;
    int columns;
    int rows;
};

TEST_F(ExportTest, EachExportWritesItsFullListAsShownIntoASheetNamedAfterItsPrefix)
{
    const ExportCase cases[] = {
        {ExportBookListToExcel, ShowReaderListPage, "书刊列表", "导出图书信息", 11, 10},
        {ExportReaderListToExcel, ShowLoanListPage, "读者列表", "导出读者信息", 9, 4},
        {ExportLoanListToExcel, ShowBookListPage, "借还列表", "导出借还信息", 10, 5},
    };
    for (const ExportCase& c : cases) {
        c.showOtherPage();
        const fs::path file = folder / Named(std::string(c.prefix) + ".xlsx");
        const auto shown = Export(c.exportList, file);
        ASSERT_EQ(shown.size(), 2u) << c.prefix;
        const platform::ShownBox& dialog = shown[0];
        EXPECT_EQ(dialog.type, platform::BoxType::FileDialog);
        EXPECT_EQ(dialog.kind, 1);
        EXPECT_EQ(dialog.title, "保存Excel文件");
        EXPECT_EQ(dialog.filter, "Excel文件|*.xlsx");
        EXPECT_EQ(dialog.defaultSuffix, "xlsx");
        EXPECT_EQ(dialog.initialFolder, workingFolder);
        EXPECT_EQ(dialog.text, std::string(c.prefix) + "2018年5月12日14时3分9秒.xlsx");
        EXPECT_EQ(shown[1].text, SuccessMessage(file));
        EXPECT_EQ(shown[1].style, 0);
        EXPECT_EQ(shown[1].title, "信息：");

        EXPECT_EQ(SharedList().Tag(), c.tag);
        EXPECT_EQ(SharedList().RowCount(), c.rows);
        const SheetContents sheet = ReadWorkbook(file);
        ASSERT_TRUE(sheet.read) << c.prefix;
        EXPECT_EQ(sheet.name, c.prefix);
        ExpectSheetIsTheList(sheet, c.columns);
    }
}

// The last cell's column is fitted to that cell's text; no other column gets a width.
TEST_F(ExportTest, TheLastCellsColumnIsFittedToItsText)
{
    const fs::path file = folder / "readers.xlsx";
    Export(ExportReaderListToExcel, file);
    const SheetContents sheet = ReadWorkbook(file);
    ASSERT_EQ(sheet.widths.size(), 1u);
    EXPECT_EQ(sheet.widths.begin()->first, 9) << "column I";
    EXPECT_GT(sheet.widths.begin()->second, 0);
}

TEST_F(ExportTest, TheProposedTimeShrinksWhenSecondsOrMinutesAreZero)
{
    const struct {
        platform::ClockTime time;
        const char* text;
    } cases[] = {
        {{2018, 5, 12, 14, 3, 9}, "2018年5月12日14时3分9秒"},
        {{2018, 5, 12, 14, 3, 0}, "2018年5月12日14时3分"},
        {{2018, 5, 12, 14, 0, 0}, "2018年5月12日14时"},
        {{2018, 5, 12, 0, 0, 0}, "2018年5月12日"},
        {{2018, 12, 1, 0, 5, 0}, "2018年12月1日0时5分"},
        {{2019, 1, 1, 0, 0, 7}, "2019年1月1日0时0分7秒"},
        {{2019, 1, 1, 9, 0, 7}, "2019年1月1日9时0分7秒"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExportTimeText(c.time), c.text);

    platform::SetClockForTesting([] { return platform::ClockTime{2018, 5, 12, 14, 0, 0}; });
    script.CancelFileDialog().AnswerMessageBox(platform::kAnswerOk);
    ExportLoanListToExcel();
    EXPECT_EQ(script.Shown().at(0).text, "导出借还信息2018年5月12日14时.xlsx");
}

TEST_F(ExportTest, ACancelWritesNothingAndLeavesTheFullListShown)
{
    ShowReaderListPage();
    MainWindow()["查找内容框"].SetText("李");
    SearchMainList();
    script.CancelFileDialog().AnswerMessageBox(platform::kAnswerOk);
    ExportReaderListToExcel();
    EXPECT_EQ(ShownBoxes(),
              "保存Excel文件|导出读者信息2018年5月12日14时3分9秒.xlsx|0\n"
              "信息：|由于用户取消,本次导出失败！|0\n");
    EXPECT_EQ(SharedList().Tag(), "读者列表");
    EXPECT_EQ(SharedList().RowCount(), 4);
    EXPECT_EQ(MainWindow().Get<gui::TabControl>("高级选择夹").CurrentPage(), 1);
    EXPECT_EQ(FilesBesideTheDatabase(), Names{});
}

TEST_F(ExportTest, AnEmptyListIsReportedAfterTheDialogAndNoFileIsMade)
{
    Exec("delete from [借还表]");
    const fs::path file = folder / "loans.xlsx";
    const auto shown = Export(ExportLoanListToExcel, file);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].type, platform::BoxType::FileDialog);
    EXPECT_EQ(shown[1].text, "查询结果列表中没有信息！请先定义条件查询出结果再进行导出.");
    EXPECT_EQ(FilesBesideTheDatabase(), Names{});
}

// The dialog adds ".xlsx" to a name typed without a suffix before it asks about replacing a
// file of that name; the export writes the file the dialog answered and adds nothing after it,
// so an older "报表.xls.xlsx" is never replaced without that question.
TEST_F(ExportTest, TheWorkbookGoesToTheFileTheDialogAnsweredAndNoOther)
{
    const fs::path older = folder / Named("报表.xls.xlsx");
    WriteBytes(older, "an older workbook");
    for (const char* answered : {"报表.xls", "大写.XLSX", "a.xlsx"}) {
        const fs::path file = folder / Named(answered);
        const auto shown = Export(ExportLoanListToExcel, file);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].defaultSuffix, "xlsx");
        EXPECT_EQ(shown[1].text, SuccessMessage(file));
        EXPECT_TRUE(ReadWorkbook(file).read) << answered;
    }
    EXPECT_EQ(ReadBytes(older), "an older workbook");
    EXPECT_EQ(FilesBesideTheDatabase().size(), 4u);
}

// A cell that the workbook cannot hold (a text over 32,767 characters) fails the save as any
// other failure does: the message names the file, and nothing is left under its name or
// beside it.
TEST_F(ExportTest, ACellTheWorkbookRefusesFailsTheSaveAndLeavesNoFile)
{
    Exec("update [书刊库] set [备注]='" + std::string(40000, 'x') + "' where [书刊条码]='B005'");
    const fs::path file = folder / "books.xlsx";
    const auto shown = Export(ExportBookListToExcel, file);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, "出错信息");
    EXPECT_EQ(shown[1].text, "导出文件失败！\r\n无法保存文件:" + GbkPath(file) +
                                 "\r\n请确认该文件夹可以写入，并且该文件没有被其它程序打开。");
    EXPECT_EQ(FilesBesideTheDatabase(), Names{});
}

// Rows that cannot be read (another program holds the file past the busy wait) fail the
// export: its message names the file, and nothing is left under that name or beside it. Once
// the file is free the same export writes every row.
TEST_F(ExportTest, RowsTheDatabaseDoesNotGiveFailTheExportAndLeaveNoFile)
{
    // The file is taken as the export's list page is marked (MarkNavigation empties the search
    // box): after the list is filled, before its rows are read.
    std::unique_ptr<HeldDatabaseFile> held;
    auto& search = MainWindow()["查找内容框"];
    search.SetText("李");
    search.onTextChanged = [&] {
        if (!held) held = std::make_unique<HeldDatabaseFile>(databaseFile);
    };
    const fs::path file = folder / Named("图书.xlsx");
    auto shown = Export(ExportBookListToExcel, file);
    search.onTextChanged = nullptr;
    ASSERT_TRUE(held && held->Held());
    held->Release();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, "出错信息");
    EXPECT_EQ(shown[1].style, 48);
    EXPECT_EQ(shown[1].text,
              "导出文件失败！\r\n无法读取列表的全部内容，数据库文件可能正被其它程序使用。\r\n"
              "没有保存文件:" +
                  GbkPath(file) + "\r\n请稍后重试。");
    EXPECT_EQ(FilesBesideTheDatabase(), Names{});

    shown = Export(ExportBookListToExcel, file);
    EXPECT_EQ(shown.at(1).text, SuccessMessage(file));
    ExpectSheetIsTheList(ReadWorkbook(file), 11);
}

// A list whose rows could not be read and were given up is no empty list: the busy box was
// the answer, and no dialog follows, no "没有信息" and no file.
TEST_F(ExportTest, AListGivenUpWhileTheFileIsHeldExportsNothing)
{
    {
        HeldDatabaseFile held(databaseFile);
        ASSERT_TRUE(held.Held());
        script.AnswerMessageBox(platform::kAnswerNo);
        ExportLoanListToExcel();
    }
    const auto shown = script.Shown();
    script.ClearRecord();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "暂时无法读取列表的内容，数据库文件可能正被其它程序使用。\r\n"
                             "请关闭使用它的程序后重试。是否重试？");
    EXPECT_EQ(FilesBesideTheDatabase(), Names{});
}

// The backup and the restore after an export ask with their own title, filter and proposed
// name: nothing of the export's dialog is left to them.
TEST_F(ExportTest, TheBackupAndTheRestoreAfterAnExportAskWithTheirOwnSettings)
{
    Export(ExportBookListToExcel, folder / "books.xlsx");
    script.CancelFileDialog().AnswerInputBox("Quillane2026").CancelFileDialog();
    BackupDatabase();
    RestoreDatabase();
    const auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 3u);
    const struct {
        const platform::ShownBox& dialog;  // as shown
        int kind;
        const char* title;
        const char* filter;
        const char* defaultSuffix;
        const char* proposed;
    } dialogs[] = {
        {shown[0], 1, "请选择备份文件的保存位置", "备份文件(*.zip)|*.zip", "zip",
         "Library-20180512-140309.zip"},
        {shown[2], 0, "请选择要恢复的备份文件", "备份文件(*.zip)|*.zip|所有文件(*.*)|*.*", "", ""},
    };
    const std::string backupFolder = "\\备份\\";
    for (const auto& d : dialogs) {
        EXPECT_EQ(d.dialog.kind, d.kind);
        EXPECT_EQ(d.dialog.title, d.title);
        EXPECT_EQ(d.dialog.filter, d.filter);
        EXPECT_EQ(d.dialog.defaultSuffix, d.defaultSuffix);
        EXPECT_EQ(d.dialog.text, d.proposed);
        const std::string& start = d.dialog.initialFolder;
        ASSERT_GE(start.size(), backupFolder.size());
        EXPECT_EQ(start.substr(start.size() - backupFolder.size()), backupFolder);
    }
    EXPECT_TRUE(MainConnection().IsOpen());
}

// A save that fails says so and names the file; nothing is left under the chosen name, and a
// file that was there stays as it was, no temporary file beside it.
TEST_F(ExportTest, AFailedSaveIsReportedAndLeavesNoHalfWrittenFile)
{
    const fs::path nowhere = folder / Named("无此文件夹") / Named("图书.xlsx");
    auto shown = Export(ExportBookListToExcel, nowhere);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, "出错信息");
    EXPECT_EQ(shown[1].style, 48);
    EXPECT_EQ(shown[1].text, "导出文件失败！\r\n无法保存文件:" + GbkPath(nowhere) +
                                 "\r\n请确认该文件夹可以写入，并且该文件没有被其它程序打开。");
    EXPECT_FALSE(fs::exists(nowhere));

    const fs::path busy = folder / Named("正在打开.xlsx");
    WriteBytes(busy, "an older workbook");
    HANDLE open = CreateFileW(busy.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(open, INVALID_HANDLE_VALUE);
    shown = Export(ExportBookListToExcel, busy);
    CloseHandle(open);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text.rfind("导出文件失败！", 0), 0u) << shown[1].text;
    EXPECT_EQ(ReadBytes(busy), "an older workbook");
    EXPECT_EQ(FilesBesideTheDatabase(), Names{"正在打开.xlsx"});

    // Once the file is free, the same export replaces it.
    shown = Export(ExportBookListToExcel, busy);
    EXPECT_EQ(shown.at(1).text, SuccessMessage(busy));
    EXPECT_EQ(CellText(ReadWorkbook(busy), "B2"), "TS001");
}

// The second export writes its own ten columns from A, whatever the first one wrote.
TEST_F(ExportTest, TwoExportsInARowEachStartAtColumnA)
{
    Export(ExportBookListToExcel, folder / "books.xlsx");
    const fs::path loans = folder / "loans.xlsx";
    Export(ExportLoanListToExcel, loans);
    EXPECT_EQ(Globals().ExportColumnLetters.size(), 10u);
    const SheetContents sheet = ReadWorkbook(loans);
    EXPECT_EQ(CellText(sheet, "A1"), "编号");
    EXPECT_EQ(CellText(sheet, "B1"), "证卡编码");
    EXPECT_EQ(CellText(sheet, "J1"), "备注");
    EXPECT_EQ(CellText(sheet, "K1"), "");
    ExpectSheetIsTheList(sheet, 10);
}

// A layout with more columns than the export's letters: the columns past them are left out.
TEST_F(ExportTest, ColumnsPastTheExportsLettersAreNotWritten)
{
    Exec(
        "insert into [窗口设置] ([类型],[位置],[标题],[列宽],[对齐],[图片索引],[显示否]) values "
        "(3,11,'额外',50,0,-1,true)");
    const fs::path file = folder / "loans.xlsx";
    Export(ExportLoanListToExcel, file);
    ASSERT_EQ(SharedList().ColumnCount(), 11);
    const SheetContents sheet = ReadWorkbook(file);
    EXPECT_EQ(CellText(sheet, "J1"), "备注");
    EXPECT_EQ(CellText(sheet, "K1"), "");
}

// A list of many pages goes whole into the workbook, row after row in the list's order, read
// page by page: the list keeps its rows keyed.
TEST_F(ExportTest, AListOfManyPagesIsWrittenWholeInItsOrder)
{
    std::vector<std::string> codes;
    for (int n = 150; n >= 1; --n) {
        const std::string number = std::to_string(1000 + n).substr(1);
        Exec("insert into [书刊库] (书刊编码,书刊名称,书刊条码,状态) values ('TX" + number +
             "','书名" + number + "','K" + number + "','在库')");
    }
    const fs::path file = folder / "books.xlsx";
    Export(ExportBookListToExcel, file);
    const gui::ListView& list = SharedList();
    ASSERT_EQ(list.RowCount(), 160);
    EXPECT_TRUE(list.HasKeyedRows());
    const SheetContents sheet = ReadWorkbook(file);
    ASSERT_TRUE(sheet.read);
    for (int n = 1; n <= 150; ++n) {
        const std::string number = std::to_string(1000 + n).substr(1);
        const std::string row = std::to_string(10 + n + 1);
        EXPECT_EQ(CellText(sheet, "B" + row), "TX" + number) << row;
        EXPECT_EQ(CellText(sheet, "C" + row), "书名" + number) << row;
        EXPECT_EQ(CellText(sheet, "E" + row), "K" + number) << row;
        EXPECT_EQ(CellText(sheet, "I" + row), "在库") << row;
    }
    ExpectSheetIsTheList(sheet, 11);
}
