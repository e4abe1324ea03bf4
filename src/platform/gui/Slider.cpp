/*
 * Wraps a track bar whose range, steps and position live in state_ until a window exists; after
 * that, Position reads the native control. lastPosition_ records the last position written or
 * reported, so OnScroll fires onChanged only when the operator's move really changes it.
 * onReleased fires on TB_ENDTRACK, whether or not the position changed.
 */
#include "platform/gui/Slider.h"

#include "platform/gui/Native.h"

#include <algorithm>

namespace gui {

void Slider::SetRange(int minimum, int maximum)
{
    state_.minimum = minimum;
    state_.maximum = maximum;
    // The upper bound max(minimum, maximum) keeps the clamp valid when the maximum is below the
    // minimum. For example, a range of 10..5 puts the position at 10, while state_ keeps both ends
    // as given.
    state_.position = std::clamp(Position(), minimum, std::max(minimum, maximum));
    Apply();
}

void Slider::SetSteps(int page, int line)
{
    state_.pageStep = page;
    state_.lineStep = line;
    Apply();
}

int Slider::Position() const
{
    if (!handle_)
        return state_.position;
    return (int)SendMessageW((HWND)handle_, TBM_GETPOS, 0, 0);
}

void Slider::SetPosition(int position)
{
    state_.position = std::clamp(position, state_.minimum, std::max(state_.minimum,
                                                                    state_.maximum));
    // Positions the program sets update lastPosition_, so the next scroll notification does not
    // report them as operator moves.
    lastPosition_ = state_.position;
    if (handle_)
        SendMessageW((HWND)handle_, TBM_SETPOS, TRUE, state_.position);
}

void Slider::Create(void* parent)
{
    CreateNative(TRACKBAR_CLASSW, WS_TABSTOP | TBS_HORZ | TBS_NOTICKS, 0, parent);
}

void Slider::Apply()
{
    if (!handle_)
        return;
    HWND slider = (HWND)handle_;
    // The range and steps are set without redrawing; the final TBM_SETPOS with TRUE redraws once.
    SendMessageW(slider, TBM_SETRANGEMIN, FALSE, state_.minimum);
    SendMessageW(slider, TBM_SETRANGEMAX, FALSE, state_.maximum);
    SendMessageW(slider, TBM_SETPAGESIZE, 0, state_.pageStep);
    SendMessageW(slider, TBM_SETLINESIZE, 0, state_.lineStep);
    SendMessageW(slider, TBM_SETPOS, TRUE, state_.position);
    lastPosition_ = state_.position;
}

void Slider::OnScroll(int code)
{
    // The native control has already moved, so its position becomes the stored one.
    state_.position = Position();
    if (state_.position != lastPosition_) {
        lastPosition_ = state_.position;
        Fire(onChanged);
    }
    if (code == TB_ENDTRACK)
        Fire(onReleased);
}

}  // namespace gui
