#pragma once

#include <string>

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
//     of the common characters), ASCII letters without regard to case.
std::string TranslateJetSql(const std::string& utf8Statement);

// True for the names of the columns that hold dates.
bool IsDateColumnName(const std::string& utf8Name);

}  // namespace platform
