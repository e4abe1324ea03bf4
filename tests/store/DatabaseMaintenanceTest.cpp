// Compaction, backup, restore and clearing on copies of the delivered database, each test in
// its own folder, which is also its temporary folder (TMP), so leftovers can be seen.
#include "StoreTestSupport.h"

#include "database/HeldDatabaseFile.h"

#include "platform/archive/ZipArchive.h"
#include "platform/database/DatabasePassword.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/text/WideText.h"
#include "store/DatabaseFileGuard.h"
#include "store/DatabaseMaintenance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include <sqlite3.h>
#include <zip.h>

#include <windows.h>

namespace {

namespace fs = std::filesystem;

const std::string kPassword = platform::kDefaultDatabasePassword;

class DatabaseMaintenance : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = FreshTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        savedTemporary_ = std::filesystem::temp_directory_path().wstring();
        temporary_ = folder_ / "tmp";
        fs::create_directories(temporary_);
        SetEnvironmentVariableW(L"TMP", temporary_.c_str());
        SetEnvironmentVariableW(L"TEMP", temporary_.c_str());
        database_ = folder_ / "Library.mdb";
        fs::copy_file(DeliveredDatabase(), database_);
    }

    void TearDown() override
    {
        SetEnvironmentVariableW(L"TMP", savedTemporary_.c_str());
        SetEnvironmentVariableW(L"TEMP", savedTemporary_.c_str());
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string Path(const fs::path& path) const { return GbkPath(path); }
    std::string DatabasePath() const { return GbkPath(database_); }

    // Copies, readers and loans in the working database, and some rows deleted again so the
    // file has free pages to compact away.
    void AddLibraryRows(int count)
    {
        platform::ExternalDatabase db;
        ASSERT_TRUE(db.Open(DatabasePath(), kPassword));
        ASSERT_TRUE(db.BeginTransaction());
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            ASSERT_TRUE(db.Execute("insert into [书刊库] ([书刊条码], [书刊名称]) values ('B" + n +
                                   "', '图书" + n + std::string(200, 'x') + "')"));
            ASSERT_TRUE(db.Execute("insert into [读者库] ([证卡编码], [姓名]) values ('R" + n +
                                   "', '读者" + n + "')"));
            ASSERT_TRUE(db.Execute("insert into [借还表] ([证卡编码], [书刊条码]) values ('R" + n +
                                   "', 'B" + n + "')"));
        }
        ASSERT_TRUE(db.Execute("delete from [书刊库] where [书刊条码] like 'B1%'"));
        ASSERT_TRUE(db.CommitTransaction());
        db.Close();
    }

    // Every row of the three tables, as text: enough to see that nothing changed.
    std::string LibraryRows()
    {
        platform::ExternalDatabase db;
        if (!db.Open(DatabasePath(), kPassword))
            return "<does not open>";
        std::string rows;
        for (const char* query : {"select [书刊条码], [书刊名称] from [书刊库] order by [id]",
                                  "select [证卡编码], [姓名] from [读者库] order by [id]",
                                  "select [证卡编码], [书刊条码] from [借还表] order by [id]",
                                  "select count(*) from [用户库]"}) {
            int set = 0;
            if (!db.Query(query, set))
                return "<unread>";
            rows += "|";
            for (; !db.End(set); db.Next(set))
                rows += db.Read(set, 1).AsText() + "," + db.Read(set, 2).AsText() + ";";
            db.CloseRecordSet(set);
        }
        db.Close();
        return rows;
    }

    bool TemporaryFolderIsEmpty() const { return fs::is_empty(temporary_); }

    std::wstring savedTemporary_;
    fs::path folder_;
    fs::path temporary_;
    fs::path database_;
};

}  // namespace

TEST_F(DatabaseMaintenance, CompactionOfAGoodFileKeepsEveryRowAndLeavesNoTemporary)
{
    ASSERT_NO_FATAL_FAILURE(AddLibraryRows(300));
    const std::string before = LibraryRows();
    const auto sizeBefore = fs::file_size(database_);

    EXPECT_EQ(store::CompactDatabaseFile(DatabasePath(), kPassword, true), store::kCompacted);
    EXPECT_EQ(LibraryRows(), before);
    EXPECT_LT(fs::file_size(database_), sizeBefore) << "the free pages are gone";
    EXPECT_TRUE(TemporaryFolderIsEmpty());
    platform::ExternalDatabase db;
    EXPECT_FALSE(db.Open(DatabasePath(), "wrong password")) << "the copy keeps the password";
}

