#pragma once

// Form descriptions: a window is described once, in code, as its caption, its design size and
// the list of its controls with their names, kinds, parents, places and design settings.
// The run time builds the window from this description every time it is loaded.
//
// A control description is made by the function of its kind in gui::design and refined with
// the chained setters, for example
//     design::ComboBox("读者查找条件组合框", {10, 20, 90, 19})
//         .In("读者信息分组框").Items({"证卡编号", "读者姓名"}).Current(0)

#include "platform/text/CalendarDate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gui {

// A place in pixels, relative to the parent's client area (a window's place is on the screen).
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class ControlKind {
    Label,
    TransparentLabel,
    EditBox,
    Button,
    PictureButton,
    SuperButton,
    CheckBox,
    RadioButton,
    ComboBox,
    ListView,
    StatusBar,
    GroupBox,
    PictureBox,
    Slider,
    TabControl,
    ScrollBar,
    DateBox,
    ShapeBox,
    SplitterLine,
    Timer,
    Component,
};

enum class Alignment { Left, Centre, Right };

// A list-view column. picture: index into the list's image list shown in the header, -1 none.
struct ColumnDescription {
    std::string title;
    int width = 80;
    Alignment alignment = Alignment::Left;
    int picture = -1;
};

// A combo-box item with the number the program keeps with it.
struct ComboItem {
    std::string text;
    std::intptr_t data = 0;
};

// A font by family and size; an empty face means the run time's Chinese UI font.
struct FontDescription {
    std::string face;
    int pointSize = 9;
    bool bold = false;
};

// What the operator may type or paste into an edit box (or an editable combo box) at most,
// unless its form gives a smaller limit: a pasted megabyte never reaches a statement or a list.
inline constexpr int kMaxBoxCharacters = 1000;

struct ControlDescription {
    std::string name;
    ControlKind kind = ControlKind::Label;
    Place place;
    std::string text;
    std::string parent;  // name of the containing control; empty: the window itself
    int page = 0;        // the page, when the parent is a tab control
    std::string tag;
    bool visible = true;
    bool enabled = true;
    FontDescription font;
    bool handCursor = false;  // the mouse shows a hand over the control

    bool password = false;   // edit box: hides the typed characters
    bool readOnly = false;   // edit box
    bool multiLine = false;  // edit box
    bool checked = false;    // check box, radio button
    bool editable = false;   // combo box: an edit field over the list (else a drop-down list)
    int maxLength = 0;       // edit box, editable combo box: characters the operator may enter,
                             // at most (and 0 for) kMaxBoxCharacters
    std::vector<ComboItem> items;
    int currentItem = -1;

    std::vector<ColumnDescription> columns;  // list view
    std::vector<std::string> icons;          // list view: picture bytes of the image list

    std::string picture;          // picture box, picture button, super button: file bytes
    std::string hotPicture;       // super button: shown while the mouse is over it
    std::string disabledPicture;  // super button: shown while it is disabled

    int minimum = 0;  // slider, scroll bar
    int maximum = 100;
    int position = 0;
    int pageStep = 10;
    int lineStep = 1;

    std::vector<int> parts;          // status bar: the width of each part, -1 to the edge
    std::vector<std::string> pages;  // tab control: the page captions
    bool tabsHidden = false;         // tab control: no page tabs; the program turns the pages
    platform::CalendarDate date;     // date box; the empty date shows today
    int period = 0;                  // timer: milliseconds between ticks, 0 stopped

    ControlDescription& In(std::string parentName, int pageIndex = 0);
    ControlDescription& Tag(std::string value);
    ControlDescription& Hidden();
    ControlDescription& Disabled();
    ControlDescription& Font(FontDescription value);
    ControlDescription& HandCursor();
    ControlDescription& Password();
    ControlDescription& ReadOnly();
    ControlDescription& MultiLine();
    ControlDescription& Checked();
    ControlDescription& Editable();
    ControlDescription& MaxLength(int characters);
    ControlDescription& Items(const std::vector<std::string>& texts);
    ControlDescription& ItemsWithData(std::vector<ComboItem> withData);
    ControlDescription& Current(int index);
    ControlDescription& Columns(std::vector<ColumnDescription> value);
    ControlDescription& Icons(std::vector<std::string> pictures);
    ControlDescription& Picture(std::string bytes);
    ControlDescription& HotPicture(std::string bytes);
    ControlDescription& DisabledPicture(std::string bytes);
    ControlDescription& Range(int low, int high);
    ControlDescription& Position(int value);
    ControlDescription& Steps(int page, int line);
    ControlDescription& Parts(std::vector<int> widths);
    ControlDescription& HideTabs();
    ControlDescription& Date(platform::CalendarDate value);
};

// The number of characters the operator may enter into a box of that description.
int BoxCharacterLimit(const ControlDescription& description);

// A window: its name (how the program and the tests find it), caption, place on the screen
// (left and top -1: centred) and controls in creation order; a parent comes before its
// children.
struct FormDescription {
    std::string name;
    std::string caption;
    Place place{-1, -1, 400, 300};
    std::vector<ControlDescription> controls;
    std::string tag;
    bool visible = true;
};

// One function per control kind; each gives a description with that kind's defaults.
namespace design {

ControlDescription Label(std::string name, Place place, std::string text = {});
ControlDescription TransparentLabel(std::string name, Place place, std::string text = {});
ControlDescription EditBox(std::string name, Place place, std::string text = {});
ControlDescription Button(std::string name, Place place, std::string text = {});
ControlDescription PictureButton(std::string name, Place place);
ControlDescription SuperButton(std::string name, Place place, std::string text = {});
ControlDescription CheckBox(std::string name, Place place, std::string text = {});
ControlDescription RadioButton(std::string name, Place place, std::string text = {});
ControlDescription ComboBox(std::string name, Place place);
ControlDescription ListView(std::string name, Place place);
ControlDescription StatusBar(std::string name, std::vector<int> partWidths = {-1});
ControlDescription GroupBox(std::string name, Place place, std::string text = {});
ControlDescription PictureBox(std::string name, Place place);
ControlDescription Slider(std::string name, Place place);
ControlDescription TabControl(std::string name, Place place, std::vector<std::string> pages);
ControlDescription ScrollBar(std::string name, Place place);
ControlDescription DateBox(std::string name, Place place);
ControlDescription ShapeBox(std::string name, Place place);
ControlDescription SplitterLine(std::string name, Place place);
ControlDescription Timer(std::string name, int periodMs = 0);
ControlDescription Component(std::string name, std::string text = {});

}  // namespace design

}  // namespace gui
