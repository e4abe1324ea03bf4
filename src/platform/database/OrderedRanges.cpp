#include <algorithm>
#include <numeric>

#include "platform/database/GbkText.h"
#include "platform/database/JetSqlTranslator.h"
#include "platform/database/OrderedRead.h"
#include "platform/database/SelectOrdering.h"

namespace platform {
namespace {

// A list ordered first by a column of more values than these reads every row to restore its
// order.
constexpr std::size_t kMostGroups = 64;
// Rows read beyond those asked for, to find the end of a run whose order is restored.
constexpr std::size_t kPageOfRows = 64;

bool CountRows(sqlite3* db, const std::string& statement, const std::string& condition,
               std::size_t& rows)
{
    std::int64_t counted = 0;
    const bool counts = Step(db, TranslateJetSqlSelecting(statement, "count(*)", condition),
                             [&](sqlite3_stmt* s) { counted = sqlite3_column_int64(s, 0); });
    rows = (std::size_t)std::max<std::int64_t>(counted, 0);
    return counts;
}

// The conditions of the groups of the first term's values, in its order (NULL first, as in
// every order). The values are found by seeking the next one along the column's index: a few
// steps for a column such as 还否. False when a statement fails; no groups for too many.
bool FindGroups(sqlite3* db, const std::string& statement, const OrderTerm& term,
                std::vector<std::string>& conditions)
{
    const std::string column = QuotedName(term.column);
    bool hasNull = false;
    if (!Step(db, TranslateJetSqlSelecting(statement, "1", column + " IS NULL") + " limit 1",
              [&](sqlite3_stmt*) { hasNull = true; }))
        return false;
    RecordSet values;
    values.names.resize(1);
    values.kinds.resize(1, ColumnKind::Plain);
    for (std::string after;;) {
        const std::size_t before = values.rowCount;
        if (!Step(db,
                  TranslateJetSqlSelecting(statement, "min(" + column + ")",
                                           after.empty() ? "" : column + " > " + after),
                  [&](sqlite3_stmt* s) {
                      if (sqlite3_column_type(s, 0) == SQLITE_NULL) return;
                      ReadCell(s, 0, values);
                      ++values.rowCount;
                  }))
            return false;
        if (values.rowCount == before) break;
        if (values.rowCount > kMostGroups) return true;
        after = Literal(values, values.CellAt(values.rowCount - 1, 0));
    }
    std::vector<std::uint32_t> order(values.rowCount);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int c = CompareValues(values, values.CellAt(a, 0), values.CellAt(b, 0), term.asText);
        return term.descending ? c > 0 : c < 0;
    });
    if (hasNull && !term.descending) conditions.push_back(column + " IS NULL");
    for (std::uint32_t group : order)
        conditions.push_back(column + " = " + Literal(values, values.CellAt(group, 0)));
    if (hasNull && term.descending) conditions.push_back(column + " IS NULL");
    return true;
}

// Reads rows [offset, offset + limit) of a group, with the plan's restored terms after the
// statement's columns.
std::unique_ptr<RecordSet> ReadGroupRows(sqlite3* db, const RowRangePlan& plan,
                                         const std::string& condition, std::size_t offset,
                                         std::size_t limit)
{
    sqlite3_stmt* statement = PrepareSingleStatement(
        db, TranslateJetSqlInColumnOrder(
                plan.statement, plan.restoredTerms, condition,
                "limit " + std::to_string(limit) + " offset " + std::to_string(offset)));
    if (!statement) return nullptr;
    std::unique_ptr<RecordSet> set = ReadAllRows(statement);
    sqlite3_finalize(statement);
    return set;
}

// The order of two rows read with the plan's restored terms, by terms [from, to).
int CompareTerms(const RowRangePlan& plan, const RowsInOrder& rows, std::uint32_t a,
                 std::uint32_t b, std::size_t from, std::size_t to)
{
    for (std::size_t t = from; t < to; ++t) {
        const int c = CompareValues(*rows.set, rows.set->CellAt(a, rows.columns + t),
                                    rows.set->CellAt(b, rows.columns + t), plan.restoredAsText[t]);
        if (c != 0) return plan.restoredDescending[t] ? -c : c;
    }
    return 0;
}

