/*
 * Creates the native edit control from the control's state and handles read-only changes,
 * selection and the text-change notification. Create turns the password, read-only and multi-line
 * flags into style bits and, right after the window exists, sends the character limit computed by
 * BoxCharacterLimit. OnCommand turns EN_CHANGE into onTextChanged.
 */
#include "platform/gui/EditBox.h"

#include "platform/gui/Native.h"
#include "platform/gui/UiThread.h"

namespace gui {

void EditBox::SetReadOnly(bool readOnly)
{
    // When called from another thread, the call is reposted to the UI thread and returns at once,
    // so ReadOnly() may still report the old value right after it.
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetReadOnly(readOnly); });
    state_.readOnly = readOnly;
    if (handle_)
        SendMessageW((HWND)handle_, EM_SETREADONLY, readOnly, 0);
}

void EditBox::Select(int start, int length)
{
    // Before the native window exists this does nothing, and the selection is not kept for later.
    // The end is start+length, so Select(3, 2) selects characters 3 and 4.
    if (handle_)
        SendMessageW((HWND)handle_, EM_SETSEL, start, start + length);
}

void EditBox::SelectAll()
{
    if (handle_)
        SendMessageW((HWND)handle_, EM_SETSEL, 0, -1);
}

void EditBox::Create(void* parent)
{
    DWORD style = WS_TABSTOP;
    if (state_.password)
        style |= ES_PASSWORD;
    if (state_.readOnly)
        style |= ES_READONLY;
    // A multi-line box wraps its lines at its width; a single line scrolls sideways.
    if (state_.multiLine)
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
    else
        style |= ES_AUTOHSCROLL;
    CreateNative(L"EDIT", style, WS_EX_CLIENTEDGE, parent);
    if (handle_)
        SendMessageW((HWND)handle_, EM_SETLIMITTEXT, BoxCharacterLimit(state_), 0);
}

bool EditBox::OnCommand(int code)
{
    if (code != EN_CHANGE)
        return false;
    Fire(onTextChanged);
    return true;
}

}  // namespace gui
