/*
 * Builds and drives the user administration window. It is a lasting form whose handlers are bound
 * once, with a list filled from 用户库 over the main connection and a picture box for the selected
 * user. Reads go through the busy-file retry, so a read the operator gives up on leaves the list
 * or picture as it stood. Deleting and refreshing check the current operator's rights first.
 * OpenUserAdministration also asks for the super administrator's password before it loads the
 * window.
 */
#include "accounts/UserToolsWindow.h"

#include <string>
#include <vector>

#include "accounts/OperatorRights.h"
#include "accounts/SuperAdministratorPrompt.h"
#include "accounts/UserRow.h"
#include "app/GlobalState.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/picture/ProgramPictures.h"
#include "store/BusyFile.h"
#include "store/Connections.h"
#include "store/OneRowChange.h"

namespace {

using namespace gui::design;
using platform::SqlText;

// One of the two built-in accounts that deletion refuses; the comparison is exact on the list
// cell's text.
const char* const kSuperAdministrator = "超级管理员";
// Column 0 holds the running number; name, question and answer status follow in columns 1 to 3, so
// cells are addressed as kNameColumn plus an offset.
constexpr int kNameColumn = 1;

// The four column widths add up to 35 + 95 + 130 + 115 = 375, which fits inside the list's 385
// pixels.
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

// Controls are found by the names given in UserToolsWindowForm, so a renamed control must be
// renamed in both places.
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

// The users as the file holds them; while the busy file is not read (the operator told so and
// gave up) the list stays as it stands, never emptied as if there were no users.
void FillUserList()
{
    platform::ExternalDatabase& database = MainConnection();
    struct User {
        std::string name, question;
        bool answerSet;
    };
    std::vector<User> users;
    // The vector is cleared at the start of each attempt because the retry may run this read again
    // after a failure, and rows from a partial attempt would otherwise be doubled.
    const auto read = [&] {
        users.clear();
        return database.ReadRows("select 用户名,问题,答案 from [用户库]",
                                 [&users](const platform::RowValues& row) {
                                     users.push_back({row.Field(1).AsText(), row.Field(2).AsText(),
                                                      !row.Field(3).AsText().empty()});
                                 });
    };
    if (!ReadWhileOperatorRetries(database, read)) return;
    gui::ListView& list = UserList();
    list.ClearRows();
    for (const User& user : users) {
        // The number is the row's position, taken before the row is added: the first user gets "1"
        // and the third "3", whatever the file's own order or keys.
        const int row = list.AddRow(std::to_string(list.RowCount() + 1));
        list.SetCell(row, kNameColumn, user.name);
        list.SetCell(row, kNameColumn + 1, user.question);
        // The answer resets the password: the list tells only whether one is set.
        list.SetCell(row, kNameColumn + 2, user.answerSet ? "已设置" : "");
    }
}

void ShowSelectedUserPicture()
{
    gui::ListView& list = UserList();
    const int row = list.CurrentRow();
    // With no selection, nothing is looked up.
    if (row < 0) return;
    UserRow user;
    // The picture changes only when the read succeeded. A name no longer in the file gives an
    // empty picture, which clears the box.
    if (LookUpUserRow(MainConnection(), list.Cell(row, kNameColumn), user))
        Photo().SetPicture(user.picture);
}

void DeleteSelectedUser()
{
    gui::ListView& list = UserList();
    const int row = list.CurrentRow();
    // The selection is checked before the rights, so a click with nothing selected asks nothing.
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
    // The lambda reports Failed when the statement fails, NoRow when no row matched the name, and
    // Done otherwise; NoRow ends in the same failure message as Failed.
    const RowChange change = WriteAfterChecks(database, nullptr, [&] {
        if (!database.Execute("delete from [用户库] where  [用户名]=" + SqlText(name)))
            return RowChange::Failed;
        return database.ChangedRows() == 0 ? RowChange::NoRow : RowChange::Done;
    });
    // A file that another program holds was said (the operator gave up).
    if (change != RowChange::Done && change != RowChange::Unread)
        platform::ShowMessageBox("删除失败！请联系管理员", platform::kBoxError, "提示信息");
    // The list is refilled whatever the outcome, so it shows the file's present state even after a
    // failed or empty delete.
    FillUserList();
}

void OnRefreshUsers()
{
    if (SuperAdministratorLoggedIn()) FillUserList();
}

void OnUserToolsWindowCreated()
{
    // No rights check here: the window is loaded only by OpenUserAdministration, which has already
    // checked. The default portrait stands until a row is chosen.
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
    // The static reference builds the form and binds its handlers only on the first call; every
    // later call returns the same window.
    static gui::Form& window = gui::LastingForm(UserToolsWindowForm(), BindHandlers);
    return window;
}

void OpenUserAdministration()
{
    if (!SuperAdministratorLoggedIn()) return;
    // Either refusal, of rights or of the password, leaves the window unloaded.
    if (ConfirmSuperAdministrator("提示") != SuperAdministratorAnswer::Confirmed) return;
    gui::Form& window = UserToolsWindow();
    window.SetTag("用户管理");
    window.Load();
}
