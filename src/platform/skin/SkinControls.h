#pragma once

// The skinned control kit's settings and events by number, as the login window's controls are
// driven. The controls themselves are the GUI run time's (real child windows carrying their
// QuillaneName); the kit numbers their settings and events per kind of control:
//
//   kind                 settings                              events (argument)
//   group box            16 visible                            -
//   picture box          12 picture (file bytes), 14 visible   -
//   label                8 text, 15 visible                    4 clicked
//   edit box             8 text, 9 read-only, 26 disabled      0 text changed, 2 mouse pressed
//                                                              (button), 12 key pressed (key
//                                                              code), 13 focus (2 gained, 1 lost)
//   combo box            15 text, 33 disabled, 8 current item  0 changed (chosen or typed),
//                        (1-based, 0 none)                     6 mouse pressed, 16 key pressed,
//                                                              17 focus (2 gained, 1 lost)
//   check box, radio     10 checked                            0 clicked
//   button, image button -                                     0 clicked
//
// A key handler that moves the keyboard focus, or handles Enter, takes the key: the control
// does not act on it as well. Writes made from another thread than the window's are carried
// to the window's thread once the multithread compatibility level is 1 or more.

#include "platform/gui/Control.h"

#include <functional>
#include <string>

namespace skin {

namespace setting {
inline constexpr int kGroupVisible = 16;
inline constexpr int kPicture = 12;
inline constexpr int kPictureVisible = 14;
inline constexpr int kLabelText = 8;
inline constexpr int kLabelVisible = 15;
inline constexpr int kEditText = 8;
inline constexpr int kEditReadOnly = 9;
inline constexpr int kEditDisabled = 26;
inline constexpr int kComboText = 15;
inline constexpr int kComboDisabled = 33;
inline constexpr int kComboCurrentItem = 8;
inline constexpr int kChecked = 10;
}  // namespace setting

namespace event {
inline constexpr int kLabelClicked = 4;
inline constexpr int kEditTextChanged = 0;
inline constexpr int kEditMousePressed = 2;
inline constexpr int kEditKeyPressed = 12;
inline constexpr int kEditFocus = 13;
inline constexpr int kComboChanged = 0;
inline constexpr int kComboMousePressed = 6;
inline constexpr int kComboKeyPressed = 16;
inline constexpr int kComboFocus = 17;
inline constexpr int kClicked = 0;
inline constexpr int kFocusGained = 2;
inline constexpr int kFocusLost = 1;
}  // namespace event

// Writes a setting; false when the control's kind has no such setting (nothing changes).
// Texts and pictures take the text form, flags and numbers the number form (flags: 0 or not).
bool SetSetting(gui::Control& control, int number, const std::string& value);
bool SetSetting(gui::Control& control, int number, int value);
// Reads a setting; empty text or 0 when the kind has no such setting.
std::string TextSetting(const gui::Control& control, int number);
int NumberSetting(const gui::Control& control, int number);

// Binds the handler to the event of that number; false when the kind has no such event.
using EventHandler = std::function<void(int argument)>;
bool BindEvent(gui::Control& control, int number, EventHandler handler);

// Gives the control the keyboard focus (carried to the window's thread like a write).
void SetKeyboardFocus(gui::Control& control);

// The multithread compatibility level: 0, the kit's calls run on the calling thread; 1 or
// more, a call from another thread than the control window's runs on the window's thread
// while the caller waits.
void SetMultithreadLevel(int level);
int MultithreadLevel();

// Runs the work on the thread of the control's window when the level asks for it and the
// caller is another thread, else at once. Used by the kit's own writes.
void RunOnWindowThread(const gui::Control& control, const std::function<void()>& work);

}  // namespace skin
