#include "accounts/SuperAdministratorPrompt.h"

#include "accounts/LoginPassword.h"
#include "app/GlobalState.h"
#include "platform/gui/services/InputBox.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/text/GbkText.h"
#include "store/Connections.h"

namespace {

const char* const kSuperAdministrator = "超级管理员";

}  // namespace

SuperAdministratorAnswer ConfirmSuperAdministrator(const std::string& title)
{
    std::string typed;
    if (!platform::ShowInputBox("请输入超级管理员密码后修改！", title, "", typed,
                                platform::kInputPassword))
        return SuperAdministratorAnswer::Cancelled;

    auto& globals = Globals();
    platform::QueryIntoSharedRecordSet(MainConnection(), globals.CurrentRecordSet,
                                       "select * from 用户库 where 用户名='超级管理员'");
    std::string stored = MainConnection().Read(globals.CurrentRecordSet, "用户密码").AsText();
    bool found = !MainConnection().End(globals.CurrentRecordSet);
    platform::CloseSharedRecordSet(MainConnection(), globals.CurrentRecordSet);

    std::string password = platform::RemoveBlanks(typed);
    if (!found || !CheckStoredPassword(kSuperAdministrator, password, stored)) {
        platform::ShowMessageBox("密码错误，无法进行此操作！", platform::kBoxOk);
        return SuperAdministratorAnswer::Refused;
    }
    return SuperAdministratorAnswer::Confirmed;
}
