#include "export/ListExport.h"

#include <algorithm>

#include "app/GlobalState.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/gui/services/WaitCursor.h"
#include "platform/workbook/WorkbookWriter.h"
#include "store/CommonDialog.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

namespace {

// What tells the three exports apart.
struct ListExport {
    const char* listMode;  // the main list's mode whose full list is exported
    const char* prefix;  // of the proposed file name, and the sheet's name
    int letters;         // sheet columns from A on; list columns past them are not written
};

const ListExport kBookExport = {kBookListTag, "导出图书信息", 13};
const ListExport kReaderExport = {kReaderListTag, "导出读者信息", 13};
const ListExport kLoanExport = {kLoanListTag, "导出借还信息", 10};

// Excel and LibreOffice open the workbook's format without a warning only under this suffix.
const std::string kWorkbookSuffix = "xlsx";

std::vector<std::string> ColumnLetters(int count)
{
    std::vector<std::string> letters;
    for (int k = 0; k < count; ++k) letters.push_back(std::string(1, char('A' + k)));
    return letters;
}

// The save dialog of 通用对话框 in the current folder; the chosen file's full path, or empty on
// a cancel. The dialog adds the workbook's suffix to a name typed without one before it asks
// about replacing a file of that name, so the name it answers is used as it stands.
std::string AskForWorkbookName(const ListExport& kind)
{
    SetCommonDialogFolder(platform::CurrentFolder());
    const std::string proposed =
        kind.prefix + ExportTimeText(platform::CurrentClockTime()) + "." + kWorkbookSuffix;
    if (!ShowFileDialog("Excel文件|*." + kWorkbookSuffix, proposed, 1, "保存Excel文件",
                        kWorkbookSuffix))
        return {};
    return CommonDialogFileName();
}

enum class Written { Saved, RowsUnread, NotSaved };

// Row 1 the column titles, then every row of the list, each cell as the list shows it. A row
// that cannot be read ends the workbook before it is saved, so nothing takes the file's name.
Written WriteWorkbook(const ListExport& kind, const gui::ListView& list, const std::string& file)
{
    GlobalState& g = Globals();
    platform::WorkbookWriter workbook;
    if (!workbook.Create(file, kind.prefix)) return Written::NotSaved;
    const int columns = std::min(g.ExportColumnCount, (int)g.ExportColumnLetters.size());
    // List column k (from 1) goes to the sheet column of letter k, list row j (from 1) to sheet
    // row j + 1; the writer counts both from 0.
    // A cell the writer refuses (past the sheet's last row, a text longer than a cell holds)
    // fails the save: a workbook without it would not be the list.
    for (g.ExportColumnIndex = 1; g.ExportColumnIndex <= columns; ++g.ExportColumnIndex) {
        const int k = g.ExportColumnIndex;
        if (!workbook.WriteText(0, k - 1, list.Column(k - 1).title)) return Written::NotSaved;
    }
    std::string text;
    for (g.ExportRowIndex = 1; g.ExportRowIndex <= g.ExportRowCount; ++g.ExportRowIndex) {
        const int j = g.ExportRowIndex;
        for (g.ExportColumnIndex = 1; g.ExportColumnIndex <= columns; ++g.ExportColumnIndex) {
            const int k = g.ExportColumnIndex;
            if (!list.ReadCell(j - 1, k - 1, text)) return Written::RowsUnread;
            if (!workbook.WriteText(j, k - 1, text)) return Written::NotSaved;
        }
    }
    workbook.FitColumnToLastCell();
    return workbook.Save() ? Written::Saved : Written::NotSaved;
}

void RunExport(const ListExport& kind)
{
    // Rows that could not be read are no empty list: the busy box has said so, and nothing is
    // exported.
    if (!ShowListPage(kind.listMode)) return;
    const std::string file = AskForWorkbookName(kind);
    if (file.empty()) {
        platform::ShowMessageBox("由于用户取消,本次导出失败！", platform::kBoxOk);
        return;
    }
    GlobalState& g = Globals();
    g.ExportColumnLetters = ColumnLetters(kind.letters);
    const auto& list = MainWindow().Get<gui::ListView>("超级列表框");
    g.ExportRowCount = list.RowCount();
    g.ExportColumnCount = list.ColumnCount();
    if (g.ExportRowCount < 1) {
        platform::ShowMessageBox("查询结果列表中没有信息！请先定义条件查询出结果再进行导出.",
                                 platform::kBoxOk);
        return;
    }
    Written written = Written::NotSaved;
    {
        platform::WaitCursor wait;
        written = WriteWorkbook(kind, list, file);
    }
    if (written == Written::RowsUnread) {
        platform::ShowMessageBox(
            "导出文件失败！\r\n无法读取列表的全部内容，数据库文件可能正被其它程序使用。"
            "\r\n没有保存文件:" +
                file + "\r\n请稍后重试。",
            platform::kBoxWarning, "出错信息");
        return;
    }
    if (written == Written::NotSaved) {
        platform::ShowMessageBox("导出文件失败！\r\n无法保存文件:" + file +
                                     "\r\n请确认该文件夹可以写入，并且该文件没有被其它程序打开。",
                                 platform::kBoxWarning, "出错信息");
        return;
    }
    platform::ShowMessageBox(
        "导出文件成功！\r\n该文件保存在" + platform::CurrentFolder() + "下,文件名为:" + file,
        platform::kBoxOk);
}

}  // namespace

std::string ExportTimeText(const platform::ClockTime& time)
{
    std::string text = std::to_string(time.year) + "年" + std::to_string(time.month) + "月" +
                       std::to_string(time.day) + "日";
    const std::string hour = std::to_string(time.hour) + "时";
    const std::string minute = std::to_string(time.minute) + "分";
    if (time.second != 0)
        text += hour + minute + std::to_string(time.second) + "秒";
    else if (time.minute != 0)
        text += hour + minute;
    else if (time.hour != 0)
        text += hour;
    return text;
}

void ExportBookListToExcel()
{
    RunExport(kBookExport);
}

void ExportReaderListToExcel()
{
    RunExport(kReaderExport);
}

void ExportLoanListToExcel()
{
    RunExport(kLoanExport);
}
