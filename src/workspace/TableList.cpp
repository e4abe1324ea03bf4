#include "workspace/TableList.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/database/ExternalDatabase.h"
#include "store/BusyFile.h"
#include "store/Connections.h"

namespace {

std::string Joined(const std::vector<std::string>& fields)
{
    std::string joined;
    for (const std::string& field : fields) joined += (joined.empty() ? "" : ",") + field;
    return joined;
}

// The query's field that a rule names (read back by its name, as from a record set), or an
// empty text when the query has none.
std::string FieldNamed(const TableListQuery& query, const std::string& name)
{
    for (const std::string& field : query.fields)
        if (field == name || field == "[" + name + "]") return field;
    return "''";
}

std::int64_t KeyOf(const platform::DbValue& value)
{
    return value.kind == platform::DbValue::Kind::Integer ? value.integer
                                                          : (std::int64_t)value.AsNumber();
}

// Where each key stands in a list of keys: the record ids of a table lie close together, so
// a table by id serves, and a hash map where they are spread too far.
class KeyPositions {
public:
    static constexpr std::size_t kNone = (std::size_t)-1;

    explicit KeyPositions(const std::vector<std::int64_t>& keys)
    {
        const auto [low, high] = std::minmax_element(keys.begin(), keys.end());
        low_ = *low;
        if ((std::uint64_t)*high - (std::uint64_t)*low < 4 * (std::uint64_t)keys.size() + 1024) {
            dense_.assign((std::size_t)(*high - *low) + 1, kNone);
            for (std::size_t at = keys.size(); at-- > 0;) dense_[keys[at] - low_] = at;
        } else {
            for (std::size_t at = keys.size(); at-- > 0;) sparse_[keys[at]] = at;
        }
    }

    std::size_t Of(std::int64_t key) const
    {
        if (dense_.empty()) {
            auto found = sparse_.find(key);
            return found == sparse_.end() ? kNone : found->second;
        }
        const std::uint64_t at = (std::uint64_t)key - (std::uint64_t)low_;
        return at < dense_.size() ? dense_[at] : kNone;
    }

private:
    std::int64_t low_ = 0;
    std::vector<std::size_t> dense_;
    std::unordered_map<std::int64_t, std::size_t> sparse_;
};

// The rows of a query: their keys and icons in the query's order, all at once or the first
// ones with their texts; their texts by id, a page of rows for the screen or one column of
// every row for a sort.
class TableRows final : public gui::ListRowSource {
public:
    TableRows(TableListQuery query, int columns, int defaultIcon,
              const std::vector<ListIconRule>& rules)
        : query_(std::move(query)), columns_(columns), defaultIcon_(defaultIcon), icons_(rules)
    {
        for (const std::string& field : icons_.Fields())
            iconFields_.push_back(FieldNamed(query_, field));
    }

    // Whether the query runs, and how its rows are read: false when it fails.
    bool Plan()
    {
        auto& db = MainConnection();
        // The fields are checked here, once, as the select of all of them would be.
        return db.ReadRows(PageStatement({}), [](const platform::RowValues&) {}) &&
               db.PlanRowRanges(query_.Statement(), plan_);
    }
    bool ReadsByRange() const { return plan_.ranged; }
    int RowCount() const { return (int)plan_.rowCount; }

    bool ReadAllKeys(std::vector<gui::KeyedRow>& keyed)
    {
        std::vector<std::string> keyFields{query_.fields[0]};
        keyFields.insert(keyFields.end(), iconFields_.begin(), iconFields_.end());
        platform::RowKeys keys;
        if (!MainConnection().ReadRowKeys(query_.Statement(keyFields), keys)) return false;
        keyed.resize(keys.ids.size());
        std::vector<std::string> fieldTexts(keys.fields);
        int icon = defaultIcon_;
        for (std::size_t r = 0; r < keyed.size(); ++r) {
            // Rows in a run of the same values (the order's groups) take the same icon.
            const auto values = keys.values.begin() + r * keys.fields;
            if (r == 0 || !std::equal(values, values + keys.fields, values - keys.fields)) {
                for (int f = 0; f < keys.fields; ++f) fieldTexts[f] = keys.texts[f][values[f]];
                icon = IconOf(fieldTexts);
            }
            keyed[r] = {keys.ids[r], icon, 0};
        }
        return true;
    }

    bool ReadKeys(std::vector<gui::KeyedRow>& rows) override { return ReadAllKeys(rows); }

    bool ReadPage(int first, int count, gui::KeyedPage& page) override
    {
        page = {};
        if (first < 0 || count <= 0) return true;
        std::vector<std::string> fieldTexts(iconFields_.size());
        return MainConnection().ReadRowRange(
            plan_, first, count, [&](const platform::RowValues& row) {
                for (std::size_t f = 0; f < iconFields_.size(); ++f)
                    fieldTexts[f] = FieldText(row, iconFields_[f]);
                page.rows.push_back({KeyOf(row.Field(1)), IconOf(fieldTexts), 0});
                page.cells.push_back(Cells(row));
            });
    }

