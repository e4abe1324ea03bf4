#include "platform/database/ExternalDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/crypto/PasswordHash.h"
#include "platform/database/BusyWait.h"
#include "platform/database/DatabasePassword.h"
#include "platform/database/GbkCollation.h"
#include "platform/database/GbkText.h"
#include "platform/database/JetSqlTranslator.h"
#include "platform/database/ListIndexes.h"
#include "platform/database/OrderedRead.h"
#include "platform/database/RecordSet.h"
#include "platform/files/FileOperations.h"

namespace platform {
namespace {

constexpr int kMaxRecordSets = 30;
// Page cache and sorting in memory. The file is read page by page, not mapped: a mapped file
// counts every page around each one read in the program's working set.
constexpr const char* kConnectionSettings =
    "PRAGMA cache_size=-32768; PRAGMA temp_store=MEMORY; PRAGMA mmap_size=0";

// Prepares one statement of the program's SQL, translated.
sqlite3_stmt* Prepare(sqlite3* db, const std::string& gbkStatement)
{
    return PrepareSingleStatement(db, TranslateJetSql(GbkToUtf8(gbkStatement)));
}

// SQLITE_DONE once every row is stepped over, else the engine's error.
int RunToEnd(sqlite3_stmt* statement)
{
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    return result;
}

// The connection settings; a file that another program holds answers busy.
bool ApplyConnectionSettings(sqlite3* db, bool& busy)
{
    const int result = sqlite3_exec(db, kConnectionSettings, nullptr, nullptr, nullptr);
    busy = IsBusyResult(result);
    return result == SQLITE_OK;
}

// The stored password hash matches; a file that another program holds answers busy.
bool StoredPasswordMatches(sqlite3* db, const std::string& password, bool& busy)
{
    sqlite3_stmt* statement = nullptr;
    const std::string sql = (const char*)u8"select 口令散列 from 数据库口令";
    int result = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    bool matches = false;
    if (result == SQLITE_OK && (result = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* hash = sqlite3_column_text(statement, 0);
        matches = hash && VerifyPasswordHash(password, (const char*)hash);
    }
    busy = IsBusyResult(result);
    sqlite3_finalize(statement);
    return matches;
}

// Why a file did not open: what the file system says first, then the engine.
ExternalDatabase::OpenFailure FailureOf(const std::string& file, bool busy)
{
    using Failure = ExternalDatabase::OpenFailure;
    switch (ProbeFileWriteAccess(file)) {
        case FileWriteAccess::Missing:
            return Failure::Missing;
        case FileWriteAccess::InUse:
            return Failure::InUse;
        case FileWriteAccess::ReadOnly:
            return Failure::ReadOnly;
        case FileWriteAccess::Writable:
            break;
    }
    return busy ? Failure::InUse : Failure::NotOurDatabase;
}

}  // namespace

struct ExternalDatabase::Connection {
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::array<std::unique_ptr<RecordSet>, kMaxRecordSets> recordSets;
    int changedRows = 0;         // by the last statement that Execute ran to its end
    bool lastWriteBusy = false;  // the last write, begin or commit ran out on the busy wait
    OpenFailure lastOpenFailure = OpenFailure::None;

    RecordSet* Find(int handle) const
    {
        return handle >= 1 && handle <= kMaxRecordSets ? recordSets[handle - 1].get() : nullptr;
    }

    void CloseAll()
    {
        for (auto& set : recordSets) set.reset();
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    bool Run(const std::string& sql)
    {
        const int result =
            db ? sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) : SQLITE_MISUSE;
        lastWriteBusy = IsBusyResult(result);
        return result == SQLITE_OK;
    }

    // Prepares a statement of Execute; a schema that another program's lock kept from being
    // read makes it busy too.
    sqlite3_stmt* PrepareWrite(const std::string& statement)
    {
        changedRows = 0;
        sqlite3_stmt* prepared = Prepare(db, statement);
        lastWriteBusy = !prepared && db && IsBusyResult(sqlite3_errcode(db));
        return prepared;
    }

