/*
 * Searches the shared list within its current mode. A table of modes gives each mode its fields,
 * table, searchable columns and order. The combo box's item data picks a column, and the typed
 * text becomes a like-condition that FillListFromQuery runs with the mode's icons. The fill is
 * repeated for as long as it fails and the operator asks to retry.
 */
#include "workspace/MainListSearch.h"

#include <string>
#include <vector>

#include "platform/database/ExternalDatabase.h"
#include "platform/gui/Gui.h"
#include "workspace/ListServices.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"
#include "workspace/TableList.h"

namespace {

// Maps one number to the column it searches; the numbers differ across all modes, so a number from
// another mode finds nothing.
struct SearchField {
    int number;  // the item data of 查找组合框1
    const char* column;
};

// One mode's search: its fields and table, a column like the pattern, the order.
struct ModeSearch {
    const char* tag;
    std::vector<std::string> fields;
    const char* table;
    std::vector<SearchField> columns;
    const char* order;
};

// The first field, id, is what the list reads as each row's key; the rest fill columns 1 on, in
// the order written here.
const ModeSearch kSearches[] = {
    {kBookListTag,
     {"id", "[书刊编码]", "[书刊名称]", "[输入码]", "[书刊条码]", "[书刊类别]", "[书刊作者]",
      "[书架位置]", "[状态]", "[入库日期]", "[被借次数]", "[备注]"},
     "[书刊库]",
     {{1, "[书刊名称]"}, {2, "[输入码]"}, {3, "[书刊编码]"}, {4, "[书刊类别]"}},
     "[书刊编码],[书刊名称],[书刊条码]"},
    {kReaderListTag,
     {"id", "[证卡编码]", "[姓名]", "[输入码]", "[性别]", "[班级]", "[读者类别]", "[借书次数]",
      "[未还本数]"},
     "[读者库]",
     {{11, "[证卡编码]"}, {12, "[姓名]"}, {13, "[输入码]"}},
     "[证卡编码]"},
    {kLoanListTag,
     {"id", "[证卡编码]", "[姓名]", "[书刊编码]", "[书刊名称]", "[书刊条码]", "[借书日期]",
      "[还否]", "[应还日期]", "[备注]"},
     "[借还表]",
     {{21, "[证卡编码]"}, {22, "[书刊编码]"}, {23, "[姓名]"}, {24, "[书刊名称]"}},
     "[还否],[应还日期],[借书日期],[书刊条码],[证卡编码]"},
};

const ModeSearch* SearchOfMode(const std::string& tag)
{
    for (const ModeSearch& search : kSearches)
        if (tag == search.tag) return &search;
    return nullptr;
}

const char* ColumnOfNumber(const ModeSearch& search, int number)
{
    for (const SearchField& field : search.columns)
        if (field.number == number) return field.column;
    return nullptr;
}

}  // namespace

void SearchMainList()
{
    gui::Form& window = MainWindow();
    window["详细信息列表框"].SetVisible(false);
    const auto& fields = window.Get<gui::ComboBox>("查找组合框1");
    const int current = fields.CurrentItem();
    // No current item gives 0, which no mode lists, so the list ends empty below.
    const int number = current < 0 ? 0 : (int)fields.ItemData(current);
    const std::string typed = window["查找内容框"].Text();
    auto& list = window.Get<gui::ListView>("超级列表框");
    const std::string mode = list.Tag();
    const ModeSearch* search = SearchOfMode(mode);
    if (!search) return;
    const char* column = ColumnOfNumber(*search, number);
    if (!column) {
        list.ClearRows();
        return;
    }
    // The typed text is one quoted value of the statement; inside it % and _ are the
    // pattern's own signs, as in every like-search of the program.
    const TableListQuery query{
        search->fields, search->table,
        std::string(column) + " like " + platform::SqlText("%" + typed + "%"), search->order};
    const ModeIcons icons = IconsOfMode(mode);
    // Example: readers mode, item data 12 and typed 王 give [姓名] like the quoted %王%. A failed fill
    // asks the operator, and a refusal stops with the list as the fill left it.
    while (!FillListFromQuery(list, query, icons.defaultIcon, icons.rules) &&
           OperatorRetriesUnreadRows()) {
    }
}
