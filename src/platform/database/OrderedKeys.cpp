#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "platform/database/GbkText.h"
#include "platform/database/JetSqlTranslator.h"
#include "platform/database/OrderedRead.h"
#include "platform/database/SelectOrdering.h"

namespace platform {
namespace {

// The distinct values of one result column, each kept once as a row of a one-column record
// set (so that it reads as Read would read it), and the number of each row's value.
class ColumnValues {
public:
    ColumnValues(sqlite3_stmt* statement, int column)
    {
        const char* name = sqlite3_column_name(statement, column);
        distinct_.names.push_back(Utf8ToGbk(name ? name : ""));
        distinct_.kinds.push_back(KindOfResultColumn(statement, column));
    }

    std::uint32_t Code(sqlite3_stmt* statement, int column)
    {
        const ValueView value = ViewOf(statement, column);
        Cell cell;
        cell.type = value.type;
        cell.integer = 0;
        std::string_view bytes = value.bytes;
        if (cell.type == SQLITE_INTEGER) {
            cell.integer = value.integer;
            bytes = {(const char*)&cell.integer, sizeof cell.integer};
        } else if (cell.type == SQLITE_FLOAT) {
            cell.real = value.real;
            bytes = {(const char*)&cell.real, sizeof cell.real};
        }
        if (last_ < distinct_.rowCount && cell.type == lastType_ && bytes == lastBytes_)
            return last_;
        std::string key(1, (char)cell.type);
        key.append(bytes);
        auto [found, added] = codeOf_.try_emplace(key, (std::uint32_t)distinct_.rowCount);
        if (added) {
            Cell& kept = distinct_.AddCell();
            kept = cell;
            if (cell.type == SQLITE_TEXT || cell.type == SQLITE_BLOB)
                distinct_.Keep(kept, bytes.data(), bytes.size());
            ++distinct_.rowCount;
        }
        lastType_ = cell.type;
        lastBytes_.assign(bytes);
        return last_ = found->second;
    }

    std::size_t Count() const { return distinct_.rowCount; }
    ValueView View(std::uint32_t code) const { return ViewOf(distinct_, distinct_.CellAt(code, 0)); }
    std::string Text(std::uint32_t code) const { return distinct_.Value(code, 1).AsText(); }

