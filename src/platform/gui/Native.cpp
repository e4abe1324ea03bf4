// Window texts, fonts, window classes, names for automation, and the one place that reflects
// parent notifications to the control objects.
#include "platform/gui/Native.h"

#include "platform/gui/services/UiFont.h"

#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gui {

// Sizes the buffer one past the reported length for the terminator, then keeps only the count that
// GetWindowTextW actually copied. That count can be smaller than the reported length, and for an
// empty text the buffer of one character ends up empty.
std::wstring WideWindowTextOf(HWND window)
{
    int length = GetWindowTextLengthW(window);
    std::wstring text(length + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), length + 1));
    return text;
}

std::string WindowTextOf(HWND window)
{
    return GbkFromWide(WideWindowTextOf(window));
}

HFONT CreateFontOf(const FontDescription& font)
{
    HDC dc = GetDC(nullptr);
    // A negative height asks for a character height in pixels, converted from points at the
    // screen's DPI. For example, 9 points at 96 DPI gives MulDiv(9, 96, 72) = 12, so the height is
    // -12; at 120 DPI it is -15.
    int height = -MulDiv(font.pointSize, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(nullptr, dc);
    // An empty face falls back to the shared UI font's face; any other face is converted from GBK
    // to wide text.
    std::wstring face = font.face.empty() ? platform::UiFontFaceName() : WideFromGbk(font.face);
    return CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

HFONT UiFont()
{
    return (HFONT)platform::UiFontHandle();
}

// Every class registered here takes CS_DBLCLKS, so its windows receive double-click messages. The
// result of RegisterClassExW is not checked.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background)
{
    WNDCLASSEXW windowClass = {sizeof windowClass};
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, (LPCWSTR)IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

void RegisterRunTimeClasses()
{
    static std::once_flag once;
    // call_once runs the setup a single time, so later calls return at once. AdoptUiThread
    // therefore makes whichever thread calls first the windows' thread.
    std::call_once(once, [] {
        INITCOMMONCONTROLSEX common = {sizeof common};
        common.dwICC = ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES |
                       ICC_DATE_CLASSES | ICC_STANDARD_CLASSES;
        InitCommonControlsEx(&common);
        // A system colour used as a class brush is passed as its index plus one.
        RegisterWindowClass(kContainerClass, ContainerProc, (HBRUSH)(COLOR_BTNFACE + 1));
        RegisterWindowClass(kPictureClass, ContainerProc, (HBRUSH)(COLOR_BTNFACE + 1));
        // With no class brush, a shape window's background is not erased by its class.
        RegisterWindowClass(kShapeClass, ContainerProc, nullptr);
        AdoptUiThread();
    });
}

namespace {
constexpr wchar_t kNameProperty[] = L"QuillaneName";
}  // namespace

void NameWindow(HWND window, const std::string& name)
{
    // The name is stored as a global atom, held in the window property as a handle-sized value.
    // UnnameWindow deletes that atom again.
    ATOM atom = GlobalAddAtomW(WideFromGbk(name).c_str());
    SetPropW(window, kNameProperty, (HANDLE)(ULONG_PTR)atom);
}

void UnnameWindow(HWND window)
{
    // RemovePropW answers null when the window was never named, and then no atom is deleted.
    ATOM atom = (ATOM)(ULONG_PTR)RemovePropW(window, kNameProperty);
    if (atom)
        GlobalDeleteAtom(atom);
}

bool OnOtherThread(HWND window)
{
    return GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId();
}

// The control objects that exist; a window's user data is taken for one only when it is
// among them (a window of another kind could hold anything there).
std::unordered_set<const Control*>& LiveControls()
{
    // The set is built on first use; controls register and unregister through ControlCreated and
    // ControlDestroyed.
    static std::unordered_set<const Control*> live;
    return live;
}

void ControlCreated(const Control* control)
{
    LiveControls().insert(control);
}

void ControlDestroyed(const Control* control)
{
    LiveControls().erase(control);
}

// Through the user data, not a window property: a property is a round trip to the window
// server under Wine, and a virtual list asks for every cell it paints through here.
Control* ControlOf(HWND window)
{
    // WM_COMMAND from a menu and scroll messages from a window's own scroll bars carry no sender,
    // which ends here as no control.
    if (!window)
        return nullptr;
    auto* control = reinterpret_cast<Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // A pointer that is not in the live set, such as one left by a destroyed object, reads as no
    // control.
    return control && LiveControls().count(control) ? control : nullptr;
}

bool RouteToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    HWND from = nullptr;
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_HSCROLL:
    case WM_VSCROLL:
        from = (HWND)lParam;
        break;
    case WM_NOTIFY:
        from = ((NMHDR*)lParam)->hwndFrom;
        break;
    case WM_DRAWITEM:
        from = ((DRAWITEMSTRUCT*)lParam)->hwndItem;
        break;
    default:
        return false;
    }
    Control* control = ControlOf(from);
    return control && NativeAccess::Route(*control, message, wParam, lParam, result);
}

bool NativeAccess::Route(Control& control, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT& result)
{
    std::intptr_t answer = 0;
    bool handled = false;
    switch (message) {
    case WM_COMMAND:
        handled = control.OnCommand(HIWORD(wParam));
        break;
    case WM_NOTIFY:
        handled = control.OnNotify((void*)lParam, answer);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        control.OnScroll(LOWORD(wParam));
        // A scroll counts as handled whatever the control does with it.
        handled = true;
        break;
    case WM_DRAWITEM:
        handled = control.OnDrawItem((void*)lParam);
        // A drawn item answers TRUE to the parent even when the control did not draw it.
        answer = TRUE;
        break;
    default:
        handled = control.OnColour((void*)wParam, answer);
        break;
    }
    result = answer;
    return handled;
}

namespace {

bool Within(const Control& control, HWND window)
{
    // Focus moving between a control and a window it owns, such as a combo box's edit field, is
    // neither a gain nor a loss.
    return window && (window == (HWND)control.Handle() || NativeAccess::Owns(control, window));
}

// The window procedure each native control had before AttachNative put ControlProc in its
// place. (comctl32's SetWindowSubclass is not used: under Wine it reads window properties,
// a server round trip each, on every message, which made a control about 150 times slower
// to talk to.)
std::unordered_map<HWND, WNDPROC>& OriginalProcedures()
{
    static std::unordered_map<HWND, WNDPROC> procedures;
    return procedures;
}

LRESULT CallOriginal(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto found = OriginalProcedures().find(window);
    if (found == OriginalProcedures().end())
        return DefWindowProcW(window, message, wParam, lParam);
    return CallWindowProcW(found->second, window, message, wParam, lParam);
}

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a live control the message is still passed on. The record is erased only after the
    // original procedure has had WM_NCDESTROY.
    if (Control* control = ControlOf(window))
        return NativeAccess::SubclassedMessage(*control, window, message, wParam, lParam);
    LRESULT result = CallOriginal(window, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        OriginalProcedures().erase(window);
    return result;
}

bool IsContainer(ControlKind kind)
{
    // Group boxes and tab controls are parents of other controls, so their children's
    // notifications reach them and are reflected from here.
    return kind == ControlKind::GroupBox || kind == ControlKind::TabControl;
}

// Moves the focus to the next (or previous) tab stop of the window, for a Tab that no
// handler took.
void MoveToNextTabStop(HWND from, bool backward)
{
    HWND top = GetAncestor(from, GA_ROOT);
    HWND next = GetNextDlgTabItem(top, from, backward);
    // When the window has no other tab stop, GetNextDlgTabItem gives the same window back and the
    // focus stays.
    if (next && next != from)
        ::SetFocus(next);
}

}  // namespace

LRESULT NativeAccess::SubclassedMessage(Control& control, HWND window, UINT message,
                                        WPARAM wParam, LPARAM lParam)
{
    std::intptr_t own = 0;
    if (control.OnMessage(message, wParam, lParam, own))
        return own;
    LRESULT routed = 0;
    if (IsContainer(control.Kind()) && RouteToControl(message, wParam, lParam, routed))
        return routed;

    const bool isEdit = control.Kind() == ControlKind::EditBox;
    switch (message) {
    case kTakeFocusMessage:
        ::SetFocus(window);
        return 0;
    case WM_SETCURSOR:
        if (control.state_.handCursor && LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursorW(nullptr, (LPCWSTR)IDC_HAND));
            return TRUE;
        }
        break;
    case WM_GETDLGCODE:
        if (isEdit || control.Kind() == ControlKind::ComboBox)
            return CallOriginal(window, message, wParam, lParam) | DLGC_WANTALLKEYS;
        break;
    case WM_KEYDOWN: {
        KeyEvent event;
        event.key = (int)wParam;
        event.shift = GetKeyState(VK_SHIFT) < 0;
        event.control = GetKeyState(VK_CONTROL) < 0;
        control.swallowChar_ = false;
        // A key that a handler takes sets swallowChar_, so the WM_CHAR produced from the same key
        // is dropped.
        Control::Fire(control.onKeyPressed, event);
        if (event.handled) {
            control.swallowChar_ = true;
            return 0;
        }
        if (wParam == VK_TAB && IsWindow(window)) {
            control.swallowChar_ = true;
            MoveToNextTabStop(window, event.shift);
            return 0;
        }
        // A handler may have destroyed the window, and then the original procedure is not called.
        if (!IsWindow(window))
            return 0;
        break;
    }
    case WM_KEYUP:
        control.swallowChar_ = false;  // a handled key without a character leaves no debt
        break;
    case WM_CHAR: {
        bool swallow = control.swallowChar_;
        control.swallowChar_ = false;
        // Single-line fields beep on Enter; Tab never types a character here.
        if (wParam == '\t' || (wParam == '\r' && !control.state_.multiLine))
            swallow = true;
        if (swallow)
            return 0;
        break;
    }
    case WM_SETFOCUS: {
        // The original procedure runs first, so the control already has the focus when
        // onFocusGained fires; wParam is the window that lost it.
        LRESULT done = CallOriginal(window, message, wParam, lParam);
        if (!Within(control, (HWND)wParam))
            Control::Fire(control.onFocusGained);
        return done;
    }
    case WM_KILLFOCUS: {
        // Here wParam is the window that is taking the focus.
        LRESULT done = CallOriginal(window, message, wParam, lParam);
        if (!Within(control, (HWND)wParam))
            Control::Fire(control.onFocusLost);
        return done;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        MouseEvent event;
        event.button = (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP)
                           ? MouseButton::Right
                           : MouseButton::Left;
        // The casts to short keep negative coordinates, which a drag with capture can give. A
        // child window's point is mapped into the control's own coordinates.
        POINT point = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        if (window != (HWND)control.Handle())
            MapWindowPoints(window, (HWND)control.Handle(), &point, 1);
        event.x = point.x;
        event.y = point.y;
        bool pressed = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
        // The native control handles the click, such as a change of selection, before the mouse
        // handlers run.
        LRESULT done = CallOriginal(window, message, wParam, lParam);
        Control::Fire(pressed ? control.onMousePressed : control.onMouseReleased, event);
        return done;
    }
    case WM_LBUTTONDBLCLK:
        // A list view's double click is not raised here; it goes on to the original procedure.
        if (control.Kind() != ControlKind::ListView) {
            LRESULT done = CallOriginal(window, message, wParam, lParam);
            Control::Fire(control.onDoubleClicked);
            return done;
        }
        break;
    case WM_NCDESTROY: {
        // The user data is cleared first, so no message sent during destruction reaches the
        // control object. Removing the name releases its atom.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        UnnameWindow(window);
        LRESULT done = CallOriginal(window, message, wParam, lParam);
        OriginalProcedures().erase(window);
        return done;
    }
    default:
        break;
    }
    return CallOriginal(window, message, wParam, lParam);
}

void AttachNative(HWND window, Control* control)
{
    // The user data is set before the procedure is swapped, so the first message through
    // ControlProc already finds the control. The previous procedure, which SetWindowLongPtrW
    // returns, is recorded for CallOriginal.
    SetWindowLongPtrW(window, GWLP_USERDATA, (LONG_PTR)control);
    NameWindow(window, control->Name());
    OriginalProcedures()[window] =
        (WNDPROC)SetWindowLongPtrW(window, GWLP_WNDPROC, (LONG_PTR)ControlProc);
}

// Reflects the children's notifications to their controls; anything not handled that way goes to
// DefWindowProcW.
LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT routed = 0;
    if (RouteToControl(message, wParam, lParam, routed))
        return routed;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace gui
