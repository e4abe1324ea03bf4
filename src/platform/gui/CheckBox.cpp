/*
 * Keeps the checked setting in state_ while not loaded and in the native BUTTON while loaded;
 * Create gives a new native control the stored mark, and the auto styles let the system toggle the
 * mark itself on a click.
 */
#include "platform/gui/CheckBox.h"

#include "platform/gui/Native.h"

namespace gui {

bool CheckBox::Checked() const
{
    if (!handle_)
        return state_.checked;
    return SendMessageW((HWND)handle_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::SetChecked(bool checked)
{
    state_.checked = checked;
    if (handle_)
        SendMessageW((HWND)handle_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::Create(void* parent)
{
    bool radio = design_.kind == ControlKind::RadioButton;
    CreateNative(L"BUTTON", WS_TABSTOP | (radio ? BS_AUTORADIOBUTTON : BS_AUTOCHECKBOX), 0,
                 parent);
    if (handle_ && state_.checked)
        SendMessageW((HWND)handle_, BM_SETCHECK, BST_CHECKED, 0);
}

}  // namespace gui
