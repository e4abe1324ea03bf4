// The hook that sees the windows of the attaching thread as they are created, the subclass
// procedure that every skinned window shares, and the attach that applies a scheme to them all.
#include "skin/EngineState.h"

#include <initializer_list>

namespace skin_engine {
namespace {

bool SameClass(const wchar_t* name, const wchar_t* other)
{
    return CompareStringOrdinal(name, -1, other, -1, TRUE) == CSTR_EQUAL;
}

bool IsOneOf(const wchar_t* name, std::initializer_list<const wchar_t*> classes)
{
    for (const wchar_t* other : classes)
        if (SameClass(name, other))
            return true;
    return false;
}

// The kind of a window the engine skins; false for a window it leaves alone (an edit box, a
// label: those ask their parent for their colours).
bool KindOf(HWND window, LONG style, WindowKind& kind)
{
    wchar_t name[64] = {};
    if (!GetClassNameW(window, name, 64))
        return false;
    if (IsOneOf(name, {L"IME", L"MSCTFIME UI"}))
        return false;
    if (SameClass(name, L"#32768")) {
        kind = WindowKind::kMenu;
        return true;
    }
    if (SameClass(name, L"Button")) {
        const LONG type = style & BS_TYPEMASK;
        if (IsPushButtonStyle(style))
            kind = WindowKind::kPushButton;
        else if (type == BS_GROUPBOX)
            kind = WindowKind::kParent;
        else
            return false;
        return true;
    }
    if (SameClass(name, L"SysListView32")) {
        kind = WindowKind::kListView;
        return true;
    }
    if (SameClass(name, L"msctls_statusbar32")) {
        kind = WindowKind::kStatusBar;
        return true;
    }
    kind = WindowKind::kParent;
    return !(style & WS_CHILD) ||
           IsOneOf(name, {L"#32770", L"QuillaneForm", L"QuillaneContainer", L"QuillanePicture",
                          L"QuillaneShape"});
}

LRESULT CALLBACK SkinnedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The colours a child asks its parent for. The parent's own procedure answers first: an answer
// of its own (a brush of the program's choosing) stands; the system's default answer is
// replaced by the skin's, and so is the text colour when the program left the default one.
LRESULT AnswerColourRequest(HWND window, WNDPROC original, UINT message, WPARAM wParam,
                            LPARAM lParam)
{
    LRESULT answer = CallWindowProcW(original, window, message, wParam, lParam);
    const EngineState& engine = Engine();
    if (!engine.attached || !IsSystemDefaultBrush((HBRUSH)answer))
        return answer;
    HDC dc = (HDC)wParam;
    const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    const COLORREF text = GetTextColor(dc);
    if (text == GetSysColor(COLOR_WINDOWTEXT) || text == GetSysColor(COLOR_BTNTEXT) ||
        text == ToColorRef(engine.previous[field ? kFieldText : kText]))
        SetTextColor(dc, Colour(field ? kFieldText : kText));
    SetBkColor(dc, Colour(field ? kField : kWindow));
    return (LRESULT)(field ? engine.brushes.field : engine.brushes.window);
}

void ColourListView(HWND list)
{
    const EngineState& engine = Engine();
    auto isDefault = [&](COLORREF colour, int system, Role role) {
        return colour == GetSysColor(system) || colour == ToColorRef(engine.previous[role]);
    };
    if (isDefault((COLORREF)SendMessageW(list, LVM_GETBKCOLOR, 0, 0), COLOR_WINDOW, kField)) {
        SendMessageW(list, LVM_SETBKCOLOR, 0, Colour(kField));
        SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, Colour(kField));
    }
    if (isDefault((COLORREF)SendMessageW(list, LVM_GETTEXTCOLOR, 0, 0), COLOR_WINDOWTEXT,
                  kFieldText))
        SendMessageW(list, LVM_SETTEXTCOLOR, 0, Colour(kFieldText));
}

void ColourMenu(HWND menuWindow)
{
    HMENU menu = (HMENU)SendMessageW(menuWindow, MN_GETHMENU, 0, 0);
    if (!menu)
        return;
    MENUINFO info = {sizeof info};
    info.fMask = MIM_BACKGROUND;
    info.hbrBack = Engine().brushes.menu;
    SetMenuInfo(menu, &info);
}

void ShowMenuAtAlpha(HWND menuWindow, int alpha)
{
    const LONG extended = GetWindowLongW(menuWindow, GWL_EXSTYLE);
    if (alpha >= 255 && !(extended & WS_EX_LAYERED))
        return;
    SetWindowLongW(menuWindow, GWL_EXSTYLE, extended | WS_EX_LAYERED);
    SetLayeredWindowAttributes(menuWindow, 0, (BYTE)alpha, LWA_ALPHA);
}

// What a window of a kind takes from the scheme, at its creation and at every attach.
void ColourWindow(HWND window, WindowKind kind)
{
    if (!Engine().attached)
        return;
    switch (kind) {
    case WindowKind::kListView:
        ColourListView(window);
        break;
    case WindowKind::kStatusBar:
        SendMessageW(window, SB_SETBKCOLOR, 0, Colour(kStatusBar));
        break;
    case WindowKind::kMenu:
        ColourMenu(window);
        break;
    default:
        break;
    }
}

// The class of a window whose background is the system's face colour takes the skin's.
void ColourClassOf(HWND window)
{
    EngineState& engine = Engine();
    const ATOM atom = (ATOM)GetClassLongW(window, GCW_ATOM);
    auto brush = (HBRUSH)GetClassLongPtrW(window, GCLP_HBRBACKGROUND);
    ChangedClass* changed = nullptr;
    for (int i = 0; i < engine.classCount; ++i)
        if (engine.classes[i].atom == atom)
            changed = &engine.classes[i];
    if (!changed) {
        if (!IsSystemDefaultBrush(brush) || !brush ||
            engine.classCount == (int)(sizeof engine.classes / sizeof engine.classes[0]))
            return;
        changed = &engine.classes[engine.classCount++];
        *changed = {atom, brush, nullptr};
    }
    if (changed->current == engine.brushes.window)
        return;
    SetClassLongPtrW(window, GCLP_HBRBACKGROUND, (LONG_PTR)engine.brushes.window);
    changed->current = engine.brushes.window;
}

bool Subclass(HWND window, WindowKind kind)
{
    EngineState& engine = Engine();
    if (engine.windows.Find(window))
        return true;
    auto original = (WNDPROC)GetWindowLongPtrW(window, GWLP_WNDPROC);
    if (!original || !engine.windows.Insert({window, original, kind}))
        return false;
    SetWindowLongPtrW(window, GWLP_WNDPROC, (LONG_PTR)&SkinnedWindowProc);
    return true;
}

LRESULT CALLBACK SkinnedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const SkinnedWindow* found = Engine().windows.Find(window);
    if (!found)
        return DefWindowProcW(window, message, wParam, lParam);
    const WNDPROC original = found->original;
    const WindowKind kind = found->kind;
    switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return AnswerColourRequest(window, original, message, wParam, lParam);
    case WM_CREATE: {
        LRESULT created = CallWindowProcW(original, window, message, wParam, lParam);
        if (created != -1) {
            if (Engine().attached)
                ColourClassOf(window);
            ColourWindow(window, kind);
            if (kind == WindowKind::kMenu)
                ShowMenuAtAlpha(window, Engine().menuAlpha);
        }
        return created;
    }
    case WM_NCDESTROY: {
        LRESULT result = CallWindowProcW(original, window, message, wParam, lParam);
        Engine().windows.Remove(window);
        return result;
    }
    default:
        break;
    }
    LRESULT result = 0;
    if (kind == WindowKind::kPushButton &&
        PushButtonMessage(window, original, message, wParam, lParam, result))
        return result;
    if (kind == WindowKind::kParent &&
        CaptionMessage(window, original, message, wParam, lParam, result))
        return result;
    return CallWindowProcW(original, window, message, wParam, lParam);
}

