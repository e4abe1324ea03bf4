#include "workspace/LoanDetails.h"

#include <cstdint>
#include <string>

#include "app/GlobalState.h"
#include "circulation/CirculationWindow.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/database/GbkText.h"
#include "platform/database/StoredDate.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MouseAndRandom.h"
#include "platform/text/CalendarDate.h"
#include "store/BusyFile.h"
#include "store/Connections.h"
#include "workspace/ListServices.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

namespace {

// The loan details list's columns are list type 4 of 窗口设置.
constexpr int kDetailsListType = 4;

gui::Control& DetailsGroup()
{
    return MainWindow()["详细信息列表框"];
}

gui::ListView& DetailsList()
{
    return MainWindow().Get<gui::ListView>("详细信息超级列表框");
}

gui::ListView& SharedList()
{
    return MainWindow().Get<gui::ListView>("超级列表框");
}

// One row of the pop-up: the borrowing or the return.
struct DetailsRow {
    int icon;
    const char* operation;
    const char* operatorField;
    const char* remarkField;
};

const DetailsRow kDetailsRows[] = {
    {1, "借书", "借书操作员", "借书备注"},
    {0, "还书", "还书操作员", "备注"},
};

// The loan of the shared list's row into CurrentRecordSet: by its card code, its barcode and its
// borrow date turned from the shown form into a date literal. A shown date that is no date
// finds no loan. False when the query failed.
bool QueryLoanOfRow(const gui::ListView& list, int row)
{
    int& set = Globals().CurrentRecordSet;
    platform::CalendarDate borrowed;
    if (!platform::ParseDateText(platform::GbkToUtf8(list.Cell(row, 6)), borrowed)) {
        CloseSharedRecordSet(set);
        return true;
    }
    return platform::QueryIntoSharedRecordSet(
        MainConnection(), set,
        "select id,[证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],[还否],[还书日期],"
        "[借书操作员],[还书操作员],[借书备注],[备注] from [借还表] where  [借书日期]=#" +
            platform::FormatDateText(borrowed) +
            "# and [证卡编码]=" + platform::SqlText(list.Cell(row, 1)) +
            " and [书刊条码]=" + platform::SqlText(list.Cell(row, 5)));
}

void AddDetailsRows(gui::ListView& details, int set)
{
    auto& db = MainConnection();
    const auto text = [&](const char* field) { return db.Read(set, field).AsText(); };
    const auto id = (std::intptr_t)db.Read(set, "id").AsNumber();
    for (const DetailsRow& side : kDetailsRows) {
        const int row = details.AddRow("", side.icon, id);
        const std::string cells[] = {
            text("姓名"),     text("书刊编码"), text("书刊名称"),         side.operation,
            text("借书日期"), text("还书日期"), text(side.operatorField), text(side.remarkField)};
        for (int column = 1; column <= 8; ++column) details.SetCell(row, column, cells[column - 1]);
    }
}

// About 10 pixels right of and 15 below the pointer: the tab control that holds the group lies
// at 150, 50 in the window. The heights follow the rows.
void PlaceNearPointer(gui::Control& group, gui::ListView& details)
{
    const platform::ScreenPoint mouse = platform::MousePosition();
    const gui::Place window = MainWindow().GetPlace();
    const int rows = details.RowCount();
    gui::Place place = group.GetPlace();
    place.left = mouse.x - window.left - 140;
    place.top = mouse.y - window.top - 35;
    place.height = 18 * rows + 63 - rows;
    group.SetPlace(place);
    details.SetHeight(18 * rows + 55 - rows);
}

}  // namespace

void ShowLoanDetails()
{
    const gui::ListView& list = SharedList();
    if (list.Tag() != kLoanListTag) return;
    gui::ListView& details = DetailsList();
    gui::Control& group = DetailsGroup();
    // A read given up shows no pop-up (the busy box has said why), never as a loan not found.
    if (!ReadWhileOperatorRetries(MainConnection(),
                                  [&] { return LoadListColumns(details, kDetailsListType); })) {
        group.SetVisible(false);
        return;
    }
    const int row = list.CurrentRow();
    if (list.Cell(row, 7) != "已还") {
        group.SetVisible(false);
        return;
    }
    int& set = Globals().CurrentRecordSet;
    details.ClearRows();
    if (!ReadWhileOperatorRetries(MainConnection(), [&] { return QueryLoanOfRow(list, row); }) ||
        MainConnection().End(set)) {
        CloseSharedRecordSet(set);
        group.SetVisible(false);
        return;
    }
    AddDetailsRows(details, set);
    CloseSharedRecordSet(set);
    PlaceNearPointer(group, details);
    group.SetVisible(true);
}

void OpenReturnFromDetails()
{
    DetailsGroup().SetVisible(false);
    const gui::ListView& details = DetailsList();
    if (details.Cell(details.CurrentRow(), 1).empty()) return;
    const gui::ListView& list = SharedList();
    const std::string card = list.Cell(list.CurrentRow(), 1);
    gui::Form& desk = LoadDeskForReturn(gui::LoadMode::Modeless);
    SearchDeskForReader(card);
    desk.SetVisible(true);
}

void CloseLoanDetails()
{
    DetailsGroup().SetVisible(false);
}

void OnMainListLostFocus()
{
    if (DetailsList().CurrentRow() < 0) DetailsGroup().SetVisible(false);
}
