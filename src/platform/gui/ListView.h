#pragma once

// Report-style list view. Its rows live here, in the run time (the native list is a virtual
// list that asks for the cells it shows), so filling, reading back and sorting a hundred
// thousand rows never crosses into the native control row by row.
//
// The rows are held in one of two ways, and every operation below serves both:
//  - held rows: the list keeps every cell (AddRow, SetCell, Rows);
//  - keyed rows (ShowKeyedRows): the list keeps each row's key (a record's id), icon and item
//    data, and reads the texts of the rows it paints, or is asked for, from a ListRowSource, a
//    page of rows at a time, keeping only the last few pages. It may also be shown knowing
//    only how many rows it has: it then reads the keys of its first rows with their texts
//    when they are shown, and every key once a row further down or all rows are needed. A
//    list of a whole table then costs what its screen shows.
//    A read that fails (the database busy) keeps nothing, and is reported once through
//    onReadFailed. From then on the list reads no row and shows those it does not keep as
//    empty, so that a failure costs one read and one report, not one per painted cell, until
//    it is told to read again (ReadShownRowsAgain, ReadRowsWhenShown) or shows new rows.
// Icons come from the list's image list (pictures given as file bytes).
// Events: onClicked (left), onRightClicked, onDoubleClicked, onItemActivated (double click
// or Enter on a row), onSelectionChanged (another row became the selected one, by the mouse,
// the keys or the code), onColumnClicked(column), onFocusLost and the other common ones.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gui/Control.h"

namespace gui {

class ListIconPainter;

struct ListRow {
    std::vector<std::string> cells;  // cell 0 is the item text; missing cells read as empty
    int icon = 0;
    std::intptr_t data = 0;
};

struct KeyedRow {
    std::int64_t key = 0;
    int icon = 0;
    std::intptr_t data = 0;
};

// Rows read in order with their texts: cells[i] holds cells 1 on of rows[i].
struct KeyedPage {
    std::vector<KeyedRow> rows;
    std::vector<std::vector<std::string>> cells;
};

// Where the texts of keyed rows come from. Each read answers false when it failed (the
// database could not be read): then what it gave is not used.
class ListRowSource {
public:
    using RowTexts = std::unordered_map<std::int64_t, std::vector<std::string>>;

    virtual ~ListRowSource() = default;
    // Cell 0 (the item text) of the row with this key, known without reading.
    virtual std::string ItemText(std::int64_t key) const = 0;
    // Cells 1 on of the rows with these keys; a key missing from the answer (its record is
    // gone) shows empty cells.
    virtual bool ReadRows(const std::vector<std::int64_t>& keys, RowTexts& rows) = 0;
    // Cell `column` (1 on) of every row with these keys, in their order.
    virtual bool ReadColumn(const std::vector<std::int64_t>& keys, int column,
                            std::vector<std::string>& texts) = 0;
    // For a list shown by its row count: the rows from `first` on, at most `count`, and the
    // keys of every row, in the list's order.
    virtual bool ReadPage(int first, int count, KeyedPage& page) = 0;
    virtual bool ReadKeys(std::vector<KeyedRow>& rows) = 0;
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
    // Replaces every column. Columns equal to those shown stay as they are (a width that the
    // operator dragged is put back), so that a list refilled in its own layout keeps its
    // header instead of laying it out anew.
    void SetColumns(const std::vector<ColumnDescription>& columns);

    // The image list: pictures (file bytes) shown 16 by 16, indexed from 0.
    void SetIcons(std::vector<std::string> pictures);

    int RowCount() const { return source_ ? keyedCount_ : (int)rows_.size(); }
    // Appends a row with its item text; answers its index.
    int AddRow(const std::string& text, int icon = 0, std::intptr_t data = 0);
    void RemoveRow(int row);
    void ClearRows();
    std::string Cell(int row, int column) const;
    // The cell as Cell gives it, for a caller that must know that it was read: false when the
    // row's texts could not be read (then nothing is reported through onReadFailed; the caller
    // says it). A cell outside the rows reads as empty.
    bool ReadCell(int row, int column, std::string& text) const;
    void SetCell(int row, int column, const std::string& text);
    int Icon(int row) const;
    void SetIcon(int row, int icon);
    std::intptr_t ItemData(int row) const;
    void SetItemData(int row, std::intptr_t data);

