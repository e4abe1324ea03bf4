// The settings every control has, and the plain kinds: label, transparent label, button,
// group box and splitter line.
#include "platform/gui/Control.h"

#include "platform/gui/Form.h"
#include "platform/gui/Native.h"
#include "platform/gui/UiThread.h"

#include <utility>

namespace gui {

Control::Control(Form* form, ControlDescription description)
    : form_(form), design_(std::move(description)), state_(design_)
{
    ControlCreated(this);
}

Control::~Control()
{
    ControlDestroyed(this);
    // Only a font this control made itself is held in font_; the shared UiFont chosen by
    // CreateNative is never stored there, so it is never deleted.
    if (font_)
        DeleteObject((HFONT)font_);
}

std::string Control::Text() const
{
    return ReadOnUiThread([&] { return handle_ ? WindowTextOf((HWND)handle_) : state_.text; });
}

void Control::SetText(const std::string& text)
{
    // Off the UI thread the call is posted with a copy of text and returns at once; the change
    // takes effect later.
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetText(text); });
    state_.text = text;
    if (!handle_)
        return;
    // A write that changes nothing leaves the control alone: no change notice, no repaint.
    const std::wstring wide = WideFromGbk(text);
    if (WideWindowTextOf((HWND)handle_) == wide)
        return;
    SetWindowTextW((HWND)handle_, wide.c_str());
    Redraw();
}

std::string Control::Tag() const
{
    return ReadOnUiThread([&] { return state_.tag; });
}

void Control::SetTag(const std::string& tag)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetTag(tag); });
    state_.tag = tag;
}

void Control::SetVisible(bool visible)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetVisible(visible); });
    state_.visible = visible;
    if (!handle_)
        return;
    ShowWindow((HWND)handle_, visible ? SW_SHOWNA : SW_HIDE);
    Redraw();
}

void Control::SetEnabled(bool enabled)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetEnabled(enabled); });
    state_.enabled = enabled;
    if (handle_)
        EnableWindow((HWND)handle_, enabled);
}

void Control::SetLastingEnabled(bool enabled)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetLastingEnabled(enabled); });
    // While loaded, closedState_ is what the next load starts from; while not, state_ is.
    closedState_.enabled = enabled;
    SetEnabled(enabled);
}

Place Control::GetPlace() const
{
    // A status bar's place is always the stored one; for other loaded controls the screen
    // rectangle is mapped into the parent's client coordinates.
    if (!handle_ || design_.kind == ControlKind::StatusBar)
        return state_.place;
    RECT rect;
    GetWindowRect((HWND)handle_, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent((HWND)handle_), (POINT*)&rect, 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void Control::SetPlace(const Place& place)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetPlace(place); });
    state_.place = place;
    if (!handle_)
        return;
    Redraw();
    // Calling Redraw before and after the move repaints both the old and the new area of a
    // transparent label; a combo box's native height again includes its drop-down list.
    int height = place.height + (design_.kind == ControlKind::ComboBox ? kComboListHeight : 0);
    MoveWindow((HWND)handle_, place.left, place.top, place.width, height, TRUE);
    Redraw();
}

void Control::SetPlaceField(int Place::*field, int value)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetPlaceField(field, value); });
    // Reads the current place (the native one when loaded) and changes one field: SetWidth(120) on
    // {10, 20, 80, 25} gives {10, 20, 120, 25}.
    Place place = GetPlace();
    place.*field = value;
    SetPlace(place);
}

void Control::SetLeft(int left)
{
    SetPlaceField(&Place::left, left);
}

void Control::SetTop(int top)
{
    SetPlaceField(&Place::top, top);
}

void Control::SetWidth(int width)
{
    SetPlaceField(&Place::width, width);
}

void Control::SetHeight(int height)
{
    SetPlaceField(&Place::height, height);
}

void Control::SetFont(const FontDescription& font)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetFont(font); });
    state_.font = font;
    if (!handle_)
        return;
    HFONT old = (HFONT)font_;
    // The new font is made and given to the control before the old one is deleted, so the control
    // never holds a deleted font; when the control used the shared UI font, old is null and
    // nothing is deleted.
    font_ = CreateFontOf(font);
    SendMessageW((HWND)handle_, WM_SETFONT, (WPARAM)font_, TRUE);
    if (old)
        DeleteObject(old);
}

void Control::SetFocus()
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetFocus(); });
    if (!handle_)
        return;
    // ::SetFocus acts only for windows of the calling thread's input queue, so a window owned by
    // another thread is asked by message to take the focus itself.
    if (OnOtherThread((HWND)handle_))
        PostMessageW((HWND)handle_, kTakeFocusMessage, 0, 0);
    else
        ::SetFocus((HWND)handle_);
}

bool Control::HasFocus() const
{
    HWND focus = GetFocus();
    // Owns lets a focused inner window, such as a combo's edit field, count as focus on this
    // control.
    return handle_ && focus && (focus == (HWND)handle_ || Owns(focus));
}

