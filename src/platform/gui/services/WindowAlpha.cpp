/*
 * Makes a window layered and sets its transparency; the window arrives as an opaque handle.
 */
#include "platform/gui/services/WindowAlpha.h"

#include <windows.h>

namespace platform {

bool SetWindowAlpha(void* window, int alpha, std::uint32_t colourKey, bool clickThrough)
{
    HWND handle = (HWND)window;
    LONG extendedStyle = WS_EX_LAYERED;
    if (clickThrough)
        extendedStyle |= GetWindowLongW(handle, GWL_EXSTYLE) | WS_EX_TRANSPARENT;
    SetWindowLongW(handle, GWL_EXSTYLE, extendedStyle);
    BYTE alphaByte = (BYTE)(alpha & 0xFF);
    DWORD flags = LWA_ALPHA;
    // A key of 0 turns colour keying off, so black cannot be keyed.
    if (colourKey != 0)
        flags = alphaByte == 0 ? LWA_COLORKEY : (LWA_COLORKEY | LWA_ALPHA);
    return SetLayeredWindowAttributes(handle, (COLORREF)colourKey, alphaByte, flags) != FALSE;
}

}  // namespace platform
