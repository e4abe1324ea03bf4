#pragma once

// Everything a window's code needs of the GUI run time.
//
// A window's file describes the window once, binds its handlers and offers the entry points
// that other files call:
//
//     gui::Form& ReminderWindow()
//     {
//         using namespace gui::design;
//         static gui::Form form({
//             .name = "DueReminderWindow",
//             .caption = "到期提醒",
//             .place = {-1, -1, 560, 330},
//             .controls = {
//                 TransparentLabel("标签1", {10, 8, 120, 20}, "已逾期书籍"),
//                 Button("知道了按钮", {440, 250, 90, 28}, "知道了"),
//             },
//         });
//         return form;
//     }
//
//     void OpenDueReminder()
//     {
//         gui::Form& window = ReminderWindow();
//         window["知道了按钮"].onClicked = [&window] { window.Unload(); };
//         window.Load(gui::LoadMode::Modal);  // returns when the window has closed
//     }
//
// Controls are reached by name: window["name"] for the settings every control has,
// window.Get<gui::ListView>("name") for those of a kind. Kinds and their classes:
//   label, transparent label, button, group box, splitter line   gui::Control
//   edit box                                                     gui::EditBox
//   check box, radio button                                      gui::CheckBox
//   combo box                                                    gui::ComboBox
//   report list view                                             gui::ListView
//   picture box, picture button, super button                    gui::PictureControl
//   status bar, slider, scroll bar, tab control                  gui::StatusBar, gui::Slider,
//                                                                gui::ScrollBar, gui::TabControl
//   date box, shape box, timer, component                        gui::DateBox, gui::ShapeBox,
//                                                                gui::Timer, gui::Component

#include "platform/gui/CheckBox.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Control.h"
#include "platform/gui/Design.h"
#include "platform/gui/EditBox.h"
#include "platform/gui/Events.h"
#include "platform/gui/Form.h"
#include "platform/gui/ListView.h"
#include "platform/gui/PictureControl.h"
#include "platform/gui/RunTime.h"
#include "platform/gui/ScrollBar.h"
#include "platform/gui/Slider.h"
#include "platform/gui/SmallKinds.h"
#include "platform/gui/StatusBar.h"
#include "platform/gui/TabControl.h"