    std::string ItemText(std::int64_t key) const override { return "  " + std::to_string(key); }

    bool ReadRows(const std::vector<std::int64_t>& keys, RowTexts& rows) override
    {
        rows.clear();
        return MainConnection().ReadRows(PageStatement(keys), [&](const platform::RowValues& row) {
            rows[KeyOf(row.Field(1))] = Cells(row);
        });
    }

    bool ReadColumn(const std::vector<std::int64_t>& keys, int column,
                    std::vector<std::string>& texts) override
    {
        texts.assign(keys.size(), std::string());
        if (column < 1 || column >= (int)query_.fields.size() || keys.empty()) return true;
        const KeyPositions positions(keys);
        TableListQuery all = query_;
        all.order.clear();
        return MainConnection().StreamRows(
            all.Statement({query_.fields[0], query_.fields[column]}),
            [&](const platform::RowValues& row) {
                const std::size_t at = positions.Of(KeyOf(row.Field(1)));
                if (at != KeyPositions::kNone) texts[at] = ListCellText(row.Field(2));
            });
    }

private:
    // The statement of the rows with these ids (none: only whether the statement runs).
    std::string PageStatement(const std::vector<std::int64_t>& keys) const
    {
        std::string ids;
        for (std::int64_t key : keys) ids += (ids.empty() ? "" : ",") + std::to_string(key);
        return "select " + Joined(query_.fields) + " from " + query_.table + " where " +
               query_.fields[0] + " in (" + ids + ")";
    }

    // Cells 1 on of a row of the query's fields.
    std::vector<std::string> Cells(const platform::RowValues& row) const
    {
        std::vector<std::string> cells;
        cells.reserve(columns_ > 1 ? columns_ - 1 : 0);
        for (int column = 1; column < columns_; ++column)
            cells.push_back(ListCellText(row.Field(column + 1)));
        return cells;
    }

    // A rule's field in a row of the query's fields, read by its name as from a record set.
    std::string FieldText(const platform::RowValues& row, const std::string& field) const
    {
        auto at = std::find(query_.fields.begin(), query_.fields.end(), field);
        return at == query_.fields.end()
                   ? std::string()
                   : row.Field((int)(at - query_.fields.begin()) + 1).AsText();
    }

    int IconOf(const std::vector<std::string>& fieldTexts)
    {
        auto [known, added] = iconOf_.try_emplace(fieldTexts, defaultIcon_);
        if (added) known->second = icons_.IconOf(fieldTexts, defaultIcon_);
        return known->second;
    }

    TableListQuery query_;
    int columns_;
    int defaultIcon_;
    IconRules icons_;
    std::vector<std::string> iconFields_;  // the query's field of each rule field, or ''
    std::map<std::vector<std::string>, int> iconOf_;
    platform::RowRangePlan plan_;
};

}  // namespace

std::string TableListQuery::Statement(const std::vector<std::string>& otherFields) const
{
    std::string statement =
        "select " + Joined(otherFields.empty() ? fields : otherFields) + " from " + table;
    if (!condition.empty()) statement += " where " + condition;
    if (!order.empty()) statement += " order by " + order;
    return statement;
}

bool FillListFromQuery(gui::ListView& list, const TableListQuery& query, int defaultIcon,
                       const std::vector<ListIconRule>& rules)
{
    list.ClearRows();
    if (query.fields.empty()) return true;
    auto rows =
        std::make_shared<TableRows>(query, std::max(list.ColumnCount(), 1), defaultIcon, rules);
    if (!rows->Plan()) return false;
    // A list whose order comes by ranges shows its first rows before it reads the others.
    if (rows->ReadsByRange()) {
        const int count = rows->RowCount();
        list.ShowKeyedRows(std::move(rows), count);
        return true;
    }
    std::vector<gui::KeyedRow> keyed;
    if (!rows->ReadAllKeys(keyed)) return false;
    list.ShowKeyedRows(std::move(rows), std::move(keyed));
    return true;
}

bool OperatorRetriesUnreadRows()
{
    return OperatorRetriesAfter(MainConnection(),
                                "暂时无法读取列表的内容，数据库文件可能正被其它程序使用。\r\n"
                                "请关闭使用它的程序后重试。是否重试？");
}

void ReportUnreadTableRows(gui::ListView& list)
{
    if (!MainConnection().IsOpen()) {
        list.ReadRowsWhenShown();
        return;
    }
    if (OperatorRetriesUnreadRows()) list.ReadShownRowsAgain();
}