TEST_F(DatabaseMaintenance, CompactionThatCannotReachTheDatabaseGivesOneAndChangesNothing)
{
    WriteBytes(folder_ / "notes.mdb", "not a database at all, just some text");
    struct Case {
        const char* what;
        std::string path;
        std::string password;
        bool usePassword;
    };
    const Case cases[] = {
        {"wrong password", DatabasePath(), "83052QL917460X", true},
        {"empty password", DatabasePath(), "", true},
        {"password not used", DatabasePath(), kPassword, false},
        {"not a database", Path(folder_ / "notes.mdb"), kPassword, true},
        {"missing file", Path(folder_ / "absent.mdb"), kPassword, true},
        {"empty path", "", kPassword, true},
    };
    const std::string bytes = ReadBytes(database_);
    for (const Case& c : cases) {
        EXPECT_EQ(store::CompactDatabaseFile(c.path, c.password, c.usePassword),
                  store::kCompactionUnavailable)
            << c.what;
        EXPECT_TRUE(TemporaryFolderIsEmpty()) << c.what;
    }
    EXPECT_TRUE(ReadBytes(database_) == bytes);
    EXPECT_EQ(ReadBytes(folder_ / "notes.mdb"), "not a database at all, just some text");
}

TEST_F(DatabaseMaintenance, CompactionThatTheEngineFailsGivesTwoAndKeepsTheFile)
{
    ASSERT_NO_FATAL_FAILURE(AddLibraryRows(300));
    // Pages in the middle of the file damaged: the file still opens (its first pages and the
    // password are intact) but copying every row runs into the damage.
    std::string bytes = ReadBytes(database_);
    ASSERT_GT(bytes.size(), 200000u);
    for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 40000; ++i)
        bytes[i] = char(0xA5 ^ (i * 7));
    WriteBytes(database_, bytes);
    platform::ExternalDatabase db;
    ASSERT_TRUE(db.Open(DatabasePath(), kPassword)) << "the damage must leave the file openable";
    db.Close();

    EXPECT_EQ(store::CompactDatabaseFile(DatabasePath(), kPassword, true),
              store::kCompactionError);
    EXPECT_TRUE(ReadBytes(database_) == bytes);
    EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(DatabaseMaintenance, CompactionOfAFileThatCannotBeDeletedGivesThree)
{
    const std::string bytes = ReadBytes(database_);
    // Held open by someone who lets others read and write it but not delete it.
    HANDLE holder = CreateFileW(database_.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(store::CompactDatabaseFile(DatabasePath(), kPassword, true),
              store::kReplacementFailed);
    CloseHandle(holder);
    EXPECT_TRUE(ReadBytes(database_) == bytes);
    EXPECT_TRUE(TemporaryFolderIsEmpty()) << "the temporary is deleted";
}

TEST_F(DatabaseMaintenance, CompactionNeverLeavesThePathWithoutADatabase)
{
    ASSERT_NO_FATAL_FAILURE(AddLibraryRows(50));
    const std::string before = LibraryRows();
    // Held open by a reader that lets others delete the file (as indexers and virus scanners
    // do): a delete only marks the file, and no new file can take its name until it closes.
    HANDLE holder = CreateFileW(database_.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const int result = store::CompactDatabaseFile(DatabasePath(), kPassword, true);
    CloseHandle(holder);
    EXPECT_TRUE(result == store::kCompacted || result == store::kReplacementFailed) << result;
    EXPECT_TRUE(LibraryRows() == before) << "the database is lost; the result was " << result;
}

TEST_F(DatabaseMaintenance, BackupThenRestoreBringsTheDatabaseBackExactly)
{
    ASSERT_NO_FATAL_FAILURE(AddLibraryRows(20));
    const std::string atBackup = ReadBytes(database_);
    const std::string rowsAtBackup = LibraryRows();
    const std::string archive = Path(folder_ / L"\u5907\u4efd.zip");  // 备份.zip

    ASSERT_EQ(store::BackupDatabaseToArchive(DatabasePath(), archive), 1);
    EXPECT_EQ(ZipEntryNames(folder_ / L"\u5907\u4efd.zip"), "Library.mdb;");

    ASSERT_NO_FATAL_FAILURE(AddLibraryRows(5));
    ASSERT_NE(LibraryRows(), rowsAtBackup);
    ASSERT_EQ(store::RestoreDatabaseFromArchive(archive, DatabasePath(), kPassword), 1);
    EXPECT_TRUE(ReadBytes(database_) == atBackup);
    EXPECT_EQ(LibraryRows(), rowsAtBackup);
    EXPECT_TRUE(TemporaryFolderIsEmpty());
}

// Each archive that cannot be restored leaves the working database as it was and says why.
TEST_F(DatabaseMaintenance, RestoreFromADamagedArchiveKeepsTheWorkingDatabaseAndSaysWhy)
{
    using Problem = store::RestoreProblem;
    ASSERT_EQ(store::BackupDatabaseToArchive(DatabasePath(), Path(folder_ / "good.zip")), 1);
    const std::string good = ReadBytes(folder_ / "good.zip");
    const std::string delivered = ReadBytes(database_);
    std::string flipped = good;  // a byte of the compressed data changed: its checksum fails
    flipped[flipped.size() / 3] ^= 0x55;
    const struct {
        const char* what;
        std::string bytes;
        Problem problem;
    } archives[] = {
        {"garbage", std::string(4096, '\x37'), Problem::NotAnArchive},
        {"truncated", good.substr(0, good.size() / 2), Problem::NotAnArchive},
        {"without Library.mdb", ZipWith({{"Other.mdb", delivered}}), Problem::NoDatabase},
        {"entry leaves the folder", ZipWith({{"../Library.mdb", delivered}}), Problem::NoDatabase},
        {"compresses over 1000:1", ZipWith({{"Library.mdb", std::string(10 << 20, '\0')}}),
         Problem::BeyondLimits},
        {"entry damaged", flipped, Problem::DamagedDatabase},
        {"entry not a database", ZipWith({{"Library.mdb", "not a database"}}),
         Problem::NotOurDatabase},
    };
    ASSERT_NO_FATAL_FAILURE(AddLibraryRows(3));
    const std::string working = ReadBytes(database_);
    for (const auto& c : archives) {
        const fs::path archive = folder_ / "damaged.zip";
        WriteBytes(archive, c.bytes);
        store::RestoreReport report;
        EXPECT_EQ(store::RestoreDatabaseFromArchive(Path(archive), DatabasePath(), kPassword,
                                                    report),
                  0)
            << c.what;
        EXPECT_EQ(report.problem, c.problem) << c.what;
        EXPECT_TRUE(ReadBytes(database_) == working) << c.what;
        EXPECT_TRUE(TemporaryFolderIsEmpty()) << c.what;
    }
    store::RestoreReport report;
    EXPECT_EQ(store::RestoreDatabaseFromArchive(Path(folder_ / "good.zip"), DatabasePath(),
                                                "wrong password", report),
              0);
    EXPECT_EQ(report.problem, Problem::NotOurDatabase);
    EXPECT_EQ(store::RestoreDatabaseFromArchive(Path(folder_ / "absent.zip"), DatabasePath(),
                                                kPassword, report),
              -1);
    EXPECT_EQ(report.problem, Problem::ArchiveMissing);
    EXPECT_TRUE(ReadBytes(database_) == working);
}

// Without a safety copy of the working database nothing is restored: here a file named like
// the backup folder stands where the folder would be made.
TEST_F(DatabaseMaintenance, ARestoreThatCannotKeepTheWorkingDatabaseReplacesNothing)
{
    ASSERT_EQ(store::BackupDatabaseToArchive(DatabasePath(), Path(folder_ / "a.zip")), 1);
    ASSERT_NO_FATAL_FAILURE(AddLibraryRows(2));
    const std::string working = ReadBytes(database_);
    WriteBytes(folder_ / L"\u5907\u4efd", "a file, not the backup folder");  // 备份
    store::RestoreReport report;
    EXPECT_EQ(store::RestoreDatabaseFromArchive(Path(folder_ / "a.zip"), DatabasePath(),
                                                kPassword, report),
              0);
    EXPECT_EQ(report.problem, store::RestoreProblem::NoSafetyCopy);
    EXPECT_EQ(report.safetyCopy, "");
    EXPECT_TRUE(ReadBytes(database_) == working);
}

TEST_F(DatabaseMaintenance, BackupAndRestoreWithAMissingPathGiveMinusOne)
{
    const std::string absent = Path(folder_ / "absent.zip");
    const std::string bytes = ReadBytes(database_);
    EXPECT_EQ(store::BackupDatabaseToArchive("", Path(folder_ / "a.zip")), -1);
    EXPECT_EQ(store::BackupDatabaseToArchive(Path(folder_ / "absent.mdb"), Path(folder_ / "a.zip")),
              -1);
    EXPECT_EQ(store::BackupDatabaseToArchive(DatabasePath(), ""), -1);
    EXPECT_EQ(store::RestoreDatabaseFromArchive("", DatabasePath(), kPassword), -1);
    EXPECT_EQ(store::RestoreDatabaseFromArchive(absent, DatabasePath(), kPassword), -1);
    ASSERT_EQ(store::BackupDatabaseToArchive(DatabasePath(), Path(folder_ / "a.zip")), 1);
    EXPECT_EQ(store::RestoreDatabaseFromArchive(Path(folder_ / "a.zip"), "", kPassword), -1);
    EXPECT_TRUE(ReadBytes(database_) == bytes);
    EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(DatabaseMaintenance, RestoreDiscardsAJournalLeftByTheReplacedFile)
{
    ASSERT_EQ(store::BackupDatabaseToArchive(DatabasePath(), Path(folder_ / "a.zip")), 1);
    const std::string atBackup = ReadBytes(database_);
    WriteBytes(folder_ / "Library.mdb-journal", std::string(1024, '\x11'));
    ASSERT_EQ(store::RestoreDatabaseFromArchive(Path(folder_ / "a.zip"), DatabasePath(), kPassword),
              1);
    EXPECT_FALSE(fs::exists(folder_ / "Library.mdb-journal"));
    EXPECT_TRUE(ReadBytes(database_) == atBackup);
}

// The database that a restore replaces is kept in the backup folder beside it, under a name
// of its own for each restore.
TEST_F(DatabaseMaintenance, ARestoreKeepsTheReplacedDatabaseInTheBackupFolder)
{
    ASSERT_EQ(store::BackupDatabaseToArchive(DatabasePath(), Path(folder_ / "a.zip")), 1);
    ASSERT_NO_FATAL_FAILURE(AddLibraryRows(4));
    const std::string today = ReadBytes(database_);
    store::RestoreReport firstReport, secondReport;
    ASSERT_EQ(store::RestoreDatabaseFromArchive(Path(folder_ / "a.zip"), DatabasePath(),
                                                kPassword, firstReport),
              1);
    ASSERT_EQ(store::RestoreDatabaseFromArchive(Path(folder_ / "a.zip"), DatabasePath(),
                                                kPassword, secondReport),
              1);
    const std::string& first = firstReport.safetyCopy;
    const std::string& second = secondReport.safetyCopy;
    const std::string prefix = Path(folder_) + "\\备份\\Library-before-restore-";
    ASSERT_EQ(first.substr(0, prefix.size()), prefix) << first;
    EXPECT_EQ(first.size(), prefix.size() + 19) << first;  // YYYYMMDD-HHMMSS.mdb
    EXPECT_NE(second, first);
    const fs::path kept(platform::WideFromGbk(first));
    EXPECT_TRUE(ReadBytes(kept) == today) << "the copy is not the database before the restore";

    // No database file to replace: nothing to keep.
    fs::remove(database_);
    store::RestoreReport none;
    none.safetyCopy = "unchanged";
    ASSERT_EQ(store::RestoreDatabaseFromArchive(Path(folder_ / "a.zip"), DatabasePath(),
                                                kPassword, none),
              1);
    EXPECT_EQ(none.safetyCopy, "");
}

// The archive's database is written beside the working file and renamed into its place: the
// system's temporary folder plays no part, and a file that cannot be replaced stays whole.
TEST_F(DatabaseMaintenance, ARestoreReplacesTheFileByARenameBesideIt)
{
    ASSERT_EQ(store::BackupDatabaseToArchive(DatabasePath(), Path(folder_ / "a.zip")), 1);
    const std::string atBackup = ReadBytes(database_);
    ASSERT_NO_FATAL_FAILURE(AddLibraryRows(2));
    const std::string working = ReadBytes(database_);
    const fs::path missing = folder_ / "no-such-temporary-folder";
    SetEnvironmentVariableW(L"TMP", missing.c_str());
    SetEnvironmentVariableW(L"TEMP", missing.c_str());

    // Held open by another program that forbids renaming it: nothing changes.
    HANDLE held = CreateFileW(database_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    store::RestoreReport copy;
    EXPECT_EQ(store::RestoreDatabaseFromArchive(Path(folder_ / "a.zip"), DatabasePath(),
                                                kPassword, copy),
              0);
    CloseHandle(held);
    EXPECT_TRUE(ReadBytes(database_) == working);
    EXPECT_EQ(copy.safetyCopy, "");
    EXPECT_EQ(copy.problem, store::RestoreProblem::NotReplaced);
    EXPECT_TRUE(fs::is_empty(folder_ / L"\u5907\u4efd"));  // 备份: no copy left behind

    ASSERT_EQ(store::RestoreDatabaseFromArchive(Path(folder_ / "a.zip"), DatabasePath(),
                                                kPassword, copy),
              1);
    EXPECT_TRUE(ReadBytes(database_) == atBackup);
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_EQ(entry.path().wstring().find(L"restore"), std::wstring::npos)
            << entry.path().string();
}

// A write made meanwhile on a connection of its own (as an account submission's worker makes it)
// holds the file's guard from before its connection opens until it has closed: compaction,
// backup and restore wait for it, so the write is in the file they copy, and no connection is
// open on the file they replace.
TEST_F(DatabaseMaintenance, CompactionBackupAndRestoreWaitForAWriteInProgress)
{
    const std::string archive = Path(folder_ / "before.zip");
    ASSERT_EQ(store::BackupDatabaseToArchive(DatabasePath(), archive), 1);
    const auto writerRows = [](const std::string& path) {
        platform::ExternalDatabase db;
        if (!db.Open(path, kPassword)) return -1;
        platform::DbValue count;
        const int rows = db.ReadValue("select count(*) from [读者库] where [证卡编码]='W1'", count)
                             ? std::stoi(count.AsText())
                             : -1;
        db.Close();
        return rows;
    };
    const std::string copied = Path(folder_ / "copied.zip");
    fs::create_directories(folder_ / "unpacked");
    const std::string unpacked = Path(folder_ / "unpacked" / "Library.mdb");
    struct Case {
        const char* what;
        std::function<int()> maintenance;
        int succeeded;
        std::function<int()> writerRowsAfter;
        int expectedRows;
    };
    const Case cases[] = {
        {"compaction",
         [&] { return store::CompactDatabaseFile(DatabasePath(), kPassword, true); },
         store::kCompacted, [&] { return writerRows(DatabasePath()); }, 1},
        {"backup", [&] { return store::BackupDatabaseToArchive(DatabasePath(), copied); }, 1,
         [&] {
             store::RestoreDatabaseFromArchive(copied, unpacked, kPassword);
             return writerRows(unpacked);
         },
         1},
        // The write went before the restore, which puts the older database in its place.
        {"restore",
         [&] { return store::RestoreDatabaseFromArchive(archive, DatabasePath(), kPassword); }, 1,
         [&] { return writerRows(DatabasePath()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(writerRows(DatabasePath()), 0);
        std::atomic<bool> writing{false};
        std::atomic<bool> maintenanceWaited{false};
        std::thread writer([&] {
            const store::DatabaseFileGuard guard;
            platform::ExternalDatabase db;
            const bool open = db.Open(DatabasePath(), kPassword) && db.BeginTransaction() &&
                              db.Execute("insert into [读者库] ([证卡编码], [姓名]) "
                                         "values ('W1', '写入者')");
            writing = true;
            for (int waited = 0; waited < 20000; waited += 10) {
                if (store::ThreadsWaitingForDatabaseFile() == 1) {
                    maintenanceWaited = true;
                    break;
                }
                Sleep(10);
            }
            if (open) db.CommitTransaction();
            db.Close();
        });
        while (!writing) Sleep(1);
        int result = -2;
        std::thread maintenance([&] { result = c.maintenance(); });
        writer.join();
        maintenance.join();
        EXPECT_TRUE(maintenanceWaited) << "the maintenance did not wait for the write";
        EXPECT_EQ(result, c.succeeded);
        EXPECT_EQ(c.writerRowsAfter(), c.expectedRows);
        // The next case starts from a file without the writer's row.
        platform::ExternalDatabase db;
        ASSERT_TRUE(db.Open(DatabasePath(), kPassword));
        ASSERT_TRUE(db.Execute("delete from [读者库] where [证卡编码]='W1'"));
        db.Close();
    }
}

// A file that another program holds for writing (its transaction's pages may already stand in
// the file) is copied by none of them: the compaction and the restore leave it as it is, the
// backup writes no archive, and each says that the file was busy, never that it succeeded or
// that the file is damaged. Held only for reading, each makes its copy.
TEST_F(DatabaseMaintenance, CompactionBackupAndRestoreOfAFileHeldForWritingSayBusy)
{
    const std::string archive = Path(folder_ / "before.zip");
    ASSERT_EQ(store::BackupDatabaseToArchive(DatabasePath(), archive), 1);
    ASSERT_NO_FATAL_FAILURE(AddLibraryRows(3));
    const std::string working = ReadBytes(database_);
    const std::string rows = LibraryRows();
    const fs::path copied = folder_ / "copied.zip";
    store::RestoreReport report;
    const struct {
        const char* what;
        std::function<int()> maintenance;
        int busy;
    } cases[] = {
        {"compaction", [&] { return store::CompactDatabaseFile(DatabasePath(), kPassword, true); },
         store::kCompactionBusy},
        {"backup", [&] { return store::BackupDatabaseToArchive(DatabasePath(), Path(copied)); },
         store::kBackupBusy},
        {"restore",
         [&] {
             const int result =
                 store::RestoreDatabaseFromArchive(archive, DatabasePath(), kPassword, report);
             return report.problem == store::RestoreProblem::Busy ? -9 : result;
         },
         -9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            HeldDatabaseFile held(database_);
            ASSERT_TRUE(held.Held());
            EXPECT_EQ(c.maintenance(), c.busy);
        }
        EXPECT_TRUE(ReadBytes(database_) == working);
        EXPECT_FALSE(fs::exists(copied));
        EXPECT_EQ(report.safetyCopy, "");
        EXPECT_TRUE(TemporaryFolderIsEmpty());
    }
    HeldDatabaseFile reading(database_, HeldDatabaseFile::Hold::Reading);
    ASSERT_TRUE(reading.Held());
    ASSERT_EQ(store::BackupDatabaseToArchive(DatabasePath(), Path(copied)), 1);
    reading.Release();
    ASSERT_EQ(store::RestoreDatabaseFromArchive(Path(copied), DatabasePath(), kPassword), 1);
    EXPECT_EQ(LibraryRows(), rows);
}

namespace {

// Another program's own connection to the file, straight through the engine.
class OtherProgram {
public:
    explicit OtherProgram(const fs::path& file)
    {
        sqlite3_open_v2((const char*)file.u8string().c_str(), &db_, SQLITE_OPEN_READWRITE,
                        nullptr);
        sqlite3_busy_timeout(db_, 5000);
    }
    ~OtherProgram() { sqlite3_close(db_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool Run(const std::string& sql)
    {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The first field of the statement's first row, as text.
    std::string Text(const std::string& sql)
    {
        sqlite3_stmt* statement = nullptr;
        std::string text = "<failed>";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            text = (const char*)sqlite3_column_text(statement, 0);
        sqlite3_finalize(statement);
        return text;
    }
    // Adds `count` readers in one transaction, each with a long name, as "Wn".
    bool AddReaders(int first, int count)
    {
        bool added = Run("BEGIN IMMEDIATE");
        for (int n = first; added && n < first + count; ++n)
            added = Run((const char*)u8"insert into 读者库 (证卡编码, 姓名) values ('W" +
                        std::to_string(n) + "', '" + std::string(300, 'w') + "')");
        return Run(added ? "COMMIT" : "ROLLBACK") && added;
    }

private:
    sqlite3* db_ = nullptr;
};

// The database file in an archive, looked at by the engine: its check and the readers "Wn".
std::string WritersRowsIn(const std::string& archive, const fs::path& unpacked)
{
    if (platform::ExtractArchiveEntry(archive, "Library.mdb", GbkPath(unpacked)) != 1)
        return "<no entry>";
    OtherProgram copy(unpacked);
    return copy.Text("PRAGMA integrity_check") + "/" +
           copy.Text((const char*)u8"select count(*) from 读者库 where 证卡编码 like 'W%'");
}

}  // namespace

// Backups taken while another program writes transactions of 300 readers each (large enough to
// reach the file before their commit) each hold a whole database of one committed state. So
// does a backup of a file that the program keeps in write-ahead-log mode with committed rows
// still in its log.
TEST_F(DatabaseMaintenance, BackupsBesideAWritingProgramHoldOneCommittedStateEach)
{
    std::atomic<bool> stop = false;
    std::atomic<int> written = 0;
    std::thread writer([&] {
        OtherProgram other(database_);
        other.Run("PRAGMA cache_size=8");
        for (int batch = 0; !stop; ++batch)
            if (other.AddReaders(batch * 300, 300)) ++written;
    });
    while (written < 1) Sleep(1);
    for (int n = 0; n < 8; ++n) {
        const std::string archive = Path(folder_ / ("during" + std::to_string(n) + ".zip"));
        const int result = store::BackupDatabaseToArchive(DatabasePath(), archive);
        ASSERT_TRUE(result == 1 || result == store::kBackupBusy) << result;
        if (result != 1) continue;
        const std::string rows = WritersRowsIn(archive, folder_ / ("during" + std::to_string(n)));
        const std::string count = rows.substr(rows.find('/') + 1);
        EXPECT_EQ(rows.substr(0, 3), "ok/") << n << ": " << rows;
        EXPECT_EQ(std::stoi(count) % 300, 0) << n << ": " << rows;
    }
    stop = true;
    writer.join();
    EXPECT_GT(written, 1);

    OtherProgram logging(database_);
    ASSERT_TRUE(logging.Run("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0"));
    const int before = std::stoi(logging.Text(
        (const char*)u8"select count(*) from 读者库 where 证卡编码 like 'W%'"));
    ASSERT_TRUE(logging.AddReaders(1000000, 300));
    const std::string archive = Path(folder_ / "logged.zip");
    ASSERT_EQ(store::BackupDatabaseToArchive(DatabasePath(), archive), 1);
    EXPECT_EQ(WritersRowsIn(archive, folder_ / "logged"), "ok/" + std::to_string(before + 300));
}

TEST_F(DatabaseMaintenance, BackupFolderIsCreatedBesideTheProgram)
{
    const std::string programFolder = Path(folder_ / L"\u7a0b\u5e8f");  // 程序
    fs::create_directories(folder_ / L"\u7a0b\u5e8f");
    const std::string expected = programFolder + "\\备份\\";
    EXPECT_EQ(store::BackupFolderPath(programFolder), expected);
    EXPECT_TRUE(fs::is_directory(folder_ / L"\u7a0b\u5e8f" / L"\u5907\u4efd"));
    WriteBytes(folder_ / L"\u7a0b\u5e8f" / L"\u5907\u4efd" / "kept.zip", "kept");
    EXPECT_EQ(store::BackupFolderPath(programFolder), expected);
    EXPECT_EQ(ReadBytes(folder_ / L"\u7a0b\u5e8f" / L"\u5907\u4efd" / "kept.zip"), "kept");
}

TEST_F(DatabaseMaintenance, ClearingEmptiesTheThreeTablesAndKeepsTheRest)
{
    ASSERT_NO_FATAL_FAILURE(AddLibraryRows(10));
    const std::string users = LibraryRows().substr(LibraryRows().rfind('|'));
    platform::ExternalDatabase db;
    ASSERT_TRUE(db.Open(DatabasePath(), kPassword));
    EXPECT_EQ(store::ClearDatabaseTables(db), RowChange::Done);
    db.Close();
    EXPECT_EQ(LibraryRows(), "|||" + users);
}

TEST_F(DatabaseMaintenance, ClearingIsAllOrNothing)
{
    ASSERT_NO_FATAL_FAILURE(AddLibraryRows(10));
    platform::ExternalDatabase db;
    ASSERT_TRUE(db.Open(DatabasePath(), kPassword));
    // The loans cannot be deleted: the third statement fails after the first two ran.
    ASSERT_TRUE(db.Execute("create trigger [keep loans] before delete on [借还表] "
                           "begin select raise(abort, 'kept'); end"));
    const std::string before = LibraryRows();
    EXPECT_EQ(store::ClearDatabaseTables(db), RowChange::Failed);
    EXPECT_EQ(LibraryRows(), before);
    // The connection is usable afterwards: no transaction was left open.
    EXPECT_TRUE(db.Execute("drop trigger [keep loans]"));
    EXPECT_EQ(store::ClearDatabaseTables(db), RowChange::Done);
    db.Close();
}
