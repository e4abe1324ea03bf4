/*
 * Plays a window's show and hide effects as a list of steps applied one after another. EffectSteps
 * turns an effect number and a mode into the alpha, pixel offset and per-mille visible rectangle
 * of each step, by running ShowStep on an eased progress; hiding feeds it the same progress
 * counted down. WindowLayerCommand checks the command and makes the window layered. It then
 * applies the steps with Apply and a delay between them. At the end it puts the window back at its
 * place, opaque and whole, and takes off the layered style it added.
 */
#include "platform/skin/WindowLayer.h"

#include "platform/gui/Native.h"
#include "platform/gui/services/Delay.h"

namespace skin {
namespace {

// Progress of step i of n, per mille, eased so that the window slows as it arrives.
int Progress(int step, int steps)
{
    // Eased as 1000 minus the square of what remains: step 1 of 16 gives linear 62 and 1000 -
    // 938*938/1000 = 121, step 4 gives 438 and step 16 gives 1000, so the early steps cover most
    // of the way.
    int linear = step * 1000 / steps;
    return 1000 - (1000 - linear) * (1000 - linear) / 1000;
}

// Where effects 2 to 5 come from: half the window's width or height away, in this direction.
struct Direction {
    int x;
    int y;
};
constexpr Direction kSlideFrom[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

EffectStep ShowStep(int effect, int progress, int width, int height)
{
    EffectStep step;
    int remaining = 1000 - progress;
    if (effect == 1) {
        step.alpha = 255 * progress / 1000;
    } else if (effect >= 2 && effect <= 5) {
        // The table is indexed from effect 2, so effect 2 starts from the left (-1, 0) and effect
        // 5 from below (0, 1).
        const Direction& from = kSlideFrom[effect - 2];
        step.alpha = 255 * progress / 1000;
        // The offset is half the size scaled by what remains: a width of 800 at progress 438 gives
        // -1*800*562/2000 = -224 pixels, and progress 0 gives -400.
        step.offsetX = from.x * width * remaining / 2000;
        step.offsetY = from.y * height * remaining / 2000;
    } else if (effect == 6) {
        // Keeps a centred band with alpha left at 255: progress 438 shows 281 to 719 per mille,
        // and progress 0 shows 500 to 500, which is nothing.
        step.shownLeft = step.shownTop = remaining / 2;
        step.shownRight = step.shownBottom = 1000 - remaining / 2;
    } else if (effect == 7) {
        step.shownBottom = progress;
    }
    return step;
}

void Apply(HWND window, const EffectStep& step, const RECT& home)
{
    // This only takes effect on a window with WS_EX_LAYERED, which WindowLayerCommand sets before
    // any step.
    SetLayeredWindowAttributes(window, 0, (BYTE)step.alpha, LWA_ALPHA);
    int width = home.right - home.left;
    int height = home.bottom - home.top;
    SetWindowPos(window, nullptr, home.left + step.offsetX, home.top + step.offsetY, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    bool whole = step.shownLeft == 0 && step.shownTop == 0 && step.shownRight == 1000 &&
                 step.shownBottom == 1000;
    // A null region gives the whole window back; otherwise per mille becomes pixels, so 281 of a
    // width of 800 is 224.
    HRGN region = whole ? nullptr
                        : CreateRectRgn(width * step.shownLeft / 1000,
                                        height * step.shownTop / 1000,
                                        width * step.shownRight / 1000,
                                        height * step.shownBottom / 1000);
    SetWindowRgn(window, region, TRUE);  // the system owns the region from here
    // Paints the step at once rather than leaving it to a later paint message.
    UpdateWindow(window);
}

}  // namespace

std::vector<EffectStep> EffectSteps(int effect, int mode, int width, int height)
{
    std::vector<EffectStep> steps;
    if (effect < 1 || effect > kEffectCount || (mode != kShowMode && mode != kHideMode))
        return steps;
    for (int i = 1; i <= kEffectSteps; ++i) {
        int progress = Progress(i, kEffectSteps);
        // Hiding feeds ShowStep the progress counted down, so hide step i is the show state at
        // 1000 minus its progress, and the last step lands on progress 0.
        steps.push_back(ShowStep(effect, mode == kShowMode ? progress : 1000 - progress, width,
                                 height));
    }
    if (mode == kHideMode) {  // gone at the end, whatever the effect moved
        steps.back().alpha = 0;
        steps.back().shownRight = steps.back().shownLeft;
    }
    return steps;
}

bool WindowLayerCommand(gui::Form& form, int command, int value, int mode)
{
    // The command carries the effect negated: value -3 selects effect 3.
    int effect = -value;
    if (command != kPlayEffectCommand || effect < 1 || effect > kEffectCount ||
        (mode != kShowMode && mode != kHideMode))
        return false;
    HWND window = (HWND)form.Handle();
    // Known commands answer true even when nothing plays: when there is no handle, when a show
    // meets a form whose visible setting is cleared, or when a hide meets a window that is already
    // hidden.
    if (!window || (mode == kShowMode && !form.Visible()))
        return true;
    if (mode == kHideMode && !IsWindowVisible(window))
        return true;

    RECT home;
    GetWindowRect(window, &home);
    LONG extended = GetWindowLongW(window, GWL_EXSTYLE);
    // The original extended style stays in extended, so only the layered bit added here is taken
    // off at the end.
    SetWindowLongW(window, GWL_EXSTYLE, extended | WS_EX_LAYERED);
    std::vector<EffectStep> steps =
        EffectSteps(effect, mode, home.right - home.left, home.bottom - home.top);
    if (mode == kShowMode) {
        // The first frame (progress 0) is applied before the window shows, so it appears already
        // transparent, offset or clipped instead of flashing in full.
        Apply(window, ShowStep(effect, 0, home.right - home.left, home.bottom - home.top), home);
        ShowWindow(window, SW_SHOWNORMAL);
    }
    for (const EffectStep& step : steps) {
        // The window can be gone once a delay has passed, so it is checked before each step
        // touches it.
        if (!IsWindow(window))
            return true;
        Apply(window, step, home);
        platform::DelayProcessingEvents(kEffectStepMs);
    }
    if (!IsWindow(window))
        return true;
    if (mode == kHideMode)
        ShowWindow(window, SW_HIDE);
    // A default EffectStep is the window at home, at alpha 255 and whole, ready for a later show.
    Apply(window, EffectStep{}, home);
    SetWindowLongW(window, GWL_EXSTYLE, extended & ~WS_EX_LAYERED);
    // Repaints the window and its children now that the layered style is gone.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return true;
}

}  // namespace skin
