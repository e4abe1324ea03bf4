#pragma once

// Aids that fill fields of the book editor while the operator types, and the input code that
// both editors keep for their title or name.

#include <string>

#include "platform/database/DbValue.h"
#include "platform/gui/Form.h"

// A stored column of a copy as the editor's boxes show it: the price "0.00" when it is zero or
// missing, the author empty when it is "0", anything else as text.
std::string ShownBookValue(const std::string& column, const platform::DbValue& value);

// Leaving 书刊编码框: 书刊类别组合框 shows the first book type, in code order, whose code
// contains the longest of the book code's first 3, 2 or 1 bytes that some code contains (an
// empty code matches every type); empty when none matches. Codes compare without regard to
// ASCII letter case; every typed character is literal.
void GuessBookTypeFromCode();

// Leaving 书刊名称框 while adding (tag "添加"): the code (its first 12 bytes), price, author,
// shelf, publication data, holding type and book type come from a copy of the same title in
// 书刊库; without such a copy the code, author, publisher, ISBN and type are emptied and the
// price reads "0.00". Any other tag: nothing.
void PrefillFromSameTitle();

// 输入码框 := the input code of 书刊名称框, on every change of the title.
void UpdateBookInputCode();

// The input code of the box's text: the upper-case first pinyin letter of each GB2312 Chinese
// character, ASCII upper-cased, any other character kept ("中文abc" gives "ZWABC").
std::string PinyinInputCode(gui::Form& window, const std::string& box);
