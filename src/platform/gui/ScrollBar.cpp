/*
 * Keeps the scroll bar's range and position in state_ and copies them to the native bar in Apply
 * whenever a window exists. Each range setter pulls the other end along when needed, then clamps
 * the position again. OnScroll turns scroll codes into a new position and fires onChanged only
 * when the clamped position really changes.
 */
#include "platform/gui/ScrollBar.h"

#include "platform/gui/Native.h"

#include <algorithm>

namespace gui {

void ScrollBar::SetMinimum(int minimum)
{
    state_.minimum = minimum;
    // For example, with range 0..10, SetMinimum(20) moves the maximum to 20 and clamps the
    // position to 20.
    state_.maximum = std::max(state_.maximum, minimum);
    SetPosition(state_.position);
}

void ScrollBar::SetMaximum(int maximum)
{
    state_.maximum = maximum;
    state_.minimum = std::min(state_.minimum, maximum);
    SetPosition(state_.position);
}

void ScrollBar::SetPosition(int position)
{
    state_.position = std::clamp(position, state_.minimum, state_.maximum);
    Apply();
}

void ScrollBar::Create(void* parent)
{
    CreateNative(L"SCROLLBAR", SBS_HORZ, 0, parent);
}

void ScrollBar::Apply()
{
    if (!handle_)
        return;
    SCROLLINFO info = {sizeof info};
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    info.nMin = state_.minimum;
    info.nMax = state_.maximum;
    // With page size 0, the position can reach nMax.
    info.nPage = 0;
    info.nPos = state_.position;
    SetScrollInfo((HWND)handle_, SB_CTL, &info, TRUE);
}

void ScrollBar::OnScroll(int code)
{
    int position = state_.position;
    switch (code) {
    case SB_LINELEFT:
        position -= state_.lineStep;
        break;
    case SB_LINERIGHT:
        position += state_.lineStep;
        break;
    case SB_PAGELEFT:
        position -= state_.pageStep;
        break;
    case SB_PAGERIGHT:
        position += state_.pageStep;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info = {sizeof info};
        info.fMask = SIF_TRACKPOS;
        // During a drag the bar itself has not moved its position yet, so the thumb's track
        // position is read instead.
        GetScrollInfo((HWND)handle_, SB_CTL, &info);
        position = info.nTrackPos;
        break;
    }
    default:
        // Other codes, such as the end of a scroll, change nothing and fire nothing.
        return;
    }
    int before = state_.position;
    SetPosition(position);
    // A step at either end clamps back to the same position and fires nothing.
    if (state_.position != before)
        Fire(onChanged);
}

}  // namespace gui
