#pragma once

// Tab control whose pages hold controls (a control's description names the tab control as
// its parent and the page). onPageChanged fires when the operator picks another page. One
// described with HideTabs shows no tabs: its pages cover it and only the program turns them.

#include "platform/gui/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace gui {

class TabControl : public Control {
public:
    using Control::Control;

    int PageCount() const { return (int)state_.pages.size(); }
    std::string PageCaption(int page) const;
    int CurrentPage() const;
    void SetCurrentPage(int page);

    std::function<void()> onPageChanged;

protected:
    void Create(void* parent) override;
    void Forget() override;
    bool OnNotify(void* header, std::intptr_t& result) override;
    bool OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                   std::intptr_t& result) override;
    void* ChildParent(int page) override;

private:
    void LayOutPages();
    void ShowOnlyCurrentPage();
    std::vector<void*> pages_;
};

}  // namespace gui
