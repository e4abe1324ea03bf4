#include "platform/database/ExternalDatabase.h"

#include "platform/database/DatabasePassword.h"
#include "platform/database/GbkCollation.h"
#include "platform/database/GbkText.h"
#include "platform/database/JetSqlTranslator.h"
#include "platform/database/StoredDate.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <mutex>
#include <vector>

#include <sqlite3.h>

namespace platform {
namespace {

constexpr int kMaxRecordSets = 30;
// How long a statement waits for the other connection (or program) to release the file.
constexpr int kBusyWaitMilliseconds = 5000;

// How a column's declared type in the schema says its values read.
enum class ColumnKind { Plain, YesNo, Date };

ColumnKind KindOfDeclaredType(const char* declared)
{
    std::string type = declared ? declared : "";
    for (char& c : type)
        c = (char)std::toupper((unsigned char)c);
    if (type == "DATE")
        return ColumnKind::Date;
    if (type == "YESNO")
        return ColumnKind::YesNo;
    return ColumnKind::Plain;
}

// One value as the statement gave it; texts and bytes as SQLite holds them (UTF-8 texts).
struct Cell {
    int type = SQLITE_NULL;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;
};

// The whole result of a query, read at once, so that no statement stays open on the file:
// the other connection can write while the program walks a record set row by row, and a
// record set read on one thread is not disturbed by queries on another.
struct RecordSet {
    std::vector<std::string> names;  // GBK
    std::vector<ColumnKind> kinds;
    std::vector<Cell> cells;         // row by row
    std::size_t rowCount = 0;
    std::size_t row = 0;

    bool AtEnd() const { return row >= rowCount; }
};

DbValue ValueOf(const Cell& cell, ColumnKind kind)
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
        if (kind == ColumnKind::Date && ParseDateText(cell.bytes, value.date)) {
            value.kind = DbValue::Kind::Date;
        } else {
            value.kind = DbValue::Kind::Text;
            value.text = Utf8ToGbk(cell.bytes);
        }
        break;
    case SQLITE_BLOB:
        value.kind = DbValue::Kind::Bytes;
        value.text = cell.bytes;
        break;
    default:
        break;
    }
    return value;
}

// Prepares one translated statement; a statement followed by another is refused, as Jet
// refuses it, so that no text can add a statement of its own.
sqlite3_stmt* Prepare(sqlite3* db, const std::string& gbkStatement)
{
    if (!db)
        return nullptr;
    const std::string sql = TranslateJetSql(GbkToUtf8(gbkStatement));
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), (int)sql.size() + 1, &statement, &tail) != SQLITE_OK ||
        !statement) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    sqlite3_stmt* second = nullptr;
    if (tail && *tail && (sqlite3_prepare_v2(db, tail, -1, &second, nullptr) != SQLITE_OK || second)) {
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
            Cell& cell = set->cells.emplace_back();
            cell.type = sqlite3_column_type(statement, c);
            if (cell.type == SQLITE_INTEGER) {
                cell.integer = sqlite3_column_int64(statement, c);
            } else if (cell.type == SQLITE_FLOAT) {
                cell.real = sqlite3_column_double(statement, c);
            } else if (cell.type == SQLITE_TEXT || cell.type == SQLITE_BLOB) {
                const void* data = cell.type == SQLITE_TEXT
                                       ? (const void*)sqlite3_column_text(statement, c)
                                       : sqlite3_column_blob(statement, c);
                int size = sqlite3_column_bytes(statement, c);
                if (data && size > 0)
                    cell.bytes.assign((const char*)data, (std::size_t)size);
            }
        }
        ++set->rowCount;
    }
    if (result != SQLITE_DONE)
        return nullptr;
    return set;
}

bool StoredPasswordMatches(sqlite3* db, const std::string& password)
{
    sqlite3_stmt* statement = nullptr;
    const std::string sql = (const char*)u8"select 口令散列 from 数据库口令";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return false;
    bool matches = false;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* hash = sqlite3_column_text(statement, 0);
        matches = hash && PasswordMatchesHash(password, (const char*)hash);
    }
    sqlite3_finalize(statement);
    return matches;
}

}  // namespace

