/*
 * Reads SQLite result rows into a RecordSet, where each column value becomes a Cell appended in
 * row order to fixed-size chunks and each text or blob's bytes are copied into large blocks that
 * never reallocate once reserved. ReadAllRows keeps every row, while StepRows reuses the first
 * chunk and block for each row and hands a one-row set to a callback. Value turns a cell back into
 * a DbValue using the column's kind from its declared type: texts are converted from UTF-8 to GBK,
 * and a date column's text is read as a date. PrepareSingleStatement accepts SQL only when it
 * holds exactly one statement.
 */
#include "platform/database/RecordSet.h"

#include <algorithm>
#include <cctype>

#include "platform/database/GbkText.h"
#include "platform/database/StoredDate.h"

namespace platform {
namespace {

ColumnKind KindOfDeclaredType(const char* declared)
{
    // A null declared type, as for an expression column, reads as empty and so as Plain. The type
    // is upper-cased first, so "date" and "Date" both give Date.
    std::string type = declared ? declared : "";
    for (char& c : type) c = (char)std::toupper((unsigned char)c);
    if (type == "DATE") return ColumnKind::Date;
    if (type == "YESNO") return ColumnKind::YesNo;
    return ColumnKind::Plain;
}

// The stored date text 'YYYY-MM-DD' read at once; any other form through ParseDateText.
bool ReadStoredDate(std::string_view text, CalendarDate& date)
{
    // Reads `count` characters from `at` as a decimal number, or -1 when any of them is not a
    // digit; a -1 part is left for IsValidDate to judge.
    auto digits = [&](std::size_t at, std::size_t count) {
        int number = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            number = number * 10 + (text[i] - '0');
        }
        return number;
    };
    // Only a text of exactly ten characters with dashes at 4 and 7 takes this path, and its parts
    // are read at 0..3, 5..6 and 8..9.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        CalendarDate read{digits(0, 4), digits(5, 2), digits(8, 2)};
        if (IsValidDate(read)) {
            date = read;
            return true;
        }
    }
    // Any other form, and a ten-character text whose parts did not make a valid date, goes through
    // the full parser.
    return ParseDateText(std::string(text), date);
}

}  // namespace

ColumnKind KindOfResultColumn(sqlite3_stmt* statement, int column)
{
    return KindOfDeclaredType(sqlite3_column_decltype(statement, column));
}

Cell& RecordSet::AddCell()
{
    // A new chunk starts when there is none or the last is full. Because each chunk reserves
    // kChunkCells up front, emplace_back never reallocates it, so references from earlier calls
    // stay valid. With 3 columns, CellAt(6000, 1) is index 18001, which is chunk 1, slot 1617.
    if (cellChunks.empty() || cellChunks.back().size() == kChunkCells) {
        cellChunks.emplace_back();
        cellChunks.back().reserve(kChunkCells);
    }
    return cellChunks.back().emplace_back();
}

void RecordSet::Keep(Cell& cell, const char* bytes, std::size_t size)
{
    // A new block starts when the bytes would pass the last block's capacity. It reserves
    // kBlockSize, or the value's own size if that is larger, so append never reallocates and
    // earlier cells' offsets stay valid.
    if (blocks.empty() || blocks.back().size() + size > blocks.back().capacity()) {
        blocks.emplace_back();
        blocks.back().reserve(std::max(kBlockSize, size));
    }
    cell.size = (std::uint32_t)size;
    // The place is the last block's index and its length before the append, which is where these
    // bytes begin.
    cell.place = {(std::uint32_t)blocks.size() - 1, (std::uint32_t)blocks.back().size()};
    blocks.back().append(bytes, size);
}

DbValue RecordSet::Value(std::size_t at, int position) const
{
    DbValue value;
    // `position` is 1-based. A row past rowCount or a position outside 1..names.size() gives the
    // default value.
    if (at >= rowCount || position < 1 || position > (int)names.size()) return value;
    const Cell& cell = CellAt(at, position - 1);
    const ColumnKind kind = kinds[position - 1];
    switch (cell.type) {
        case SQLITE_INTEGER:
            value.kind = kind == ColumnKind::YesNo ? DbValue::Kind::YesNo : DbValue::Kind::Integer;
            // Any nonzero integer in a YesNo column reads as 1, so -1 becomes 1.
            value.integer = kind == ColumnKind::YesNo ? cell.integer != 0 : cell.integer;
            break;
        case SQLITE_FLOAT:
            value.kind = DbValue::Kind::Real;
            value.real = cell.real;
            break;
        case SQLITE_TEXT:
            // A text in a date column that neither date reader accepts falls through and is kept
            // as GBK text.
            if (kind == ColumnKind::Date && ReadStoredDate(BytesOf(cell), value.date)) {
                value.kind = DbValue::Kind::Date;
            } else {
                value.kind = DbValue::Kind::Text;
                value.text = Utf8ToGbk(BytesOf(cell));
            }
            break;
        case SQLITE_BLOB:
            value.kind = DbValue::Kind::Bytes;
            value.text = BytesOf(cell);
            break;
        // NULL keeps the default kind.
        default:
            break;
    }
    return value;
}

