#include "accounts/SuperAdministratorPrompt.h"

#include "accounts/LoginPassword.h"
#include "accounts/LoginWindowControls.h"
#include "app/GlobalState.h"
#include "platform/gui/services/InputBox.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/text/GbkText.h"
#include "store/Connections.h"

namespace {

// Asks for the user's password and checks it against the stored one.
PasswordPromptAnswer ConfirmPasswordOf(const std::string& userName, const std::string& prompt,
                                       const std::string& title)
{
    std::string typed;
    if (!platform::ShowInputBox(prompt, title, "", typed, platform::kInputPassword))
        return PasswordPromptAnswer::Cancelled;

    auto& globals = Globals();
    platform::QueryIntoSharedRecordSet(MainConnection(), globals.CurrentRecordSet,
                                       login::UserRowQuery(userName));
    std::string stored = MainConnection().Read(globals.CurrentRecordSet, "用户密码").AsText();
    bool found = !MainConnection().End(globals.CurrentRecordSet);
    platform::CloseSharedRecordSet(MainConnection(), globals.CurrentRecordSet);

    std::string password = platform::RemoveBlanks(typed);
    if (!found || !CheckStoredPassword(userName, password, stored)) {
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
