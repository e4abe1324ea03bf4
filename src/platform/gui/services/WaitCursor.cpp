#include "platform/gui/services/WaitCursor.h"

#include <windows.h>

namespace platform {

// No message is handled while the cursor is up, so no WM_SETCURSOR puts the window's own
// cursor back before the step ends.
WaitCursor::WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, (LPCWSTR)IDC_WAIT))) {}

WaitCursor::~WaitCursor()
{
    SetCursor((HCURSOR)previous_);
}

}  // namespace platform
