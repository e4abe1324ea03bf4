#include "accounts/UserToolsWindow.h"

#include <string>

#include "accounts/OperatorRights.h"
#include "accounts/SuperAdministratorPrompt.h"
#include "app/GlobalState.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/picture/ProgramPictures.h"
#include "store/Connections.h"

namespace {

using namespace gui::design;
using platform::SqlText;

const char* const kSuperAdministrator = "超级管理员";
constexpr int kNameColumn = 1;

gui::FormDescription UserToolsWindowForm()
{
    const auto centred = gui::Alignment::Centre;
    gui::FormDescription form;
    form.name = "UserToolsWindow";
    form.caption = "超级工具";
    form.place = {-1, -1, 410, 305};
    form.controls = {
        ListView("超级列表框", {8, 8, 385, 128})
            // "ID" needs a little more than 25 pixels to show beside the header's margins.
            .Columns({{"ID", 35, centred},
                      {"用户名", 95, centred},
                      {"安全问题", 130, centred},
                      {"答案", 115, centred}}),
        PictureBox("照片框", {8, 152, 110, 110}),
        Button("删除按钮", {130, 190, 80, 32}, "删除"),
        Button("更新按钮", {130, 230, 80, 32}, "更新"),
    };
    return form;
}

gui::ListView& UserList()
{
    return UserToolsWindow().Get<gui::ListView>("超级列表框");
}

gui::PictureControl& Photo()
{
    return UserToolsWindow().Get<gui::PictureControl>("照片框");
}

// Another operator may hold the window open after a re-login: each action asks again.
bool SuperAdministratorLoggedIn()
{
    return CheckCurrentUserMay(OperatorAction::AdministerUsers, "仅超级管理员可以管理用户！");
}

void FillUserList()
{
    GlobalState& globals = Globals();
    platform::ExternalDatabase& database = MainConnection();
    gui::ListView& list = UserList();
    globals.UserListRecordSet = database.Query("select *  from [用户库]  ");
    list.ClearRows();
    const int rows = globals.UserListRecordSet;
    for (database.First(rows); !database.End(rows); database.Next(rows)) {
        const int row = list.AddRow(std::to_string(list.RowCount() + 1));
        list.SetCell(row, kNameColumn, database.Read(rows, "用户名").AsText());
        list.SetCell(row, kNameColumn + 1, database.Read(rows, "问题").AsText());
        // The answer resets the password: the list tells only whether one is set.
        const bool answerSet = !database.Read(rows, "答案").AsText().empty();
        list.SetCell(row, kNameColumn + 2, answerSet ? "已设置" : "");
    }
    platform::CloseSharedRecordSet(database, globals.UserListRecordSet);
}

void ShowSelectedUserPicture()
{
    gui::ListView& list = UserList();
    const int row = list.CurrentRow();
    if (row < 0) return;
    GlobalState& globals = Globals();
    platform::ExternalDatabase& database = MainConnection();
    globals.FifthRecordSet = database.Query("select *  from [用户库] where [用户名]=" +
                                            SqlText(list.Cell(row, kNameColumn)));
    Photo().SetPicture(database.Read(globals.FifthRecordSet, "图片").text);
    platform::CloseSharedRecordSet(database, globals.FifthRecordSet);
}

void DeleteSelectedUser()
{
    gui::ListView& list = UserList();
    const int row = list.CurrentRow();
    if (row < 0 || !SuperAdministratorLoggedIn()) return;
    const std::string name = list.Cell(row, kNameColumn);
    if (name == kSuperAdministrator || name == "游客") {
        platform::ShowMessageBox("删除失败！内置用户无法删除！", platform::kBoxWarning, "提示信息");
        return;
    }
    if (platform::ShowMessageBox("管理员信息删除后将不可恢复，是否真的要删除", platform::kBoxYesNo,
                                 "提示信息：") != platform::kAnswerYes)
        return;
    platform::ExternalDatabase& database = MainConnection();
    if (!database.Execute("delete from [用户库] where  [用户名]=" + SqlText(name)) ||
        database.ChangedRows() == 0)
        platform::ShowMessageBox("删除失败！请联系管理员", platform::kBoxError, "提示信息");
    FillUserList();
}

void OnRefreshUsers()
{
    if (SuperAdministratorLoggedIn()) FillUserList();
}

void OnUserToolsWindowCreated()
{
    FillUserList();
    Photo().SetPicture(platform::ProgramPicture("DefaultPortrait"));
}

void BindHandlers(gui::Form& window)
{
    window.onCreated = OnUserToolsWindowCreated;
    window.Get<gui::ListView>("超级列表框").onSelectionChanged = ShowSelectedUserPicture;
    window["删除按钮"].onClicked = DeleteSelectedUser;
    window["更新按钮"].onClicked = OnRefreshUsers;
}

}  // namespace

gui::Form& UserToolsWindow()
{
    static gui::Form& window = gui::LastingForm(UserToolsWindowForm(), BindHandlers);
    return window;
}

void OpenUserAdministration()
{
    if (!SuperAdministratorLoggedIn()) return;
    if (ConfirmSuperAdministrator("提示") != SuperAdministratorAnswer::Confirmed) return;
    gui::Form& window = UserToolsWindow();
    window.SetTag("用户管理");
    window.Load();
}