    // Runs a prepared statement of Execute to its end, its parameters bound.
    bool RunPrepared(sqlite3_stmt* prepared)
    {
        const int result = RunToEnd(prepared);
        lastWriteBusy = IsBusyResult(result);
        changedRows = result == SQLITE_DONE ? sqlite3_changes(db) : 0;
        return result == SQLITE_DONE;
    }
};

ExternalDatabase::ExternalDatabase() : connection_(std::make_unique<Connection>()) {}

ExternalDatabase::~ExternalDatabase()
{
    Close();
}

bool ExternalDatabase::Open(const std::string& file, const std::string& password)
{
    std::lock_guard lock(connection_->mutex);
    connection_->CloseAll();
    // A file that cannot be written is refused before the engine sees it: the engine would
    // open it read-only (or, for an administrator, write it despite its read-only mark).
    const FileWriteAccess access = ProbeFileWriteAccess(file);
    if (access == FileWriteAccess::InUse || access == FileWriteAccess::ReadOnly) {
        connection_->lastOpenFailure = FailureOf(file, false);
        return false;
    }
    sqlite3* db = nullptr;
    bool busy = false;
    // The connection's own mutex serialises every call, so SQLite's per-call locking is left
    // out (it costs as much as the reading itself on a large record set). A connection that
    // the engine could open for reading only is refused: every change would fail. The first
    // steps that read the file (the settings need its schema) run out on the busy wait while
    // another program holds it: that is a file in use, never one that is not ours.
    if (sqlite3_open_v2(GbkToUtf8(file).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK ||
        sqlite3_db_readonly(db, "main") != 0 ||
        sqlite3_busy_timeout(db, kBusyWaitMilliseconds) != SQLITE_OK ||
        // A quoted name that names no column is an error, never a text value.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr) != SQLITE_OK ||
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr) != SQLITE_OK ||
        !ApplyConnectionSettings(db, busy) || !RegisterGbkCollation(db) ||
        !StoredPasswordMatches(db, password, busy)) {
        sqlite3_close_v2(db);
        connection_->lastOpenFailure = FailureOf(file, busy);
        return false;
    }
    CreateMissingListIndexes(db);
    connection_->db = db;
    connection_->lastOpenFailure = OpenFailure::None;
    return true;
}

ExternalDatabase::OpenFailure ExternalDatabase::LastOpenFailure() const
{
    std::lock_guard lock(connection_->mutex);
    return connection_->lastOpenFailure;
}

void ExternalDatabase::Close()
{
    std::lock_guard lock(connection_->mutex);
    connection_->CloseAll();
}

bool ExternalDatabase::IsOpen() const
{
    std::lock_guard lock(connection_->mutex);
    return connection_->db != nullptr;
}

bool ExternalDatabase::Query(const std::string& statement, int& recordSet)
{
    std::lock_guard lock(connection_->mutex);
    recordSet = 0;
    auto& sets = connection_->recordSets;
    int slot = 0;
    while (slot < kMaxRecordSets && sets[slot]) ++slot;
    if (slot == kMaxRecordSets) return false;
    sqlite3_stmt* prepared = Prepare(connection_->db, statement);
    if (!prepared) return false;
    std::unique_ptr<RecordSet> set = ReadAllRows(prepared);
    sqlite3_finalize(prepared);
    if (!set) return false;
    sets[slot] = std::move(set);
    recordSet = slot + 1;
    return true;
}

bool ExternalDatabase::ReadValue(const std::string& statement, DbValue& value) const
{
    value = {};
    bool first = true;
    return ReadRows(statement, [&](const RowValues& row) {
        if (first) value = row.Field(1);
        first = false;
    });
}

bool ExternalDatabase::First(int recordSet)
{
    std::lock_guard lock(connection_->mutex);
    RecordSet* set = connection_->Find(recordSet);
    if (!set) return false;
    set->row = 0;
    return !set->AtEnd();
}

bool ExternalDatabase::Next(int recordSet)
{
    std::lock_guard lock(connection_->mutex);
    RecordSet* set = connection_->Find(recordSet);
    if (!set || set->AtEnd()) return false;
    ++set->row;
    return !set->AtEnd();
}

bool ExternalDatabase::End(int recordSet) const
{
    std::lock_guard lock(connection_->mutex);
    RecordSet* set = connection_->Find(recordSet);
    return !set || set->AtEnd();
}

DbValue ExternalDatabase::Read(int recordSet, const std::string& column) const
{
    std::lock_guard lock(connection_->mutex);
    const RecordSet* set = connection_->Find(recordSet);
    if (!set) return {};
    for (std::size_t c = 0; c < set->names.size(); ++c)
        if (set->names[c] == column) return set->Value(set->row, (int)c + 1);
    return {};
}

DbValue ExternalDatabase::Read(int recordSet, int position) const
{
    std::lock_guard lock(connection_->mutex);
    const RecordSet* set = connection_->Find(recordSet);
    return set ? set->Value(set->row, position) : DbValue{};
}

void ExternalDatabase::CloseRecordSet(int recordSet)
{
    std::lock_guard lock(connection_->mutex);
    if (recordSet == 0) {
        for (auto& set : connection_->recordSets) set.reset();
    } else if (recordSet >= 1 && recordSet <= kMaxRecordSets) {
        connection_->recordSets[recordSet - 1].reset();
    }
}

namespace {

// A row of a record set, of which the first `columns` columns are handed.
struct RowOfSet : RowValues {
    const RecordSet* set = nullptr;
    std::size_t columns = 0;
    std::size_t at = 0;
    int FieldCount() const override { return (int)columns; }
    DbValue Field(int position) const override
    {
        return position <= FieldCount() ? set->Value(at, position) : DbValue{};
    }
};

// Hands the rows of record sets to a reader of rows, in order.
void HandRows(const std::vector<RowsInOrder>& parts,
              const std::function<void(const RowValues&)>& row)
{
    RowOfSet values;
    for (const RowsInOrder& part : parts) {
        values.set = part.set.get();
        values.columns = part.columns;
        for (std::uint32_t at : part.rows) {
            values.at = at;
            row(values);
        }
    }
}

}  // namespace

bool ExternalDatabase::ReadRows(const std::string& statement,
                                const std::function<void(const RowValues&)>& row) const
{
    std::vector<RowsInOrder> sets;
    {
        std::lock_guard lock(connection_->mutex);
        sqlite3_stmt* prepared = Prepare(connection_->db, statement);
        if (!prepared) return false;
        std::unique_ptr<RecordSet> set = ReadAllRows(prepared);
        sqlite3_finalize(prepared);
        if (!set) return false;
        sets.push_back(AllRowsOf(std::move(set)));
    }
    // The rows are handed without the lock: a reader may use the connection again.
    HandRows(sets, row);
    return true;
}

bool ExternalDatabase::StreamRows(const std::string& statement,
                                  const std::function<void(const RowValues&)>& row) const
{
    std::lock_guard lock(connection_->mutex);
    sqlite3_stmt* prepared = Prepare(connection_->db, statement);
    if (!prepared) return false;
    RowOfSet values;
    const bool read = StepRows(prepared, [&](const RecordSet& set) {
        values.set = &set;
        values.columns = set.ColumnCount();
        row(values);
    });
    sqlite3_finalize(prepared);
    return read;
}

bool ExternalDatabase::ReadRowKeys(const std::string& statement, RowKeys& keys) const
{
    std::lock_guard lock(connection_->mutex);
    return ReadOrderedKeys(connection_->db, statement, keys);
}

bool ExternalDatabase::PlanRowRanges(const std::string& statement, RowRangePlan& plan) const
{
    std::lock_guard lock(connection_->mutex);
    return PlanOrderedRanges(connection_->db, statement, plan);
}

bool ExternalDatabase::ReadRowRange(const RowRangePlan& plan, std::size_t first, std::size_t count,
                                    const std::function<void(const RowValues&)>& row) const
{
    std::vector<RowsInOrder> parts;
    {
        std::lock_guard lock(connection_->mutex);
        if (!plan.ranged || !ReadOrderedRange(connection_->db, plan, first, count, parts))
            return false;
    }
    HandRows(parts, row);
    return true;
}

bool ExternalDatabase::Execute(const std::string& statement)
{
    std::lock_guard lock(connection_->mutex);
    sqlite3_stmt* prepared = connection_->PrepareWrite(statement);
    if (!prepared) return false;
    const bool done =
        sqlite3_bind_parameter_count(prepared) == 0 && connection_->RunPrepared(prepared);
    sqlite3_finalize(prepared);
    return done;
}

bool ExternalDatabase::Execute(const std::string& statement, const std::string& bytes)
{
    std::lock_guard lock(connection_->mutex);
    sqlite3_stmt* prepared = connection_->PrepareWrite(statement);
    if (!prepared) return false;
    const bool done = sqlite3_bind_parameter_count(prepared) == 1 &&
                      sqlite3_bind_blob(prepared, 1, bytes.data(), (int)bytes.size(),
                                        SQLITE_TRANSIENT) == SQLITE_OK &&
                      connection_->RunPrepared(prepared);
    sqlite3_finalize(prepared);
    return done;
}

int ExternalDatabase::ChangedRows() const
{
    std::lock_guard lock(connection_->mutex);
    return connection_->changedRows;
}

bool ExternalDatabase::LastWriteBusy() const
{
    std::lock_guard lock(connection_->mutex);
    return connection_->lastWriteBusy;
}

bool ExternalDatabase::BeginTransaction()
{
    std::lock_guard lock(connection_->mutex);
    return connection_->Run("BEGIN IMMEDIATE");
}

bool ExternalDatabase::CommitTransaction()
{
    std::lock_guard lock(connection_->mutex);
    return connection_->Run("COMMIT");
}

bool ExternalDatabase::RollbackTransaction()
{
    std::lock_guard lock(connection_->mutex);
    return connection_->Run("ROLLBACK");
}

void CloseSharedRecordSet(ExternalDatabase& connection, int& handle)
{
    if (handle != 0) connection.CloseRecordSet(handle);
    handle = 0;
}

bool QueryIntoSharedRecordSet(ExternalDatabase& connection, int& handle,
                              const std::string& statement)
{
    CloseSharedRecordSet(connection, handle);
    return connection.Query(statement, handle);
}

std::string SqlText(const std::string& value)
{
    std::string text = "'";
    for (char c : value) text += c == '\'' ? std::string("''") : std::string(1, c);
    return text + "'";
}

}  // namespace platform
