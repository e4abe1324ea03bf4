// Title bars in the skin: once the system has drawn a window's frame and caption, the engine
// paints the caption bar again in the skin's caption colours, with the window's icon, its title
// and the caption buttons (drawn by the system's own routine, where the system answers that
// the buttons lie). The frame and the buttons' behaviour stay the system's.
#include "skin/EngineState.h"

namespace skin_engine {
namespace {

struct CaptionButton {
    RECT place;
    UINT look;
};

struct CaptionLayout {
    RECT bar;  // in window coordinates
    CaptionButton buttons[3];
    int buttonCount = 0;
};

UINT ButtonLook(HWND window, LRESULT hit, LONG style)
{
    switch (hit) {
    case HTCLOSE:
        return DFCS_CAPTIONCLOSE;
    case HTMAXBUTTON:
        return (IsZoomed(window) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX) |
               (style & WS_MAXIMIZEBOX ? 0 : DFCS_INACTIVE);
    default:
        return (IsIconic(window) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN) |
               (style & WS_MINIMIZEBOX ? 0 : DFCS_INACTIVE);
    }
}

bool IsButtonHit(LRESULT hit)
{
    return hit == HTCLOSE || hit == HTMAXBUTTON || hit == HTMINBUTTON;
}

// Where the bar and its buttons lie: the bar between the frame and the client area, the
// buttons where the window's own hit test answers that they are.
bool LayOut(HWND window, CaptionLayout& layout)
{
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const LONG extended = GetWindowLongW(window, GWL_EXSTYLE);
    if ((style & WS_CAPTION) != WS_CAPTION || (style & WS_CHILD) || IsIconic(window))
        return false;
    RECT bounds;
    GetWindowRect(window, &bounds);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    const int frame = origin.x - bounds.left;
    const int clientTop = origin.y - bounds.top;
    const int height =
        GetSystemMetrics(extended & WS_EX_TOOLWINDOW ? SM_CYSMCAPTION : SM_CYCAPTION);
    layout.bar = {frame, clientTop - height, bounds.right - bounds.left - frame, clientTop - 1};
    if (layout.bar.top < 0 || layout.bar.bottom <= layout.bar.top ||
        layout.bar.right <= layout.bar.left)
        return false;

    const int row = bounds.top + (layout.bar.top + layout.bar.bottom) / 2;
    auto hitAt = [&](int x, int y) {
        return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(bounds.left + x, y));
    };
    if (!(style & WS_SYSMENU))
        return true;  // no caption buttons
    // The buttons lie at the right end, within a few button widths.
    const int searched = 4 * GetSystemMetrics(SM_CXSIZE) + 16;
    const int stop = layout.bar.right - searched > layout.bar.left ? layout.bar.right - searched
                                                                    : layout.bar.left;
    int runEnd = -1;
    LRESULT runHit = 0;
    int gap = 0;
    for (int x = layout.bar.right - 1; x >= stop && layout.buttonCount < 3; --x) {
        const LRESULT hit = hitAt(x, row);
        if (runEnd >= 0 && hit != runHit) {
            layout.buttons[layout.buttonCount++] = {{x + 1, 0, runEnd + 1, 0},
                                                    ButtonLook(window, runHit, style)};
            runEnd = -1;
        }
        if (IsButtonHit(hit) && runEnd < 0) {
            runEnd = x;
            runHit = hit;
            gap = 0;
        } else if (!IsButtonHit(hit) && layout.buttonCount > 0 && ++gap > 8) {
            break;  // past the buttons
        }
    }
    // The buttons stand inside the bar with a margin of two pixels, as the system draws them.
    for (int i = 0; i < layout.buttonCount; ++i) {
        RECT& place = layout.buttons[i].place;
        place.top = layout.bar.top + 2;
        place.bottom = layout.bar.bottom - 1;
        place.right -= 1;
    }
    return true;
}

// The window's small icon; the system's window icon for a window without one, as the system
// draws it.
HICON SmallIconOf(HWND window)
{
    HICON icon = (HICON)SendMessageW(window, WM_GETICON, ICON_SMALL, 0);
    if (!icon)
        icon = (HICON)GetClassLongPtrW(window, GCLP_HICONSM);
    if (!icon)
        icon = (HICON)GetClassLongPtrW(window, GCLP_HICON);
    if (!icon)
        icon = (HICON)LoadImageW(nullptr, (LPCWSTR)IDI_WINLOGO, IMAGE_ICON,
                                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                 LR_SHARED);
    return icon;
}

void Paint(HWND window, bool active)
{
    CaptionLayout layout;
    if (!LayOut(window, layout))
        return;
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const LONG extended = GetWindowLongW(window, GWL_EXSTYLE);
    HDC dc = GetWindowDC(window);
    const RECT& bar = layout.bar;
    Shade(dc, bar, Colour(active ? kCaption : kInactiveCaption),
          Colour(active ? kCaptionShade : kInactiveCaption), false);

    int textLeft = bar.left + 4;
    const bool hasIcon = (style & WS_SYSMENU) && !(extended & WS_EX_DLGMODALFRAME) &&
                         !(extended & WS_EX_TOOLWINDOW);
    if (HICON icon = hasIcon ? SmallIconOf(window) : nullptr) {
        const int size = GetSystemMetrics(SM_CXSMICON);
        DrawIconEx(dc, bar.left + 2, bar.top + (bar.bottom - bar.top - size) / 2, icon, size,
                   size, 0, nullptr, DI_NORMAL);
        textLeft = bar.left + size + 5;
    }

    RECT text = {textLeft, bar.top, bar.right - 2, bar.bottom};
    if (layout.buttonCount > 0)
        text.right = layout.buttons[layout.buttonCount - 1].place.left - 2;
    wchar_t title[256];
    const int length = GetWindowTextW(window, title, 256);
    NONCLIENTMETRICSW metrics = {sizeof metrics};
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(extended & WS_EX_TOOLWINDOW ? &metrics.lfSmCaptionFont
                                                                 : &metrics.lfCaptionFont);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Colour(active ? kCaptionText : kInactiveCaptionText));
    if (length > 0)
        DrawTextW(dc, title, length, &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
    DeleteObject(font);

    for (int i = 0; i < layout.buttonCount; ++i) {
        RECT place = layout.buttons[i].place;
        DrawFrameControl(dc, &place, DFC_CAPTION, layout.buttons[i].look);
    }
    ReleaseDC(window, dc);
}

bool RedrawsTheCaption(UINT message)
{
    switch (message) {
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SETTEXT:
    case WM_SETICON:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_STYLECHANGED:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool CaptionMessage(HWND window, WNDPROC original, UINT message, WPARAM wParam, LPARAM lParam,
                    LRESULT& result)
{
    if (!RedrawsTheCaption(message) || !Engine().attached)
        return false;
    result = CallWindowProcW(original, window, message, wParam, lParam);
    if (!IsWindow(window) || !IsWindowVisible(window))
        return true;
    const bool active =
        message == WM_NCACTIVATE ? wParam != FALSE : GetActiveWindow() == window;
    Paint(window, active);
    return true;
}

}  // namespace skin_engine
