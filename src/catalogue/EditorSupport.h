#pragma once

// What the catalogue's and the register's windows share: the current operator's right to
// change copies or readers, the checks of typed values before anything is written, the
// report of a keyed change, the opening of an editor in a mode, and the combo boxes that show
// a stored text.

#include <string>
#include <vector>

#include "accounts/OperatorRights.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Design.h"
#include "platform/gui/Form.h"
#include "store/OneRowChange.h"

// Enables or disables 添加按钮 and 删除按钮 of an editor by the current user's right to the
// action: the editors do it as they open, so the rights hold whenever they are opened in the
// run. Every save and delete also checks the right itself (CheckCurrentUserMay) before it
// writes: a disabled button is not the only guard.
void ApplyEditorRights(gui::Form& window, OperatorAction action);

// Text column sizes of the library's file, in bytes (a Chinese character takes two).
inline constexpr int kShortTextSize = 50;  // codes, barcodes, names, telephones, categories
inline constexpr int kLongTextSize = 255;  // titles, publishers, addresses, remarks

// A box whose text goes into a text column of at most `size` bytes; `caption` names the box
// to the operator.
struct TextLimit {
    const char* box;
    const char* caption;
    int size;
};

// A box whose value is refused: the message (a warning titled "提示信息："), then the focus
// on the box with its text selected.
void RefuseBox(gui::Control& box, const std::string& message);

// Every box's text fits its column; otherwise the first that does not is named in a message,
// gets the focus with its text selected, and the answer is false.
bool TextsFitTheirColumns(gui::Form& window, const std::vector<TextLimit>& limits);

// A decimal number as typed: an optional sign, digits with an optional fraction, blanks
// around it allowed ("12", "-0.5", " 12.50 "); no exponent, no thousands separators.
bool IsNumberText(const std::string& text);

// A box that must hold a number from lowest to highest, a whole number when `whole`;
// `message` tells the operator what the box takes.
struct NumberRange {
    const char* box;
    bool whole;
    double lowest;
    double highest;
    const char* message;
};

// Every box holds a number in its range; otherwise the first that does not shows its message,
// gets the focus with its text selected, and the answer is false.
bool NumbersInTheirRanges(gui::Form& window, const std::vector<NumberRange>& ranges);

// A number that passed its range as a statement writes it: " 45 " gives "45", "+5" gives "5".
std::string NumberText(const std::string& typed);

// What a modify or delete keyed by a code says when it did not change exactly its one row.
struct OneRowTexts {
    std::string failed;       // the statement failed (a warning titled "出错信息")
    std::string vanished;     // no row has the code any more (titled "提示信息")
    std::string severalRows;  // more than one row has it (titled "出错信息")
};

// True when the change was kept (Done); otherwise the text of the outcome is shown (none for
// Refused, which its caller tells, nor for Unread, which the operator was told already).
bool KeptOrReported(RowChange change, const OneRowTexts& texts);

// Prepares an editor for a load in the mode of the tag: a window open in another mode is
// closed first (its layout belongs to that mode), then the tag is set and the window hidden,
// so that the opener fills it before it is shown.
void PrepareEditorLoad(gui::Form& window, const std::string& tag);

// Shows a stored text in a combo box: the first item with that text becomes current, or, for
// a text that no item has, none is current and the box shows the text (an editable box) or
// nothing (a drop-down list).
void ShowComboText(gui::ComboBox& combo, const std::string& text);

// The editors' field boxes lie in one group box, each with its caption on a label 60 pixels
// wide to its left, at the box's top; a box is 19 pixels high.
gui::ControlDescription EditorLabel(const std::string& name, const std::string& group, int left,
                                    int top, const std::string& text);
gui::ControlDescription EditorField(const std::string& name, const std::string& group, int left,
                                    int top, int width, const std::string& text = {});

// Empties the combo's list and adds the column's text of every row of the query, in order
// (through CurrentRecordSet, closed afterwards). A query that could not be read leaves the
// list as it was, the operator told (QueryOrTellBusy).
void FillComboWithColumn(gui::ComboBox& combo, const std::string& query, const std::string& column);
