/*
 * Builds a tab control with one tab and one child container window for each page caption in
 * state_, and keeps only the current page's container shown. Other controls are created inside a
 * page's container, which ChildParent returns by page index, falling back to the tab control
 * itself. The current page lives in state_.currentItem before a window exists and is read from the
 * native control after that. Operator changes arrive as TCN_SELCHANGE and fire onPageChanged,
 * while SetCurrentPage does not fire it. WM_SIZE lays every container over the display area.
 */
#include "platform/gui/TabControl.h"

#include "platform/gui/Native.h"

namespace gui {

std::string TabControl::PageCaption(int page) const
{
    return page >= 0 && page < PageCount() ? state_.pages[page] : std::string();
}

int TabControl::CurrentPage() const
{
    if (!handle_)
        return state_.currentItem;
    return (int)SendMessageW((HWND)handle_, TCM_GETCURSEL, 0, 0);
}

void TabControl::SetCurrentPage(int page)
{
    // A page outside 0..PageCount()−1 is ignored and changes nothing.
    if (page < 0 || page >= PageCount())
        return;
    state_.currentItem = page;
    if (!handle_)
        return;
    SendMessageW((HWND)handle_, TCM_SETCURSEL, page, 0);
    ShowOnlyCurrentPage();
}

void TabControl::Create(void* parent)
{
    CreateNative(WC_TABCONTROLW, WS_TABSTOP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent);
    if (!handle_)
        return;
    for (int page = 0; page < PageCount(); ++page) {
        std::wstring caption = WideFromGbk(state_.pages[page]);
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW((HWND)handle_, TCM_INSERTITEMW, page, (LPARAM)&item);
        // Each container starts at zero size and hidden; LayOutPages and ShowOnlyCurrentPage place
        // and show it below.
        HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, kContainerClass, L"",
                                      WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, (HWND)handle_,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
        pages_.push_back(window);
    }
    if (state_.currentItem < 0 || state_.currentItem >= PageCount())
        state_.currentItem = 0;
    SendMessageW((HWND)handle_, TCM_SETCURSEL, state_.currentItem, 0);
    LayOutPages();
    ShowOnlyCurrentPage();
}

void TabControl::Forget()
{
    pages_.clear();
    // With the list cleared, ChildParent falls back to handle_, and a later Create builds a fresh
    // list instead of appending to the old one.
    Control::Forget();
}

void* TabControl::ChildParent(int page)
{
    return page >= 0 && page < (int)pages_.size() ? pages_[page] : handle_;
}

void TabControl::LayOutPages()
{
    RECT area;
    GetClientRect((HWND)handle_, &area);
    // With FALSE, TCM_ADJUSTRECT shrinks the client rectangle to the display area, leaving out the
    // tabs.
    SendMessageW((HWND)handle_, TCM_ADJUSTRECT, FALSE, (LPARAM)&area);
    for (void* page : pages_)
        MoveWindow((HWND)page, area.left, area.top, area.right - area.left,
                   area.bottom - area.top, TRUE);
}

void TabControl::ShowOnlyCurrentPage()
{
    int current = CurrentPage();
    for (int page = 0; page < (int)pages_.size(); ++page)
        ShowWindow((HWND)pages_[page], page == current ? SW_SHOWNA : SW_HIDE);
}

bool TabControl::OnNotify(void* header, std::intptr_t&)
{
    if (((NMHDR*)header)->code != TCN_SELCHANGE)
        return false;
    state_.currentItem = CurrentPage();
    ShowOnlyCurrentPage();
    Fire(onPageChanged);
    return true;
}

bool TabControl::OnMessage(unsigned message, std::uintptr_t, std::intptr_t, std::intptr_t&)
{
    if (message == WM_SIZE && !pages_.empty())
        LayOutPages();
    // Returning false lets default WM_SIZE handling still run after the pages are resized.
    return false;
}

}  // namespace gui
