#include "store/DatabaseMaintenance.h"

#include "platform/archive/ZipArchive.h"
#include "platform/database/Compaction.h"
#include "platform/files/FileOperations.h"
#include "platform/text/CalendarDate.h"
#include "store/DatabaseFileGuard.h"
#include "store/OneRowChange.h"

namespace store {
namespace {

// Why the file does not open as our database with the password (None: it opens).
platform::ExternalDatabase::OpenFailure OpenFailureOf(const std::string& path,
                                                      const std::string& password)
{
    platform::ExternalDatabase database;
    database.Open(path, password);
    const platform::ExternalDatabase::OpenFailure failure = database.LastOpenFailure();
    database.Close();
    return failure;
}

bool OpensWithPassword(const std::string& path, const std::string& password)
{
    return OpenFailureOf(path, password) == platform::ExternalDatabase::OpenFailure::None;
}

// The parts of the names of backups and safety copies: the database file's name without its
// suffix ("Library") and the time of day ("-20180120-093015").
std::string StemOf(const std::string& databasePath)
{
    const std::string name = platform::FileNameOfPath(databasePath);
    return name.substr(0, name.rfind('.'));
}

std::string TimeStamp()
{
    const platform::ClockTime now = platform::CurrentClockTime();
    return "-" + std::to_string(now.year) + platform::TwoDigitText(now.month) +
           platform::TwoDigitText(now.day) + "-" + platform::TwoDigitText(now.hour) +
           platform::TwoDigitText(now.minute) + platform::TwoDigitText(now.second);
}

// A name in the backup folder beside the database for the file a restore replaces:
// "Library-before-restore-20180120-093015.mdb", with "-2", "-3"... when that name is taken.
std::string SafetyCopyPath(const std::string& databasePath)
{
    const std::string folder = BackupFolderPath(platform::FolderOfPath(databasePath));
    const std::string name = folder + StemOf(databasePath) + "-before-restore" + TimeStamp();
    std::string path = name + ".mdb";
    for (int n = 2; platform::FileExists(path); ++n)
        path = name + "-" + std::to_string(n) + ".mdb";
    return path;
}

// The working database kept before a restore replaces it: under the engine's lock (a program
// writing it meanwhile leaves no torn copy), or, when it is no database the engine reads (the
// damaged file that the restore offered at start-up replaces), as it is.
RestoreProblem KeepSafetyCopy(const std::string& databasePath, const std::string& copy)
{
    const auto copyBytes = [&] { return platform::CopyFileToNew(databasePath, copy); };
    switch (platform::CopyUnderReadLock(databasePath, copyBytes)) {
    case platform::DatabaseCopy::Copied:
        return RestoreProblem::None;
    case platform::DatabaseCopy::Busy:
        return RestoreProblem::Busy;
    case platform::DatabaseCopy::NoDatabase:
        return copyBytes() ? RestoreProblem::None : RestoreProblem::NoSafetyCopy;
    case platform::DatabaseCopy::Failed:
        break;
    }
    platform::RemoveFile(copy);
    return RestoreProblem::NoSafetyCopy;
}

RestoreProblem ProblemOfExtraction(int result, platform::EntryFailure failure)
{
    if (result == platform::kZipPathMissing)
        return RestoreProblem::ArchiveMissing;
    switch (failure) {
    case platform::EntryFailure::NoSuchEntry:
        return RestoreProblem::NoDatabase;
    case platform::EntryFailure::BeyondLimits:
        return RestoreProblem::BeyondLimits;
    case platform::EntryFailure::Unreadable:
        return RestoreProblem::DamagedDatabase;
    default:
        return RestoreProblem::NotAnArchive;
    }
}

}  // namespace

int CompactDatabaseFile(const std::string& path, const std::string& password, bool usePassword)
{
    using Failure = platform::ExternalDatabase::OpenFailure;
    const DatabaseFileGuard guard;
    switch (OpenFailureOf(path, usePassword ? password : std::string())) {
    case Failure::None:
        break;
    case Failure::InUse:
        return kCompactionBusy;
    default:
        return kCompactionUnavailable;
    }
    const std::string temporary = platform::CreateTemporaryFile();
    if (temporary.empty())
        return kCompactionError;
    const platform::DatabaseCopy copy = platform::VacuumDatabaseInto(path, temporary);
    if (copy != platform::DatabaseCopy::Copied) {
        platform::RemoveFile(temporary);
        return copy == platform::DatabaseCopy::Busy ? kCompactionBusy : kCompactionError;
    }
    // The copy is made complete beside the database and then renamed over it: a database
    // deleted first can vanish with the copy too when someone else still holds it open.
    const std::string beside = path + ".compacted";
    if (!platform::CopyFileOver(temporary, beside) || !platform::MoveFileOver(beside, path)) {
        platform::RemoveFile(beside);
        platform::RemoveFile(temporary);
        return kReplacementFailed;
    }
    return platform::RemoveFile(temporary) ? kCompacted : kReplacementFailed;
}

std::string BackupFolderPath(const std::string& programFolder)
{
    const std::string folder = programFolder + "\\备份\\";
    platform::EnsureFolderExists(folder);
    return folder;
}

int BackupDatabaseToArchive(const std::string& databasePath, const std::string& archivePath)
{
    const DatabaseFileGuard guard;
    if (databasePath.empty() || archivePath.empty() || !platform::FileExists(databasePath))
        return platform::kZipPathMissing;
    int result = platform::kZipFailed;
    const platform::DatabaseCopy copy = platform::CopyUnderReadLock(databasePath, [&] {
        result = platform::CompressFileToArchive(databasePath, archivePath);
        return result == platform::kZipSucceeded;
    });
    return copy == platform::DatabaseCopy::Busy ? kBackupBusy : result;
}

std::string BackupArchiveName(const std::string& databasePath)
{
    return StemOf(databasePath) + TimeStamp() + ".zip";
}

int RestoreDatabaseFromArchive(const std::string& archivePath, const std::string& databasePath,
                               const std::string& password, RestoreReport& report)
{
    const DatabaseFileGuard guard;
    report = {};
    if (archivePath.empty() || databasePath.empty() || !platform::FileExists(archivePath)) {
        report.problem = RestoreProblem::ArchiveMissing;
        return platform::kZipPathMissing;
    }
    // Beside the database file, so that it takes the file's place by a rename.
    const std::string beside = databasePath + ".restore~";
    platform::EntryFailure failure = platform::EntryFailure::None;
    const int extracted = platform::ExtractArchiveEntry(
        archivePath, platform::FileNameOfPath(databasePath), beside, &failure);
    if (extracted != platform::kZipSucceeded) {
        report.problem = ProblemOfExtraction(extracted, failure);
        return extracted;
    }
    std::string copy;
    if (!OpensWithPassword(beside, password)) {
        report.problem = RestoreProblem::NotOurDatabase;
    } else if (platform::FileExists(databasePath)) {
        copy = SafetyCopyPath(databasePath);
        report.problem = KeepSafetyCopy(databasePath, copy);
        if (report.problem != RestoreProblem::None)
            copy.clear();
    }
    if (report.problem == RestoreProblem::None &&
        !platform::RenameFileOver(beside, databasePath))
        report.problem = RestoreProblem::NotReplaced;
    if (report.problem != RestoreProblem::None) {
        platform::RemoveFile(beside);
        if (!copy.empty())
            platform::RemoveFile(copy);
        return platform::kZipFailed;
    }
    platform::DiscardDatabaseSideFiles(databasePath);
    report.safetyCopy = copy;
    return platform::kZipSucceeded;
}

int RestoreDatabaseFromArchive(const std::string& archivePath, const std::string& databasePath,
                               const std::string& password)
{
    RestoreReport report;
    return RestoreDatabaseFromArchive(archivePath, databasePath, password, report);
}

RowChange ClearDatabaseTables(platform::ExternalDatabase& connection)
{
    return ChangeRows(connection,
                      {"delete from [书刊库]", "delete from [读者库]", "delete from [借还表]"});
}

}  // namespace store
