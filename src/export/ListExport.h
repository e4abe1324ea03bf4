#pragma once

// The exports of the shared list 超级列表框 to Excel workbooks, one for each of its modes (the
// commands "书刊列表导出", "读者列表导出" and "借还列表导出" of its pop-up menus). Each first shows
// the full list of its kind on the table page, asks for a file name in the save dialog
// (proposed: its prefix, the date and time, ".xlsx"), then writes the list as it shows it into
// a workbook whose one sheet is named after the prefix: the column titles in row 1, each list
// row in the row below, every cell as the list's text. The dialog adds ".xlsx" to a name typed
// without a suffix (before it asks about replacing a file of that name). A cancel, an empty
// list, rows the database does not give (the file held by another program) and a save that
// fails (a cell the workbook cannot hold among them) each end in their own message; the success
// message follows only a workbook that is whole at the chosen path.

#include <string>

#include "platform/text/CalendarDate.h"

// Prefix "导出图书信息", columns A to M.
void ExportBookListToExcel();
// Prefix "导出读者信息", columns A to M.
void ExportReaderListToExcel();
// Prefix "导出借还信息", columns A to J.
void ExportLoanListToExcel();

// The date and time in the proposed file name: 2018年5月12日14时3分9秒; without the seconds when
// they are 0 (14时3分), the hour alone when minutes and seconds are 0 (14时), and the date alone
// at midnight.
std::string ExportTimeText(const platform::ClockTime& time);
