#include "accounts/SuperAdministratorPrompt.h"

#include "accounts/LoginPassword.h"
#include "accounts/LoginWindowControls.h"
#include "app/GlobalState.h"
#include "platform/gui/services/InputBox.h"
#include "platform/gui/services/MessageBox.h"
#include "store/BusyFile.h"
#include "store/Connections.h"

namespace {

// Asks for the user's password and checks it against the stored one. The password is its
// text as typed, blanks included, as the login compares it and the registration and the
// change store it: a password that logs in passes here too.
PasswordPromptAnswer ConfirmPasswordOf(const std::string& userName, const std::string& prompt,
                                       const std::string& title)
{
    std::string typed;
    if (!platform::ShowInputBox(prompt, title, "", typed, platform::kInputPassword))
        return PasswordPromptAnswer::Cancelled;

    auto& globals = Globals();
    // A row that could not be read is neither "no such user" nor a wrong password.
    if (!QueryWhileOperatorRetries(MainConnection(), globals.CurrentRecordSet,
                                   login::UserRowQuery(userName)))
        return PasswordPromptAnswer::Unread;
    std::string stored = MainConnection().Read(globals.CurrentRecordSet, "用户密码").AsText();
    bool found = !MainConnection().End(globals.CurrentRecordSet);
    platform::CloseSharedRecordSet(MainConnection(), globals.CurrentRecordSet);

    if (!found || !CheckStoredPassword(userName, typed, stored)) {
        platform::ShowMessageBox("密码错误，无法进行此操作！", platform::kBoxOk);
        return PasswordPromptAnswer::Refused;
    }
    return PasswordPromptAnswer::Confirmed;
}

}  // namespace

SuperAdministratorAnswer ConfirmSuperAdministrator(const std::string& title)
{
    return ConfirmPasswordOf("超级管理员", "请输入超级管理员密码后修改！", title);
}

PasswordPromptAnswer ConfirmCurrentPassword(const std::string& userName, const std::string& title)
{
    return ConfirmPasswordOf(userName, "请输入当前密码后修改！", title);
}
