#pragma once

// Check box and radio button: the checked setting; a click fires onClicked after the check
// mark has changed. Radio buttons of the same parent form one group.

#include "platform/gui/Control.h"

namespace gui {

class CheckBox : public Control {
public:
    using Control::Control;

    bool Checked() const;
    void SetChecked(bool checked);

protected:
    void Create(void* parent) override;
};

}  // namespace gui
