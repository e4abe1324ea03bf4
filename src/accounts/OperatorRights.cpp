/*
 * Decides what the current operator may do from the user name alone. The last two actions are
 * settled by name directly in CurrentUserMay, not through OperatorRights.
 */
#include "accounts/OperatorRights.h"

#include "app/GlobalState.h"
#include "platform/gui/services/MessageBox.h"

OperatorRights RightsOfUser(const std::string& userName)
{
    if (userName == "游客") return {};
    const bool administrator = userName == "超级管理员" || userName == "管理员";
    // The braces fill the fields in declaration order. So administrator sets clearReturnedLoans,
    // and the other three are true for every user who is not 游客.
    return {administrator, true, true, true};
}

bool CurrentUserMay(OperatorAction action)
{
    const std::string& user = Globals().CurrentUserName;
    const OperatorRights rights = RightsOfUser(user);
    switch (action) {
        case OperatorAction::CommitLoans: return rights.commitLoans;
        case OperatorAction::ClearReturnedLoans: return rights.clearReturnedLoans;
        case OperatorAction::EditReaders: return rights.editReaders;
        case OperatorAction::EditBooks: return rights.editBooks;
        case OperatorAction::AdministerUsers: return user == "超级管理员";
        case OperatorAction::BackUpDatabase: return user != "游客";
    }
    // Reached only by a value outside the enum's members.
    return false;
}

bool CheckCurrentUserMay(OperatorAction action, const std::string& refusal)
{
    if (CurrentUserMay(action)) return true;
    platform::ShowMessageBox(refusal, platform::kBoxWarning, "提示信息：");
    return false;
}
