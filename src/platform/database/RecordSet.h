#pragma once

// The whole result of one query, read at once and held compactly: the record sets of the
// external-database object and the rows that its lists read. Only the database layer uses it.

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/database/DbValue.h"

namespace platform {

// How a column's declared type in the schema says its values read.
enum class ColumnKind { Plain, YesNo, Date };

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

// No statement stays open on the file while a record set is walked: the other connection can
// write meanwhile, and a record set read on one thread is not disturbed by queries on another.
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
    std::size_t ColumnCount() const { return names.size(); }

    Cell& AddCell();
    const Cell& CellAt(std::size_t row, std::size_t column) const
    {
        const std::size_t index = row * names.size() + column;
        return cellChunks[index / kChunkCells][index % kChunkCells];
    }
    void Keep(Cell& cell, const char* bytes, std::size_t size);
    std::string_view BytesOf(const Cell& cell) const
    {
        if (cell.size == 0) return {};
        return {blocks[cell.place.block].data() + cell.place.offset, cell.size};
    }

    // Field `position` (1-based) of a row as the program reads it; Empty beyond the fields.
    DbValue Value(std::size_t row, int position) const;
};

// How the declared type of a result column's table column says its values read.
ColumnKind KindOfResultColumn(sqlite3_stmt* statement, int column);

// Prepares one SQLite statement; null when it fails or is followed by another (as Jet refuses
// it, so that no text can add a statement of its own).
sqlite3_stmt* PrepareSingleStatement(sqlite3* db, const std::string& utf8Sql);

// Appends the statement's current value of a column as the set's next cell.
void ReadCell(sqlite3_stmt* statement, int column, RecordSet& set);

// Steps the prepared statement to its end; null when it fails on the way.
std::unique_ptr<RecordSet> ReadAllRows(sqlite3_stmt* statement);

// Steps the prepared statement to its end, handing each row as it is read as row 0 of a record
// set whose storage serves every row (a long read touches no memory per row); false when it
// fails on the way (the rows handed before stand).
bool StepRows(sqlite3_stmt* statement, const std::function<void(const RecordSet&)>& row);

}  // namespace platform
