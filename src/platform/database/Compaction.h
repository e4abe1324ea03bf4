#pragma once

#include <string>

namespace platform {

// Writes a compacted copy of the database file source into target, which must be absent or
// an empty file (SQLite's VACUUM INTO: the copy holds every table, row and the stored
// password hash, without free pages). Paths are GBK text. False when the source cannot be
// opened or the engine reports an error.
bool VacuumDatabaseInto(const std::string& source, const std::string& target);

// Removes the engine's side files of a database file (its rollback journal, write-ahead log
// and shared-memory index). Called after the file was replaced by another database, so that
// a journal left by the old file is never rolled back into the new one.
void DiscardDatabaseSideFiles(const std::string& databasePath);

}  // namespace platform