    // The selected row, -1 for none; SetCurrentRow(-1) clears the selection.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    void ScrollTo(int row);

    // Replaces the rows by keyed rows whose texts the source gives (the selection is cleared,
    // as by ClearRows): these rows, or `rowCount` rows whose keys the source gives too.
    void ShowKeyedRows(std::shared_ptr<ListRowSource> source, std::vector<KeyedRow> rows);
    void ShowKeyedRows(std::shared_ptr<ListRowSource> source, int rowCount);
    bool HasKeyedRows() const { return source_ != nullptr; }

    // After a failed read: reads the rows shown again now (it repaints them), or only once
    // they are next shown or asked for.
    void ReadShownRowsAgain();
    void ReadRowsWhenShown();

    // One column's text of every row, in row order (keyed rows read it in one pass); no text
    // at all when the rows could not be read.
    std::vector<std::string> ColumnTexts(int column) const;
    // Row k takes the texts that row order[k] showed; icons and item data stay at their
    // positions. `order` holds every row once.
    void ReorderRows(const std::vector<int>& order);

    // The rows themselves, for work on many at once; call RowsChanged() after. Keyed rows are
    // read whole into held rows first.
    std::vector<ListRow>& Rows();
    void RowsChanged();

    std::function<void(int column)> onColumnClicked;
    std::function<void()> onRightClicked;
    std::function<void()> onItemActivated;
    std::function<void()> onSelectionChanged;
    // A read of keyed rows failed (see above). Runs once per failure: for a loaded list after
    // the paint or the handler that read (so never inside a paint), for a list not loaded at
    // once.
    std::function<void()> onReadFailed;

protected:
    void Remember() override;
    void Create(void* parent) override;
    void Apply() override;
    void Forget() override;
    bool OnNotify(void* header, std::intptr_t& result) override;
    bool OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                   std::intptr_t& result) override;

private:
    // The rows, held or keyed, as kept aside while the window is loaded (Control::Remember).
    struct RowStore {
        std::vector<ListRow> held;
        std::shared_ptr<ListRowSource> source;
        std::vector<KeyedRow> keyed;
        int keyedCount = 0;
        bool allKeysKnown = true;
    };

    // What came of reading a keyed row.
    enum class RowRead { Read, NoRow, Failed };

    // A row that exists and, when keyed, whose key is known (read now when it is not).
    bool ValidRow(int row) const;
    // Reads every key of a list shown by its row count; false when that failed (reported).
    bool KnowAllKeys() const;
    // The cells from 1 on of a keyed row, reading its page when it is not kept (empty when
    // that failed, reported).
    const std::vector<std::string>& KeyedCells(int row) const;
    // The reads themselves, which report nothing and keep nothing of a failed read.
    RowRead ReadKey(int row) const;
    bool ReadAllKeys() const;
    RowRead ReadCells(int row, const std::vector<std::string>*& cells) const;
    // A failed read: holds further reads and reports it (see onReadFailed).
    void ReadFailed() const;
    void ReportReadFailure() const;
    void HoldKeyedRows();
    // Forgets the keyed rows and their source (the held rows stay).
    void DropKeyedRows();
    void InsertNativeColumn(int index);
    void MakeImageList();
    void ScheduleSync() const;
    void SyncNow() const;

    std::vector<ListRow> rows_;
    std::shared_ptr<ListRowSource> source_;
    // Keyed rows are read as they are needed (a const reading may read them): the keys known
    // so far, from the first row on, how many rows there are, and whether every key is known.
    mutable std::vector<KeyedRow> keyed_;
    mutable int keyedCount_ = 0;
    mutable bool allKeysKnown_ = true;
    mutable std::unordered_map<std::int64_t, std::vector<std::string>> pages_;
    // A read failed: no row is read until the list is told to read again.
    mutable bool readsHeld_ = false;
    mutable bool reportPosted_ = false;
    RowStore closed_;
    int current_ = -1;  // the selection while the window is not loaded
    int closedCurrent_ = -1;
    struct DeleteIconPainter {
        void operator()(ListIconPainter* painter) const;
    };
    // The image list and the painting of the icons.
    std::unique_ptr<ListIconPainter, DeleteIconPainter> icons_;
    mutable bool syncPosted_ = false;
};

}  // namespace gui
