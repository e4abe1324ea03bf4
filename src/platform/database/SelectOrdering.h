#pragma once

// How the external-database object carries out the ORDER BY of a long list's select itself
// (the database layer's own helpers; see OrderedRead.h).
//
// SQLite cannot walk an index in the GBK collation (the file's schema never names it), so a
// select of one table is run with its text terms in NOCASE order, which its indexes serve.
// NOCASE and GBK order agree but where two texts differ first at two non-ASCII characters:
// a column that holds only ASCII texts orders exactly, and for the terms up to the last
// column that does not, the order is restored here.

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/database/JetSqlTranslator.h"
#include "platform/database/RecordSet.h"

namespace platform {

// Whether SQLite orders each of the select's ORDER BY terms as the program does: a term that
// is not a text, or a column that holds only ASCII texts. False when a column could not be read
// (the file held by another program past the wait): the next term would only wait again.
bool ExactTerms(sqlite3* db, const SelectOrder& select, std::vector<bool>& exact);

// How many of the terms, from the first, have their order restored here: up to the last term
// that is not exact.
std::size_t RestoredTerms(const std::vector<bool>& exact);

// No text of the column has a character beyond ASCII (its NOCASE order is its GBK order);
// nothing when the column could not be read.
std::optional<bool> HoldsOnlyAsciiTexts(sqlite3* db, const std::string& table,
                                        const std::string& column);

// One value of a result column, its bytes where they lie (a cell's, or a statement's row's).
struct ValueView {
    int type = SQLITE_NULL;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view bytes;
};
ValueView ViewOf(const RecordSet& set, const Cell& cell);
ValueView ViewOf(sqlite3_stmt* statement, int column);

// SQLite's order of two values of an ORDER BY term: NULL first, then numbers by value, texts
// (GBK order for a text term, bytes for a date or number column), blobs by bytes.
int CompareValues(const ValueView& a, const ValueView& b, bool asText);
int CompareValues(const RecordSet& set, const Cell& a, const Cell& b, bool asText);

// Sorts `order` by `less`, keeping the order of equal rows: the runs already in order are
// found and merged pairwise, so rows that SQLite gave almost in order cost about one pass.
void RestoreOrder(std::vector<std::uint32_t>& order,
                  const std::function<bool(std::uint32_t, std::uint32_t)>& less);

// A value as an SQLite literal; a name as an SQLite quoted name.
std::string Literal(const RecordSet& set, const Cell& cell);
std::string QuotedName(const std::string& name);

// Runs a statement (SQLite SQL), handing each row to `row`; false when it fails.
bool Step(sqlite3* db, const std::string& sql, const std::function<void(sqlite3_stmt*)>& row);

}  // namespace platform