bool IsMessageOnly(HWND parent)
{
    return parent == HWND_MESSAGE;
}

LRESULT CALLBACK WatchCreations(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        auto* creation = (CBT_CREATEWNDW*)lParam;
        const CREATESTRUCTW& create = *creation->lpcs;
        WindowKind kind;
        if (!IsMessageOnly(create.hwndParent) && KindOf((HWND)wParam, create.style, kind))
            Subclass((HWND)wParam, kind);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A window that existed before the first attach: skinned as if it were created now.
BOOL CALLBACK TakeExisting(HWND window, LPARAM)
{
    WindowKind kind;
    if (GetAncestor(window, GA_PARENT) != GetDesktopWindow() && !(GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
        return TRUE;  // a message-only window
    if (KindOf(window, GetWindowLongW(window, GWL_STYLE), kind))
        Subclass(window, kind);
    return TRUE;
}

BOOL CALLBACK TakeExistingTree(HWND window, LPARAM)
{
    TakeExisting(window, 0);
    EnumChildWindows(window, TakeExisting, 0);
    return TRUE;
}

BOOL CALLBACK Repaint(HWND window, LPARAM)
{
    if (IsWindowVisible(window))
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

bool BrushInUse(HBRUSH brush)
{
    const EngineState& engine = Engine();
    if (brush == engine.brushes.window || brush == engine.brushes.field ||
        brush == engine.brushes.menu)
        return true;
    for (int i = 0; i < engine.classCount; ++i)
        if (engine.classes[i].current == brush)
            return true;
    return false;
}

// Deletes the brushes that nothing holds any more; keeps the others for a later try.
void Retire(const Brushes& old)
{
    EngineState& engine = Engine();
    const int slots = (int)(sizeof engine.retired / sizeof engine.retired[0]);
    for (HBRUSH brush : {old.window, old.field, old.menu})
        for (int i = 0; brush && i < slots; ++i)
            if (!engine.retired[i]) {
                engine.retired[i] = brush;
                break;
            }
    for (int i = 0; i < slots; ++i)
        if (engine.retired[i] && !BrushInUse(engine.retired[i])) {
            DeleteObject(engine.retired[i]);
            engine.retired[i] = nullptr;
        }
}

}  // namespace

bool AttachScheme(const Scheme& scheme)
{
    EngineState& engine = Engine();
    const Brushes old = engine.brushes;
    Brushes fresh;
    fresh.window = CreateSolidBrush(ToColorRef(scheme[kWindow]));
    fresh.field = CreateSolidBrush(ToColorRef(scheme[kField]));
    fresh.menu = CreateSolidBrush(ToColorRef(scheme[kMenu]));
    if (!fresh.window || !fresh.field || !fresh.menu) {
        for (HBRUSH brush : {fresh.window, fresh.field, fresh.menu})
            if (brush)
                DeleteObject(brush);
        return false;
    }
    engine.previous = engine.attached ? engine.scheme : scheme;
    engine.scheme = scheme;
    engine.brushes = fresh;
    const bool first = !engine.attached;
    engine.attached = true;
    if (first) {
        engine.thread = GetCurrentThreadId();
        engine.hook = SetWindowsHookExW(WH_CBT, WatchCreations, nullptr, engine.thread);
        AnswerSystemColours(true);
        EnumThreadWindows(engine.thread, TakeExistingTree, 0);
    }
    // The first window of each kind updates its class; each window takes its own colours.
    engine.windows.ForEach([](const SkinnedWindow& entry) {
        ColourClassOf(entry.window);
        ColourWindow(entry.window, entry.kind);
    });
    Retire(old);
    EnumThreadWindows(engine.thread, Repaint, 0);
    return true;
}

void ApplyMenuAlpha(int alpha)
{
    EngineState& engine = Engine();
    engine.menuAlpha = alpha;
    engine.windows.ForEach([alpha](const SkinnedWindow& entry) {
        if (entry.kind == WindowKind::kMenu)
            ShowMenuAtAlpha(entry.window, alpha);
    });
}

bool ApplyWindowAlpha(HWND window, int alpha)
{
    if (!IsWindow(window))
        return false;
    const LONG extended = GetWindowLongW(window, GWL_EXSTYLE);
    if (alpha >= 255 && !(extended & WS_EX_LAYERED))
        return true;  // opaque already
    SetWindowLongW(window, GWL_EXSTYLE, extended | WS_EX_LAYERED);
    return SetLayeredWindowAttributes(window, 0, (BYTE)alpha, LWA_ALPHA) != FALSE;
}

// Undoes what can be undone when the engine is unmapped: the hook, the program's colour
// questions, the classes' backgrounds, and the subclassing of every window where the engine's
// procedure is still the first one (a window subclassed again by someone else after the engine
// must be gone before the engine is unmapped).
void DetachEverything()
{
    EngineState& engine = Engine();
    if (!engine.attached)
        return;
    engine.attached = false;
    if (engine.hook)
        UnhookWindowsHookEx(engine.hook);
    engine.hook = nullptr;
    AnswerSystemColours(false);
    engine.windows.ForEach([&engine](const SkinnedWindow& entry) {
        for (int i = 0; i < engine.classCount; ++i)
            if (engine.classes[i].atom == (ATOM)GetClassLongW(entry.window, GCW_ATOM) &&
                engine.classes[i].current) {
                SetClassLongPtrW(entry.window, GCLP_HBRBACKGROUND,
                                 (LONG_PTR)engine.classes[i].original);
                engine.classes[i].current = nullptr;
            }
        if (GetWindowLongPtrW(entry.window, GWLP_WNDPROC) == (LONG_PTR)&SkinnedWindowProc)
            SetWindowLongPtrW(entry.window, GWLP_WNDPROC, (LONG_PTR)entry.original);
    });
    engine.windows.Clear();
    engine.classCount = 0;
    const Brushes none;
    Retire(engine.brushes);
    engine.brushes = none;
    Retire(none);
}

}  // namespace skin_engine
