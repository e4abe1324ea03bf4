#pragma once

#include "platform/gui/Form.h"

// The colour-tone window ("内存皮肤循环色调"): four sliders for the skin's hue, saturation and
// brightness and the transparency of the main window, of menus and of every window opened
// later. Each change applies at once and is saved to User.ini (皮肤信息 SD, BH, LD, TM) on a
// worker thread. It opens only while the enhanced features are on.
gui::Form& ColourToneWindow();

// The main window's colour-tone button: loads the window non-modal when the button's tag is
// exactly "开启"; otherwise nothing happens.
void OpenColourTone();

// Gives the main window, the menus, the colour-tone window and every window opened later the
// alpha 255 - transparency (0 to 255).
void SetTransparency(int transparency);
