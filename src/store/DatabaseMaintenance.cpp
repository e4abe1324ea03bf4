#include "store/DatabaseMaintenance.h"

#include "platform/archive/ZipArchive.h"
#include "platform/database/Compaction.h"
#include "platform/files/FileOperations.h"
#include "platform/text/CalendarDate.h"
#include "store/DatabaseFileGuard.h"

namespace store {
namespace {

// True when the file opens as our database with the password.
bool OpensWithPassword(const std::string& path, const std::string& password)
{
    platform::ExternalDatabase database;
    bool opened = database.Open(path, password);
    database.Close();
    return opened;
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
    const DatabaseFileGuard guard;
    if (!OpensWithPassword(path, usePassword ? password : std::string()))
        return kCompactionUnavailable;
    const std::string temporary = platform::CreateTemporaryFile();
    if (temporary.empty())
        return kCompactionError;
    if (!platform::VacuumDatabaseInto(path, temporary)) {
        platform::RemoveFile(temporary);
        return kCompactionError;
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
    return platform::CompressFileToArchive(databasePath, archivePath);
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
        if (!platform::CopyFileToNew(databasePath, copy)) {
            copy.clear();
            report.problem = RestoreProblem::NoSafetyCopy;
        }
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

bool ClearDatabaseTables(platform::ExternalDatabase& connection)
{
    if (!connection.BeginTransaction())
        return false;
    bool ok = connection.Execute("delete from [书刊库]") &&
              connection.Execute("delete from [读者库]") &&
              connection.Execute("delete from [借还表]") && connection.CommitTransaction();
    if (!ok)
        connection.RollbackTransaction();
    return ok;
}

}  // namespace store
