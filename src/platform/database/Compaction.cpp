#include "platform/database/Compaction.h"

#include "platform/database/GbkText.h"
#include "platform/files/FileOperations.h"

#include <sqlite3.h>

namespace platform {

bool VacuumDatabaseInto(const std::string& source, const std::string& target)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(GbkToUtf8(source).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
              SQLITE_OK;
    sqlite3_stmt* statement = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &statement, nullptr) == SQLITE_OK;
    const std::string targetPath = GbkToUtf8(target);
    ok = ok && sqlite3_bind_text(statement, 1, targetPath.c_str(), (int)targetPath.size(),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    ok = ok && sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return ok;
}

void DiscardDatabaseSideFiles(const std::string& databasePath)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        RemoveFile(databasePath + suffix);
}

}  // namespace platform
