#pragma once

#include <string>
#include <vector>

namespace platform {

// One entry of a pop-up menu (GBK text). An entry with children opens a sub-menu; `id`
// (not 0) is what choosing a leaf entry returns.
struct MenuEntry {
    std::string text;
    int id = 0;
    bool enabled = true;
    std::vector<MenuEntry> children;
};

// Pops the menu up at the mouse pointer, owned by `owner` (0: a hidden window of its own),
// and waits for the choice; returns the chosen entry's id, 0 when the menu was dismissed.
int PopUpMenuAtMouse(void* owner, const std::vector<MenuEntry>& entries);

}  // namespace platform
