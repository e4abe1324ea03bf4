// The input box is a dialog built in code: an empty in-memory template whose controls are
// created at WM_INITDIALOG in pixels, all in the Chinese-capable UI font. The dialog manager
// gives Tab, Enter (OK) and Esc (Cancel).
#include "platform/gui/services/InputBox.h"

#include "platform/gui/services/GbkWide.h"
#include "platform/gui/services/ServiceScript.h"
#include "platform/gui/services/UiFont.h"

#include <windows.h>

namespace platform {
namespace {

// The child-control ids. kEditId is how the OK handler finds the edit box again. The client size
// is in pixels and sets both the layout and the final window size.
constexpr int kPromptId = 100;
constexpr int kEditId = 101;
constexpr int kClientWidth = 380;
constexpr int kClientHeight = 150;

// Shared between ShowInputBox and the dialog procedure through the dialog's lParam. It lives on
// ShowInputBox's stack for the whole modal call. `typed` is filled only when OK is pressed.
struct InputBoxState {
    std::wstring prompt;
    std::wstring title;
    std::wstring initialText;
    bool password = false;
    std::wstring typed;
};

HWND AddControl(HWND dialog, const wchar_t* className, const std::wstring& text, DWORD style,
                DWORD extendedStyle, int id, int x, int y, int width, int height)
{
    HWND control = CreateWindowExW(extendedStyle, className, text.c_str(),
                                   WS_CHILD | WS_VISIBLE | style, x, y, width, height, dialog,
                                   (HMENU)(INT_PTR)id, GetModuleHandleW(nullptr), nullptr);
    // Each control gets the UI font. The FALSE flag skips a redraw, since the dialog is not yet
    // shown.
    SendMessageW(control, WM_SETFONT, (WPARAM)UiFontHandle(), FALSE);
    return control;
}

void PlaceDialog(HWND dialog)
{
    RECT frame = {0, 0, kClientWidth, kClientHeight};
    // The client size is grown by the frame and caption for the dialog's actual styles, so the
    // client area comes out at exactly 380 by 150.
    AdjustWindowRectEx(&frame, (DWORD)GetWindowLongW(dialog, GWL_STYLE), FALSE,
                       (DWORD)GetWindowLongW(dialog, GWL_EXSTYLE));
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    RECT area = {};
    HWND owner = GetWindow(dialog, GW_OWNER);
    // The dialog is centred on the owner when there is one that is visible, not minimised and
    // whose rectangle can be read. Otherwise it is centred on the work area.
    if (!owner || !IsWindowVisible(owner) || IsIconic(owner) || !GetWindowRect(owner, &area))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // For example, a 400-pixel-wide frame over an owner spanning x 100 to 900 gives x = 100 + (800
    // - 400) / 2 = 300.
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    SetWindowPos(dialog, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void BuildControls(HWND dialog, const InputBoxState& state)
{
    SetWindowTextW(dialog, state.title.c_str());
    // The layout is from top to bottom: the prompt (y 12 to 70), the edit box (74 to 100) and the
    // buttons (112 to 140), inside the 150-pixel client area with 14-pixel side margins.
    // SS_NOPREFIX shows '&' in the prompt literally.
    AddControl(dialog, L"STATIC", state.prompt, SS_LEFT | SS_NOPREFIX, 0, kPromptId, 14, 12,
               kClientWidth - 28, 58);
    HWND edit = AddControl(dialog, L"EDIT", state.initialText,
                           WS_TABSTOP | ES_AUTOHSCROLL | (state.password ? ES_PASSWORD : 0),
                           WS_EX_CLIENTEDGE, kEditId, 14, 74, kClientWidth - 28, 26);
    // OK is the default push button, so Enter presses it. Cancel has the IDCANCEL id, which the
    // dialog manager sends for Esc.
    AddControl(dialog, L"BUTTON", L"确定", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK,
               kClientWidth - 200, 112, 88, 28);
    AddControl(dialog, L"BUTTON", L"取消", WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL,
               kClientWidth - 102, 112, 88, 28);
    // The window is placed only now, replacing the size taken from the template.
    PlaceDialog(dialog);
    // All of the initial text is selected, so typing replaces it.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
}

INT_PTR CALLBACK InputBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // The state pointer is kept in the dialog's user slot for the later WM_COMMAND.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        BuildControls(dialog, *reinterpret_cast<InputBoxState*>(lParam));
        // Returning FALSE stops the dialog manager from moving the focus away from the edit box.
        return FALSE;  // the focus was set on the edit box
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            if (LOWORD(wParam) == IDOK) {
                auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrW(dialog, DWLP_USER));
                HWND edit = GetDlgItem(dialog, kEditId);
                // The extra element is room for the terminator. The resize then trims the string
                // to the count actually copied.
                std::wstring text(GetWindowTextLengthW(edit) + 1, L'\0');
                text.resize(GetWindowTextW(edit, text.data(), (int)text.size()));
                state->typed = text;
            }
            // The button id becomes DialogBoxIndirectParamW's return value, which ShowInputBox
            // compares with IDOK.
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    // FALSE leaves every other message to the dialog manager's default handling.
    return FALSE;
}

// An empty dialog template: a captioned, modal frame whose controls come at WM_INITDIALOG.
// The words after the header are the menu, class and title (all empty); DWORD aligned.
struct EmptyDialogTemplate {
    // Its cx and cy are dialog units and are replaced by PlaceDialog's pixel size once the
    // controls exist.
    DLGTEMPLATE header;
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};

}  // namespace

bool ShowInputBox(const std::string& prompt, const std::string& title,
                  const std::string& initialText, std::string& result, int kind)
{
    ShownBox box;
    box.type = BoxType::Input;
    box.text = prompt;
    box.title = title;
    box.kind = kind;
    ScriptedAnswer answer;
    // A scripted cancel, or no fitting script answer, behaves like the Cancel button and leaves
    // `result` untouched.
    switch (services_detail::TakeScriptedAnswer(box, &answer)) {
    case services_detail::ScriptOutcome::NotScripted:
        break;
    case services_detail::ScriptOutcome::NoFittingAnswer:
        return false;
    case services_detail::ScriptOutcome::Answered:
        if (answer.cancel)
            return false;
        result = answer.text;
        return true;
    }

    InputBoxState state;
    state.prompt = WideFromGbk(prompt);
    state.title = WideFromGbk(title);
    state.initialText = WideFromGbk(initialText);
    // Only kind 4 masks the typed characters. Kinds 1 to 3 all behave the same here.
    state.password = kind == kInputPassword;

    // The template must be DWORD aligned, so alignas(4) is required. Zero-initialising it makes
    // the menu, class and title words empty.
    alignas(4) EmptyDialogTemplate dialogTemplate = {};
    dialogTemplate.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialogTemplate.header.cx = 200;
    dialogTemplate.header.cy = 80;
    // The active window of the calling thread owns the dialog and is disabled while the dialog is
    // open.
    INT_PTR closedWith = DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                                 &dialogTemplate.header, GetActiveWindow(),
                                                 InputBoxProc, (LPARAM)&state);
    // Anything other than IDOK counts as not OK, including Cancel, Esc and a failed dialog.
    if (closedWith != IDOK)
        return false;
    result = GbkFromWide(state.typed);
    return true;
}

}  // namespace platform
