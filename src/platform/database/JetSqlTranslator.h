#pragma once

#include <string>
#include <vector>

namespace platform {

// Turns a statement in the Jet (Access) SQL that the program writes into SQLite SQL that
// behaves as Jet does on the library's file. It works on tokens, never by searching the
// text, so no quoted value is ever altered beyond the date rule below. Input and output are
// UTF-8. The rules:
//  1. #2018/05/12# (a Jet date literal) becomes the stored date text '2018-05-12'.
//  2. true and false become 1 and 0 (yes/no columns hold 1 and 0).
//  3. [name] becomes "name" (a quoted SQLite name; the name inside is kept exactly).
//  4. like 'text' without % or _ in the text becomes = 'text': equality, as Jet reads it.
//     like with a wildcard stays like, which SQLite compares without regard to ASCII case.
//  5. A quoted text compared with (=, <>, <, >, <=, >=, like), assigned to (update ... set)
//     or inserted into (insert ... values, by position) a date column (借书日期, 应还日期,
//     还书日期, 入库日期) becomes the stored date text when it reads as a date in any form
//     the program writes ('2018/05/12', '2018/5/12', '2018年5月12日'); otherwise it is left
//     as it is, and the column's check refuses it.
//  6. A quoted text compared by = or <> with anything else gets COLLATE NOCASE: text is
//     equal without regard to ASCII letter case, as in Jet.
//  7. Every ORDER BY term gets COLLATE GBK: Chinese text sorts in GBK order (pinyin order
//     of the common characters), ASCII letters without regard to case. A date column alone
//     (also named with its table) keeps its stored order, which is its dates' order, and a
//     number column alone its numbers' order; so each keeps its index.
std::string TranslateJetSql(const std::string& utf8Statement);

// One ORDER BY term of a select statement.
struct OrderTerm {
    std::string expression;  // as SQLite reads it (rules 1 to 3), without collation or direction
    std::string column;      // the column's name when the term is a column alone, else empty
    bool asText = true;      // ordered by rule 7 (GBK text order); false: a date or number
                             // column alone
    bool descending = false;
};

// The ORDER BY of a select that reads one table alone (no join, alias, grouping, distinct,
// limit or compound), with that table's name. For any other statement, or one without an
// ORDER BY, the terms are empty.
struct SelectOrder {
    std::string table;
    std::vector<std::string> columns;  // the result columns as SQLite reads them (rules 1 to 3)
    std::vector<OrderTerm> terms;
};
SelectOrder OrderOfSelect(const std::string& utf8Statement);

// A statement of OrderOfSelect translated for a caller that restores the order of rule 7
// itself: rules 1 to 6, and the text terms ordered by COLLATE NOCASE (the collation of the
// schema's text columns, so that an index that lists those columns serves the order; it
// agrees with rule 7 on ASCII texts), rows alike in every term by rowid; `extraColumns` (SQLite
// expressions) are added after the statement's own result columns, `condition` (an SQLite
// expression) to its own condition with AND, and `tail` (a LIMIT) at its end.
std::string TranslateJetSqlInColumnOrder(const std::string& utf8Statement,
                                         const std::vector<std::string>& extraColumns,
                                         const std::string& condition = "",
                                         const std::string& tail = "");

// A statement of OrderOfSelect turned into another select of the same rows: its FROM and
// WHERE (rules 1 to 6) with other result columns ("count(*)"), `condition` joined to its own
// with AND, and no ORDER BY.
std::string TranslateJetSqlSelecting(const std::string& utf8Statement,
                                     const std::string& resultColumns,
                                     const std::string& condition = "");

// True for the names of the columns that hold dates.
bool IsDateColumnName(const std::string& utf8Name);

}  // namespace platform
