#include <gtest/gtest.h>

#include "ScreenHelpers.h"
#include "platform/gui/services/PopupMenu.h"
#include "platform/gui/services/ServiceScript.h"

using namespace platform;

namespace {

std::vector<MenuEntry> BookMenu(bool editEnabled)
{
    return {
        {"书刊列表导出", 1, true, {}},
        {"书刊管理测试", 2, true, {}},
        {"书刊管理", 3, true, {{"新书入库", 4, true, {}}, {"书刊信息修改", 5, editEnabled, {}}}},
    };
}

}  // namespace

TEST(PopupMenu, ScriptChoosesAnEntryOfASubMenuAndTheMenuIsRecorded)
{
    ServiceScript script;
    script.ChooseMenuEntry("新书入库").DismissMenu();
    int owner = 0;
    EXPECT_EQ(PopUpMenuAtMouse(&owner, BookMenu(false)), 4);
    EXPECT_EQ(PopUpMenuAtMouse(&owner, BookMenu(false)), 0);
    EXPECT_FALSE(script.RanDry());

    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].type, BoxType::PopupMenu);
    EXPECT_EQ(shown[0].owner, &owner);
    std::vector<std::pair<std::string, bool>> expected = {
        {"书刊列表导出", true}, {"书刊管理测试", true}, {"书刊管理", true},
        {"新书入库", true},     {"书刊信息修改", false},
    };
    EXPECT_EQ(shown[0].menuEntries, expected);
}

// Choosing what a person could not choose is a fault the test must see.
TEST(PopupMenu, ScriptChoosingADisabledMissingOrSubMenuEntryIsReported)
{
    for (const char* entry : {"书刊信息修改", "读者列表导出", "书刊管理"}) {
        ServiceScript script;
        script.ChooseMenuEntry(entry);
        EXPECT_EQ(PopUpMenuAtMouse(nullptr, BookMenu(false)), 0) << entry;
        EXPECT_TRUE(script.RanDry()) << entry;
    }
    ServiceScript script;
    script.ChooseMenuEntry("书刊信息修改");
    EXPECT_EQ(PopUpMenuAtMouse(nullptr, BookMenu(true)), 5);
    EXPECT_FALSE(script.RanDry());
}

// A real menu pops up at the mouse with its entries and disabled states; a timer of the
// thread inspects it and closes it. No window of another test can take the foreground and
// close it early: the programs that use the desktop never run together.
namespace {

struct SeenMenu {
    int items = 0;
    bool editDisabled = false;
    RECT place = {};
};
SeenMenu seenMenu;

int ticks = 0;

// Runs every 100 ms inside the menu's own loop until the menu is on screen (or 5 s passed).
void CALLBACK InspectAndCloseMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    // Only this test pops menus up; Wine's menu windows are not listed by EnumWindows.
    HWND menuWindow = FindWindowW(L"#32768", nullptr);
    if ((!menuWindow || !IsWindowVisible(menuWindow)) && ++ticks < 50)
        return;
    KillTimer(nullptr, timer);
    if (menuWindow) {
        HMENU menu = (HMENU)SendMessageW(menuWindow, MN_GETHMENU, 0, 0);
        seenMenu.items = GetMenuItemCount(menu);
        HMENU sub = GetSubMenu(menu, 2);
        seenMenu.editDisabled = (GetMenuState(sub, 5, MF_BYCOMMAND) & MF_GRAYED) != 0;
        GetWindowRect(menuWindow, &seenMenu.place);
    }
    EndMenu();
}

}  // namespace

TEST(PopupMenu, RealMenuPopsUpAtTheMouse)
{
    HWND owner = testing_screen::CreateTestWindow(L"主窗口");
    POINT mouse = {};
    GetCursorPos(&mouse);
    ticks = 0;
    UINT_PTR timer = SetTimer(nullptr, 0, 100, InspectAndCloseMenu);
    EXPECT_EQ(PopUpMenuAtMouse(owner, BookMenu(false)), 0);
    KillTimer(nullptr, timer);
    EXPECT_EQ(seenMenu.items, 3);
    EXPECT_TRUE(seenMenu.editDisabled);
    EXPECT_NEAR(seenMenu.place.left, mouse.x, 8);
    EXPECT_NEAR(seenMenu.place.top, mouse.y, 8);
    DestroyWindow(owner);
}
