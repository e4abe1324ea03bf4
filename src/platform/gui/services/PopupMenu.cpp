/*
 * Pops up a menu of nested entries at the mouse pointer and returns the chosen id, or takes the
 * choice from a script. The entries are flattened in reading order for the script, with their
 * enabled states. A scripted answer names an entry's text, which is matched back to its id.
 * Otherwise a real menu is built, tracked until a choice, and destroyed.
 */
#include "platform/gui/services/PopupMenu.h"

#include "platform/gui/services/GbkWide.h"
#include "platform/gui/services/ServiceScript.h"

#include <windows.h>

namespace platform {
namespace {

HMENU BuildMenu(const std::vector<MenuEntry>& entries)
{
    // Each sub-menu built by the recursion becomes part of its parent. The single DestroyMenu in
    // PopUpMenuAtMouse releases the whole tree.
    HMENU menu = CreatePopupMenu();
    for (const MenuEntry& entry : entries) {
        UINT flags = MF_STRING | (entry.enabled ? MF_ENABLED : MF_GRAYED);
        std::wstring text = WideFromGbk(entry.text);
        // The id of an entry that has children is not used, because its slot takes the sub-menu
        // handle.
        if (entry.children.empty())
            AppendMenuW(menu, flags, (UINT_PTR)entry.id, text.c_str());
        else
            AppendMenuW(menu, flags | MF_POPUP, (UINT_PTR)BuildMenu(entry.children), text.c_str());
    }
    return menu;
}

// Every entry in the order a reader meets them, an entry of a disabled sub-menu counting as
// disabled.
void Flatten(const std::vector<MenuEntry>& entries, bool parentEnabled,
             std::vector<std::pair<std::string, bool>>* states, std::vector<const MenuEntry*>* all)
{
    for (const MenuEntry& entry : entries) {
        states->push_back({entry.text, parentEnabled && entry.enabled});
        all->push_back(&entry);
        // The order is depth-first: an entry, then its children, then its next sibling. Both
        // output vectors grow together, so index i refers to the same entry in each.
        Flatten(entry.children, parentEnabled && entry.enabled, states, all);
    }
}

int ScriptedChoice(const ShownBox& box, const std::vector<const MenuEntry*>& all,
                   const std::string& wanted)
{
    // The first entry with the wanted text wins. With "File" both as a top entry and inside a
    // sub-menu, the top one is taken.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i]->text != wanted)
            continue;
        // box.menuEntries[i] is the flattened enabled state, so an entry under a disabled sub-menu
        // is refused even if it is itself enabled.
        if (!box.menuEntries[i].second || !all[i]->children.empty()) {
            services_detail::ReportScriptProblem("pop-up menu entry \"" + wanted
                                                 + "\" cannot be chosen (disabled or a sub-menu)");
            return 0;
        }
        return all[i]->id;
    }
    services_detail::ReportScriptProblem("pop-up menu has no entry \"" + wanted + "\"");
    return 0;
}

}  // namespace

int PopUpMenuAtMouse(void* owner, const std::vector<MenuEntry>& entries)
{
    ShownBox box;
    box.type = BoxType::PopupMenu;
    box.owner = owner;
    std::vector<const MenuEntry*> all;
    Flatten(entries, true, &box.menuEntries, &all);
    ScriptedAnswer answer;
    switch (services_detail::TakeScriptedAnswer(box, &answer)) {
    case services_detail::ScriptOutcome::NotScripted:
        break;
    case services_detail::ScriptOutcome::NoFittingAnswer:
        return 0;
    case services_detail::ScriptOutcome::Answered:
        return answer.cancel ? 0 : ScriptedChoice(box, all, answer.text);
    }

    HWND window = (HWND)owner;
    HWND ownWindow = nullptr;
    if (!window) {
        // TrackPopupMenuEx needs an owner window, so a hidden, zero-sized tool window stands in
        // and is destroyed afterwards.
        ownWindow = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0,
                                    nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        window = ownWindow;
    }
    HMENU menu = BuildMenu(entries);
    POINT at = {};
    GetCursorPos(&at);
    // A pop-up menu closes on a click elsewhere only when its window is in the foreground.
    SetForegroundWindow(window);
    // TPM_RETURNCMD makes the call return the chosen id, or 0 on dismissal, instead of sending a
    // command message to the window.
    int chosen = (int)TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN
                                                 | TPM_TOPALIGN,
                                       at.x, at.y, window, nullptr);
    // An empty message is posted to the window after tracking, paired with the foreground switch
    // above. This keeps a later menu on the same window from closing at once.
    PostMessageW(window, WM_NULL, 0, 0);
    DestroyMenu(menu);
    if (ownWindow)
        DestroyWindow(ownWindow);
    return chosen;
}

}  // namespace platform
