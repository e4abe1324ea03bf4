#include "platform/database/ExternalDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/crypto/PasswordHash.h"
#include "platform/database/DatabasePassword.h"
#include "platform/database/GbkCollation.h"
#include "platform/database/GbkText.h"
#include "platform/database/JetSqlTranslator.h"
#include "platform/database/StoredDate.h"
#include "platform/files/FileOperations.h"

namespace platform {
namespace {

constexpr int kMaxRecordSets = 30;
// How long a statement waits for the other connection (or program) to release the file.
constexpr int kBusyWaitMilliseconds = 5000;
// Page cache and sorting in memory, and the file mapped rather than read page by page: the
// main list sorts the whole catalogue on every refresh.
constexpr const char* kConnectionSettings =
    "PRAGMA cache_size=-32768; PRAGMA temp_store=MEMORY; PRAGMA mmap_size=134217728";

// How a column's declared type in the schema says its values read.
enum class ColumnKind { Plain, YesNo, Date };

ColumnKind KindOfDeclaredType(const char* declared)
{
    std::string type = declared ? declared : "";
    for (char& c : type) c = (char)std::toupper((unsigned char)c);
    if (type == "DATE") return ColumnKind::Date;
    if (type == "YESNO") return ColumnKind::YesNo;
    return ColumnKind::Plain;
}

// One value as the statement gave it. Texts (UTF-8, as SQLite holds them) and bytes lie in
// the record set's blocks of data, so that reading a large result allocates little and
// never moves what it has read.
struct Cell {
    int type = SQLITE_NULL;
    std::uint32_t size = 0;
    union {
        std::int64_t integer;
        double real;
        struct {
            std::uint32_t block;
            std::uint32_t offset;
        } place;
    };
};

// The whole result of a query, read at once, so that no statement stays open on the file:
// the other connection can write while the program walks a record set row by row, and a
// record set read on one thread is not disturbed by queries on another.
struct RecordSet {
    static constexpr std::size_t kBlockSize = 1 << 20;
    static constexpr std::size_t kChunkCells = 1 << 14;

    std::vector<std::string> names;  // GBK
    std::vector<ColumnKind> kinds;
    std::vector<std::vector<Cell>> cellChunks;  // row by row, kChunkCells to a chunk
    std::vector<std::string> blocks;
    std::size_t rowCount = 0;
    std::size_t row = 0;

    bool AtEnd() const { return row >= rowCount; }

    Cell& AddCell()
    {
        if (cellChunks.empty() || cellChunks.back().size() == kChunkCells) {
            cellChunks.emplace_back();
            cellChunks.back().reserve(kChunkCells);
        }
        return cellChunks.back().emplace_back();
    }

    const Cell& CellAt(std::size_t index) const
    {
        return cellChunks[index / kChunkCells][index % kChunkCells];
    }

    void Keep(Cell& cell, const char* bytes, std::size_t size)
    {
        if (blocks.empty() || blocks.back().size() + size > blocks.back().capacity()) {
            blocks.emplace_back();
            blocks.back().reserve(std::max(kBlockSize, size));
        }
        cell.size = (std::uint32_t)size;
        cell.place = {(std::uint32_t)blocks.size() - 1, (std::uint32_t)blocks.back().size()};
        blocks.back().append(bytes, size);
    }

    std::string_view BytesOf(const Cell& cell) const
    {
        if (cell.size == 0) return {};
        return {blocks[cell.place.block].data() + cell.place.offset, cell.size};
    }
};

// The stored date text 'YYYY-MM-DD' read at once; any other form through ParseDateText.
bool ReadStoredDate(std::string_view text, CalendarDate& date)
{
    auto digits = [&](std::size_t at, std::size_t count) {
        int number = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            number = number * 10 + (text[i] - '0');
        }
        return number;
    };
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        CalendarDate read{digits(0, 4), digits(5, 2), digits(8, 2)};
        if (IsValidDate(read)) {
            date = read;
            return true;
        }
    }
    return ParseDateText(std::string(text), date);
}

DbValue ValueOf(const RecordSet& set, const Cell& cell, ColumnKind kind)
{
    DbValue value;
    switch (cell.type) {
        case SQLITE_INTEGER:
            value.kind = kind == ColumnKind::YesNo ? DbValue::Kind::YesNo : DbValue::Kind::Integer;
            value.integer = kind == ColumnKind::YesNo ? cell.integer != 0 : cell.integer;
            break;
        case SQLITE_FLOAT:
            value.kind = DbValue::Kind::Real;
            value.real = cell.real;
            break;
        case SQLITE_TEXT:
            if (kind == ColumnKind::Date && ReadStoredDate(set.BytesOf(cell), value.date)) {
                value.kind = DbValue::Kind::Date;
            } else {
                value.kind = DbValue::Kind::Text;
                value.text = Utf8ToGbk(set.BytesOf(cell));
            }
            break;
        case SQLITE_BLOB:
            value.kind = DbValue::Kind::Bytes;
            value.text = set.BytesOf(cell);
            break;
        default:
            break;
    }
    return value;
}

// Field `position` (1-based) of the current row; Empty past the end or beyond the fields.
DbValue ReadField(const RecordSet& set, int position)
{
    if (set.AtEnd() || position < 1 || position > (int)set.names.size()) return {};
    const std::size_t index = set.row * set.names.size() + (position - 1);
    return ValueOf(set, set.CellAt(index), set.kinds[position - 1]);
}

