/*
 * Opens the selected row of the shared list in the window that fits the list's mode, read from the
 * list's tag. Book and reader rows go to their editors. A loan row loads the circulation desk
 * modally and searches it before showing it: by the row's barcode when the loan is unreturned,
 * else by its card.
 */
#include "workspace/MainListRowOpener.h"

#include <string>

#include "catalogue/BookEditorWindow.h"
#include "circulation/CirculationWindow.h"
#include "platform/gui/Gui.h"
#include "readers/ReaderEditorWindow.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

namespace {

// The wait for the operator begins at the desk's first show, once the loan is on it.
void OpenLoanInDesk(const gui::ListView& list, int row)
{
    const std::string card = list.Cell(row, 1);
    const std::string barcode = list.Cell(row, 5);
    // Column 7 holds the loan's return state, and only the text 未还 counts as unreturned.
    const bool unreturned = list.Cell(row, 7) == "未还";
    gui::Form& desk = LoadDeskForReturn(gui::LoadMode::Modal);
    if (unreturned) {
        SearchDeskForCopy(barcode);
        SelectOpenLoanOfCopy(barcode);
    } else {
        SearchDeskForReader(card);
    }
    desk.SetVisible(true);
}

}  // namespace

void OpenMainListRow()
{
    auto& list = MainWindow().Get<gui::ListView>("超级列表框");
    const int row = list.CurrentRow();
    if (list.Cell(row, 1).empty()) return;
    const std::string mode = list.Tag();
    if (mode == kBookListTag)
        OpenBookForEdit(list);
    else if (mode == kReaderListTag)
        OpenReaderForEdit();
    else if (mode == kLoanListTag)
        OpenLoanInDesk(list, row);
}
