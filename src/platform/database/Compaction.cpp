#include "platform/database/Compaction.h"

#include "platform/database/BusyWait.h"
#include "platform/database/GbkText.h"
#include "platform/files/FileOperations.h"

#include <sqlite3.h>

namespace platform {
namespace {

DatabaseCopy CopyEnded(int result)
{
    if (IsBusyResult(result)) return DatabaseCopy::Busy;
    switch (result & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
        return DatabaseCopy::Copied;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
        return DatabaseCopy::NoDatabase;
    default:
        return DatabaseCopy::Failed;
    }
}

// A connection of its own to the file, which waits for other programs as the program's do.
int OpenWaiting(const std::string& path, sqlite3** db)
{
    const int result =
        sqlite3_open_v2(GbkToUtf8(path).c_str(), db, SQLITE_OPEN_READWRITE, nullptr);
    return result == SQLITE_OK ? sqlite3_busy_timeout(*db, kBusyWaitMilliseconds) : result;
}

}  // namespace

DatabaseCopy VacuumDatabaseInto(const std::string& source, const std::string& target)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    int result = OpenWaiting(source, &db);
    if (result == SQLITE_OK)
        result = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &statement, nullptr);
    const std::string targetPath = GbkToUtf8(target);
    if (result == SQLITE_OK)
        result = sqlite3_bind_text(statement, 1, targetPath.c_str(), (int)targetPath.size(),
                                   SQLITE_TRANSIENT);
    if (result == SQLITE_OK) result = sqlite3_step(statement);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return CopyEnded(result);
}

DatabaseCopy CopyUnderReadLock(const std::string& databasePath,
                               const std::function<bool()>& copyBytes)
{
    sqlite3* db = nullptr;
    int result = OpenWaiting(databasePath, &db);
    // A log's pages into the file (nothing to do in the rollback-journal mode the program
    // keeps); whether the log is empty is seen under the lock below.
    if (result == SQLITE_OK)
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    // A read inside a transaction takes the shared lock and keeps it until the rollback.
    if (result == SQLITE_OK)
        result = sqlite3_exec(db, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                              nullptr);
    DatabaseCopy copy = CopyEnded(result);
    // A log with pages in it holds committed rows that the file's bytes lack; it only grows
    // while the lock is held.
    if (copy == DatabaseCopy::Copied && FileSize(databasePath + "-wal") > 0)
        copy = DatabaseCopy::Busy;
    if (copy == DatabaseCopy::Copied && !copyBytes()) copy = DatabaseCopy::Failed;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return copy;
}

void DiscardDatabaseSideFiles(const std::string& databasePath)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        RemoveFile(databasePath + suffix);
}

}  // namespace platform
