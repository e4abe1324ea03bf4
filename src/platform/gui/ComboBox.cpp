/*
 * Holds the items, their data and the current index in state_, and mirrors each change to the
 * native COMBOBOX when one exists. Create makes the native control and Apply then fills it from
 * state_, so items added while not loaded appear at the next load. Writes from another thread are
 * posted to the UI thread. An editable combo's inner edit field is attached to this control and
 * reported by Owns, so focus in it counts as the combo's.
 */
#include "platform/gui/ComboBox.h"

#include "platform/gui/Native.h"
#include "platform/gui/UiThread.h"

namespace gui {

std::string ComboBox::Text() const
{
    if (handle_)
        return WindowTextOf((HWND)handle_);
    // A drop-down list shows only item texts, so while unloaded its text is the current item's, or
    // the stored text when none is chosen.
    if (!state_.editable && ValidIndex(state_.currentItem))
        return state_.items[state_.currentItem].text;
    return state_.text;
}

void ComboBox::SetText(const std::string& text)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetText(text); });
    if (!state_.editable) {
        // A list that cannot be edited shows only its items: the text selects the first item equal
        // to it, or no item (-1) when none matches.
        SetCurrentItem(FindItem(text));
        return;
    }
    Control::SetText(text);
}

void ComboBox::AddItem(const std::string& text, std::intptr_t data)
{
    state_.items.push_back({text, data});
    if (!handle_)
        return;
    // The style has no CBS_SORT, so the native list appends and the returned index matches the
    // item's place in state_.items.
    int index = (int)SendMessageW((HWND)handle_, CB_ADDSTRING, 0,
                                  (LPARAM)WideFromGbk(text).c_str());
    SendMessageW((HWND)handle_, CB_SETITEMDATA, index, data);
}

void ComboBox::RemoveItem(int index)
{
    if (!ValidIndex(index))
        return;
    int current = CurrentItem();
    state_.items.erase(state_.items.begin() + index);
    // The current index follows the items: with current 3, removing 1 gives 2, removing 3 gives -1
    // and removing 5 leaves 3.
    state_.currentItem = current == index ? -1 : current > index ? current - 1 : current;
    if (handle_)
        SendMessageW((HWND)handle_, CB_DELETESTRING, index, 0);
}

void ComboBox::ClearItems()
{
    state_.items.clear();
    state_.currentItem = -1;
    if (handle_)
        SendMessageW((HWND)handle_, CB_RESETCONTENT, 0, 0);
}

std::string ComboBox::ItemText(int index) const
{
    return ValidIndex(index) ? state_.items[index].text : std::string();
}

std::intptr_t ComboBox::ItemData(int index) const
{
    return ValidIndex(index) ? state_.items[index].data : 0;
}

void ComboBox::SetItemData(int index, std::intptr_t data)
{
    if (!ValidIndex(index))
        return;
    state_.items[index].data = data;
    if (handle_)
        SendMessageW((HWND)handle_, CB_SETITEMDATA, index, data);
}

int ComboBox::CurrentItem() const
{
    if (!handle_)
        return state_.currentItem;
    return (int)SendMessageW((HWND)handle_, CB_GETCURSEL, 0, 0);
}

void ComboBox::SetCurrentItem(int index)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetCurrentItem(index); });
    if (!ValidIndex(index))
        index = -1;
    state_.currentItem = index;
    if (index >= 0)
        state_.text = state_.items[index].text;
    if (handle_)
        SendMessageW((HWND)handle_, CB_SETCURSEL, index, 0);
}

int ComboBox::FindItem(const std::string& text) const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (state_.items[i].text == text)
            return i;
    return -1;
}

void ComboBox::Create(void* parent)
{
    // The native height includes the list that drops down.
    Place shown = state_.place;
    // The height is raised only for CreateNative and restored after it, so state_ keeps the shown
    // height, which SetPlace also extends by kComboListHeight.
    state_.place.height = shown.height + kComboListHeight;
    DWORD style = WS_TABSTOP | WS_VSCROLL | (state_.editable ? CBS_DROPDOWN | CBS_AUTOHSCROLL
                                                             : CBS_DROPDOWNLIST);
    CreateNative(L"COMBOBOX", style, 0, parent);
    state_.place = shown;
    if (!handle_ || !state_.editable)
        return;
    SendMessageW((HWND)handle_, CB_LIMITTEXT, BoxCharacterLimit(state_), 0);
    COMBOBOXINFO info = {sizeof info};
    if (GetComboBoxInfo((HWND)handle_, &info) && info.hwndItem) {
        // The edit field is attached like the combo itself, so its messages reach this control;
        // Forget clears edit_ once the native control is gone.
        edit_ = info.hwndItem;
        AttachNative(info.hwndItem, this);
    }
}

void ComboBox::Apply()
{
    if (!handle_)
        return;
    for (const auto& item : state_.items) {
        int index = (int)SendMessageW((HWND)handle_, CB_ADDSTRING, 0,
                                      (LPARAM)WideFromGbk(item.text).c_str());
        SendMessageW((HWND)handle_, CB_SETITEMDATA, index, item.data);
    }
    if (ValidIndex(state_.currentItem))
        SendMessageW((HWND)handle_, CB_SETCURSEL, state_.currentItem, 0);
    else if (state_.editable)
        SetWindowTextW((HWND)handle_, WideFromGbk(state_.text).c_str());
}

void ComboBox::Forget()
{
    edit_ = nullptr;
    Control::Forget();
}

bool ComboBox::OnCommand(int code)
{
    switch (code) {
    case CBN_SELCHANGE:
        // Choosing an item also changes the shown text, so both handlers run, the selection
        // handler first.
        Fire(onSelectionChanged);
        Fire(onTextChanged);
        return true;
    case CBN_EDITCHANGE:
        Fire(onTextChanged);
        return true;
    case CBN_DROPDOWN:
        Fire(onDropDown);
        return true;
    default:
        return false;
    }
}

bool ComboBox::Owns(void* handle) const
{
    return handle && handle == edit_;
}

}  // namespace gui
