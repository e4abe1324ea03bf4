/*
 * Keeps the part widths in state_ and each part's text in texts_, and sends both to the native bar
 * whenever a window exists. Remember saves a copy of texts_ and Forget puts that copy back, so
 * texts written between the two calls are dropped.
 */
#include "platform/gui/StatusBar.h"

#include "platform/gui/Native.h"

#include <utility>

namespace gui {

void StatusBar::SetParts(std::vector<int> widths)
{
    state_.parts = std::move(widths);
    ApplyParts();
}

std::string StatusBar::PartText(int part) const
{
    return part >= 0 && part < (int)texts_.size() ? texts_[part] : std::string();
}

void StatusBar::SetPartText(int part, const std::string& text)
{
    if (part < 0)
        return;
    // Writing past the end grows the list with empty texts; for example, part 3 on an empty list
    // makes four entries.
    if (part >= (int)texts_.size())
        texts_.resize(part + 1);
    texts_[part] = text;
    if (handle_)
        SendMessageW((HWND)handle_, SB_SETTEXTW, part, (LPARAM)WideFromGbk(text).c_str());
}

void StatusBar::Create(void* parent)
{
    CreateNative(STATUSCLASSNAMEW, SBARS_SIZEGRIP, 0, parent);
}

void StatusBar::Apply()
{
    ApplyParts();
}

void StatusBar::ApplyParts()
{
    if (!handle_)
        return;
    std::vector<int> edges;
    int right = 0;
    for (int width : state_.parts) {
        // Turns widths into right edges. For example, {100, 50, -1} becomes {100, 150, -1}; a -1
        // runs to the edge and ends the list, and any later widths are ignored.
        right = width < 0 ? -1 : right + width;
        edges.push_back(right);
        if (right < 0)
            break;
    }
    if (edges.empty())
        edges.push_back(-1);
    SendMessageW((HWND)handle_, SB_SETPARTS, edges.size(), (LPARAM)edges.data());
    for (int part = 0; part < (int)texts_.size(); ++part)
        SendMessageW((HWND)handle_, SB_SETTEXTW, part,
                     (LPARAM)WideFromGbk(texts_[part]).c_str());
}

void StatusBar::Remember()
{
    closedTexts_ = texts_;
    Control::Remember();
}

void StatusBar::Forget()
{
    texts_ = closedTexts_;
    Control::Forget();
}

}  // namespace gui
