/*
 * Reads one user's row, found by exact name, into a UserRow. LookUpUserRow repeats that read
 * through ReadWhileOperatorRetries.
 */
#include "accounts/UserRow.h"

#include "store/BusyFile.h"

bool ReadUserRow(const platform::ExternalDatabase& connection, const std::string& name,
                 UserRow& row)
{
    // Reset first, so a name with no row leaves the row at its default values rather than those of
    // an earlier call.
    row = {};
    return connection.ReadRows(
        "select 用户密码,问题,答案,图片,记住账号,记住密码,临时密码 from [用户库] where [用户名]=" +
            platform::SqlText(name),
        [&row](const platform::RowValues& values) {
            if (row.exists) return;  // a name stored twice: its first row, as a record set reads
            row.exists = true;
            // Fields are numbered from 1 in the order of the select list. The two remember flags
            // are true only for the exact text 是.
            row.password = values.Field(1).AsText();
            row.question = values.Field(2).AsText();
            row.answer = values.Field(3).AsText();
            row.picture = values.Field(4).text;
            row.rememberAccount = values.Field(5).AsText() == "是";
            row.rememberPassword = values.Field(6).AsText() == "是";
            row.keptPassword = values.Field(7).AsText();
        });
}

bool LookUpUserRow(platform::ExternalDatabase& connection, const std::string& name,
                   UserRow& row)
{
    return ReadWhileOperatorRetries(connection,
                                    [&] { return ReadUserRow(connection, name, row); });
}
