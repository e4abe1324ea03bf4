#include "platform/workbook/WorkbookWriter.h"

#include <windows.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <utility>

#include "platform/database/GbkText.h"
#include "platform/text/WideText.h"

namespace platform {

struct WorkbookWriter::State {
    std::wstring target;
    std::wstring temporary;
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    int lastColumn = -1;
    int lastRow = -1;
    std::size_t lastTextBytes = 0;
};

namespace {

// Excel's widest column, in its units (the width of one "0" of the sheet's font).
constexpr double kWidestColumn = 255;
std::wstring FolderOf(const std::wstring& path)
{
    std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash + 1);
}

}  // namespace

WorkbookWriter::WorkbookWriter() = default;

WorkbookWriter::~WorkbookWriter()
{
    Discard();
}

void WorkbookWriter::Discard()
{
    if (!state_) return;
    if (state_->workbook) lxw_workbook_free(state_->workbook);
    if (!state_->temporary.empty()) DeleteFileW(state_->temporary.c_str());
    state_.reset();
}

bool WorkbookWriter::Create(const std::string& path, const std::string& sheetName)
{
    Discard();
    auto state = std::make_unique<State>();
    state->target = WideFromGbk(path);
    // A name of its own in the chosen folder: the rename at the save stays in one folder.
    wchar_t temporary[MAX_PATH + 1] = {};
    if (state->target.empty() ||
        !GetTempFileNameW(FolderOf(state->target).c_str(), L"qlx", 0, temporary))
        return false;
    state->temporary = temporary;
    state_ = std::move(state);

    // Constant memory: each row goes to a temporary file of the library's as soon as the
    // next row starts, and texts are written into their cells rather than into a table of
    // shared strings that would grow with the sheet.
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    state_->workbook = workbook_new_opt(Utf8FromWide(state_->temporary).c_str(), &options);
    if (state_->workbook)
        state_->sheet = workbook_add_worksheet(state_->workbook, GbkToUtf8(sheetName).c_str());
    if (!state_->sheet) {
        Discard();
        return false;
    }
    return true;
}

bool WorkbookWriter::WriteText(int row, int column, const std::string& text)
{
    if (!state_ || row < 0 || row >= kSheetRows || column < 0 || column >= kSheetColumns)
        return false;
    if (worksheet_write_string(state_->sheet, (lxw_row_t)row, (lxw_col_t)column,
                               GbkToUtf8(text).c_str(), nullptr) != LXW_NO_ERROR)
        return false;
    state_->lastColumn = column;
    state_->lastRow = row;
    state_->lastTextBytes = text.size();
    return true;
}

void WorkbookWriter::FitColumnToLastCell()
{
    // A GBK text's bytes count its width: an ASCII character one unit, a Chinese one two.
    if (!state_ || state_->lastColumn < 0 || state_->lastTextBytes == 0) return;
    const double width = std::min(kWidestColumn, state_->lastTextBytes + 1.0);
    worksheet_set_column(state_->sheet, (lxw_col_t)state_->lastColumn,
                         (lxw_col_t)state_->lastColumn, width, nullptr);
}

bool WorkbookWriter::Save()
{
    if (!state_) return false;
    lxw_workbook* workbook = std::exchange(state_->workbook, nullptr);
    const bool written = workbook_close(workbook) == LXW_NO_ERROR;
    // A read-only file keeps its contents, as Windows itself refuses to replace it (Wine
    // would).
    const DWORD attributes = GetFileAttributesW(state_->target.c_str());
    const bool readOnly =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    const bool placed = written && !readOnly &&
                        MoveFileExW(state_->temporary.c_str(), state_->target.c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (placed) state_->temporary.clear();
    Discard();
    return placed;
}

}  // namespace platform
