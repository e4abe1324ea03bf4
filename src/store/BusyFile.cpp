/*
 * Turns a database read or write that the busy file refused into a yes/no question to the
 * operator, and repeats reads until one succeeds or the operator answers No. Before each retry, a
 * closed connection is reopened unless the shut-down has closed connections for good.
 */
#include "store/BusyFile.h"

#include "platform/gui/services/MessageBox.h"
#include "store/Connections.h"

bool OperatorRetriesAfter(platform::ExternalDatabase& connection, const std::string& question)
{
    if (platform::ShowMessageBox(question, platform::kBoxYesNoWarning, "提示信息！") !=
        platform::kAnswerYes)
        return false;
    // The reopen's result is ignored: if it fails, the next attempt fails too and the operator is
    // asked again.
    if (!connection.IsOpen() && !EveryConnectionClosedForGood())
        (void)OpenOnDatabaseFile(connection);
    return true;
}

bool OperatorRetriesBusyRead(platform::ExternalDatabase& connection)
{
    return OperatorRetriesAfter(connection,
                      "暂时无法读取数据库文件，数据库文件可能正被其它程序使用。\r\n"
                      "请关闭使用它的程序后重试。是否重试？");
}

bool OperatorRetriesRefusedWrite(platform::ExternalDatabase& connection)
{
    return OperatorRetriesAfter(connection,
                      "暂时无法读取数据库文件，数据库文件可能正被其它程序使用，本次没有保存任何内容。\r\n"
                      "请关闭使用它的程序后重试。是否重试？");
}

bool ReadWhileOperatorRetries(platform::ExternalDatabase& connection,
                              const std::function<bool()>& read)
{
    // The loop ends only on a successful read or on the operator's No.
    while (!read())
        if (!OperatorRetriesBusyRead(connection)) return false;
    return true;
}

bool QueryWhileOperatorRetries(platform::ExternalDatabase& connection, int& handle,
                               const std::string& statement)
{
    // The handle and statement are captured by reference, so every retry queries into the caller's
    // same handle.
    return ReadWhileOperatorRetries(connection, [&] {
        return platform::QueryIntoSharedRecordSet(connection, handle, statement);
    });
}
