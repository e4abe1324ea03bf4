/*
 * Serves a native report list view in owner-data mode: the list holds only a row count and asks
 * for each cell's text and icon through LVN_GETDISPINFOW. Rows come either from rows_ held in
 * memory or from a ListRowSource of keyed rows, read lazily: the first rows' keys a page at a
 * time, all keys when needed, and cell texts in 64-row pages kept in pages_. A change posts
 * kSyncListMessage, which resets the native count and repaints. A failed read sets readsHeld_,
 * stopping further reads until ReadRowsWhenShown, and posts one report that fires onReadFailed.
 * Editing calls (AddRow, SetCell, Rows) first turn keyed rows into held rows.
 */
#include "platform/gui/ListView.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "platform/gui/ListIconPainter.h"
#include "platform/gui/Native.h"

namespace gui {
namespace {

// Keyed rows are read a page at a time, and only the last few pages are kept: a painted
// screen reads one or two pages, an export or a walk over every row keeps no more than these.
constexpr int kPageRows = 64;
// 512 rows: adding another page is refused room past this, and the whole cache is cleared instead.
constexpr std::size_t kKeptRows = 8 * kPageRows;
// A list shown by its row count reads the keys of these first rows with their texts; a row
// further down reads every key.
constexpr int kFirstRows = 4 * kPageRows;
// The list's own message (kSyncListMessage) with this parameter reports a failed read.
constexpr WPARAM kReportReadFailure = 1;
// The cells of a keyed row whose read failed.
const std::vector<std::string> kUnreadCells;

}  // namespace

ListView::~ListView() = default;

// Defined here, where ListIconPainter's definition is included, as delete needs a complete type.
void ListView::DeleteIconPainter::operator()(ListIconPainter* painter) const
{
    delete painter;
}

ColumnDescription ListView::Column(int index) const
{
    // An index out of range answers a default description instead of failing.
    return index >= 0 && index < ColumnCount() ? state_.columns[index] : ColumnDescription{};
}

void ListView::AddColumn(const ColumnDescription& column)
{
    state_.columns.push_back(column);
    // While not loaded only the description changes; Apply inserts every column at load.
    if (handle_) InsertNativeColumn(ColumnCount() - 1);
}

void ListView::RemoveColumn(int index)
{
    if (index < 0 || index >= ColumnCount()) return;
    state_.columns.erase(state_.columns.begin() + index);
    if (handle_) SendMessageW((HWND)handle_, LVM_DELETECOLUMN, index, 0);
}

// Removing from the end keeps each index passed to LVM_DELETECOLUMN valid.
void ListView::ClearColumns()
{
    while (ColumnCount() > 0) RemoveColumn(ColumnCount() - 1);
}

void ListView::SetColumns(const std::vector<ColumnDescription>& columns)
{
    auto same = [](const ColumnDescription& a, const ColumnDescription& b) {
        return a.title == b.title && a.width == b.width && a.alignment == b.alignment &&
               a.picture == b.picture;
    };
    // The four-iterator std::equal also compares lengths; any difference rebuilds every column.
    // With the same columns only native widths are reset to the described ones, a negative width
    // counting as 0, so widths the user dragged return to the design.
    if (!std::equal(columns.begin(), columns.end(), state_.columns.begin(), state_.columns.end(),
                    same)) {
        ClearColumns();
        for (const ColumnDescription& column : columns) AddColumn(column);
        return;
    }
    if (!handle_) return;
    for (int i = 0; i < ColumnCount(); ++i) {
        const int width = std::max(state_.columns[i].width, 0);
        if ((int)SendMessageW((HWND)handle_, LVM_GETCOLUMNWIDTH, i, 0) != width)
            SendMessageW((HWND)handle_, LVM_SETCOLUMNWIDTH, i, width);
    }
}

void ListView::SetIcons(std::vector<std::string> pictures)
{
    state_.icons = std::move(pictures);
    // While not loaded the pictures are only stored; Apply builds the image list at load.
    if (handle_) MakeImageList();
}

int ListView::AddRow(const std::string& text, int icon, std::intptr_t data)
{
    // Keyed rows are turned into held rows first, so the new row follows them.
    HoldKeyedRows();
    rows_.push_back({{text}, icon, data});
    ScheduleSync();
    return RowCount() - 1;
}

void ListView::RemoveRow(int row)
{
    if (!ValidRow(row)) return;
    // Read before the erase, while the native selection still matches the old indices.
    int current = CurrentRow();
    if (source_) {
        // Keyed rows can be removed only once every key is known.
        if (!KnowAllKeys() || row >= (int)keyed_.size()) return;
        keyed_.erase(keyed_.begin() + row);
        keyedCount_ = (int)keyed_.size();
    } else {
        rows_.erase(rows_.begin() + row);
    }
    // The current row follows the removal: with current 5, removing row 2 leaves 4, removing row 5
    // leaves none.
    current_ = current == row ? -1 : current > row ? current - 1 : current;
    if (!handle_) return;
    SendMessageW((HWND)handle_, LVM_DELETEITEM, row, 0);
    SyncNow();
}

void ListView::ClearRows()
{
    rows_.clear();
    // Also drops any row source, so the list is back to held rows.
    DropKeyedRows();
    current_ = -1;
    if (!handle_) return;
    SendMessageW((HWND)handle_, LVM_DELETEALLITEMS, 0, 0);
    SyncNow();
}

void ListView::ShowKeyedRows(std::shared_ptr<ListRowSource> source, std::vector<KeyedRow> rows)
{
    // ClearRows leaves allKeysKnown_ true, so the given rows count as every key.
    ClearRows();
    if (!source) return;
    source_ = std::move(source);
    keyed_ = std::move(rows);
    keyedCount_ = (int)keyed_.size();
    SyncNow();
}

void ListView::ShowKeyedRows(std::shared_ptr<ListRowSource> source, int rowCount)
{
    ClearRows();
    if (!source) return;
    source_ = std::move(source);
    // Only a count: keys are read when rows are asked for, and a negative count is taken as 0.
    keyedCount_ = std::max(rowCount, 0);
    allKeysKnown_ = false;
    SyncNow();
}

std::string ListView::Cell(int row, int column) const
{
    if (!ValidRow(row) || column < 0) return {};
    if (source_) {
        // Column 0 comes from the source by key; the kept cells hold only the later columns, hence
        // column - 1.
        if (column == 0) return source_->ItemText(keyed_[row].key);
        const std::vector<std::string>& cells = KeyedCells(row);
        return column - 1 < (int)cells.size() ? cells[column - 1] : std::string();
    }
    const auto& cells = rows_[row].cells;
    return column < (int)cells.size() ? cells[column] : std::string();
}

// Unlike Cell, a failed read answers false and neither holds reads nor reports; held reads are
// ignored here. A row past the end, or one the table no longer has (NoRow), answers true with
// empty text.
bool ListView::ReadCell(int row, int column, std::string& text) const
{
    text.clear();
    if (!source_) {
        text = Cell(row, column);
        return true;
    }
    if (row < 0 || row >= RowCount() || column < 0) return true;
    const RowRead key = ReadKey(row);
    if (key != RowRead::Read) return key == RowRead::NoRow;
    if (column == 0) {
        text = source_->ItemText(keyed_[row].key);
        return true;
    }
    const std::vector<std::string>* cells = nullptr;
    if (ReadCells(row, cells) == RowRead::Failed) return false;
    if (column - 1 < (int)cells->size()) text = (*cells)[column - 1];
    return true;
}

void ListView::SetCell(int row, int column, const std::string& text)
{
    if (!ValidRow(row) || column < 0) return;
    HoldKeyedRows();
    auto& cells = rows_[row].cells;
    // Writing column 3 of a row with one cell grows it to four, cells 1 and 2 empty.
    if (column >= (int)cells.size()) cells.resize(column + 1);
    cells[column] = text;
    ScheduleSync();
}

int ListView::Icon(int row) const
{
    if (!ValidRow(row)) return -1;
    return source_ ? keyed_[row].icon : rows_[row].icon;
}

void ListView::SetIcon(int row, int icon)
{
    // A keyed row's icon is kept in keyed_ and survives page reads; the sync repaints it.
    if (!ValidRow(row)) return;
    (source_ ? keyed_[row].icon : rows_[row].icon) = icon;
    ScheduleSync();
}

std::intptr_t ListView::ItemData(int row) const
{
    if (!ValidRow(row)) return 0;
    return source_ ? keyed_[row].data : rows_[row].data;
}

void ListView::SetItemData(int row, std::intptr_t data)
{
    if (!ValidRow(row)) return;
    (source_ ? keyed_[row].data : rows_[row].data) = data;
}

void ListView::ReadShownRowsAgain()
{
    // Kept pages are not cleared: rows whose cells are kept show those, the rest are read again as
    // the repaint asks for them.
    ReadRowsWhenShown();
    if (handle_) InvalidateRect((HWND)handle_, nullptr, FALSE);
}

void ListView::ReadRowsWhenShown()
{
    readsHeld_ = false;
}

std::vector<std::string> ListView::ColumnTexts(int column) const
{
    std::vector<std::string> texts;
    // Answers nothing until every key is known.
    if (!KnowAllKeys()) return texts;
    if (source_ && column > 0) {
        if (readsHeld_) return texts;
        std::vector<std::int64_t> keys;
        keys.reserve(keyed_.size());
        for (const KeyedRow& row : keyed_) keys.push_back(row.key);
        // Every keyed row's cells for this column come in one call; a short answer is padded with
        // empty texts, and a failure holds reads and answers nothing.
        if (!source_->ReadColumn(keys, column, texts)) {
            ReadFailed();
            return {};
        }
        texts.resize(keyed_.size());
        return texts;
    }
    texts.reserve(RowCount());
    if (source_ && column == 0) {
        for (const KeyedRow& row : keyed_) texts.push_back(source_->ItemText(row.key));
        return texts;
    }
    for (int row = 0; row < RowCount(); ++row) texts.push_back(Cell(row, column));
    return texts;
}

void ListView::ReorderRows(const std::vector<int>& order)
{
    // The rows' texts move and their icons and item data stay at their positions. They move
    // in place, a cycle of the permutation at a time: a copy of a hundred thousand rows costs
    // more in fresh memory than the moves.
    if (!KnowAllKeys()) return;
    const std::size_t count = source_ ? keyed_.size() : rows_.size();
    if (order.size() != count) return;
    std::vector<bool> placed(count);
    for (int from : order) {
        if (from < 0 || (std::size_t)from >= count || placed[from]) return;
        placed[from] = true;
    }
    auto reorder = [&](auto texts) {
        placed.assign(count, false);
        for (std::size_t start = 0; start < count; ++start) {
            if (placed[start]) continue;
            // Example with order {2, 0, 1}: the text of 0 is carried, 0 takes 2, 2 takes 1, and 1
            // takes the carried text, leaving 2, 0, 1.
            auto carried = std::move(texts(start));
            for (std::size_t at = start;;) {
                placed[at] = true;
                const std::size_t next = (std::size_t)order[at];
                if (next == start) {
                    texts(at) = std::move(carried);
                    break;
                }
                texts(at) = std::move(texts(next));
                at = next;
            }
        }
    };
    // In keyed mode only keys move, so kept cells follow their rows by key while icon and data
    // stay at their positions.
    if (source_)
        reorder([&](std::size_t row) -> std::int64_t& { return keyed_[row].key; });
    else
        reorder([&](std::size_t row) -> std::vector<std::string>& { return rows_[row].cells; });
    RowsChanged();
}

std::vector<ListRow>& ListView::Rows()
{
    // The caller edits held rows directly, so keyed rows are turned into held ones first.
    HoldKeyedRows();
    return rows_;
}

const std::vector<std::string>& ListView::KeyedCells(int row) const
{
    auto kept = pages_.find(keyed_[row].key);
    if (kept != pages_.end()) return kept->second;
    // While reads are held an unkept row shows empty cells and nothing is asked of the source.
    if (readsHeld_) return kUnreadCells;
    const std::vector<std::string>* cells = nullptr;
    if (ReadCells(row, cells) == RowRead::Read) return *cells;
    ReadFailed();
    return kUnreadCells;
}

ListView::RowRead ListView::ReadCells(int row, const std::vector<std::string>*& cells) const
{
    const std::int64_t key = keyed_[row].key;
    auto kept = pages_.find(key);
    if (kept != pages_.end()) {
        cells = &kept->second;
        return RowRead::Read;
    }
    // Before a new page is read, the cache is cleared if it might pass 512 rows: 480 kept + 64 =
    // 544 clears it.
    if (pages_.size() + kPageRows > kKeptRows) pages_.clear();
    // Pages are aligned: row 130 reads rows 128 to 191, or to the last key.
    const int first = row / kPageRows * kPageRows;
    const int end = std::min(first + kPageRows, (int)keyed_.size());
    std::vector<std::int64_t> keys;
    for (int r = first; r < end; ++r)
        if (!pages_.count(keyed_[r].key)) keys.push_back(keyed_[r].key);
    ListRowSource::RowTexts read;
    if (!source_->ReadRows(keys, read)) return RowRead::Failed;
    for (std::int64_t each : keys) {
        auto found = read.find(each);
        // A key missing from the answer gets empty cells, so it is not asked for again.
        pages_[each] = found != read.end() ? std::move(found->second) : std::vector<std::string>{};
    }
    cells = &pages_[key];
    return RowRead::Read;
}

bool ListView::ValidRow(int row) const
{
    if (row < 0 || row >= RowCount()) return false;
    if (!source_ || row < (int)keyed_.size()) return true;
    // While reads are held, a row whose key is not yet known counts as invalid.
    if (readsHeld_) return false;
    const RowRead read = ReadKey(row);
    if (read == RowRead::Failed) ReadFailed();
    return read == RowRead::Read;
}

ListView::RowRead ListView::ReadKey(int row) const
{
    if (row < (int)keyed_.size()) return RowRead::Read;
    // A row within the first 256 reads the keys, with their cells, from the known ones up to 256
    // or the count; with 10000 rows and none known, row 100 reads 0 to 255 and row 300 reads every
    // key.
    if (!allKeysKnown_ && row < kFirstRows) {
        const int first = (int)keyed_.size();
        KeyedPage page;
        if (!source_->ReadPage(first, std::min(kFirstRows, keyedCount_) - first, page))
            return RowRead::Failed;
        for (std::size_t i = 0; i < page.rows.size(); ++i) {
            keyed_.push_back(page.rows[i]);
            if (i < page.cells.size()) pages_[page.rows[i].key] = std::move(page.cells[i]);
        }
        // A short page means the table shrank, so every key is read to settle the count.
        if (row < (int)keyed_.size()) return RowRead::Read;
    }
    if (!ReadAllKeys()) return RowRead::Failed;
    return row < (int)keyed_.size() ? RowRead::Read : RowRead::NoRow;
}

bool ListView::KnowAllKeys() const
{
    if (!source_ || allKeysKnown_) return true;
    if (readsHeld_) return false;
    if (ReadAllKeys()) return true;
    ReadFailed();
    return false;
}

bool ListView::ReadAllKeys() const
{
    if (!source_ || allKeysKnown_) return true;
    std::vector<KeyedRow> all;
    if (!source_->ReadKeys(all)) return false;
    // The rows already shown keep what the program gave them.
    for (std::size_t r = 0; r < keyed_.size() && r < all.size(); ++r)
        if (all[r].key == keyed_[r].key) all[r] = keyed_[r];
    keyed_ = std::move(all);
    allKeysKnown_ = true;
    if ((int)keyed_.size() != keyedCount_) {
        // The table changed since the rows were counted.
        keyedCount_ = (int)keyed_.size();
        // The native count is corrected through a posted sync rather than during the read.
        ScheduleSync();
    }
    return true;
}

void ListView::ReadFailed() const
{
    readsHeld_ = true;
    // One report is outstanding at a time; while loaded it is posted, so onReadFailed runs from
    // the window's messages and not inside the paint or call that read.
    if (reportPosted_) return;
    reportPosted_ = true;
    if (handle_)
        PostMessageW((HWND)handle_, kSyncListMessage, kReportReadFailure, 0);
    else
        ReportReadFailure();
}

void ListView::ReportReadFailure() const
{
    Fire(onReadFailed);
    // Cleared after the handler, so a later failure reports again.
    reportPosted_ = false;
}

void ListView::HoldKeyedRows()
{
    if (!source_) return;
    // If reading all keys fails, only the keys known so far are turned into rows, and cells not
    // kept come out empty since reads are then held.
    KnowAllKeys();
    std::vector<ListRow> held;
    held.reserve(keyed_.size());
    for (int row = 0; row < (int)keyed_.size(); ++row) {
        ListRow made{{source_->ItemText(keyed_[row].key)}, keyed_[row].icon, keyed_[row].data};
        const std::vector<std::string>& cells = KeyedCells(row);
        made.cells.insert(made.cells.end(), cells.begin(), cells.end());
        held.push_back(std::move(made));
    }
    DropKeyedRows();
    rows_ = std::move(held);
}

void ListView::DropKeyedRows()
{
    source_.reset();
    keyed_.clear();
    keyedCount_ = 0;
    allKeysKnown_ = true;
    pages_.clear();
    readsHeld_ = false;
}

int ListView::CurrentRow() const
{
    if (!handle_) return current_;
    // -1 asks for the first selected row; with none it answers -1, which ValidRow rejects.
    int row = (int)SendMessageW((HWND)handle_, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
    return ValidRow(row) ? row : -1;
}

void ListView::SetCurrentRow(int row)
{
    // While not loaded only current_ is kept; Apply selects it at load.
    current_ = ValidRow(row) ? row : -1;
    if (!handle_) return;
    // The native count must include the row before its state can be set.
    SyncNow();
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = 0;
    // Index -1 clears selection and focus from every row before the new one is selected.
    SendMessageW((HWND)handle_, LVM_SETITEMSTATE, (WPARAM)-1, (LPARAM)&item);
    if (current_ < 0) return;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW((HWND)handle_, LVM_SETITEMSTATE, current_, (LPARAM)&item);
    ScrollTo(current_);
}

void ListView::ScrollTo(int row)
{
    if (!handle_ || !ValidRow(row)) return;
    SyncNow();
    SendMessageW((HWND)handle_, LVM_ENSUREVISIBLE, row, FALSE);
}

void ListView::RowsChanged()
{
    // A current row past the new end is dropped.
    if (current_ >= RowCount()) current_ = -1;
    ScheduleSync();
}

void ListView::Create(void* parent)
{
    // LVS_OWNERDATA keeps no rows in the native list: only the count, with texts and icons asked
    // for through LVN_GETDISPINFOW.
    CreateNative(WC_LISTVIEWW,
                 WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                 WS_EX_CLIENTEDGE, parent);
    if (handle_)
        SendMessageW((HWND)handle_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                     LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
}

void ListView::Apply()
{
    if (!handle_) return;
    // Image list first, since columns with a picture index refer to it; then columns, count and
    // selection.
    MakeImageList();
    for (int i = 0; i < ColumnCount(); ++i) InsertNativeColumn(i);
    SyncNow();
    if (current_ >= 0) SetCurrentRow(current_);
}

void ListView::Remember()
{
    // The rows, source and keys are saved here; Forget puts them back and clears what was tied to
    // the native window.
    closed_ = {rows_, source_, keyed_, keyedCount_, allKeysKnown_};
    closedCurrent_ = current_;
    Control::Remember();
}

void ListView::Forget()
{
    // A sync posted to the window goes with it, so the next change must post again.
    syncPosted_ = false;
    rows_ = std::move(closed_.held);
    source_ = std::move(closed_.source);
    keyed_ = std::move(closed_.keyed);
    keyedCount_ = closed_.keyedCount;
    allKeysKnown_ = closed_.allKeysKnown;
    closed_ = {};
    pages_.clear();
    // A report posted to the window is gone with it.
    readsHeld_ = false;
    reportPosted_ = false;
    current_ = closedCurrent_;
    Control::Forget();
}

void ListView::InsertNativeColumn(int index)
{
    const ColumnDescription& column = state_.columns[index];
    std::wstring title = WideFromGbk(column.title);
    LVCOLUMNW native = {};
    native.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    // Alignment maps to centre or right, anything else to left; a picture index adds the column
    // image from the small image list.
    native.fmt = column.alignment == Alignment::Centre  ? LVCFMT_CENTER
                 : column.alignment == Alignment::Right ? LVCFMT_RIGHT
                                                        : LVCFMT_LEFT;
    if (column.picture >= 0) {
        native.mask |= LVCF_IMAGE;
        native.fmt |= LVCFMT_IMAGE;
        native.iImage = column.picture;
    }
    native.cx = column.width < 0 ? 0 : column.width;
    native.pszText = title.data();
    native.iSubItem = index;
    SendMessageW((HWND)handle_, LVM_INSERTCOLUMNW, index, (LPARAM)&native);
}

void ListView::MakeImageList()
{
    // The native list lets go of the old image list before it is destroyed.
    SendMessageW((HWND)handle_, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    // The painter is made once and reused: Make destroys its previous image list.
    if (!icons_) icons_.reset(new ListIconPainter);
    HIMAGELIST list = icons_->Make(state_.icons);
    // With no pictures no image list is set.
    if (list) SendMessageW((HWND)handle_, LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)list);
}

void ListView::ScheduleSync() const
{
    // Changes are coalesced: one posted sync covers every change until it is handled.
    if (!handle_ || syncPosted_) return;
    syncPosted_ = true;
    PostMessageW((HWND)handle_, kSyncListMessage, 0, 0);
}

void ListView::SyncNow() const
{
    if (!handle_) return;
    HWND list = (HWND)handle_;
    // The count is set only when it differs; LVSICF_NOSCROLL keeps the scroll position, and the
    // repaint rereads every shown cell without erasing first.
    if ((int)SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) != RowCount())
        SendMessageW(list, LVM_SETITEMCOUNT, RowCount(), LVSICF_NOSCROLL);
    InvalidateRect(list, nullptr, FALSE);
}

bool ListView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t,
                         std::intptr_t& result)
{
    if (message != kSyncListMessage) return false;
    result = 0;
    // The parameter tells a read-failure report from a sync; the sync clears syncPosted_ so later
    // changes post again.
    if (wParam == kReportReadFailure) {
        ReportReadFailure();
        return true;
    }
    syncPosted_ = false;
    SyncNow();
    return true;
}

bool ListView::OnNotify(void* header, std::intptr_t& result)
{
    auto* notice = (NMHDR*)header;
    switch (notice->code) {
        case LVN_GETDISPINFOW: {
            LVITEMW& item = ((NMLVDISPINFOW*)header)->item;
            if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
                std::wstring text = WideFromGbk(Cell(item.iItem, item.iSubItem));
                // Text longer than the buffer is cut to cchTextMax - 1 characters and always ends
                // with a terminator.
                wcsncpy(item.pszText, text.c_str(), item.cchTextMax - 1);
                item.pszText[item.cchTextMax - 1] = L'\0';
            }
            if (item.mask & LVIF_IMAGE)
                item.iImage = icons_ ? icons_->ShownIndex((HWND)handle_, item.iItem, Icon(item.iItem))
                                     : Icon(item.iItem);
            return true;
        }
        case NM_CUSTOMDRAW:
            // Without a painter the parent's default drawing goes on.
            if (!icons_) return false;
            result = icons_->OnCustomDraw(*(NMLVCUSTOMDRAW*)header,
                                          [this](int row) { return Icon(row); });
            return true;
        case LVN_ODFINDITEMW:
            // -1 means no row matches, so type-ahead search finds nothing.
            result = -1;
            return true;
        case LVN_COLUMNCLICK: {
            int column = ((NMLISTVIEW*)header)->iSubItem;
            // The handler is copied before the call, so a handler that reassigns onColumnClicked
            // does not destroy the function while it runs.
            if (auto handler = onColumnClicked) handler(column);
            return true;
        }
        case NM_CLICK:
            Fire(onClicked);
            return true;
        case NM_RCLICK:
            Fire(onRightClicked);
            return true;
        case NM_DBLCLK:
            Fire(onDoubleClicked);
            return true;
        case LVN_ITEMACTIVATE:
            Fire(onItemActivated);
            return true;
        case LVN_ITEMCHANGED: {
            // Fires for the row that became selected (by mouse, keys or code), not for the one
            // left: the handlers show the new current row.
            const auto& change = *(NMLISTVIEW*)header;
            if (change.iItem >= 0 && (change.uChanged & LVIF_STATE) &&
                (change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED))
                Fire(onSelectionChanged);
            return false;  // a notice only: the parent's own handling goes on as before
        }
        default:
            return false;
    }
}

}  // namespace gui