    // The rank of each distinct value in the order of an ORDER BY term (equal values, equal
    // ranks).
    std::vector<std::uint32_t> Ranks(bool asText) const
    {
        auto compare = [&](std::uint32_t a, std::uint32_t b) {
            return CompareValues(distinct_, distinct_.CellAt(a, 0), distinct_.CellAt(b, 0), asText);
        };
        std::vector<std::uint32_t> byOrder(Count());
        std::iota(byOrder.begin(), byOrder.end(), 0u);
        std::sort(byOrder.begin(), byOrder.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return compare(a, b) < 0; });
        std::vector<std::uint32_t> ranks(Count());
        for (std::size_t i = 0; i < byOrder.size(); ++i)
            ranks[byOrder[i]] = i > 0 && compare(byOrder[i - 1], byOrder[i]) == 0
                                    ? ranks[byOrder[i - 1]]
                                    : (std::uint32_t)i;
        return ranks;
    }

private:
    RecordSet distinct_;
    std::unordered_map<std::string, std::uint32_t> codeOf_;  // type and bytes: the number
    int lastType_ = 0;
    std::string lastBytes_;
    std::uint32_t last_ = (std::uint32_t)-1;
};

// A term whose order is restored here: by the ranks of a field's distinct values when the
// statement reads the term as one of its fields (a list's icon field: few values), else by
// its own values, read after the statement's fields.
struct RestoredTerm {
    OrderTerm term;
    int field = -1;                    // the field (from 0, after the id), or -1
    std::vector<std::uint32_t> ranks;  // of the field's values
    std::size_t column = 0;            // else: its column among the values read for it
};

enum class KeyScan { Read, Failed, OutOfOrder };

// Whether a row comes before the row read before it in the restored order, by the values of
// the restored terms.
bool ComesBefore(const std::vector<RestoredTerm>& restored, const std::vector<ValueView>& row,
                 const std::vector<ValueView>& before)
{
    for (std::size_t t = 0; t < restored.size(); ++t) {
        const int c = CompareValues(row[t], before[t], restored[t].term.asText);
        if (c != 0) return restored[t].term.descending ? c > 0 : c < 0;
    }
    return false;
}

// Reads the keys of the statement's rows in the restored order. With `keepTerms` false, only
// the values of the row read last are kept, and the read ends at the first row that comes
// before the row read before it (OutOfOrder); every row is then in its order as read.
KeyScan ReadKeys(sqlite3* db, const std::string& sql, std::vector<RestoredTerm>& restored,
                 std::size_t extraCount, bool keepTerms, RowKeys& keys)
{
    keys = RowKeys{};
    sqlite3_stmt* statement = PrepareSingleStatement(db, sql);
    if (!statement) return KeyScan::Failed;
    const int columns = sqlite3_column_count(statement);
    const int own = columns - (int)extraCount;
    // The fields' values by number; the other ordered terms' values as they are.
    std::vector<ColumnValues> values;
    for (int c = 1; c < own; ++c) values.emplace_back(statement, c);
    RecordSet terms;
    terms.names.resize(extraCount);
    terms.kinds.resize(extraCount, ColumnKind::Plain);
    std::vector<std::uint32_t> codes;
    std::vector<ValueView> row(restored.size()), before(restored.size());
    std::vector<std::string> beforeBytes(restored.size());
    const std::size_t width = (std::size_t)std::max(own - 1, 0);
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        keys.ids.push_back(sqlite3_column_int64(statement, 0));
        for (int c = 1; c < own; ++c) codes.push_back(values[c - 1].Code(statement, c));
        if (keepTerms) {
            for (int c = own; c < columns; ++c) ReadCell(statement, c, terms);
            ++terms.rowCount;
            continue;
        }
        for (std::size_t t = 0; t < restored.size(); ++t)
            row[t] = restored[t].field >= 0
                         ? values[restored[t].field].View(
                               codes[(keys.ids.size() - 1) * width + restored[t].field])
                         : ViewOf(statement, own + (int)restored[t].column);
        if (keys.ids.size() > 1 && ComesBefore(restored, row, before)) {
            sqlite3_finalize(statement);
            return KeyScan::OutOfOrder;
        }
        for (std::size_t t = 0; t < restored.size(); ++t) {
            beforeBytes[t].assign(row[t].bytes);
            before[t] = row[t];
            before[t].bytes = beforeBytes[t];
        }
    }
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE) return KeyScan::Failed;

    const std::size_t rows = keys.ids.size();
    std::vector<std::uint32_t> order(rows);
    std::iota(order.begin(), order.end(), 0u);
    if (keepTerms && !restored.empty()) {
        for (RestoredTerm& term : restored)
            if (term.field >= 0) term.ranks = values[term.field].Ranks(term.term.asText);
        RestoreOrder(order, [&](std::uint32_t a, std::uint32_t b) {
            for (const RestoredTerm& term : restored) {
                int c;
                if (term.field >= 0) {
                    const std::uint32_t x = term.ranks[codes[a * width + term.field]];
                    const std::uint32_t y = term.ranks[codes[b * width + term.field]];
                    c = x < y ? -1 : x > y ? 1 : 0;
                } else {
                    c = CompareValues(terms, terms.CellAt(a, term.column),
                                      terms.CellAt(b, term.column), term.term.asText);
                }
                if (c != 0) return term.term.descending ? c > 0 : c < 0;
            }
            return false;
        });
    }

    keys.fields = std::max(own - 1, 0);
    for (int f = 0; f < keys.fields; ++f) {
        keys.texts.emplace_back();
        for (std::uint32_t code = 0; code < values[f].Count(); ++code)
            keys.texts.back().push_back(values[f].Text(code));
    }
    std::vector<std::int64_t> ids(rows);
    keys.values.resize(rows * keys.fields);
    for (std::size_t r = 0; r < rows; ++r) {
        ids[r] = keys.ids[order[r]];
        for (int f = 0; f < keys.fields; ++f)
            keys.values[r * keys.fields + f] = codes[order[r] * width + f];
    }
    keys.ids.swap(ids);
    return KeyScan::Read;
}

}  // namespace

bool ReadOrderedKeys(sqlite3* db, const std::string& gbkStatement, RowKeys& keys)
{
    keys = RowKeys{};
    const std::string utf8 = GbkToUtf8(gbkStatement);
    const SelectOrder select = OrderOfSelect(utf8);
    std::vector<bool> exact;
    if (!ExactTerms(db, select, exact)) return false;
    const std::size_t needed = RestoredTerms(exact);
    std::vector<RestoredTerm> restored;
    std::vector<std::string> extra;
    for (std::size_t t = 0; t < needed; ++t) {
        RestoredTerm made{select.terms[t]};
        auto field =
            std::find(select.columns.begin() + std::min<std::size_t>(1, select.columns.size()),
                      select.columns.end(), made.term.expression);
        if (field != select.columns.end()) {
            made.field = (int)(field - select.columns.begin()) - 1;
        } else {
            made.column = extra.size();
            extra.push_back(made.term.expression);
        }
        restored.push_back(std::move(made));
    }
    const std::string sql =
        select.terms.empty() ? TranslateJetSql(utf8) : TranslateJetSqlInColumnOrder(utf8, extra);
    // Most lists come from SQLite in their order already: they are read keeping only the last
    // row's ordered values, and read again keeping every row's when a row comes out of order.
    if (!restored.empty()) {
        const KeyScan first = ReadKeys(db, sql, restored, extra.size(), false, keys);
        if (first != KeyScan::OutOfOrder) return first == KeyScan::Read;
    }
    return ReadKeys(db, sql, restored, extra.size(), true, keys) == KeyScan::Read;
}

}  // namespace platform
