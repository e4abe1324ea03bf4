#pragma once

// Status bar at the bottom of its window, in parts of given widths (-1: to the edge).

#include "platform/gui/Control.h"

#include <string>
#include <vector>

namespace gui {

class StatusBar : public Control {
public:
    using Control::Control;

    int PartCount() const { return (int)state_.parts.size(); }
    void SetParts(std::vector<int> widths);
    std::string PartText(int part) const;
    void SetPartText(int part, const std::string& text);
    // The text of part 0.
    std::string Text() const override { return PartText(0); }
    void SetText(const std::string& text) override { SetPartText(0, text); }

protected:
    void Remember() override;
    void Create(void* parent) override;
    void Apply() override;
    void Forget() override;

private:
    void ApplyParts();
    std::vector<std::string> texts_;
    std::vector<std::string> closedTexts_;
};

}  // namespace gui
