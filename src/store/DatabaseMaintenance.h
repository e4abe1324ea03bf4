#pragma once

#include "platform/database/ExternalDatabase.h"
#include "store/OneRowChange.h"

#include <string>

// Maintenance of the library's database file: compaction (run at shut-down), backup into a
// ZIP archive, restore from one, and the clearing of all copies, readers and loans. Each is a
// service that answers with a result; the windows show the messages. The compaction, the backup
// and the restore hold the database file's guard (DatabaseFileGuard.h) for their work on the
// file: a write that a worker is making on a connection of its own finishes first, and one
// that comes later waits until the file is whole again.
namespace store {

// Results of CompactDatabaseFile.
enum CompactionResult : int {
    kCompacted = 0,
    kCompactionUnavailable = 1,  // the file does not open as our database with that password
    kCompactionError = 2,        // the engine reported an error while compacting
    kReplacementFailed = 3,      // the database file could not be replaced by the copy
    kCompactionBusy = 4,  // another program held the file past the busy wait: nothing changed
};

// Compacts the database file into a new temporary file of the system's temporary folder and
// puts that in its place: copies the temporary beside the database file and renames the copy
// over it, so the path always holds a whole database (failure: the database file stays as it
// was, the temporary is deleted, 3), then deletes the temporary (0, else 3). Before anything
// happens the file must open with the password (with an empty one when usePassword is
// false), else 1; a file that another program holds past the busy wait, at the opening or
// during the copy, is left as it is (4). The compacted file keeps the password.
int CompactDatabaseFile(const std::string& path, const std::string& password, bool usePassword);

// The backup folder beside the program, programFolder + "\备份\", created when missing.
std::string BackupFolderPath(const std::string& programFolder);

// The backup's result when another program held the database file for writing past the busy
// wait: nothing was written.
constexpr int kBackupBusy = 2;

// Compresses the database file into the archive (the entry named after the file) under the
// engine's shared lock (platform::CopyUnderReadLock), so that a program writing the file
// meanwhile never leaves a torn backup. 1 success, 0 failure, -1 a path empty or the file
// missing, kBackupBusy.
int BackupDatabaseToArchive(const std::string& databasePath, const std::string& archivePath);

// The name proposed for a backup of the database file: its stem and the time of day,
// "Library-20180120-093015.zip".
std::string BackupArchiveName(const std::string& databasePath);

// Why a restore left the working database as it was.
enum class RestoreProblem {
    None,
    ArchiveMissing,   // no path, or no file at it
    NotAnArchive,     // not a ZIP archive, or one too damaged to read
    NoDatabase,       // no entry of the database file's name
    BeyondLimits,     // the entry is larger, or compresses better, than ExtractArchiveEntry takes
    DamagedDatabase,  // the entry's data is damaged, or could not be written beside the file
    NotOurDatabase,   // the extracted file does not open with the password
    NoSafetyCopy,     // the working database could not be kept in the backup folder
    Busy,             // another program held the working database past the busy wait
    NotReplaced,      // the working database could not be replaced (held by another program)
};

// What a restore reports besides its result.
struct RestoreReport {
    std::string safetyCopy;  // where the replaced database was kept; empty when none
    RestoreProblem problem = RestoreProblem::None;
};

// Restores the database file from a backup archive. Only the archive's entry named like
// databasePath's file ("Library.mdb") is read, within the limits of ExtractArchiveEntry; it is
// extracted beside the database file and must open with the password. Then the file it
// replaces, when there is one, is copied to the backup folder beside it as
// "备份\Library-before-restore-<YYYYMMDD-HHMMSS>.mdb" (report.safetyCopy; taken under the
// engine's lock, as the backup's copy, when the file is a database), and the extracted
// file takes its place by a rename in the same folder: the path holds the old database or the
// new one at every moment. A damaged archive, one without the database, beyond the limits or
// with a file that is not our database, and a safety copy that cannot be made, leave the
// working database untouched (report.problem says which). Close every connection first.
// 1 success, 0 failure, -1 a path empty or the archive missing.
int RestoreDatabaseFromArchive(const std::string& archivePath, const std::string& databasePath,
                               const std::string& password, RestoreReport& report);
int RestoreDatabaseFromArchive(const std::string& archivePath, const std::string& databasePath,
                               const std::string& password);

// Deletes every row of 书刊库, 读者库 and 借还表, in this order, in one transaction: all three
// or none (WriteAfterChecks: a file that another program holds asks the operator to try
// again, and Unread is the operator's No). Failed when a statement fails.
RowChange ClearDatabaseTables(platform::ExternalDatabase& connection);

}  // namespace store
