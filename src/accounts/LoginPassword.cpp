#include "accounts/LoginPassword.h"

#include "accounts/StoredPassword.h"
#include "platform/crypto/PasswordHash.h"
#include "store/Connections.h"

bool CheckStoredPassword(const std::string& userName, const std::string& typed,
                         const std::string& stored)
{
    if (!StoredPasswordMatches(typed, stored))
        return false;
    if (StoredPasswordFormOf(stored) == StoredPasswordForm::Encoded) {
        std::string hash = platform::HashPassword(typed);
        if (!hash.empty())
            MainConnection().Execute("update 用户库 set 用户密码=" + platform::SqlText(hash) +
                                     " where 用户名=" + platform::SqlText(userName));
    }
    return true;
}
