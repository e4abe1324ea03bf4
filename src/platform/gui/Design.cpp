/*
 * Implements the chained setters of ControlDescription and the gui::design functions that start a
 * description. Each setter writes one or two fields and returns the same description by reference,
 * so calls chain on the value a design function returned. Each design function fills kind, name,
 * place and text through one shared helper and leaves every other field at the struct's defaults.
 * BoxCharacterLimit turns the stored maxLength into the limit an edit box sends to its native
 * control when it is created.
 */
#include "platform/gui/Design.h"

#include <utility>

namespace gui {

// Sets parent and page together. A second In replaces both, and because pageIndex defaults to 0,
// In(name) without a page resets a page chosen earlier.
ControlDescription& ControlDescription::In(std::string parentName, int pageIndex)
{
    parent = std::move(parentName);
    page = pageIndex;
    return *this;
}

ControlDescription& ControlDescription::Tag(std::string value)
{
    tag = std::move(value);
    return *this;
}

// No setter turns visible or enabled back on; assign the field directly to undo Hidden or
// Disabled.
ControlDescription& ControlDescription::Hidden()
{
    visible = false;
    return *this;
}

ControlDescription& ControlDescription::Disabled()
{
    enabled = false;
    return *this;
}

ControlDescription& ControlDescription::Font(FontDescription value)
{
    font = std::move(value);
    return *this;
}

ControlDescription& ControlDescription::HandCursor()
{
    handCursor = true;
    return *this;
}

ControlDescription& ControlDescription::Password()
{
    password = true;
    return *this;
}

ControlDescription& ControlDescription::ReadOnly()
{
    readOnly = true;
    return *this;
}

ControlDescription& ControlDescription::MultiLine()
{
    multiLine = true;
    return *this;
}

ControlDescription& ControlDescription::Checked()
{
    checked = true;
    return *this;
}

ControlDescription& ControlDescription::Editable()
{
    editable = true;
    return *this;
}

// The value is stored unchecked; zero, negative and oversized values are resolved later by
// BoxCharacterLimit.
ControlDescription& ControlDescription::MaxLength(int characters)
{
    maxLength = characters;
    return *this;
}

// Clamps the stored limit to 1..kMaxBoxCharacters, treating zero or less as "no own limit". For
// example, maxLength 0 or -5 gives 1000, 50 gives 50, and 1000 or 5000 gives 1000.
int BoxCharacterLimit(const ControlDescription& description)
{
    return description.maxLength > 0 && description.maxLength < kMaxBoxCharacters
               ? description.maxLength
               : kMaxBoxCharacters;
}

// Replaces the item list instead of appending to it, and gives every text the data number 0.
// currentItem is left as it was, so an index set earlier may now point past the new list.
ControlDescription& ControlDescription::Items(const std::vector<std::string>& texts)
{
    items.clear();
    for (const auto& text : texts)
        items.push_back({text, 0});
    return *this;
}

// Keeps each item's data number as given, for callers that need numbers other than 0.
ControlDescription& ControlDescription::ItemsWithData(std::vector<ComboItem> withData)
{
    items = std::move(withData);
    return *this;
}

// Stored as given, with no check against the number of items.
ControlDescription& ControlDescription::Current(int index)
{
    currentItem = index;
    return *this;
}

ControlDescription& ControlDescription::Columns(std::vector<ColumnDescription> value)
{
    columns = std::move(value);
    return *this;
}

ControlDescription& ControlDescription::Icons(std::vector<std::string> pictures)
{
    icons = std::move(pictures);
    return *this;
}

ControlDescription& ControlDescription::Picture(std::string bytes)
{
    picture = std::move(bytes);
    return *this;
}

ControlDescription& ControlDescription::HotPicture(std::string bytes)
{
    hotPicture = std::move(bytes);
    return *this;
}

ControlDescription& ControlDescription::DisabledPicture(std::string bytes)
{
    disabledPicture = std::move(bytes);
    return *this;
}

// Neither Range nor Position checks that low <= high or that the position lies inside the range.
ControlDescription& ControlDescription::Range(int low, int high)
{
    minimum = low;
    maximum = high;
    return *this;
}

ControlDescription& ControlDescription::Position(int value)
{
    position = value;
    return *this;
}

// The page step comes first, then the line step, which matches the field order in the header.
ControlDescription& ControlDescription::Steps(int page, int line)
{
    pageStep = page;
    lineStep = line;
    return *this;
}

ControlDescription& ControlDescription::HideTabs()
{
    tabsHidden = true;
    return *this;
}

ControlDescription& ControlDescription::Parts(std::vector<int> widths)
{
    parts = std::move(widths);
    return *this;
}

ControlDescription& ControlDescription::Date(platform::CalendarDate value)
{
    date = value;
    return *this;
}

namespace design {
namespace {

// Shared starting point for every design function. Fields it does not set keep the struct
// defaults, for example maximum 100 and currentItem -1. Kinds without a window on screen pass an
// all-zero Place.
ControlDescription Make(ControlKind kind, std::string name, Place place, std::string text = {})
{
    ControlDescription description;
    description.kind = kind;
    description.name = std::move(name);
    description.place = place;
    description.text = std::move(text);
    return description;
}

}  // namespace

ControlDescription Label(std::string name, Place place, std::string text)
{
    return Make(ControlKind::Label, std::move(name), place, std::move(text));
}

ControlDescription TransparentLabel(std::string name, Place place, std::string text)
{
    return Make(ControlKind::TransparentLabel, std::move(name), place, std::move(text));
}

ControlDescription EditBox(std::string name, Place place, std::string text)
{
    return Make(ControlKind::EditBox, std::move(name), place, std::move(text));
}

ControlDescription Button(std::string name, Place place, std::string text)
{
    return Make(ControlKind::Button, std::move(name), place, std::move(text));
}

ControlDescription PictureButton(std::string name, Place place)
{
    return Make(ControlKind::PictureButton, std::move(name), place);
}

ControlDescription SuperButton(std::string name, Place place, std::string text)
{
    return Make(ControlKind::SuperButton, std::move(name), place, std::move(text));
}

ControlDescription CheckBox(std::string name, Place place, std::string text)
{
    return Make(ControlKind::CheckBox, std::move(name), place, std::move(text));
}

ControlDescription RadioButton(std::string name, Place place, std::string text)
{
    return Make(ControlKind::RadioButton, std::move(name), place, std::move(text));
}

ControlDescription ComboBox(std::string name, Place place)
{
    return Make(ControlKind::ComboBox, std::move(name), place);
}

ControlDescription ListView(std::string name, Place place)
{
    return Make(ControlKind::ListView, std::move(name), place);
}

// A status bar gets an all-zero place, and its part widths come from the argument (the header
// defaults them to a single -1).
ControlDescription StatusBar(std::string name, std::vector<int> partWidths)
{
    auto description = Make(ControlKind::StatusBar, std::move(name), {});
    description.parts = std::move(partWidths);
    return description;
}

ControlDescription GroupBox(std::string name, Place place, std::string text)
{
    return Make(ControlKind::GroupBox, std::move(name), place, std::move(text));
}

ControlDescription PictureBox(std::string name, Place place)
{
    return Make(ControlKind::PictureBox, std::move(name), place);
}

ControlDescription Slider(std::string name, Place place)
{
    return Make(ControlKind::Slider, std::move(name), place);
}

// Unlike the other kinds, which keep currentItem -1, a tab control starts with currentItem 0, even
// when the pages list is empty.
ControlDescription TabControl(std::string name, Place place, std::vector<std::string> pages)
{
    auto description = Make(ControlKind::TabControl, std::move(name), place);
    description.pages = std::move(pages);
    description.currentItem = 0;
    return description;
}

ControlDescription ScrollBar(std::string name, Place place)
{
    return Make(ControlKind::ScrollBar, std::move(name), place);
}

ControlDescription DateBox(std::string name, Place place)
{
    return Make(ControlKind::DateBox, std::move(name), place);
}

ControlDescription ShapeBox(std::string name, Place place)
{
    return Make(ControlKind::ShapeBox, std::move(name), place);
}

ControlDescription SplitterLine(std::string name, Place place)
{
    return Make(ControlKind::SplitterLine, std::move(name), place);
}

// A timer has no place; periodMs goes to period unchecked, and the header defaults it to 0.
ControlDescription Timer(std::string name, int periodMs)
{
    auto description = Make(ControlKind::Timer, std::move(name), {});
    description.period = periodMs;
    return description;
}

// A component has no place, only a name and text.
ControlDescription Component(std::string name, std::string text)
{
    return Make(ControlKind::Component, std::move(name), {}, std::move(text));
}

}  // namespace design

}  // namespace gui
