/*
 * Helps restore the program's GBK ORDER BY over rows that SQLite returned in its own order.
 * ExactTerms asks HoldsOnlyAsciiTexts, for each text term, whether SQLite's order already matches,
 * and RestoredTerms turns those answers into how many leading terms need restoring. CompareValues
 * ranks values NULL, numbers, texts, then blobs, comparing texts in GBK order when asked; it works
 * on ValueViews that point at bytes in a RecordSet or in a statement's current row. RestoreOrder
 * merges the ascending runs of an index list, Literal and QuotedName write values and names into
 * SQL, and Step runs one statement with a callback for each row.
 */
#include "platform/database/SelectOrdering.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/database/ExternalDatabase.h"
#include "platform/database/GbkCollation.h"

namespace platform {

std::string QuotedName(const std::string& name)
{
    std::string quoted = "\"";
    // Each double quote is doubled, so a"b becomes "a""b".
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

bool ExactTerms(sqlite3* db, const SelectOrder& select, std::vector<bool>& exact)
{
    exact.clear();
    for (const OrderTerm& term : select.terms) {
        // A term that is not text is exact without a query.
        if (!term.asText) {
            exact.push_back(true);
            continue;
        }
        const std::optional<bool> onlyAscii = HoldsOnlyAsciiTexts(db, select.table, term.column);
        // One unreadable column stops the check with false, leaving `exact` only partly filled.
        if (!onlyAscii) return false;
        exact.push_back(*onlyAscii);
    }
    return true;
}

std::size_t RestoredTerms(const std::vector<bool>& exact)
{
    // Gives the index just past the last false entry. {true, false, true, false, true} gives 4;
    // all true or empty gives 0.
    std::size_t needed = 0;
    for (std::size_t t = 0; t < exact.size(); ++t)
        if (!exact[t]) needed = t + 1;
    return needed;
}

// The schema's partial indexes of the ordered code columns answer this at once (SQLite takes one
// for a condition written exactly as its own, the letters of CAST's type included); a column
// without one is read until its first such text (at once for a column of Chinese texts).
std::optional<bool> HoldsOnlyAsciiTexts(sqlite3* db, const std::string& table,
                                        const std::string& column)
{
    // An empty column name is answered false, so that term is restored.
    if (column.empty()) return false;
    const std::string name = QuotedName(column);
    // Cast to a blob, length counts bytes, while on a text it counts characters. They differ only
    // for a row with a character of more than one UTF-8 byte, and limit 1 stops at the first such
    // row.
    sqlite3_stmt* statement =
        PrepareSingleStatement(db, "select 1 from " + QuotedName(table) + " where length(CAST(" +
                                       name + " AS BLOB)) > length(" + name + ") limit 1");
    // A term that is no column of the table is restored like a text beyond ASCII.
    if (!statement) return false;
    const int step = sqlite3_step(statement);
    sqlite3_finalize(statement);
    // SQLITE_DONE means no row matched, SQLITE_ROW means one did, and any other result, such as
    // busy, means the column could not be read.
    if (step == SQLITE_DONE) return true;
    if (step == SQLITE_ROW) return false;
    return std::nullopt;
}

ValueView ViewOf(const RecordSet& set, const Cell& cell)
{
    ValueView view;
    view.type = cell.type;
    // Only the field that matches the type is set; the others keep zero or empty.
    if (cell.type == SQLITE_INTEGER) view.integer = cell.integer;
    if (cell.type == SQLITE_FLOAT) view.real = cell.real;
    if (cell.type == SQLITE_TEXT || cell.type == SQLITE_BLOB) view.bytes = set.BytesOf(cell);
    return view;
}

ValueView ViewOf(sqlite3_stmt* statement, int column)
{
    ValueView view;
    view.type = sqlite3_column_type(statement, column);
    if (view.type == SQLITE_INTEGER) view.integer = sqlite3_column_int64(statement, column);
    if (view.type == SQLITE_FLOAT) view.real = sqlite3_column_double(statement, column);
    if (view.type == SQLITE_TEXT || view.type == SQLITE_BLOB) {
        // The bytes as they lie: a text read as a blob is not copied to end it in 0.
        const char* data = (const char*)sqlite3_column_blob(statement, column);
        // Null data, as for an empty value, leaves the view's bytes empty.
        if (data) view.bytes = {data, (std::size_t)sqlite3_column_bytes(statement, column)};
    }
    return view;
}

int CompareValues(const ValueView& a, const ValueView& b, bool asText)
{
    // The ranks give SQLite's order of storage classes: NULL first, then numbers, texts and blobs.
    auto rank = [](int type) {
        switch (type) {
            case SQLITE_NULL:
                return 0;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                return 1;
            case SQLITE_TEXT:
                return 2;
            default:
                return 3;
        }
    };
    const int ra = rank(a.type), rb = rank(b.type);
    if (ra != rb) return ra < rb ? -1 : 1;
    // Two NULLs are equal.
    if (ra == 0) return 0;
    if (ra == 1) {
        // Two integers compare exactly, without the rounding a conversion to double brings for
        // large values. A mixed pair compares as doubles, so 3 against 2.5 gives 1.
        if (a.type == SQLITE_INTEGER && b.type == SQLITE_INTEGER)
            return a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
        const double x = a.type == SQLITE_INTEGER ? (double)a.integer : a.real;
        const double y = b.type == SQLITE_INTEGER ? (double)b.integer : b.real;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const std::string_view x = a.bytes, y = b.bytes;
    if (x == y) return 0;
    // Only texts of a text term take GBK order. Blobs, and texts of a term that is not text,
    // compare byte by byte as unsigned bytes.
    if (ra == 2 && asText) return CompareGbkOrder(x.data(), (int)x.size(), y.data(), (int)y.size());
    return x < y ? -1 : 1;
}

int CompareValues(const RecordSet& set, const Cell& a, const Cell& b, bool asText)
{
    return CompareValues(ViewOf(set, a), ViewOf(set, b), asText);
}

void RestoreOrder(std::vector<std::uint32_t>& order,
                  const std::function<bool(std::uint32_t, std::uint32_t)>& less)
{
    // A run starts wherever an entry is less than the one before it. With values [1,3,2,4,0], runs
    // start at 0, 2 and 4, giving [1,3], [2,4] and [0]. The first pass yields [1,2,3,4] and [0],
    // and the second yields [0,1,2,3,4].
    std::vector<std::size_t> runStarts{0};
    for (std::size_t i = 1; i < order.size(); ++i)
        if (less(order[i], order[i - 1])) runStarts.push_back(i);
    std::vector<std::uint32_t> merged(order.size());
    while (runStarts.size() > 1) {
        std::vector<std::size_t> next;
        for (std::size_t r = 0; r < runStarts.size(); r += 2) {
            const std::size_t begin = runStarts[r];
            // A last run with no partner gets middle and end at the list's end, so merge only
            // copies it across.
            const std::size_t middle = r + 1 < runStarts.size() ? runStarts[r + 1] : order.size();
            const std::size_t end = r + 2 < runStarts.size() ? runStarts[r + 2] : order.size();
            // On ties std::merge takes from the first range, so equal entries keep their order.
            std::merge(order.begin() + begin, order.begin() + middle, order.begin() + middle,
                       order.begin() + end, merged.begin() + begin, less);
            next.push_back(begin);
        }
        // Every pass writes every position, so the old list can serve as the next pass's scratch.
        order.swap(merged);
        runStarts.swap(next);
    }
}

std::string Literal(const RecordSet& set, const Cell& cell)
{
    switch (cell.type) {
        case SQLITE_NULL:
            return "NULL";
        case SQLITE_INTEGER:
            return std::to_string(cell.integer);
        case SQLITE_FLOAT: {
            char number[40];
            // Seventeen significant digits are enough to read back the same double.
            std::snprintf(number, sizeof number, "%.17g", cell.real);
            return number;
        }
        case SQLITE_TEXT:
            return SqlText(std::string(set.BytesOf(cell)));
        default: {
            static const char digits[] = "0123456789ABCDEF";
            std::string hex = "X'";
            // Each byte becomes two upper-case hex digits, so bytes 0x0A and 0xFF give X'0AFF'.
            for (unsigned char c : set.BytesOf(cell)) hex += {digits[c >> 4], digits[c & 15]};
            return hex + "'";
        }
    }
}

bool Step(sqlite3* db, const std::string& sql, const std::function<void(sqlite3_stmt*)>& row)
{
    sqlite3_stmt* statement = PrepareSingleStatement(db, sql);
    if (!statement) return false;
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
    sqlite3_finalize(statement);
    return result == SQLITE_DONE;
}

}  // namespace platform