// Prepares one translated statement; a statement followed by another is refused, as Jet
// refuses it, so that no text can add a statement of its own.
sqlite3_stmt* Prepare(sqlite3* db, const std::string& gbkStatement)
{
    if (!db) return nullptr;
    const std::string sql = TranslateJetSql(GbkToUtf8(gbkStatement));
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), (int)sql.size() + 1, &statement, &tail) != SQLITE_OK ||
        !statement) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    sqlite3_stmt* second = nullptr;
    if (tail && *tail &&
        (sqlite3_prepare_v2(db, tail, -1, &second, nullptr) != SQLITE_OK || second)) {
        sqlite3_finalize(second);
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

bool RunToEnd(sqlite3_stmt* statement)
{
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    return result == SQLITE_DONE;
}

std::unique_ptr<RecordSet> ReadAllRows(sqlite3_stmt* statement)
{
    auto set = std::make_unique<RecordSet>();
    const int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c) {
        const char* name = sqlite3_column_name(statement, c);
        set->names.push_back(Utf8ToGbk(name ? name : ""));
        set->kinds.push_back(KindOfDeclaredType(sqlite3_column_decltype(statement, c)));
    }
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            Cell& cell = set->AddCell();
            cell.type = sqlite3_column_type(statement, c);
            cell.integer = 0;
            if (cell.type == SQLITE_INTEGER) {
                cell.integer = sqlite3_column_int64(statement, c);
            } else if (cell.type == SQLITE_FLOAT) {
                cell.real = sqlite3_column_double(statement, c);
            } else if (cell.type == SQLITE_TEXT || cell.type == SQLITE_BLOB) {
                const void* data = cell.type == SQLITE_TEXT
                                       ? (const void*)sqlite3_column_text(statement, c)
                                       : sqlite3_column_blob(statement, c);
                int size = sqlite3_column_bytes(statement, c);
                if (data && size > 0) set->Keep(cell, (const char*)data, (std::size_t)size);
            }
        }
        ++set->rowCount;
    }
    if (result != SQLITE_DONE) return nullptr;
    return set;
}

// The stored password hash matches; a file that another program has locked answers busy.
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
    busy = (result & 0xFF) == SQLITE_BUSY || (result & 0xFF) == SQLITE_LOCKED;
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
    int changedRows = 0;  // by the last statement that Execute ran to its end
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
        return db && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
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
    // the engine could open for reading only is refused: every change would fail.
    if (sqlite3_open_v2(GbkToUtf8(file).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK ||
        sqlite3_db_readonly(db, "main") != 0 ||
        sqlite3_busy_timeout(db, kBusyWaitMilliseconds) != SQLITE_OK ||
        // A quoted name that names no column is an error, never a text value.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr) != SQLITE_OK ||
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, kConnectionSettings, nullptr, nullptr, nullptr) != SQLITE_OK ||
        !RegisterGbkCollation(db) || !StoredPasswordMatches(db, password, busy)) {
        sqlite3_close_v2(db);
        connection_->lastOpenFailure = FailureOf(file, busy);
        return false;
    }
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

int ExternalDatabase::Query(const std::string& statement)
{
    std::lock_guard lock(connection_->mutex);
    auto& sets = connection_->recordSets;
    int slot = 0;
    while (slot < kMaxRecordSets && sets[slot]) ++slot;
    if (slot == kMaxRecordSets) return 0;
    sqlite3_stmt* prepared = Prepare(connection_->db, statement);
    if (!prepared) return 0;
    std::unique_ptr<RecordSet> set = ReadAllRows(prepared);
    sqlite3_finalize(prepared);
    if (!set) return 0;
    sets[slot] = std::move(set);
    return slot + 1;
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
        if (set->names[c] == column) return ReadField(*set, (int)c + 1);
    return {};
}

DbValue ExternalDatabase::Read(int recordSet, int position) const
{
    std::lock_guard lock(connection_->mutex);
    const RecordSet* set = connection_->Find(recordSet);
    return set ? ReadField(*set, position) : DbValue{};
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

bool ExternalDatabase::Execute(const std::string& statement)
{
    std::lock_guard lock(connection_->mutex);
    connection_->changedRows = 0;
    sqlite3_stmt* prepared = Prepare(connection_->db, statement);
    if (!prepared) return false;
    bool done = sqlite3_bind_parameter_count(prepared) == 0 && RunToEnd(prepared);
    connection_->changedRows = done ? sqlite3_changes(connection_->db) : 0;
    sqlite3_finalize(prepared);
    return done;
}

bool ExternalDatabase::Execute(const std::string& statement, const std::string& bytes)
{
    std::lock_guard lock(connection_->mutex);
    connection_->changedRows = 0;
    sqlite3_stmt* prepared = Prepare(connection_->db, statement);
    if (!prepared) return false;
    bool done = sqlite3_bind_parameter_count(prepared) == 1 &&
                sqlite3_bind_blob(prepared, 1, bytes.data(), (int)bytes.size(), SQLITE_TRANSIENT) ==
                    SQLITE_OK &&
                RunToEnd(prepared);
    connection_->changedRows = done ? sqlite3_changes(connection_->db) : 0;
    sqlite3_finalize(prepared);
    return done;
}

int ExternalDatabase::ChangedRows() const
{
    std::lock_guard lock(connection_->mutex);
    return connection_->changedRows;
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

void QueryIntoSharedRecordSet(ExternalDatabase& connection, int& handle,
                              const std::string& statement)
{
    CloseSharedRecordSet(connection, handle);
    handle = connection.Query(statement);
}

std::string SqlText(const std::string& value)
{
    std::string text = "'";
    for (char c : value) text += c == '\'' ? std::string("''") : std::string(1, c);
    return text + "'";
}

}  // namespace platform
