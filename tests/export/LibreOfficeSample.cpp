// Not run alone: writes the book list of the small library as a workbook, and beside it the
// list's texts as the CSV that LibreOffice must make of that workbook. The CTest test
// export.WorkbookOpensInLibreOffice (compare-with-libreoffice.sh) then converts the workbook
// with LibreOffice and compares. The folder is QUILLANE_SAMPLE_DIR (a Unix path).
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "export/ListExport.h"
#include "platform/database/GbkText.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "support/TestFiles.h"
#include "workspace-actions/ListActionsFixture.h"
#include "workspace/MainWindow.h"

namespace fs = std::filesystem;

namespace {

// The folder as Wine shows the Unix path: on drive Z.
fs::path SampleFolder()
{
    const char* unix = std::getenv("QUILLANE_SAMPLE_DIR");
    std::string windows = std::string("Z:") + (unix ? unix : "");
    for (char& c : windows)
        if (c == '/') c = '\\';
    return fs::path(windows);
}

std::string CsvField(const std::string& gbk)
{
    const std::string text = platform::GbkToUtf8(gbk);
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

class LibreOfficeSample : public ListActionsFixture {};

TEST_F(LibreOfficeSample, WritesTheBookWorkbookAndTheTextsItMustShow)
{
    const fs::path folder = SampleFolder();
    ASSERT_TRUE(fs::is_directory(folder)) << "QUILLANE_SAMPLE_DIR";
    const fs::path workbook = folder / "books.xlsx";
    fs::remove(workbook);
    script.ChooseFile(GbkPath(workbook)).AnswerMessageBox(platform::kAnswerOk);
    ExportBookListToExcel();
    ASSERT_TRUE(fs::exists(workbook));

    const gui::ListView& list = SharedList();
    std::string csv;
    for (int row = -1; row < list.RowCount(); ++row) {
        for (int column = 0; column < list.ColumnCount(); ++column) {
            if (column) csv += ",";
            csv += CsvField(row < 0 ? list.Column(column).title : list.Cell(row, column));
        }
        csv += "\n";
    }
    WriteBytes(folder / "expected.csv", csv);
}
