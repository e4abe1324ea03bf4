#pragma once

// The kit's skin: one coherent look of our own over a loaded window built by the GUI run
// time. The window loses the system frame (its own image buttons minimise and close it) and
// is dragged by its header band; pages (group boxes) are drawn as light cards, buttons as
// flat blue buttons, labels, check boxes and radio buttons on the colour of what lies under
// them, and picture boxes with their transparency kept: a picture box lying inside a larger
// one (an avatar inside its frame) shows through it. The controls stay the run time's own
// child windows, with their names, focus and events.

#include "platform/gui/Form.h"

namespace skin {

// Height of the header band at the top of a skinned window.
inline constexpr int kHeaderHeight = 48;

// Skins the loaded window and its controls; call once after it is created (its created
// handler). The window keeps the size of its description as its inside.
void ApplySkin(gui::Form& window);

// Redraws the picture box that holds this one, after this one's picture changed.
void RefreshPicture(const gui::Control& pictureBox);

}  // namespace skin
