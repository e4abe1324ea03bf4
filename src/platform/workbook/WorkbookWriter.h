#pragma once

#include <memory>
#include <string>

namespace platform {

// An Excel workbook of one sheet (the Office Open XML format that Excel and LibreOffice open
// under a name ending in ".xlsx"), written in process on libxlsxwriter. Only the row being
// written is held in memory: cells go in from the top row down, each row left to right, and a
// cell above the row being written is refused. Every cell holds text exactly as given; texts
// are GBK here and UTF-8 in the file.
//
// The workbook is written beside the chosen file under a temporary name of its own and put in
// place by a rename once it is whole, so a save that fails leaves nothing new under the chosen
// name and a file already there as it was.
class WorkbookWriter {
public:
    // Excel's sheet: rows 1 to 1,048,576, columns A to XFD; a cell holds 32,767 characters.
    static constexpr int kSheetRows = 1048576;
    static constexpr int kSheetColumns = 16384;

    WorkbookWriter();
    // A workbook that was not saved is discarded, its temporary file with it.
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // Starts the workbook to be saved at `path` (GBK), with its one sheet named `sheetName`;
    // false when no file can be made in that folder.
    bool Create(const std::string& path, const std::string& sheetName);

    // The text into the cell of that row and column, both counted from 0 (A1 is 0, 0; M25 is
    // 24, 12); false for a cell outside the sheet, above the row being written, or a text
    // longer than a cell holds.
    bool WriteText(int row, int column, const std::string& text);

    // Makes the column of the last cell written as wide as that cell's text needs (the auto-fit
    // of a range that is that one cell).
    void FitColumnToLastCell();

    // Completes the workbook and puts it at the path, replacing a file there; false when it
    // cannot (the folder cannot be written, the file there is open elsewhere or read-only), and
    // then nothing at the path has changed.
    bool Save();

private:
    struct State;
    void Discard();
    std::unique_ptr<State> state_;
};

}  // namespace platform
