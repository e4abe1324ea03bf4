// Settings of the control kinds: combo items with item data, tab pages holding controls,
// sliders, the scroll bar as a clamped value holder, the status bar, the date box,
// pictures, edit-box kinds.
#include "gui/DemoWindowTest.h"
#include "platform/gui/Gui.h"
#include "support/GuiDriver.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

using namespace guitest;

using ControlKinds = DemoWindowTest;

TEST_F(ControlKinds, ComboItemsCarryItemDataAndTheCurrentItem)
{
    auto& language = window.Get<gui::ComboBox>("书刊语言组合框");
    // The combo starts on item 0 of 3. Choosing item 2 as a user would raises one selection
    // change. Item 2's data is 3, which shows that item data is kept apart from the index.
    EXPECT_EQ(language.CurrentItem(), 0);
    EXPECT_EQ(language.Text(), "简体中文");
    EXPECT_EQ(ComboCount(Native("书刊语言组合框")), 3);
    int changes = 0;
    language.onSelectionChanged = [&] { ++changes; };
    ChooseComboItem(Native("书刊语言组合框"), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(language.CurrentItem(), 2);
    EXPECT_EQ(language.ItemData(language.CurrentItem()), 3);
    EXPECT_EQ(language.Text(), "English");

    // ClearItems leaves no current item, which reads as -1.
    language.ClearItems();
    EXPECT_EQ(language.CurrentItem(), -1);
    // The items are added with data 1 and 2, so setting item 1 current gives data 2. Setting -1
    // afterwards clears the native selection too.
    language.AddItem("按书刊名称查", 1);
    language.AddItem("按书刊拼音查", 2);
    language.SetCurrentItem(1);
    EXPECT_EQ(ComboItemText(Native("书刊语言组合框"), 1), "按书刊拼音查");
    EXPECT_EQ(language.ItemData(language.CurrentItem()), 2);
    language.SetCurrentItem(-1);
    EXPECT_EQ(ComboCurrent(Native("书刊语言组合框")), -1);
}

TEST_F(ControlKinds, EditableComboTakesTypedTextAndListComboShowsItsItem)
{
    auto& language = window.Get<gui::ComboBox>("书刊语言组合框");
    std::vector<std::string> texts;
    language.onTextChanged = [&] { texts.push_back(language.Text()); };
    // The text is emptied first so the typed text replaces it rather than being appended. The last
    // recorded text must be the whole typed string.
    language.SetText("");
    TypeText(Native("书刊语言组合框"), "日文");
    EXPECT_EQ(language.Text(), "日文");
    EXPECT_EQ(texts.back(), "日文");
    auto& field = window.Get<gui::ComboBox>("读者查找条件组合框");
    // On a list combo, SetText with the text of an item selects that item, here index 1, and the
    // native control shows it too.
    field.SetText("读者姓名");
    EXPECT_EQ(field.CurrentItem(), 1);
    EXPECT_EQ(ReadText(Native("读者查找条件组合框")), "读者姓名");
}

TEST(ComboBeforeLoad, ItemsAndCurrentItemWrittenBeforeLoad)
{
    // The Form is built without being loaded. Items and the current item written now are stored,
    // Text already answers from them, and Load must hand them to the native combo.
    gui::Form window(demo::DemoWindow());
    auto& gender = window.Get<gui::ComboBox>("读者查找条件组合框");
    gender.ClearItems();
    gender.AddItem("男", 0);
    gender.AddItem("女", 1);
    gender.SetCurrentItem(1);
    EXPECT_EQ(gender.Text(), "女");
    window.Load();
    // After Load the native combo holds exactly the two new items, with item 1 current.
    EXPECT_EQ(ComboCount((HWND)gender.Handle()), 2);
    EXPECT_EQ(ComboCurrent((HWND)gender.Handle()), 1);
    window.Unload();
}

TEST_F(ControlKinds, TabPagesShowOnlyTheControlsOfTheCurrentPage)
{
    // The control has three pages with page 0 current, and only the controls of the current page
    // are shown.
    auto& tabs = window.Get<gui::TabControl>("高级选择夹");
    EXPECT_EQ(tabs.PageCount(), 3);
    EXPECT_EQ(tabs.CurrentPage(), 0);
    EXPECT_TRUE(IsShown(Native("主页标签")));
    EXPECT_FALSE(IsShown(Native("表格按钮")));
    int changes = 0;
    tabs.onPageChanged = [&] { ++changes; };
    // A user's tab click raises onPageChanged once and swaps which page's controls are shown.
    ClickTab(Native("高级选择夹"), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tabs.CurrentPage(), 1);
    EXPECT_TRUE(IsShown(Native("表格按钮")));
    EXPECT_FALSE(IsShown(Native("主页标签")));
    int clicks = 0;
    window["表格按钮"].onClicked = [&] { ++clicks; };
    Click(Native("表格按钮"));
    EXPECT_EQ(clicks, 1) << "a button on a page reaches its handler";
    // SetCurrentPage changes the page without raising onPageChanged, so changes stays at 1.
    tabs.SetCurrentPage(2);
    EXPECT_TRUE(IsShown(Native("横向统计框用")));
    EXPECT_EQ(changes, 1) << "a page set by the program raises no event";
}

TEST_F(ControlKinds, ScrollBarKeepsItsPositionWithinItsRange)
{
    auto& slide = window.Get<gui::ScrollBar>("横向统计框用");
    // The range is 850 to 1045. Each written position is clamped, and both Position and the native
    // scroll position must agree: 2000 reads 1045, and -5 reads 850.
    slide.SetMinimum(850);
    slide.SetMaximum(1045);
    struct Case {
        int written, read;
    };
    for (Case c : {Case{900, 900}, Case{2000, 1045}, Case{-5, 850}, Case{1045, 1045}}) {
        slide.SetPosition(c.written);
        EXPECT_EQ(slide.Position(), c.read) << c.written;
        EXPECT_EQ(GetScrollPos(Native("横向统计框用"), SB_CTL), c.read);
    }
}

TEST_F(ControlKinds, SliderRangeStepsAndOperatorMoves)
{
    auto& hue = window.Get<gui::Slider>("滑块条1");
    HWND native = Native("滑块条1");
    // The native slider's top is 360 and its page size is 10, and it starts at 180.
    EXPECT_EQ(SendMessageW(native, TBM_GETRANGEMAX, 0, 0), 360);
    EXPECT_EQ(SendMessageW(native, TBM_GETPAGESIZE, 0, 0), 10);
    EXPECT_EQ(hue.Position(), 180);
    std::vector<std::string> events;
    hue.onChanged = [&] { events.push_back("changed " + std::to_string(hue.Position())); };
    hue.onReleased = [&] { events.push_back("released"); };
    MoveFocus(native);
    // One Right arrow moves one step, so the first event is "changed 181", and the end of the key
    // action raises released last.
    PressKey(native, VK_RIGHT);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "changed 181");
    EXPECT_EQ(events.back(), "released");
    // Positions past the top are clamped: 500 reads 360.
    hue.SetPosition(500);
    EXPECT_EQ(hue.Position(), 360);
}

