#include "platform/gui/ListView.h"

#include <cwchar>
#include <utility>

#include "platform/gui/Native.h"

namespace gui {

ListView::~ListView()
{
    if (images_) ImageList_Destroy((HIMAGELIST)images_);
}

ColumnDescription ListView::Column(int index) const
{
    return index >= 0 && index < ColumnCount() ? state_.columns[index] : ColumnDescription{};
}

void ListView::AddColumn(const ColumnDescription& column)
{
    state_.columns.push_back(column);
    if (handle_) InsertNativeColumn(ColumnCount() - 1);
}

void ListView::RemoveColumn(int index)
{
    if (index < 0 || index >= ColumnCount()) return;
    state_.columns.erase(state_.columns.begin() + index);
    if (handle_) SendMessageW((HWND)handle_, LVM_DELETECOLUMN, index, 0);
}

void ListView::ClearColumns()
{
    while (ColumnCount() > 0) RemoveColumn(ColumnCount() - 1);
}

void ListView::SetIcons(std::vector<std::string> pictures)
{
    state_.icons = std::move(pictures);
    if (handle_) MakeImageList();
}

int ListView::AddRow(const std::string& text, int icon, std::intptr_t data)
{
    rows_.push_back({{text}, icon, data});
    ScheduleSync();
    return RowCount() - 1;
}

void ListView::RemoveRow(int row)
{
    if (!ValidRow(row)) return;
    int current = CurrentRow();
    rows_.erase(rows_.begin() + row);
    current_ = current == row ? -1 : current > row ? current - 1 : current;
    if (!handle_) return;
    SendMessageW((HWND)handle_, LVM_DELETEITEM, row, 0);
    SyncNow();
}

void ListView::ClearRows()
{
    rows_.clear();
    current_ = -1;
    if (!handle_) return;
    SendMessageW((HWND)handle_, LVM_DELETEALLITEMS, 0, 0);
    SyncNow();
}

std::string ListView::Cell(int row, int column) const
{
    if (!ValidRow(row) || column < 0 || column >= (int)rows_[row].cells.size()) return {};
    return rows_[row].cells[column];
}

void ListView::SetCell(int row, int column, const std::string& text)
{
    if (!ValidRow(row) || column < 0) return;
    auto& cells = rows_[row].cells;
    if (column >= (int)cells.size()) cells.resize(column + 1);
    cells[column] = text;
    ScheduleSync();
}

int ListView::Icon(int row) const
{
    return ValidRow(row) ? rows_[row].icon : -1;
}

void ListView::SetIcon(int row, int icon)
{
    if (!ValidRow(row)) return;
    rows_[row].icon = icon;
    ScheduleSync();
}

std::intptr_t ListView::ItemData(int row) const
{
    return ValidRow(row) ? rows_[row].data : 0;
}

void ListView::SetItemData(int row, std::intptr_t data)
{
    if (!ValidRow(row)) return;
    rows_[row].data = data;
}

int ListView::CurrentRow() const
{
    if (!handle_) return current_;
    int row = (int)SendMessageW((HWND)handle_, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
    return ValidRow(row) ? row : -1;
}

void ListView::SetCurrentRow(int row)
{
    current_ = ValidRow(row) ? row : -1;
    if (!handle_) return;
    SyncNow();
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = 0;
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
    if (current_ >= RowCount()) current_ = -1;
    ScheduleSync();
}

void ListView::Create(void* parent)
{
    CreateNative(WC_LISTVIEWW,
                 WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                 WS_EX_CLIENTEDGE, parent);
    if (handle_)
        SendMessageW((HWND)handle_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                     LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
}

void ListView::Apply()
{
    if (!handle_) return;
    MakeImageList();
    for (int i = 0; i < ColumnCount(); ++i) InsertNativeColumn(i);
    SyncNow();
    if (current_ >= 0) SetCurrentRow(current_);
}

void ListView::Remember()
{
    closedRows_ = rows_;
    closedCurrent_ = current_;
    Control::Remember();
}

void ListView::Forget()
{
    syncPosted_ = false;
    rows_ = std::move(closedRows_);
    closedRows_.clear();
    current_ = closedCurrent_;
    Control::Forget();
}

void ListView::InsertNativeColumn(int index)
{
    const ColumnDescription& column = state_.columns[index];
    std::wstring title = WideFromGbk(column.title);
    LVCOLUMNW native = {};
    native.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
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
    if (images_) {
        SendMessageW((HWND)handle_, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
        ImageList_Destroy((HIMAGELIST)images_);
        images_ = nullptr;
    }
    if (state_.icons.empty()) return;
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32, (int)state_.icons.size(), 4);
    for (const auto& bytes : state_.icons) {
        // Every picture becomes a 16 by 16 cell, scaled when it has another size.
        ShownPicture picture;
        picture.Set(bytes);
        HBITMAP cell = picture.Bitmap(16, 16);
        if (cell) {
            ImageList_Add(list, cell, nullptr);
        } else {
            HDC screen = GetDC(nullptr);
            HBITMAP blank = CreateCompatibleBitmap(screen, 16, 16);
            ReleaseDC(nullptr, screen);
            ImageList_Add(list, blank, nullptr);
            DeleteObject(blank);
        }
    }
    images_ = list;
    SendMessageW((HWND)handle_, LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)list);
}

void ListView::ScheduleSync()
{
    if (!handle_ || syncPosted_) return;
    syncPosted_ = true;
    PostMessageW((HWND)handle_, kSyncListMessage, 0, 0);
}

void ListView::SyncNow() const
{
    if (!handle_) return;
    HWND list = (HWND)handle_;
    if ((int)SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) != RowCount())
        SendMessageW(list, LVM_SETITEMCOUNT, RowCount(), LVSICF_NOSCROLL);
    InvalidateRect(list, nullptr, FALSE);
}

bool ListView::OnMessage(unsigned message, std::uintptr_t, std::intptr_t, std::intptr_t& result)
{
    if (message != kSyncListMessage) return false;
    syncPosted_ = false;
    SyncNow();
    result = 0;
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
                wcsncpy(item.pszText, text.c_str(), item.cchTextMax - 1);
                item.pszText[item.cchTextMax - 1] = L'\0';
            }
            if (item.mask & LVIF_IMAGE) item.iImage = Icon(item.iItem);
            return true;
        }
        case LVN_ODFINDITEMW:
            result = -1;
            return true;
        case LVN_COLUMNCLICK: {
            int column = ((NMLISTVIEW*)header)->iSubItem;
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
