#pragma once

// The services that build every report list of the workspace from database rows: columns from
// the stored layouts of 窗口设置, rows from the current record set with their status icons,
// the top-ten ranking, and the column sort of the shared list 超级列表框.
//
// Reads go through MainConnection and the shared handle Globals().CurrentRecordSet. The fill
// and ranking services consume the record set their caller left there and close it.

#include <functional>
#include <string>
#include <vector>

#include "platform/database/DbValue.h"
#include "platform/gui/ListView.h"

// Closes the record set of a shared handle of the main connection and clears the handle
// (platform::CloseSharedRecordSet: a handle of 0 closes nothing).
void CloseSharedRecordSet(int& handle);

// Replaces the list's columns by the shown layout rows of one list type (1 to 8), in 位置
// order: title, width (a negative width gives a hidden column), alignment (1 centred,
// 2 right, anything else left) and header picture (-1 none). A list that shows that layout
// already keeps its header (gui::ListView::SetColumns). False when the layout could not be
// read (the file held by another program): the list keeps its columns then.
[[nodiscard]] bool LoadListColumns(gui::ListView& list, int listType);


// A row's icon by one field of the row: when the field's text equals the value byte for byte
// the row takes the icon. An empty field name switches the rule off.
struct ListIconRule {
    std::string field;
    std::string value;
    int icon = 0;
};

// The rules of one fill, each field read once per row: IconOf takes the texts of Fields(), in
// their order, and answers the row's icon.
class IconRules {
public:
    explicit IconRules(const std::vector<ListIconRule>& rules);
    const std::vector<std::string>& Fields() const { return fields_; }
    int IconOf(const std::vector<std::string>& fieldTexts, int defaultIcon) const;

private:
    std::vector<ListIconRule> rules_;
    std::vector<std::string> fields_;
    std::vector<int> fieldOfRule_;
};

// A field's text as a list cell from column 1 on shows it: as the run time turns it into text,
// an empty date ("100年1月1日") as an empty cell.
std::string ListCellText(platform::DbValue value);

inline constexpr int kNoLastRow = -1;

// Replaces the list's rows by the rows of CurrentRecordSet from row `first` (1-based; 0 the
// first) to row `last`, then closes it. Each row's item text is two blanks and field 1; field
// i+1 goes into column i, a shown empty date ("100年1月1日") as an empty cell. The icon is the
// default unless a rule matches (up to four, tried in order: a later match wins).
void FillListFromRecordSet(gui::ListView& list, int defaultIcon,
                           const std::vector<ListIconRule>& rules = {}, int first = 0,
                           int last = kNoLastRow);

// Fills MainWindow's 排行榜列表框 with the first ten rows of CurrentRecordSet (field 1 hidden in
// column 0, the place in column 1, field 2 in column 2), then closes it.
void FillTopTenRanking();

// The column-click sort of 超级列表框: flips Globals().SortAscending (the first click of a run
// sorts ascending), then sorts by the column's text, every row keeping its own icon.
void SortMainListByColumn(int column);

// Records the icon of every row of 超级列表框 in Globals().RowIconMap, keyed by the row's
// column-0 text: "key-icon|" per row. Both read the list through its cells, held or keyed.
void RememberRowIcons();
// Gives the first row whose column-0 text is each recorded key its recorded icon.
void RestoreRowIcons();

// Comparison kinds of the sort: text by unsigned bytes (a prefix first), number, date.
enum SortKind { kSortText = 0, kSortNumber = 1, kSortDate = 2 };

// Sorts the rows by the texts of one column, ascending (1) or descending (0: the ascending
// order read backward). Every column's texts move with the row; icons and item data stay at
// their positions (RestoreRowIcons puts the shared list's icons back with their rows). A list
// of keyed rows reads the column's texts in one pass and reorders its keys.
void SortListColumn(gui::ListView& list, int column, int ascending, int kind);

// Sorts texts[low..high] ascending (positions counted from 1, as the run time's arrays are;
// high 0 means the last) and moves rows[] with them. Equal texts may come out in any order.
// The sort is a stable merge sort: O(n log n) also on a column that is already in order.
void QuickSortTexts(std::vector<std::string>& texts, std::vector<int>& rows, int low = 1,
                    int high = 0, int kind = kSortText);

// How to walk the sorted arrays (1-based): (1, n, +1) ascending, (n, 1, -1) descending.
struct LoopBounds {
    int start = 1;
    int end = 0;
    int step = 1;
};
LoopBounds SortLoopBounds(int ascending, int count);
