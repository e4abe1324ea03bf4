#pragma once

// Combo box: a drop-down list, or editable (an edit field over the list). Items carry a
// number (item data). The current item is -1 when none is chosen.
// Events: onSelectionChanged when the operator chooses an item, onTextChanged when the
// text of an editable combo is typed, onDropDown when the list opens.

#include "platform/gui/Control.h"

#include <cstdint>
#include <functional>
#include <string>

namespace gui {

class ComboBox : public Control {
public:
    using Control::Control;

    std::string Text() const override;
    void SetText(const std::string& text) override;

    int ItemCount() const { return (int)state_.items.size(); }
    void AddItem(const std::string& text, std::intptr_t data = 0);
    void RemoveItem(int index);
    void ClearItems();
    std::string ItemText(int index) const;
    std::intptr_t ItemData(int index) const;
    void SetItemData(int index, std::intptr_t data);
    int CurrentItem() const;
    void SetCurrentItem(int index);
    // The first item whose text is exactly text, or -1.
    int FindItem(const std::string& text) const;

    std::function<void()> onSelectionChanged;
    std::function<void()> onDropDown;

protected:
    void Create(void* parent) override;
    void Apply() override;
    void Forget() override;
    bool OnCommand(int code) override;
    bool Owns(void* handle) const override;

private:
    bool ValidIndex(int index) const { return index >= 0 && index < ItemCount(); }
    void* edit_ = nullptr;
};

}  // namespace gui