TEST_F(ControlKinds, StatusBarPartsHoldTheirTexts)
{
    auto& status = window.Get<gui::StatusBar>("状态条");
    status.SetPartText(0, "2018年5月12日");
    status.SetPartText(1, "每日金句：书山有路勤为径");
    HWND native = Native("状态条");
    // The native status bar reports two parts, and part 1's wide text fits in the 128-character
    // buffer.
    EXPECT_EQ(SendMessageW(native, SB_GETPARTS, 0, 0), 2);
    wchar_t text[128] = {};
    SendMessageW(native, SB_GETTEXTW, 1, (LPARAM)text);
    EXPECT_STREQ(text, L"每日金句：书山有路勤为径");
    EXPECT_EQ(status.PartText(0), "2018年5月12日");
}

TEST_F(ControlKinds, DateBoxShowsTodayAndTakesADate)
{
    auto& date = window.Get<gui::DateBox>("借书日期框");
    // A date box starts on platform::Today(), and SetDate reads back as the same date.
    EXPECT_EQ(date.Date(), platform::Today());
    date.SetDate({2018, 5, 12});
    EXPECT_EQ(date.Date(), (platform::CalendarDate{2018, 5, 12}));
}

TEST_F(ControlKinds, PictureBoxTakesAndEmptiesItsPicture)
{
    auto& photo = window.Get<gui::PictureControl>("照片框");
    // The demo picture box starts with a picture, and writing an empty string removes it.
    EXPECT_TRUE(photo.HasPicture());
    photo.SetPicture("");
    EXPECT_FALSE(photo.HasPicture());
    // Picture must return the written bytes unchanged.
    const std::string portrait = SolidPng(20, 20, 0xFF102030);
    photo.SetPicture(portrait);
    EXPECT_EQ(photo.Picture(), portrait) << "the bytes read back are the bytes written";
    // The picture is scaled into the whole box: its colour shows in the far corner.
    UpdateWindow(Native("照片框"));
    HDC dc = GetDC(Native("照片框"));
    COLORREF corner = GetPixel(dc, photo.Width() - 3, photo.Height() - 3);
    ReleaseDC(Native("照片框"), dc);
    EXPECT_EQ(corner, RGB(0x10, 0x20, 0x30));
}

