#pragma once

// Report-style list view. Its rows live here, in the run time (the native list is a virtual
// list that asks for the cells it shows), so filling, reading back and sorting a hundred
// thousand rows never crosses into the native control row by row.
// Icons come from the list's image list (pictures given as file bytes).
// Events: onClicked (left), onRightClicked, onDoubleClicked, onItemActivated (double click
// or Enter on a row), onSelectionChanged (another row became the selected one, by the mouse,
// the keys or the code), onColumnClicked(column), onFocusLost and the other common ones.

#include "platform/gui/Control.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gui {

struct ListRow {
    std::vector<std::string> cells;  // cell 0 is the item text; missing cells read as empty
    int icon = 0;
    std::intptr_t data = 0;
};

class ListView : public Control {
public:
    using Control::Control;
    ~ListView() override;

    int ColumnCount() const { return (int)state_.columns.size(); }
    ColumnDescription Column(int index) const;
    void AddColumn(const ColumnDescription& column);
    void RemoveColumn(int index);
    void ClearColumns();

    // The image list: pictures (file bytes) shown 16 by 16, indexed from 0.
    void SetIcons(std::vector<std::string> pictures);

    int RowCount() const { return (int)rows_.size(); }
    // Appends a row with its item text; answers its index.
    int AddRow(const std::string& text, int icon = 0, std::intptr_t data = 0);
    void RemoveRow(int row);
    void ClearRows();
    std::string Cell(int row, int column) const;
    void SetCell(int row, int column, const std::string& text);
    int Icon(int row) const;
    void SetIcon(int row, int icon);
    std::intptr_t ItemData(int row) const;
    void SetItemData(int row, std::intptr_t data);

    // The selected row, -1 for none; SetCurrentRow(-1) clears the selection.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    void ScrollTo(int row);

    // The rows themselves, for work on many at once (a sort); call RowsChanged() after.
    std::vector<ListRow>& Rows() { return rows_; }
    const std::vector<ListRow>& Rows() const { return rows_; }
    void RowsChanged();

    std::function<void(int column)> onColumnClicked;
    std::function<void()> onRightClicked;
    std::function<void()> onItemActivated;
    std::function<void()> onSelectionChanged;

protected:
    void Remember() override;
    void Create(void* parent) override;
    void Apply() override;
    void Forget() override;
    bool OnNotify(void* header, std::intptr_t& result) override;
    bool OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                   std::intptr_t& result) override;

private:
    bool ValidRow(int row) const { return row >= 0 && row < RowCount(); }
    void InsertNativeColumn(int index);
    void MakeImageList();
    void ScheduleSync();
    void SyncNow() const;

    std::vector<ListRow> rows_;
    std::vector<ListRow> closedRows_;
    int current_ = -1;  // the selection while the window is not loaded
    int closedCurrent_ = -1;
    void* images_ = nullptr;
    bool syncPosted_ = false;
};

}  // namespace gui
