#pragma once

// A list of the rows of one table that keeps of each row only its id and its icon and reads
// the texts of the rows it shows when it shows them (the keyed rows of gui::ListView): the
// shared list's modes, filters and searches, which may list a whole table. What it shows is
// what FillListFromRecordSet shows for the same select: column 0 two blanks and the id, field
// i+1 in column i (an empty date as an empty cell), the icon by the rules. The reads go
// through MainConnection without a record set.
//
// A row whose record is deleted after the fill keeps its place and its id and shows empty
// cells; a row changed after the fill shows its texts as they are when it is shown. Rows that
// cannot be read when they are shown (the file held by another program past the wait) are
// read again later, never taken for deleted ones (ReportUnreadTableRows says so).

#include <string>
#include <vector>

#include "platform/gui/ListView.h"
#include "workspace/ListServices.h"

// A select of one table: field 1 is the table's id, the row's key.
struct TableListQuery {
    std::vector<std::string> fields;  // "id", "[书刊编码]", ...
    std::string table;                // "[书刊库]"
    std::string condition;            // what follows "where", or empty
    std::string order;                // what follows "order by", or empty

    // The whole select, with the given fields (the query's own when none are given).
    std::string Statement(const std::vector<std::string>& otherFields = {}) const;
};

// Replaces the list's rows by the rows of the query in its order, with the default icon
// unless a rule matches (up to four, a later match wins). False when the database does not
// answer the query (the file held by another program past the wait): the list is then empty,
// which its caller must not let pass for an empty table (OperatorRetriesUnreadRows).
bool FillListFromQuery(gui::ListView& list, const TableListQuery& query, int defaultIcon,
                       const std::vector<ListIconRule>& rules = {});

// Says that the list's contents could not be read and asks whether to try again: true for
// Yes (OperatorRetriesAfter: asked also while the main connection is closed).
bool OperatorRetriesUnreadRows();

// The shared list's answer to rows it could not read (its onReadFailed): says the database is
// busy and, when the operator asks, reads the rows shown again; otherwise they stay unread
// until the list is shown anew. While a backup or a restore holds the connection closed
// nothing is said: the rows are read when next shown.
void ReportUnreadTableRows(gui::ListView& list);
