#include "workspace/ListServices.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <string_view>
#include <utility>

#include "app/GlobalState.h"
#include "platform/database/GbkText.h"
#include "platform/database/StoredDate.h"
#include "platform/text/CalendarDate.h"
#include "platform/text/GbkText.h"
#include "store/BusyFile.h"
#include "store/Connections.h"
#include "workspace/MainWindow.h"

namespace {

// How the run time shows an empty date; the lists show such a cell empty.
const char* const kEmptyDateText = "100年1月1日";

int WholeNumberOf(const platform::DbValue& value)
{
    return (int)std::trunc(value.AsNumber());
}

gui::Alignment AlignmentOf(int stored)
{
    return stored == 1   ? gui::Alignment::Centre
           : stored == 2 ? gui::Alignment::Right
                         : gui::Alignment::Left;
}

// The value as the run time shows it, taking a text without copying it.
std::string TextOf(platform::DbValue value)
{
    return value.kind == platform::DbValue::Kind::Text ? std::move(value.text) : value.AsText();
}

gui::ListView& SharedList()
{
    return MainWindow().Get<gui::ListView>("超级列表框");
}

// The ordering key of a cell for the number and date kinds. A date orders by year, month and
// day; a text that is not a date reads as the run time's empty date, before every real day.
double SortKeyOf(const std::string& text, int kind)
{
    if (kind == kSortNumber) return platform::TextToNumber(text);
    platform::CalendarDate date;
    if (!platform::ParseDateText(platform::GbkToUtf8(text), date)) date = platform::CalendarDate{};
    return date.year * 372.0 + date.month * 31.0 + date.day;
}

// Positions (0-based) of texts[from..to) in ascending order; equal keys keep their order.
std::vector<int> AscendingOrder(const std::vector<std::string>& texts, int from, int to, int kind)
{
    std::vector<int> order(to - from);
    std::iota(order.begin(), order.end(), from);
    if (kind != kSortNumber && kind != kSortDate) {
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return texts[a] < texts[b]; });
        return order;
    }
    // Numbers within 1e-7 of each other count as equal; ordering them by their exact value
    // is one of the orders that allows, and keeps the comparison a strict ordering.
    std::vector<double> keys(texts.size());
    for (int i = from; i < to; ++i) keys[i] = SortKeyOf(texts[i], kind);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    return order;
}

// The first row of each column-0 text of a list: an open-addressed table of row numbers, so
// that a hundred thousand rows cost one small array rather than a node or a copy of the text
// each (fresh memory is what a long list's work costs most).
class FirstRowOfText {
public:
    explicit FirstRowOfText(const gui::ListView& list) : list_(list)
    {
        std::size_t size = 16;
        while (size < 2 * (std::size_t)list.RowCount()) size *= 2;
        slots_.assign(size, -1);
        for (int row = 0; row < list.RowCount(); ++row) {
            int& slot = slots_[Find(list.Cell(row, 0))];
            if (slot < 0) slot = row;
        }
    }

    // The row, or -1 when no row has this text.
    int Of(std::string_view text) const { return slots_[Find(text)]; }

private:
    // The slot of the text's row, or the empty slot where it would go.
    std::size_t Find(std::string_view text) const
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = std::hash<std::string_view>()(text) & mask;; at = (at + 1) & mask)
            if (slots_[at] < 0 || list_.Cell(slots_[at], 0) == text) return at;
    }

    const gui::ListView& list_;
    std::vector<int> slots_;
};

}  // namespace

void CloseSharedRecordSet(int& handle)
{
    platform::CloseSharedRecordSet(MainConnection(), handle);
}

bool LoadListColumns(gui::ListView& list, int listType)
{
    std::vector<gui::ColumnDescription> columns;
    auto& db = MainConnection();
    int& set = Globals().CurrentRecordSet;
    if (!platform::QueryIntoSharedRecordSet(
            db, set,
            "select [标题],[列宽],[对齐],[图片索引],[位置] from [窗口设置] where "
            "[显示否]=true AND [类型]=" +
                std::to_string(listType) + " order by [位置]"))
        return false;
    for (db.First(set); !db.End(set); db.Next(set)) {
        gui::ColumnDescription column;
        column.title = db.Read(set, 1).AsText();
        column.width = std::max(0, WholeNumberOf(db.Read(set, 2)));
        column.alignment = AlignmentOf(WholeNumberOf(db.Read(set, 3)));
        column.picture = WholeNumberOf(db.Read(set, 4));
        columns.push_back(column);
    }
    CloseSharedRecordSet(set);
    list.SetColumns(columns);
    return true;
}

IconRules::IconRules(const std::vector<ListIconRule>& rules) : rules_(rules)
{
    // Rules often name the same field (状态 twice): each field is read once per row.
    for (const ListIconRule& rule : rules_) {
        auto known = std::find(fields_.begin(), fields_.end(), rule.field);
        fieldOfRule_.push_back((int)(known - fields_.begin()));
        if (known == fields_.end() && !rule.field.empty()) fields_.push_back(rule.field);
    }
}

int IconRules::IconOf(const std::vector<std::string>& fieldTexts, int defaultIcon) const
{
    int icon = defaultIcon;
    for (std::size_t r = 0; r < rules_.size(); ++r)
        if (!rules_[r].field.empty() && fieldTexts[fieldOfRule_[r]] == rules_[r].value)
            icon = rules_[r].icon;
    return icon;
}

std::string ListCellText(platform::DbValue value)
{
    std::string text = TextOf(std::move(value));
    if (text == kEmptyDateText) text.clear();
    return text;
}

