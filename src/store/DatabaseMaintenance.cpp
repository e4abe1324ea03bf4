#include "store/DatabaseMaintenance.h"

#include "platform/archive/ZipArchive.h"
#include "platform/database/Compaction.h"
#include "platform/files/FileOperations.h"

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

}  // namespace

int CompactDatabaseFile(const std::string& path, const std::string& password, bool usePassword)
{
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
    return platform::CompressFileToArchive(databasePath, archivePath);
}

int RestoreDatabaseFromArchive(const std::string& archivePath, const std::string& databasePath,
                               const std::string& password)
{
    if (archivePath.empty() || databasePath.empty() || !platform::FileExists(archivePath))
        return platform::kZipPathMissing;
    const std::string folder = platform::CreateTemporaryFolder();
    if (folder.empty())
        return platform::kZipFailed;
    int result = platform::ExtractArchive(archivePath, folder);
    const std::string extracted = folder + "\\" + platform::FileNameOfPath(databasePath);
    if (result == platform::kZipSucceeded) {
        bool restored = platform::FileExists(extracted) &&
                        OpensWithPassword(extracted, password) &&
                        platform::MoveFileOver(extracted, databasePath);
        if (restored)
            platform::DiscardDatabaseSideFiles(databasePath);
        else
            result = platform::kZipFailed;
    }
    platform::RemoveFolderTree(folder);
    return result;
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
