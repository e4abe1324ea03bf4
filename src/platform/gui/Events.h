#pragma once

// The data that events carry to the handlers that windows bind on their controls.

#include <functional>
#include <utility>

namespace gui {

// Virtual-key codes that the windows test.
namespace key {
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int F1 = 0x70;
}  // namespace key

// Key pressed: the virtual-key code. A handler that sets handled keeps the key from the
// control (no character typed, no focus move on Tab).
struct KeyEvent {
    int key = 0;
    bool shift = false;
    bool control = false;
    bool handled = false;
};

enum class MouseButton { Left, Right, Middle };

// Mouse pressed or released over a control: the button and the place within the control.
struct MouseEvent {
    MouseButton button = MouseButton::Left;
    int x = 0;
    int y = 0;
};

// A mouse handler (pressed or released) that runs the routine for the left button only.
inline std::function<void(MouseEvent&)> LeftButtonOnly(std::function<void()> routine)
{
    return [routine = std::move(routine)](MouseEvent& event) {
        if (event.button == MouseButton::Left)
            routine();
    };
}

}  // namespace gui