TEST_F(ControlKinds, PictureBoxWithHandCursorShowsTheHand)
{
    HWND photo = Native("照片框");
    // WM_SETCURSOR is sent as if the mouse moved over the client area. A nonzero result means the
    // control set the cursor itself, and that cursor must be the system hand.
    EXPECT_TRUE(SendMessageW(photo, WM_SETCURSOR, (WPARAM)photo, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, (LPCWSTR)IDC_HAND));
}

TEST_F(ControlKinds, SuperButtonShowsItsPictureForEachState)
{
    auto& commit = window.Get<gui::PictureControl>("确定借还");
    HWND native = Native("确定借还");
    // corner repaints the button and reads the pixel at (2, 2), which shows the picture for the
    // button's current state.
    auto corner = [&] {
        UpdateWindow(native);
        HDC dc = GetDC(native);
        COLORREF colour = GetPixel(dc, 2, 2);
        ReleaseDC(native, dc);
        return colour;
    };
    EXPECT_EQ(corner(), RGB(0x60, 0xA0, 0xE0)) << "normal picture";
    // A mouse move switches to the hot picture, a mouse leave switches back to normal, and
    // disabling shows the disabled picture.
    SendMessageW(native, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(corner(), RGB(0xE0, 0xA0, 0x60)) << "hot picture while the mouse is over it";
    SendMessageW(native, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(corner(), RGB(0x60, 0xA0, 0xE0));
    commit.SetEnabled(false);
    EXPECT_EQ(corner(), RGB(0x90, 0x90, 0x90)) << "disabled picture";
    // SetText also writes the caption of the native window.
    commit.SetText("确定 归还");
    EXPECT_EQ(ReadText(Native("确定借还")), "确定 归还");
}

TEST_F(ControlKinds, EditBoxKinds)
{
    HWND password = Native("密码编辑框");
    // The password box has a nonzero password character. The card box starts read-only, and
    // SetReadOnly(false) removes ES_READONLY from its style.
    EXPECT_NE(SendMessageW(password, EM_GETPASSWORDCHAR, 0, 0), 0);
    auto& card = window.Get<gui::EditBox>("证卡编号框");
    EXPECT_TRUE(GetWindowLongW(Native("证卡编号框"), GWL_STYLE) & ES_READONLY);
    card.SetReadOnly(false);
    EXPECT_FALSE(GetWindowLongW(Native("证卡编号框"), GWL_STYLE) & ES_READONLY);
    auto& remark = window["备注框"];
    // Multi-line text keeps its CR LF pair, and the native box counts two lines.
    remark.SetText("第一行\r\n第二行");
    EXPECT_EQ(remark.Text(), "第一行\r\n第二行");
    EXPECT_EQ(SendMessageW(Native("备注框"), EM_GETLINECOUNT, 0, 0), 2);
}

TEST_F(ControlKinds, PlacesMoveAndResize)
{
    auto& combo = window["读者查找条件组合框"];
    combo.SetWidth(150);
    RECT dropped = {};
    // The dropped-list rectangle follows the new width of 150 and keeps over 100 in height for the
    // list, while Height reports only the field, under 40.
    SendMessageW(Native("读者查找条件组合框"), CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&dropped);
    EXPECT_EQ(dropped.right - dropped.left, 150);
    EXPECT_GT(dropped.bottom - dropped.top, 100) << "a moved combo box keeps room for its list";
    EXPECT_LT(combo.Height(), 40) << "its place is the field's, without the list";

    auto& box = window["证卡编号框"];
    // Width and Left read back as written, and the native window rectangle has the same width.
    box.SetWidth(105);
    box.SetLeft(40);
    EXPECT_EQ(box.Width(), 105);
    EXPECT_EQ(box.Left(), 40);
    RECT rect;
    GetWindowRect(Native("证卡编号框"), &rect);
    EXPECT_EQ(rect.right - rect.left, 105);
}

TEST_F(ControlKinds, ComponentKeepsItsSettings)
{
    auto& dialog = window.Get<gui::Component>("通用对话框");
    // Settings are stored by key, and a key never set reads as an empty string.
    dialog.SetSetting("过滤器", "图片文件|*.png;*.jpg");
    EXPECT_EQ(dialog.Setting("过滤器"), "图片文件|*.png;*.jpg");
    EXPECT_EQ(dialog.Setting("标题"), "");
}

TEST_F(ControlKinds, UnknownNameAnswersAStandInWithoutCrashing)
{
    // Get with an unknown name returns an object that takes writes without failing but reports not
    // loaded, while Find returns null for that name.
    auto& missing = window.Get<gui::EditBox>("不存在的框");
    missing.SetText("x");
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(window.Find("不存在的框"), nullptr);
}

namespace {

// Puts the text on the clipboard, as a copy in another program does.
bool PutOnClipboard(const std::wstring& text)
{
    // Returns false when the clipboard cannot be opened, for example while another program holds
    // it.
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    // The size counts the terminating null: text.size() + 1 wide characters. Once SetClipboardData
    // succeeds, the clipboard owns the memory.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    // The clipboard is closed whether or not SetClipboardData succeeded.
    CloseClipboard();
    return put;
}

}  // namespace

// A pasted mass of text stops at the box's limit: 1,000 characters, or less where the form
// says so. The program's own writes are not cut.
TEST(BoxLimits, APasteStopsAtTheBoxsLimit)
{
    using namespace gui::design;
    // The form is built in code: two single-line edit boxes, one of them with MaxLength(20), a
    // multi-line box and an editable combo.
    gui::FormDescription form;
    form.name = "LimitWindow";
    form.place = {50, 50, 400, 200};
    form.controls = {EditBox("备注框", {10, 10, 300, 22}),
                     EditBox("证卡编号框", {10, 40, 300, 22}).MaxLength(20),
                     EditBox("说明框", {10, 70, 300, 60}).MultiLine(),
                     ComboBox("账号框", {10, 140, 300, 22}).Editable()};
    gui::Form window(form);
    window.Load();
    ASSERT_TRUE(PutOnClipboard(std::wstring(100000, L'\x4E66')));  // 书, 100,000 times
    const std::pair<const char*, int> boxes[] = {
        {"备注框", 1000}, {"证卡编号框", 20}, {"说明框", 1000}, {"账号框", 1000}};
    // Each box takes the focus and gets WM_PASTE. The pasted length must equal its limit: 1000 by
    // default and 20 for the MaxLength box.
    for (const auto& [name, limit] : boxes) {
        HWND box = FindControl((HWND)window.Handle(), name);
        MoveFocus(box);
        SendMessageW(box, WM_PASTE, 0, 0);
        EXPECT_EQ(GetWindowTextLengthW(box), limit) << name;
    }
    // 3000 characters is over the paste limit of 1000, yet the program's own write reads back
    // whole.
    window["备注框"].SetText(std::string(3000, 'x'));
    EXPECT_EQ(window["备注框"].Text().size(), 3000u);
    window.Unload();
}
