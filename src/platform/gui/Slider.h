#pragma once

// Slider (track bar): range, page and line steps, position.
// onChanged fires whenever the operator moves it; onReleased when the operator lets go.

#include "platform/gui/Control.h"

#include <functional>

namespace gui {

class Slider : public Control {
public:
    using Control::Control;

    int Minimum() const { return state_.minimum; }
    int Maximum() const { return state_.maximum; }
    void SetRange(int minimum, int maximum);
    void SetSteps(int page, int line);
    int Position() const;
    void SetPosition(int position);

    std::function<void()> onChanged;
    std::function<void()> onReleased;

protected:
    void Create(void* parent) override;
    void Apply() override;
    void OnScroll(int code) override;

private:
    int lastPosition_ = 0;
};

}  // namespace gui
