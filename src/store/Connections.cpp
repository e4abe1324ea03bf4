/*
 * Holds the program's two database connections as function-local statics created on first use, and
 * opens them on the configured database file. A flag, once the shut-down sets it, stops retries
 * from reopening any connection.
 */
#include "store/Connections.h"

#include "app/GlobalState.h"
#include "platform/database/DatabasePassword.h"
#include "platform/settings/IniFile.h"

platform::ExternalDatabase& MainConnection()
{
    static platform::ExternalDatabase connection;
    return connection;
}

platform::ExternalDatabase& LoginConnection()
{
    static platform::ExternalDatabase connection;
    return connection;
}

bool OpenOnDatabaseFile(platform::ExternalDatabase& connection)
{
    // The password is read from the settings file on each open, so a changed setting applies to
    // the next open.
    return connection.Open(Globals().DatabasePath, DatabasePassword());
}

namespace {

bool closedForGood = false;

}  // namespace

void CloseEveryConnection()
{
    MainConnection().Close();
    LoginConnection().Close();
}

void CloseEveryConnectionForGood()
{
    // Setting the flag before closing means no later check of EveryConnectionClosedForGood allows
    // a reopen.
    closedForGood = true;
    CloseEveryConnection();
}

bool EveryConnectionClosedForGood()
{
    return closedForGood;
}

// Kept as a setting so that a site can change it with its database; nothing writes it.
std::string DatabasePassword()
{
    // When the key is absent, the built-in default is used.
    return platform::ReadIniText(Globals().SettingsPath, "Config", "数据库密码",
                                 platform::kDefaultDatabasePassword);
}
