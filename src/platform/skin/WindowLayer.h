#pragma once

// The skinned window layer: seven distinct show and hide effects of a window, played by
// stepping the window's layered alpha, its place and its visible region on a timer of our
// own (the system's AnimateWindow is unreliable under Wine). Effect N hides the window the
// way it showed it, in reverse:
//   1 fade, 2 slide in from the left, 3 slide in from the right, 4 drop from above,
//   5 rise from below, 6 unfold from the centre, 7 roll down from the top edge.
// The slides and the drop and rise fade as they move.

#include "platform/gui/Form.h"

#include <vector>

namespace skin {

// The window layer's command that plays an effect: value -N selects effect N (1 to 7),
// mode 1 shows, mode 2 hides.
inline constexpr int kPlayEffectCommand = 20019;
inline constexpr int kShowMode = 1;
inline constexpr int kHideMode = 2;
inline constexpr int kEffectCount = 7;

// One step of an effect: the window's alpha, its offset from its own place in pixels, and
// the part of it that shows (per mille of its width and height, from its left and top).
struct EffectStep {
    int alpha = 255;
    int offsetX = 0;
    int offsetY = 0;
    int shownLeft = 0;
    int shownTop = 0;
    int shownRight = 1000;
    int shownBottom = 1000;

    bool operator==(const EffectStep&) const = default;
};

// The steps of an effect on a window of that size; empty for an unknown effect or mode.
// Showing ends on the window whole, at its place and opaque; hiding ends on it gone.
std::vector<EffectStep> EffectSteps(int effect, int mode, int width, int height);

// Runs a command of the window layer; false for an unknown command, effect or mode.
// Showing makes the window visible (unless its visible setting is cleared: then nothing
// plays); hiding leaves it hidden, at its place, opaque and whole again for a later show.
bool WindowLayerCommand(gui::Form& window, int command, int value, int mode);

// Milliseconds between two steps (the whole effect takes kEffectSteps of them).
inline constexpr int kEffectStepMs = 15;
inline constexpr int kEffectSteps = 16;

}  // namespace skin
