/*
 * Shows the overdue loans that CheckOverdueLoans reads into the shared CurrentRecordSet. The check
 * loads the window modal only when field 2 of the first row is not empty; the creation handler
 * then lists that record set and closes it. A click on a row opens the circulation desk hidden in
 * return mode, looks up the row's copy and selects its open loan before showing the desk.
 * Refreshing unloads the window and runs the check again. Acknowledging, or the window's
 * destruction, brings the main window forward if it is loaded.
 */
#include "circulation/DueReminderWindow.h"

#include "accounts/SuperAdministratorPrompt.h"
#include "app/GlobalState.h"
#include "appearance/SkinCalls.h"
#include "circulation/CirculationWindow.h"
#include "circulation/SharedRecordSets.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/gui/Gui.h"
#include "platform/text/CalendarDate.h"
#include "store/Connections.h"
#include "workspace/ListServices.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

namespace {

using namespace gui::design;

// The wanted client height: FillDueReminder changes the window height by the difference, so a
// client area of 340 grows the window by 15.
constexpr int kClientHeight = 355;

gui::FormDescription DueReminderWindowForm()
{
    gui::FormDescription form;
    form.name = "DueReminderWindow";
    form.caption = "到期书刊提醒";
    form.place = {-1, -1, 480, 395};
    form.controls = {
        StatusBar("状态条", {110, -1}),
        TransparentLabel("标签1", {10, 8, 200, 20}, "已逾期书籍").Font({"", 12, true}),
        ListView("提醒器超级列表框", {8, 32, 456, 260})
            .Columns({{"", 0},
                      {"证卡编码", 65},
                      {"读者姓名", 75},
                      {"书刊编码", 80},
                      {"书刊名称", 135},
                      {"应还日期", 100},
                      {"书刊条码", 0}}),
        Button("刷新显示按钮", {270, 298, 90, 28}, "刷新显示"),
        Button("知道了按钮", {370, 298, 90, 28}, "知道了"),
    };
    return form;
}

gui::Form& Window()
{
    return DueReminderWindow();
}

gui::ListView& ReminderList()
{
    return Window().Get<gui::ListView>("提醒器超级列表框");
}

// Runs at creation and relies on the opener having left the overdue query open in
// CurrentRecordSet; it lists the query and closes it.
void FillDueReminder()
{
    gui::Form& window = Window();
    ApplyWindowAlpha(window);
    window["知道了按钮"].SetFocus();
    gui::Place place = window.GetPlace();
    place.height += kClientHeight - window.ClientHeight();
    window.SetPlace(place);
    GlobalState& g = Globals();
    platform::ExternalDatabase& db = MainConnection();
    gui::ListView& list = ReminderList();
    list.ClearRows();
    db.First(g.CurrentRecordSet);
    for (; !db.End(g.CurrentRecordSet); db.Next(g.CurrentRecordSet)) {
        const int rs = g.CurrentRecordSet;
        const int row = list.RowCount();
        // The first cell is the row number counting from 1; the row's data is the loan id.
        list.AddRow(std::to_string(row + 1), 0, (std::intptr_t)db.Read(rs, "id").AsNumber());
        int column = 1;
        // Fills columns 1 to 6 in the design's order; column 6 is the barcode, which has width 0
        // and is read by OpenReturnFromReminder.
        for (const char* field : {"证卡编码", "姓名", "书刊编码", "书刊名称", "应还日期", "书刊条码"})
            list.SetCell(row, column++, FieldText(rs, field));
    }
    CloseSharedRecordSet(g.CurrentRecordSet);
    auto& status = window.Get<gui::StatusBar>("状态条");
    status.SetPartText(0, platform::DateText(platform::Today()));
    status.SetPartText(1, "总共有 " + std::to_string(list.RowCount()) +
                              " 本逾期没还的书刊！      双击可看到相应信息！！");
}

// Loading the loaded main window restores or activates it; it is never created from here.
void BringMainWindowForward()
{
    if (MainWindow().IsLoaded())
        MainWindow().Load();
}

// The reminder comes back only if the new check still finds an overdue loan.
void RefreshDueReminder()
{
    Window().Unload();
    CheckOverdueLoans();
}

void AcknowledgeDueReminder()
{
    Window().Unload();
    BringMainWindowForward();
}

void BindHandlers(gui::Form& window)
{
    window.onCreated = FillDueReminder;
    window.onWillDestroy = BringMainWindowForward;
    window["刷新显示按钮"].onClicked = RefreshDueReminder;
    window["知道了按钮"].onClicked = AcknowledgeDueReminder;
    window["知道了按钮"].onKeyPressed = [](gui::KeyEvent& event) {
        if (event.key != gui::key::Enter)
            return;
        event.handled = true;
        AcknowledgeDueReminder();
    };
    window.Get<gui::ListView>("提醒器超级列表框").onClicked = OpenReturnFromReminder;
}

}  // namespace

gui::Form& DueReminderWindow()
{
    static gui::Form& window = gui::LastingForm(DueReminderWindowForm(), BindHandlers);
    return window;
}

std::string OverdueLoansStatement()
{
    return "select id,[证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],[应还日期],"
           "[续借次数],[还否],[备注] from [借还表] where  [还否]='未还' and [应还日期]<#" +
           platform::FormatDateText(platform::Today()) + "#";
}

void CheckOverdueLoans()
{
    GlobalState& g = Globals();
    // A read given up shows no reminder: the busy box has said that the loans were not read.
    if (!ReadInto(g.CurrentRecordSet, OverdueLoansStatement()))
        return;
    // The window is loaded only if the first row's field 2 is not empty; a modal load returns when
    // the reminder closes.
    if (!FieldText(g.CurrentRecordSet, 2).empty())
        Window().Load(gui::LoadMode::Modal);
    CloseSharedRecordSet(g.CurrentRecordSet);
}

void OpenReturnFromReminder()
{
    gui::ListView& reminder = ReminderList();
    const int picked = reminder.CurrentRow();
    // A row without a card code, including no row at all, opens nothing.
    if (reminder.Cell(picked, 1).empty())
        return;
    const std::string barcode = reminder.Cell(picked, 6);
    // The desk comes back fresh in return mode and hidden, and the modal wait begins only at the
    // show at the end.
    gui::Form& desk = LoadDeskForReturn(gui::LoadMode::Modal);
    // This order matters: the copy's look-up fills the reader's loan list, the open loan of the
    // copy is then selected, and SelectReaderLoan shows that row.
    SearchDeskForCopy(barcode);
    SelectOpenLoanOfCopy(barcode);
    desk["借书情况列表框"].SetFocus();
    SelectReaderLoan();
    desk.SetVisible(true);
}

void ClearAllReturnedLoans()
{
    if (ConfirmSuperAdministrator("请输入超级管理员密码后修改！") !=
        SuperAdministratorAnswer::Confirmed)
        return;
    if (!DeleteReturnedLoans("delete from [借还表]  where  [还否]='已还'"))
        return;
    ShowLoanList(kAllLoans);
}
