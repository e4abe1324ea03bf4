// One control object per description, of the class of its kind.
#include "platform/gui/CheckBox.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/EditBox.h"
#include "platform/gui/Form.h"
#include "platform/gui/ListView.h"
#include "platform/gui/PictureControl.h"
#include "platform/gui/ScrollBar.h"
#include "platform/gui/Slider.h"
#include "platform/gui/SmallKinds.h"
#include "platform/gui/StatusBar.h"
#include "platform/gui/TabControl.h"

#include <memory>
#include <utility>

namespace gui {

// Builds the control object for one description and moves the description into it, so the caller's
// copy is used up. The caller owns the result through the unique_ptr; the Form constructor keeps
// each one in its control list.
std::unique_ptr<Control> MakeControl(Form* form, ControlDescription description)
{
    // Only the kind picks the class. Label, TransparentLabel, Button, GroupBox and SplitterLine
    // have no case of their own, so they reach the default branch.
    switch (description.kind) {
    case ControlKind::EditBox:
        return std::make_unique<EditBox>(form, std::move(description));
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        // Radio buttons get the same class as check boxes.
        return std::make_unique<CheckBox>(form, std::move(description));
    case ControlKind::ComboBox:
        return std::make_unique<ComboBox>(form, std::move(description));
    case ControlKind::ListView:
        return std::make_unique<ListView>(form, std::move(description));
    case ControlKind::PictureBox:
    case ControlKind::PictureButton:
    case ControlKind::SuperButton:
        // The three picture kinds share one class.
        return std::make_unique<PictureControl>(form, std::move(description));
    case ControlKind::StatusBar:
        return std::make_unique<StatusBar>(form, std::move(description));
    case ControlKind::Slider:
        return std::make_unique<Slider>(form, std::move(description));
    case ControlKind::ScrollBar:
        return std::make_unique<ScrollBar>(form, std::move(description));
    case ControlKind::TabControl:
        return std::make_unique<TabControl>(form, std::move(description));
    case ControlKind::DateBox:
        return std::make_unique<DateBox>(form, std::move(description));
    case ControlKind::ShapeBox:
        return std::make_unique<ShapeBox>(form, std::move(description));
    case ControlKind::Timer:
        return std::make_unique<Timer>(form, std::move(description));
    case ControlKind::Component:
        return std::make_unique<Component>(form, std::move(description));
    default:
        // Every kind without its own case, including any kind added to the enum later, becomes a
        // plain Control.
        return std::make_unique<Control>(form, std::move(description));
    }
}

}  // namespace gui
