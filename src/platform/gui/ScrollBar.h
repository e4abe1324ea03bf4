#pragma once

// Horizontal scroll bar. It also serves as a value holder: the position always lies between
// minimum and maximum, a write beyond either end storing that end. onChanged fires when the
// operator moves it.

#include "platform/gui/Control.h"

#include <functional>

namespace gui {

class ScrollBar : public Control {
public:
    using Control::Control;

    int Minimum() const { return state_.minimum; }
    int Maximum() const { return state_.maximum; }
    void SetMinimum(int minimum);
    void SetMaximum(int maximum);
    int Position() const { return state_.position; }
    void SetPosition(int position);

    std::function<void()> onChanged;

protected:
    void Create(void* parent) override;
    void Apply() override;
    void OnScroll(int code) override;
};

}  // namespace gui