void FillListFromRecordSet(gui::ListView& list, int defaultIcon,
                           const std::vector<ListIconRule>& rules, int first, int last)
{
    // The old rows' storage is reused, so that refilling a long list allocates little.
    std::vector<gui::ListRow> rows =
        list.HasKeyedRows() ? std::vector<gui::ListRow>() : std::move(list.Rows());
    list.ClearRows();
    auto& db = MainConnection();
    int& set = Globals().CurrentRecordSet;
    const int columns = std::max(list.ColumnCount(), 1);
    const IconRules icons(rules);
    std::vector<std::string> fieldTexts(icons.Fields().size());
    std::size_t used = 0;
    db.First(set);
    for (int n = 1; !db.End(set); ++n, db.Next(set)) {
        if (n < first) continue;
        for (std::size_t f = 0; f < fieldTexts.size(); ++f)
            fieldTexts[f] = TextOf(db.Read(set, icons.Fields()[f]));
        if (used == rows.size()) rows.emplace_back();
        gui::ListRow& row = rows[used++];
        row.icon = icons.IconOf(fieldTexts, defaultIcon);
        row.data = 0;
        row.cells.resize(columns);
        row.cells[0] = "  " + TextOf(db.Read(set, 1));
        for (int column = 1; column < columns; ++column)
            row.cells[column] = ListCellText(db.Read(set, column + 1));
        if (n == last) break;
    }
    CloseSharedRecordSet(set);
    rows.erase(rows.begin() + used, rows.end());
    list.Rows() = std::move(rows);
    list.RowsChanged();
}

void FillTopTenRanking()
{
    auto& ranking = MainWindow().Get<gui::ListView>("排行榜列表框");
    ranking.ClearRows();
    auto& db = MainConnection();
    int& set = Globals().CurrentRecordSet;
    db.First(set);
    for (int place = 1; place <= 10 && !db.End(set); ++place, db.Next(set)) {
        int row = ranking.AddRow(db.Read(set, 1).AsText());
        ranking.SetCell(row, 1, std::to_string(place));
        ranking.SetCell(row, 2, db.Read(set, 2).AsText());
    }
    CloseSharedRecordSet(set);
}

void SortMainListByColumn(int column)
{
    int& ascending = Globals().SortAscending;
    ascending = ascending == 1 ? 0 : 1;
    RememberRowIcons();
    SortListColumn(SharedList(), column, ascending, kSortText);
    RestoreRowIcons();
}

void RememberRowIcons()
{
    const gui::ListView& list = SharedList();
    std::string& map = Globals().RowIconMap;
    map.clear();
    // Its length first, so that the map is written into one block.
    std::size_t length = 0;
    for (int row = 0; row < list.RowCount(); ++row)
        length += list.Cell(row, 0).size() + 2 + std::to_string(list.Icon(row)).size();
    map.reserve(length);
    for (int row = 0; row < list.RowCount(); ++row) {
        map += list.Cell(row, 0);
        map += '-';
        map += std::to_string(list.Icon(row));
        map += '|';
    }
}

void RestoreRowIcons()
{
    gui::ListView& list = SharedList();
    const FirstRowOfText firstRowOf(list);
    const std::string_view map = Globals().RowIconMap;
    for (std::size_t at = 0; at < map.size();) {
        std::size_t end = std::min(map.find('|', at), map.size());
        std::string_view entry = map.substr(at, end - at);
        at = end + 1;
        std::size_t dash = entry.find('-');
        if (dash == std::string_view::npos) continue;
        std::string_view iconText = entry.substr(dash + 1);
        iconText = iconText.substr(0, iconText.find('-'));
        const int row = firstRowOf.Of(entry.substr(0, dash));
        if (row < 0) continue;
        // The map holds the numbers it was given; any other text reads as the run time reads it.
        int icon = 0;
        const auto read = std::from_chars(iconText.data(), iconText.data() + iconText.size(), icon);
        if (read.ec != std::errc() || read.ptr != iconText.data() + iconText.size())
            icon = (int)platform::TextToWholeNumber(std::string(iconText));
        list.SetIcon(row, icon);
    }
    list.RowsChanged();
}

void SortListColumn(gui::ListView& list, int column, int ascending, int kind)
{
    const std::vector<std::string> texts = list.ColumnTexts(column);
    // Rows whose texts could not be read (the list says so) stay where they are.
    if ((int)texts.size() != list.RowCount()) return;
    const int count = (int)texts.size();
    // The order QuickSortTexts gives, without moving the texts themselves.
    const std::vector<int> positions = AscendingOrder(texts, 0, count, kind);
    std::vector<int> order;
    order.reserve(count);
    const LoopBounds walk = SortLoopBounds(ascending, count);
    for (int index = walk.start; count > 0; index += walk.step) {
        order.push_back(positions[index - 1]);
        if (index == walk.end) break;
    }
    list.ReorderRows(order);
}

void QuickSortTexts(std::vector<std::string>& texts, std::vector<int>& rows, int low, int high,
                    int kind)
{
    const int size = (int)std::min(texts.size(), rows.size());
    if (high <= 0 || high > size) high = size;
    low = std::max(low, 1);
    if (low >= high) return;
    const std::vector<int> order = AscendingOrder(texts, low - 1, high, kind);
    std::vector<std::string> sortedTexts;
    std::vector<int> sortedRows;
    sortedTexts.reserve(order.size());
    sortedRows.reserve(order.size());
    for (int from : order) {
        sortedTexts.push_back(std::move(texts[from]));
        sortedRows.push_back(rows[from]);
    }
    std::move(sortedTexts.begin(), sortedTexts.end(), texts.begin() + (low - 1));
    std::copy(sortedRows.begin(), sortedRows.end(), rows.begin() + (low - 1));
}

LoopBounds SortLoopBounds(int ascending, int count)
{
    if (ascending) return {1, count, 1};
    return {count, 1, -1};
}