struct ExternalDatabase::Connection {
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::array<std::unique_ptr<RecordSet>, kMaxRecordSets> recordSets;

    RecordSet* Find(int handle) const
    {
        return handle >= 1 && handle <= kMaxRecordSets ? recordSets[handle - 1].get() : nullptr;
    }

    void CloseAll()
    {
        for (auto& set : recordSets)
            set.reset();
        if (db)
            sqlite3_close_v2(db);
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
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(GbkToUtf8(file).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(db, kBusyWaitMilliseconds) != SQLITE_OK ||
        // A quoted name that names no column is an error, never a text value.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr) != SQLITE_OK ||
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr) != SQLITE_OK ||
        !RegisterGbkCollation(db) || !StoredPasswordMatches(db, password)) {
        sqlite3_close_v2(db);
        return false;
    }
    connection_->db = db;
    return true;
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
    while (slot < kMaxRecordSets && sets[slot])
        ++slot;
    if (slot == kMaxRecordSets)
        return 0;
    sqlite3_stmt* prepared = Prepare(connection_->db, statement);
    if (!prepared)
        return 0;
    std::unique_ptr<RecordSet> set = ReadAllRows(prepared);
    sqlite3_finalize(prepared);
    if (!set)
        return 0;
    sets[slot] = std::move(set);
    return slot + 1;
}

bool ExternalDatabase::First(int recordSet)
{
    std::lock_guard lock(connection_->mutex);
    RecordSet* set = connection_->Find(recordSet);
    if (!set)
        return false;
    set->row = 0;
    return !set->AtEnd();
}

bool ExternalDatabase::Next(int recordSet)
{
    std::lock_guard lock(connection_->mutex);
    RecordSet* set = connection_->Find(recordSet);
    if (!set || set->AtEnd())
        return false;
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
    int position = 0;
    {
        std::lock_guard lock(connection_->mutex);
        RecordSet* set = connection_->Find(recordSet);
        if (!set)
            return {};
        for (std::size_t c = 0; c < set->names.size() && position == 0; ++c)
            if (set->names[c] == column)
                position = (int)c + 1;
    }
    return position ? Read(recordSet, position) : DbValue{};
}

DbValue ExternalDatabase::Read(int recordSet, int position) const
{
    std::lock_guard lock(connection_->mutex);
    RecordSet* set = connection_->Find(recordSet);
    if (!set || set->AtEnd() || position < 1 || position > (int)set->names.size())
        return {};
    const std::size_t columns = set->names.size();
    return ValueOf(set->cells[set->row * columns + (position - 1)], set->kinds[position - 1]);
}

void ExternalDatabase::CloseRecordSet(int recordSet)
{
    std::lock_guard lock(connection_->mutex);
    if (recordSet == 0) {
        for (auto& set : connection_->recordSets)
            set.reset();
    } else if (recordSet >= 1 && recordSet <= kMaxRecordSets) {
        connection_->recordSets[recordSet - 1].reset();
    }
}

bool ExternalDatabase::Execute(const std::string& statement)
{
    std::lock_guard lock(connection_->mutex);
    sqlite3_stmt* prepared = Prepare(connection_->db, statement);
    if (!prepared)
        return false;
    bool done = sqlite3_bind_parameter_count(prepared) == 0 && RunToEnd(prepared);
    sqlite3_finalize(prepared);
    return done;
}

bool ExternalDatabase::Execute(const std::string& statement, const std::string& bytes)
{
    std::lock_guard lock(connection_->mutex);
    sqlite3_stmt* prepared = Prepare(connection_->db, statement);
    if (!prepared)
        return false;
    bool done = sqlite3_bind_parameter_count(prepared) == 1 &&
                sqlite3_bind_blob(prepared, 1, bytes.data(), (int)bytes.size(),
                                  SQLITE_TRANSIENT) == SQLITE_OK &&
                RunToEnd(prepared);
    sqlite3_finalize(prepared);
    return done;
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

std::string SqlText(const std::string& value)
{
    std::string text = "'";
    for (char c : value)
        text += c == '\'' ? std::string("''") : std::string(1, c);
    return text + "'";
}

}  // namespace platform