sqlite3_stmt* PrepareSingleStatement(sqlite3* db, const std::string& sql)
{
    if (!db) return nullptr;
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    // The length passed includes the terminating zero of c_str(). A prepare that succeeds with no
    // statement, as for empty or comment-only SQL, is also rejected.
    if (sqlite3_prepare_v2(db, sql.c_str(), (int)sql.size() + 1, &statement, &tail) != SQLITE_OK ||
        !statement) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    sqlite3_stmt* second = nullptr;
    // Only a tail that prepares to nothing, such as blanks or a comment, is accepted. "select 1;
    // select 2" prepares a second statement and is refused, and a tail that fails to prepare is
    // refused too.
    if (tail && *tail &&
        (sqlite3_prepare_v2(db, tail, -1, &second, nullptr) != SQLITE_OK || second)) {
        sqlite3_finalize(second);
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

void ReadCell(sqlite3_stmt* statement, int column, RecordSet& set)
{
    Cell& cell = set.AddCell();
    cell.type = sqlite3_column_type(statement, column);
    // Zeroing the 64-bit member clears the whole union, place included, so a NULL cell or one with
    // no bytes carries zero.
    cell.integer = 0;
    if (cell.type == SQLITE_INTEGER) {
        cell.integer = sqlite3_column_int64(statement, column);
    } else if (cell.type == SQLITE_FLOAT) {
        cell.real = sqlite3_column_double(statement, column);
    } else if (cell.type == SQLITE_TEXT || cell.type == SQLITE_BLOB) {
        // The bytes as they lie: a text read as a blob is not copied to end it in 0.
        const void* data = sqlite3_column_blob(statement, column);
        // The byte count is taken after sqlite3_column_blob, so it counts the same bytes that call
        // returned.
        int size = sqlite3_column_bytes(statement, column);
        // An empty text or blob keeps size 0 and no block, and BytesOf then gives an empty view.
        if (data && size > 0) set.Keep(cell, (const char*)data, (std::size_t)size);
    }
}

namespace {

// An empty record set of the statement's result columns.
void NameColumns(sqlite3_stmt* statement, RecordSet& set)
{
    const int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c) {
        const char* name = sqlite3_column_name(statement, c);
        // A null column name becomes an empty name.
        set.names.push_back(Utf8ToGbk(name ? name : ""));
        set.kinds.push_back(KindOfResultColumn(statement, c));
    }
}

}  // namespace

bool StepRows(sqlite3_stmt* statement, const std::function<void(const RecordSet&)>& row)
{
    RecordSet set;
    NameColumns(statement, set);
    const int columns = (int)set.ColumnCount();
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        // The first chunk of cells and block of bytes are emptied, not freed.
        set.cellChunks.resize(std::min<std::size_t>(set.cellChunks.size(), 1));
        if (!set.cellChunks.empty()) set.cellChunks[0].clear();
        set.blocks.resize(std::min<std::size_t>(set.blocks.size(), 1));
        if (!set.blocks.empty()) set.blocks[0].clear();
        for (int c = 0; c < columns; ++c) ReadCell(statement, c, set);
        // rowCount of 1 lets the callback read this row as row 0. The next row clears it.
        set.rowCount = 1;
        row(set);
    }
    // Any end other than SQLITE_DONE, such as a busy or failed step, gives false; rows already
    // handed stay handed.
    return result == SQLITE_DONE;
}

std::unique_ptr<RecordSet> ReadAllRows(sqlite3_stmt* statement)
{
    auto set = std::make_unique<RecordSet>();
    NameColumns(statement, *set);
    const int columns = (int)set->ColumnCount();
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) ReadCell(statement, c, *set);
        ++set->rowCount;
    }
    // A failure part way drops every row read. The statement is left for the caller to finalize.
    if (result != SQLITE_DONE) return nullptr;
    return set;
}

}  // namespace platform
