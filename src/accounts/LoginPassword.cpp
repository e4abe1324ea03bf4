#include "accounts/LoginPassword.h"

#include "accounts/StoredPassword.h"
#include "platform/crypto/PasswordHash.h"
#include "store/Connections.h"
#include "store/OneRowChange.h"

bool CheckStoredPassword(const std::string& userName, const std::string& typed,
                         const std::string& stored)
{
    if (!StoredPasswordMatches(typed, stored))
        return false;
    if (StoredPasswordFormOf(stored) == StoredPasswordForm::Encoded) {
        const std::string hash = platform::HashPassword(typed);
        // A file that another program holds is said, with a retry; given up, the old form stays
        // and is replaced at the next match.
        if (!hash.empty())
            (void)ChangeOneRow(MainConnection(), "update 用户库 set 用户密码=" +
                                                     platform::SqlText(hash) + " where 用户名=" +
                                                     platform::SqlText(userName));
    }
    return true;
}
