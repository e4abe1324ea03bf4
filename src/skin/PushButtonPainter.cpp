// Push buttons in the skin: a rounded face shaded from the button colour to its shade, a frame
// (the accent for the default button), the caption, and the focus mark. The system's button
// procedure draws its own face directly (not only on WM_PAINT) when its state changes; the
// engine draws over it at once after each such message, so only the skin's face stays.
#include "skin/EngineState.h"

namespace skin_engine {
namespace {

// Mixes each channel by an integer percentage. For example, a channel of 200 blended with 100 at
// 50 gives (200*50 + 100*50) / 100 = 150. A percentage of 0 returns a, and 100 returns b.
COLORREF Blend(COLORREF a, COLORREF b, int percentOfB)
{
    auto mix = [&](int x, int y) { return (BYTE)((x * (100 - percentOfB) + y * percentOfB) / 100); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
               mix(GetBValue(a), GetBValue(b)));
}

// What lies beneath the button's corners: the colour its parent gives buttons.
HBRUSH ParentBrush(HWND button, HDC dc)
{
    HWND parent = GetParent(button);
    // Asks the parent, as the button itself would, with the off-screen DC. If the parent is
    // skinned, AnswerColourRequest answers with the skin's brush. An answer of null or the stock
    // null brush falls back to the engine's window brush.
    HBRUSH brush = parent ? (HBRUSH)SendMessageW(parent, WM_CTLCOLORBTN, (WPARAM)dc,
                                                 (LPARAM)button)
                          : nullptr;
    if (!brush || brush == (HBRUSH)GetStockObject(NULL_BRUSH))
        brush = Engine().brushes.window;
    return brush;
}

void DrawCaption(HWND button, HDC dc, RECT area, LONG style, bool enabled, bool hideAccel)
{
    wchar_t caption[256];
    // A caption is read up to 255 characters, and an empty caption draws nothing.
    const int length = GetWindowTextW(button, caption, 256);
    if (length <= 0)
        return;
    HGDIOBJ oldFont = SelectObject(dc, (HFONT)SendMessageW(button, WM_GETFONT, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Colour(enabled ? kButtonText : kDisabledText));
    UINT format = hideAccel ? DT_HIDEPREFIX : 0;
    // BS_CENTER is BS_LEFT | BS_RIGHT, so this mask yields the horizontal alignment. Only BS_LEFT
    // or only BS_RIGHT align to a side; both bits or neither centre the caption.
    const LONG horizontal = style & BS_CENTER;
    format |= horizontal == BS_LEFT ? DT_LEFT : horizontal == BS_RIGHT ? DT_RIGHT : DT_CENTER;
    InflateRect(&area, -4, -2);
    if (style & BS_MULTILINE) {
        RECT measured = area;
        // DT_VCENTER works only on single lines, so a multiline caption is measured first and its
        // top moved by half the spare height. For example, an area 30 high with text 14 high moves
        // down by 8.
        DrawTextW(dc, caption, length, &measured, format | DT_WORDBREAK | DT_CALCRECT);
        const int height = measured.bottom - measured.top;
        area.top += (area.bottom - area.top - height) / 2;
        DrawTextW(dc, caption, length, &area, format | DT_WORDBREAK);
    } else {
        DrawTextW(dc, caption, length, &area, format | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(dc, oldFont);
}

void Paint(HWND button, HDC target)
{
    RECT area;
    GetClientRect(button, &area);
    const int width = area.right, height = area.bottom;
    // A zero-sized button draws nothing, and no zero-sized bitmap is created.
    if (width <= 0 || height <= 0)
        return;
    // Drawn off screen and copied at once: no flicker between the corners and the face.
    HDC dc = CreateCompatibleDC(target);
    // The bitmap is made compatible with the target, not the memory DC, whose default bitmap is
    // monochrome.
    HBITMAP picture = CreateCompatibleBitmap(target, width, height);
    HGDIOBJ oldPicture = SelectObject(dc, picture);

    const LONG style = GetWindowLongW(button, GWL_STYLE);
    const LRESULT state = SendMessageW(button, BM_GETSTATE, 0, 0);
    const bool pressed = (state & BST_PUSHED) != 0;
    const bool focused = (state & BST_FOCUS) != 0 || GetFocus() == button;
    const bool enabled = IsWindowEnabled(button) != FALSE;
    const bool isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    const LRESULT cues = SendMessageW(button, WM_QUERYUISTATE, 0, 0);

    // The whole area is filled first, so the corners left outside the rounded clip show the
    // parent's colour.
    FillRect(dc, &area, ParentBrush(button, dc));
    COLORREF top = Colour(kButton), bottom = Colour(kButtonShade);
    // A disabled button's face moves halfway toward the window colour.
    if (!enabled) {
        top = Blend(top, Colour(kWindow), 50);
        bottom = Blend(bottom, Colour(kWindow), 50);
    }
    // When pressed, the gradient is reversed, and its new top is the shade darkened 6 percent
    // toward black.
    if (pressed) {
        COLORREF swap = top;
        top = Blend(bottom, RGB(0, 0, 0), 6);
        bottom = swap;
    }
    RECT face = {1, 1, width - 1, height - 1};
    HRGN rounded = CreateRoundRectRgn(0, 0, width + 1, height + 1, 5, 5);
    SelectClipRgn(dc, rounded);
    Shade(dc, face, top, bottom, true);
    SelectClipRgn(dc, nullptr);
    DeleteObject(rounded);

    // An enabled default or focused button gets a 2-pixel accent frame, inset by 1 so the wider
    // pen stays inside. Any other button gets a 1-pixel border frame.
    const bool marked = enabled && (isDefault || focused);
    HPEN frame = CreatePen(PS_SOLID, marked ? 2 : 1, Colour(marked ? kAccent : kBorder));
    HGDIOBJ oldPen = SelectObject(dc, frame);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, marked ? 1 : 0, marked ? 1 : 0, width, height, 5, 5);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(frame);

    RECT text = area;
    // A pressed caption moves 1 pixel right and down.
    if (pressed)
        OffsetRect(&text, 1, 1);
    DrawCaption(button, dc, text, style, enabled, (cues & UISF_HIDEACCEL) != 0);
    if (focused && enabled && !(cues & UISF_HIDEFOCUS)) {
        RECT mark = area;
        InflateRect(&mark, -4, -4);
        SetTextColor(dc, Colour(kButtonText));
        SetBkColor(dc, Colour(kButton));
        DrawFocusRect(dc, &mark);
    }

    // One copy puts the finished picture on screen, then the memory DC's objects are restored and
    // freed.
    BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldPicture);
    DeleteObject(picture);
    DeleteDC(dc);
}

void PaintNow(HWND button)
{
    // Paints outside WM_PAINT through GetDC. A hidden button is skipped.
    if (!IsWindowVisible(button))
        return;
    HDC dc = GetDC(button);
    Paint(button, dc);
    ReleaseDC(button, dc);
}

// Messages after which the system's procedure may have drawn its own face.
bool MayDrawItsOwnFace(HWND button, UINT message)
{
    switch (message) {
    case BM_SETSTATE:
    case BM_SETSTYLE:
    case BM_CLICK:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_UPDATEUISTATE:
    case WM_CHANGEUISTATE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CAPTURECHANGED:
    case WM_SYSCOLORCHANGE:
        return true;
    case WM_MOUSEMOVE:
        // Mouse moves matter only while the button holds the capture, during a press.
        return GetCapture() == button;
    default:
        return false;
    }
}

}  // namespace

void Shade(HDC dc, const RECT& area, COLORREF from, COLORREF to, bool vertical)
{
    // TRIVERTEX channels are 16-bit, so each 8-bit value moves to the high byte: 255 becomes
    // 0xFF00.
    TRIVERTEX corners[2] = {
        {area.left, area.top, (COLOR16)(GetRValue(from) << 8), (COLOR16)(GetGValue(from) << 8),
         (COLOR16)(GetBValue(from) << 8), 0},
        {area.right, area.bottom, (COLOR16)(GetRValue(to) << 8), (COLOR16)(GetGValue(to) << 8),
         (COLOR16)(GetBValue(to) << 8), 0},
    };
    // Vertex 0 is the upper-left corner and vertex 1 the lower-right of a single rectangle.
    GRADIENT_RECT whole = {0, 1};
    GradientFill(dc, corners, 2, &whole, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

bool IsPushButtonStyle(LONG style)
{
    // Only plain and default push buttons qualify, and none with bitmap, icon or push-like styles.
    // Every other button keeps the system's drawing.
    const LONG type = style & BS_TYPEMASK;
    return (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) &&
           !(style & (BS_BITMAP | BS_ICON | BS_PUSHLIKE));
}

bool PushButtonMessage(HWND button, WNDPROC original, UINT message, WPARAM wParam,
                       LPARAM lParam, LRESULT& result)
{
    // After detaching, every message passes to the original procedure unchanged.
    if (!Engine().attached)
        return false;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(button, &paint);
        Paint(button, dc);
        EndPaint(button, &paint);
        result = 0;
        return true;
    }
    case WM_PRINTCLIENT:
        Paint(button, (HDC)wParam);
        result = 0;
        return true;
    // Erasing is skipped because Paint fills every pixel.
    case WM_ERASEBKGND:
        result = 1;
        return true;
    default:
        if (!MayDrawItsOwnFace(button, message))
            return false;
        // The original procedure runs first, and the skin's face is drawn over whatever it drew.
        // IsWindow and the style are checked again because the message may have destroyed the
        // button or changed its style.
        result = CallWindowProcW(original, button, message, wParam, lParam);
        if (IsWindow(button) && IsPushButtonStyle(GetWindowLongW(button, GWL_STYLE)))
            PaintNow(button);
        return true;
    }
}

}  // namespace skin_engine
