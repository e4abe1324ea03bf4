#pragma once

#include <functional>
#include <string>

namespace platform {

// How a copy of the database file ended.
enum class DatabaseCopy {
    Copied,
    Busy,        // another program held the file for writing past the busy wait: nothing copied
    NoDatabase,  // the source is no database the engine reads (missing, damaged, not SQLite)
    Failed,      // the engine or the copy failed
};

// Writes a compacted copy of the database file source into target, which must be absent or
// an empty file (SQLite's VACUUM INTO, which reads the source in one read transaction: the copy
// holds every table, row and the stored password hash of one committed state, without free
// pages). Paths are GBK text.
DatabaseCopy VacuumDatabaseInto(const std::string& source, const std::string& target);

// Runs `copyBytes` (which copies the file's bytes and answers whether it did) while the
// engine's shared lock on the database file is held: no program can write the file meanwhile,
// and a transaction that one left unfinished is rolled back before, so the bytes are one
// committed state, never a torn copy. A file that another program has put in write-ahead-log
// mode keeps committed pages in its log: they are brought into the file first, and the bytes
// are copied only while the log is empty. Busy when another program held the file past the
// busy wait (or kept pages in the log); NoDatabase; Failed when `copyBytes` failed.
DatabaseCopy CopyUnderReadLock(const std::string& databasePath,
                               const std::function<bool()>& copyBytes);

// Removes the engine's side files of a database file (its rollback journal, write-ahead log
// and shared-memory index). Called after the file was replaced by another database, so that
// a journal left by the old file is never rolled back into the new one.
void DiscardDatabaseSideFiles(const std::string& databasePath);

}  // namespace platform
