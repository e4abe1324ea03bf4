#pragma once

// Page 1 "表格" of MainWindow's tab control 高级选择夹: the shared list 超级列表框 with its
// search controls, the sliding statistics panel 统计框 (counts with their filter links, and
// the top-ten ranking) and the hidden loan-details pop-up 详细信息列表框.

#include <vector>

#include "platform/gui/Design.h"
#include "platform/gui/Form.h"

// The page's controls, each on page 1 of 高级选择夹 or inside one of the page's own groups.
// The main window's form appends them after 高级选择夹.
std::vector<gui::ControlDescription> TablePageControls();

// Binds the events that show, filter, search and open the shared list: the clicks of
// 超级列表框 (column sort, loan details, pop-up menu, double click opening the row, the lost
// focus hiding the details), the details pop-up's list and button, the search button 查找会员,
// the filter links 提示框1 to 提示框5, and, where the window has them, the navigation buttons
// and home-page labels that open the list pages.
void BindTablePageHandlers(gui::Form& window);