// A transparent label shows what lies beneath it, so a change repaints that place.
void Control::Redraw()
{
    if (!handle_ || design_.kind != ControlKind::TransparentLabel)
        return;
    HWND parent = GetParent((HWND)handle_);
    RECT rect;
    GetWindowRect((HWND)handle_, &rect);
    MapWindowPoints(HWND_DESKTOP, parent, (POINT*)&rect, 2);
    RedrawWindow(parent, &rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Control::CreateNative(const wchar_t* className, unsigned long style,
                           unsigned long extendedStyle, void* parent)
{
    // The native control takes visibility and the enabled state from state_, so settings written
    // before the load show from the start.
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (state_.visible)
        style |= WS_VISIBLE;
    if (!state_.enabled)
        style |= WS_DISABLED;
    const Place& place = state_.place;
    HWND window = CreateWindowExW(extendedStyle, className, WideFromGbk(state_.text).c_str(),
                                  style, place.left, place.top, place.width, place.height,
                                  (HWND)parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    handle_ = window;
    if (!window)
        return;
    AttachNative(window, this);
    const FontDescription standard;
    // A description equal to a default FontDescription (no face, default size, not bold) uses the
    // shared UiFont; any difference makes a font of the control's own.
    bool own = !state_.font.face.empty() || state_.font.pointSize != standard.pointSize ||
               state_.font.bold;
    if (own)
        font_ = CreateFontOf(state_.font);
    SendMessageW(window, WM_SETFONT, (WPARAM)(own ? (HFONT)font_ : UiFont()), FALSE);
}

void Control::Create(void* parent)
{
    switch (design_.kind) {
    case ControlKind::Label:
    case ControlKind::TransparentLabel:
        // SS_NOTIFY makes a label report clicks to its parent, and they reach OnCommand as
        // STN_CLICKED.
        CreateNative(L"STATIC", SS_LEFT | SS_NOTIFY, 0, parent);
        break;
    case ControlKind::Button:
        CreateNative(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, parent);
        break;
    case ControlKind::GroupBox:
        CreateNative(L"BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT, parent);
        break;
    case ControlKind::SplitterLine:
        CreateNative(L"STATIC",
                     state_.place.height > state_.place.width ? SS_ETCHEDVERT : SS_ETCHEDHORZ, 0,
                     parent);
        break;
    // Other kinds get no native control from this method.
    default:
        break;
    }
}

void Control::Apply() {}

void Control::Remember()
{
    // The settings found as a load begins are what Forget restores.
    closedState_ = state_;
}

void Control::Forget()
{
    handle_ = nullptr;
    if (font_) {
        DeleteObject((HFONT)font_);
        font_ = nullptr;
    }
    // Returning to closedState_ drops every write made while loaded, except lasting ones, which
    // also changed closedState_.
    state_ = closedState_;
}

bool Control::OnCommand(int code)
{
    if (code == BN_CLICKED) {  // also STN_CLICKED of a label: both are 0
        Fire(onClicked);
        return true;
    }
    return false;
}

bool Control::OnNotify(void*, std::intptr_t&)
{
    return false;
}

bool Control::OnColour(void* dc, std::intptr_t& result)
{
    if (design_.kind != ControlKind::TransparentLabel)
        return false;
    SetBkMode((HDC)dc, TRANSPARENT);
    // A parent that clips its children paints nothing beneath the label: give the label the
    // parent's background first, or it shows whatever the screen held there.
    HWND self = (HWND)handle_;
    HWND parent = GetParent(self);
    if (GetWindowLongW(parent, GWL_STYLE) & WS_CLIPCHILDREN) {
        POINT origin = {0, 0};
        MapWindowPoints(self, parent, &origin, 1);
        POINT old;
        // The DC origin is moved by the label's offset in the parent, so the parent paints its
        // background as it lies beneath the label; the origin is then restored.
        OffsetWindowOrgEx((HDC)dc, origin.x, origin.y, &old);
        SendMessageW(parent, WM_ERASEBKGND, (WPARAM)dc, 0);
        SetWindowOrgEx((HDC)dc, old.x, old.y, nullptr);
    }
    // The null brush leaves the background unpainted, so the text is drawn over whatever was
    // painted there.
    result = (std::intptr_t)GetStockObject(NULL_BRUSH);
    return true;
}

void Control::OnScroll(int) {}

bool Control::OnDrawItem(void*)
{
    return false;
}

bool Control::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t,
                        std::intptr_t& result)
{
    // A group box leaves its inside unpainted, and the window clips its children.
    if (design_.kind != ControlKind::GroupBox || message != WM_ERASEBKGND)
        return false;
    RECT area;
    GetClientRect((HWND)handle_, &area);
    FillRect((HDC)wParam, &area, GetSysColorBrush(COLOR_BTNFACE));
    // A nonzero result tells the system that the background has been erased.
    result = 1;
    return true;
}

void* Control::ChildParent(int)
{
    // A plain control holds its children in its own window, whatever page is asked for.
    return handle_;
}

bool Control::Owns(void*) const
{
    return false;
}

}  // namespace gui
