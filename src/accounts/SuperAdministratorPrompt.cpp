#include "accounts/SuperAdministratorPrompt.h"

#include "accounts/StoredPassword.h"
#include "app/GlobalState.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/gui/services/InputBox.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/text/GbkText.h"
#include "store/Connections.h"

namespace {

const char* const kSuperAdministrator = "超级管理员";

// A password still in the old reversible form is replaced by its hash once it has matched.
void UpgradeStoredPassword(const std::string& typed, const std::string& stored)
{
    if (StoredPasswordFormOf(stored) != StoredPasswordForm::Encoded)
        return;
    std::string hash = platform::HashPassword(typed);
    if (!hash.empty())
        MainConnection().Execute("update 用户库 set 用户密码=" + platform::SqlText(hash) +
                                 " where 用户名=" + platform::SqlText(kSuperAdministrator));
}

}  // namespace

SuperAdministratorAnswer ConfirmSuperAdministrator(const std::string& title)
{
    std::string typed;
    if (!platform::ShowInputBox("请输入超级管理员密码后修改！", title, "", typed,
                                platform::kInputPassword))
        return SuperAdministratorAnswer::Cancelled;

    auto& globals = Globals();
    globals.CurrentRecordSet = MainConnection().Query("select * from 用户库 where 用户名='超级管理员'");
    std::string stored = MainConnection().Read(globals.CurrentRecordSet, "用户密码").AsText();
    bool found = !MainConnection().End(globals.CurrentRecordSet);
    MainConnection().CloseRecordSet(globals.CurrentRecordSet);
    globals.CurrentRecordSet = 0;

    std::string password = platform::RemoveBlanks(typed);
    if (!found || !StoredPasswordMatches(password, stored)) {
        platform::ShowMessageBox("密码错误，无法进行此操作！", platform::kBoxOk);
        return SuperAdministratorAnswer::Refused;
    }
    UpgradeStoredPassword(password, stored);
    return SuperAdministratorAnswer::Confirmed;
}
