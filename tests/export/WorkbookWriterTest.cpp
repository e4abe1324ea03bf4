// The workbook writer: the order of writing, the sheet's bounds, texts in and out, and the file
// that appears at the path only whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "export/WorkbookReading.h"
#include "platform/text/WideText.h"
#include "platform/workbook/WorkbookWriter.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

fs::path Folder()
{
    return FreshTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

int FileCount(const fs::path& folder)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file();
    return count;
}

}  // namespace

// Texts keep every character, the blanks at their ends and what looks like a number or a
// formula; an empty text leaves the cell empty; a cell above the row being written, outside the
// sheet or longer than a cell holds is refused.
TEST(WorkbookWriter, WritesTextsAsGivenRowAfterRow)
{
    const fs::path folder = Folder();
    const fs::path file = folder / platform::WideFromGbk("中文名.xlsx");
    platform::WorkbookWriter writer;
    ASSERT_TRUE(writer.Create(GbkPath(file), "导出图书信息"));
    EXPECT_TRUE(writer.WriteText(0, 0, "  12"));
    EXPECT_TRUE(writer.WriteText(0, 1, "2018年5月12日"));
    EXPECT_TRUE(writer.WriteText(0, 2, "<a & \"b\"> 'c'"));
    EXPECT_TRUE(writer.WriteText(0, 3, "=1+1"));
    EXPECT_TRUE(writer.WriteText(0, 4, "007"));
    EXPECT_TRUE(writer.WriteText(1, 0, "第二行\r\n两段"));
    EXPECT_TRUE(writer.WriteText(1, 1, ""));
    EXPECT_FALSE(writer.WriteText(0, 5, "above")) << "row 1 is done";
    EXPECT_FALSE(writer.WriteText(1, platform::WorkbookWriter::kSheetColumns, "past column XFD"));
    EXPECT_FALSE(writer.WriteText(1, 2, std::string(32768, 'x'))) << "a cell holds 32,767";
    EXPECT_TRUE(writer.WriteText(1, 3, std::string(32767, 'y')));
    EXPECT_EQ(platform::WorkbookWriter::kSheetRows, 1048576);
    EXPECT_FALSE(writer.WriteText(platform::WorkbookWriter::kSheetRows, 0, "past the last row"));
    EXPECT_TRUE(writer.WriteText(platform::WorkbookWriter::kSheetRows - 1, 0, "the last row"));
    EXPECT_FALSE(writer.WriteText(-1, 0, "no row"));
    EXPECT_FALSE(fs::exists(file)) << "nothing at the path before the save";
    ASSERT_TRUE(writer.Save());

    const SheetContents sheet = ReadWorkbook(file);
    ASSERT_TRUE(sheet.read);
    EXPECT_EQ(sheet.name, "导出图书信息");
    EXPECT_EQ(sheet.cells, (std::map<std::string, std::string>{{"A1", "  12"},
                                                               {"B1", "2018年5月12日"},
                                                               {"C1", "<a & \"b\"> 'c'"},
                                                               {"D1", "=1+1"},
                                                               {"E1", "007"},
                                                               {"A2", "第二行\r\n两段"},
                                                               {"D2", std::string(32767, 'y')},
                                                               {"A1048576", "the last row"}}));
    EXPECT_EQ(FileCount(folder), 1) << "no temporary file left";
}

TEST(WorkbookWriter, TheLastCellsColumnIsFittedToItsText)
{
    const fs::path file = Folder() / "fit.xlsx";
    platform::WorkbookWriter writer;
    ASSERT_TRUE(writer.Create(GbkPath(file), "S"));
    writer.WriteText(0, 0, "a long text in the first column");
    writer.WriteText(1, 2, "图书完好");  // eight bytes
    writer.FitColumnToLastCell();
    ASSERT_TRUE(writer.Save());
    const SheetContents sheet = ReadWorkbook(file);
    ASSERT_EQ(sheet.widths.size(), 1u);
    EXPECT_EQ(sheet.widths.begin()->first, 3);
    // Excel's units hold a little padding beyond the eight characters.
    EXPECT_GE(sheet.widths.begin()->second, 9);
    EXPECT_LT(sheet.widths.begin()->second, 10);
}

TEST(WorkbookWriter, AWorkbookNotSavedLeavesNothing)
{
    const fs::path folder = Folder();
    WriteBytes(folder / "kept.xlsx", "old");
    {
        platform::WorkbookWriter writer;
        ASSERT_TRUE(writer.Create(GbkPath(folder / "kept.xlsx"), "S"));
        writer.WriteText(0, 0, "new");
    }
    EXPECT_EQ(ReadBytes(folder / "kept.xlsx"), "old");
    EXPECT_EQ(FileCount(folder), 1);
}

TEST(WorkbookWriter, AFolderThatCannotBeWrittenFailsAtTheStart)
{
    platform::WorkbookWriter writer;
    EXPECT_FALSE(writer.Create(GbkPath(Folder() / "missing" / "a.xlsx"), "S"));
    EXPECT_FALSE(writer.WriteText(0, 0, "x"));
    EXPECT_FALSE(writer.Save());
}

// A read-only file at the path is not replaced, and the workbook written beside it is removed.
TEST(WorkbookWriter, AReadOnlyFileAtThePathFailsTheSaveAndStays)
{
    const fs::path folder = Folder();
    const fs::path file = folder / "readonly.xlsx";
    WriteBytes(file, "old");
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    platform::WorkbookWriter writer;
    ASSERT_TRUE(writer.Create(GbkPath(file), "S"));
    writer.WriteText(0, 0, "new");
    EXPECT_FALSE(writer.Save());
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(FileCount(folder), 1);
}
