#pragma once

// The long lists' reads of a select of one table, in the order of its ORDER BY as the
// program's SQL means it (texts in GBK order, rule 7 of JetSqlTranslator), at the cost of an
// index walk where an index lists the ordered columns (see SelectOrdering.h for how the order
// is kept):
//  - ReadOrderedKeys reads the keys of every row: its id and its other fields, each field's
//    values kept once per distinct value (a list's icon fields, of few values), so that a row
//    costs its id and a number per field. Rows equal in every term come by id.
//  - PlanOrderedRanges and ReadOrderedRange read the first rows alone, where the order allows:
//    SQLite keeps it exactly; or it is restored by the groups of the first term's values (a
//    column such as 还否), each group read by LIMIT over the index; or the first terms keep
//    it and the others are restored within the runs of rows that agree on those.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/database/ExternalDatabase.h"
#include "platform/database/RecordSet.h"

namespace platform {

// Runs the select (Jet SQL, GBK); false when it fails.
bool ReadOrderedKeys(sqlite3* db, const std::string& gbkStatement, RowKeys& keys);

// Plans the select (Jet SQL, GBK) and counts its rows; false when a statement fails. A plan
// that is not `ranged` is read by ReadOrderedKeys alone.
bool PlanOrderedRanges(sqlite3* db, const std::string& gbkStatement, RowRangePlan& plan);

// Rows of a record set, in the order they are handed, of which the first `columns` columns
// are the statement's.
struct RowsInOrder {
    std::unique_ptr<RecordSet> set;
    std::vector<std::uint32_t> rows;
    std::size_t columns = 0;
};
RowsInOrder AllRowsOf(std::unique_ptr<RecordSet> set);

// Rows [first, first + count) of a ranged plan, read from the start of each group they lie in.
bool ReadOrderedRange(sqlite3* db, const RowRangePlan& plan, std::size_t first, std::size_t count,
                      std::vector<RowsInOrder>& parts);

}  // namespace platform