// The first `end` rows of a plan whose order is restored within the runs of rows that agree
// on its exact terms: read a little further, to the end of the last run, each run sorted.
bool ReadRestoredRuns(sqlite3* db, const RowRangePlan& plan, std::size_t end, RowsInOrder& rows)
{
    const std::size_t exact = plan.exactTerms, terms = plan.restoredTerms.size();
    for (std::size_t limit = end + kPageOfRows;; limit *= 2) {
        rows.set = ReadGroupRows(db, plan, "", 0, limit);
        if (!rows.set) return false;
        rows.columns = rows.set->ColumnCount() - terms;
        const std::size_t read = rows.set->rowCount;
        // Read further while the last row read may continue the run of row end - 1.
        if (read < limit || end == 0 || end > read ||
            CompareTerms(plan, rows, end - 1, read - 1, 0, exact) != 0)
            break;
    }
    rows.rows.resize(rows.set->rowCount);
    std::iota(rows.rows.begin(), rows.rows.end(), 0u);
    for (std::size_t start = 0; start < rows.rows.size();) {
        std::size_t stop = start + 1;
        while (stop < rows.rows.size() && CompareTerms(plan, rows, start, stop, 0, exact) == 0)
            ++stop;
        std::stable_sort(rows.rows.begin() + start, rows.rows.begin() + stop,
                         [&](std::uint32_t a, std::uint32_t b) {
                             return CompareTerms(plan, rows, a, b, exact, terms) < 0;
                         });
        start = stop;
    }
    rows.rows.resize(std::min(rows.rows.size(), end));
    return true;
}

}  // namespace

bool PlanOrderedRanges(sqlite3* db, const std::string& gbkStatement, RowRangePlan& plan)
{
    plan = RowRangePlan{};
    plan.statement = GbkToUtf8(gbkStatement);
    const SelectOrder select = OrderOfSelect(plan.statement);
    if (select.table.empty()) return true;
    // Each term's column is asked once whether it holds texts beyond ASCII.
    std::vector<bool> exact;
    if (!ExactTerms(db, select, exact)) return false;
    const std::size_t needed = RestoredTerms(exact);
    if (needed == 0) {
        plan.groupConditions = {""};
    } else if (needed == 1 && !select.terms[0].column.empty()) {
        if (!FindGroups(db, plan.statement, select.terms[0], plan.groupConditions)) return false;
        if (plan.groupConditions.empty()) return true;
    } else if (exact[0]) {
        plan.groupConditions = {""};
        for (std::size_t t = 0; t < needed; ++t) {
            const OrderTerm& term = select.terms[t];
            if (plan.exactTerms == t && exact[t]) ++plan.exactTerms;
            plan.restoredTerms.push_back(term.expression);
            plan.restoredAsText.push_back(term.asText);
            plan.restoredDescending.push_back(term.descending);
        }
    } else {
        return true;
    }
    plan.ranged = CountRows(db, plan.statement, "", plan.rowCount);
    return plan.ranged;
}

RowsInOrder AllRowsOf(std::unique_ptr<RecordSet> set)
{
    RowsInOrder all;
    all.rows.resize(set ? set->rowCount : 0);
    std::iota(all.rows.begin(), all.rows.end(), 0u);
    all.columns = set ? set->ColumnCount() : 0;
    all.set = std::move(set);
    return all;
}

bool ReadOrderedRange(sqlite3* db, const RowRangePlan& plan, std::size_t first, std::size_t count,
                      std::vector<RowsInOrder>& parts)
{
    parts.clear();
    const std::size_t end = first + count;
    if (!plan.restoredTerms.empty()) {
        RowsInOrder rows;
        if (!ReadRestoredRuns(db, plan, end, rows)) return false;
        rows.rows.erase(rows.rows.begin(), rows.rows.begin() + std::min(first, rows.rows.size()));
        parts.push_back(std::move(rows));
        return true;
    }
    // Each group is read from its start: how many rows the earlier groups hold is known only
    // by reading them, which the first rows of a list cost little.
    std::size_t seen = 0;
    for (const std::string& condition : plan.groupConditions) {
        if (seen >= end) break;
        const std::size_t offset = first > seen ? first - seen : 0;
        const std::size_t wanted = end - seen - offset;
        std::unique_ptr<RecordSet> part = ReadGroupRows(db, plan, condition, offset, wanted);
        if (!part) return false;
        std::size_t groupRows = 0;
        if (part->rowCount == wanted)
            seen = end;
        else if (CountRows(db, plan.statement, condition, groupRows))
            seen += groupRows;  // the group ended before the rows asked for
        else
            return false;
        if (part->rowCount > 0) parts.push_back(AllRowsOf(std::move(part)));
    }
    return true;
}

}  // namespace platform
