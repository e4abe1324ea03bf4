// The skin engine that the program carries, mapped from memory and called through the program's
// skin calls, on real windows of the run time, a message box and a pop-up menu: colours as the
// scheme gives them, recolouring at once, colours of the program's own choosing kept, menu and
// window alpha, and nothing at all without an engine.
#include "app/GlobalState.h"
#include "appearance/SkinCalls.h"
#include "platform/files/ProgramData.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/gui/services/PopupMenu.h"
#include "skin/SkinColours.h"
#include "support/GuiDriver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace skin_engine;

namespace {

// The engine is mapped once for the test program and never unmapped: the windows it has
// subclassed keep using it. Each test's global state holds a copy of that mapping.
const MemoryDllLoader& MappedEngine()
{
    static MemoryDllLoader* engine = [] {
        auto* loader = new MemoryDllLoader;
        EXPECT_TRUE(loader->Load(platform::ProgramData("SKINENGINE")));
        return loader;
    }();
    return *engine;
}

Scheme Expected(int hue, int saturation, int brightness)
{
    const std::string data = platform::ProgramData("BUILTINSKIN");
    Scheme base;
    EXPECT_TRUE(ParseSkin((const unsigned char*)data.data(), (int)data.size(), base));
    return ShiftScheme(base, hue, saturation, brightness);
}

COLORREF Ref(Rgb colour)
{
    return RGB(colour.r, colour.g, colour.b);
}

COLORREF PixelOf(const gui::Form& form, const std::string& control, int x, int y)
{
    HWND window = control.empty() ? (HWND)form.Handle() : (HWND)form[control].Handle();
    HDC dc = GetDC(window);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

gui::FormDescription SkinTestForm()
{
    using namespace gui::design;
    return {"SkinTestWindow",
            "皮肤",
            {120, 120, 420, 320},
            {Label("标签", {10, 10, 120, 20}, "普通标签"),
             TransparentLabel("透明标签", {10, 40, 120, 20}, "透明标签"),
             EditBox("编辑框", {10, 70, 150, 24}), Button("按钮", {220, 10, 100, 30}, "确定"),
             ListView("列表", {10, 110, 250, 100})},
            "",
            true};
}

class SkinEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateGlobalState();
        Globals().SkinEngine = MappedEngine().Copy();
        form.Load();
        guitest::Pump(100);
    }
    void TearDown() override
    {
        form.Unload();
        ReleaseGlobalState();
    }
    // A spot of the window's background that no control covers.
    COLORREF Background() { return PixelOf(form, "", 380, 250); }

    gui::Form form{SkinTestForm()};
};

TEST_F(SkinEngineTest, TheProgramCarriesTheEngineWithItsThreeExports)
{
    ASSERT_NE(MappedEngine().GetBase(), 0u);
    for (const char* name : {"SkinH_AttachRes", "SkinH_SetMenuAlpha", "SkinH_SetWindowAlpha"})
        EXPECT_NE(MappedEngine().GetExport(name), 0u) << name;
}

TEST_F(SkinEngineTest, AnAttachColoursTheWindowsAndTheNextRecoloursThemAtOnce)
{
    AttachSkin(0, 0, 0);
    guitest::Pump(50);
    Scheme scheme = Expected(0, 0, 0);
    EXPECT_EQ(Background(), Ref(scheme[kWindow]));
    EXPECT_EQ(PixelOf(form, "编辑框", 60, 12), Ref(scheme[kField]));
    EXPECT_EQ(PixelOf(form, "列表", 200, 80), Ref(scheme[kField]));
    EXPECT_TRUE(Near(PixelOf(form, "按钮", 50, 4), Ref(scheme[kButton]), 16));

    // Painted before the call returns: no message is processed in between.
    AttachSkin(120, 60, 30);
    scheme = Expected(120, 60, 30);
    EXPECT_EQ(Background(), Ref(scheme[kWindow]));
    EXPECT_EQ(PixelOf(form, "编辑框", 60, 12), Ref(scheme[kField]));
    EXPECT_TRUE(Near(PixelOf(form, "按钮", 50, 4), Ref(scheme[kButton]), 16));
    EXPECT_NE(Ref(scheme[kWindow]), Ref(Expected(0, 0, 0)[kWindow]));
}

// A few shifted colours worked out by hand, so that the engine is not only measured against
// the colour code it is built from. The built-in window colour #DCE6F1 = (220, 230, 241) is, in
// HSL, hue 211.4 degrees, lightness l = (241 + 220) / 510 = 0.9039 and saturation
// s = (241 - 220) / (510 - 241 - 220) = 21/49 = 0.4286; its middle channel lies 10/21 of the way
// from the smallest to the largest, which a change of s or l keeps.
// - Hue +180: s and l stay, so the largest and the smallest channel change places and the middle
//   one becomes largest + smallest - middle: (241, 231, 220). The field colour #FBFDFF
//   = (251, 253, 255) likewise becomes (255, 253, 251).
// - Saturation 100: s = 1; the largest channel is l + s - l*s = 1 (255), the smallest
//   2l - 1 = 0.8078 (206.0), the middle 206.0 + 49.0 * 10/21 = 229.3: (206, 229, 255).
// - Brightness 100: l moves 80 % of the way to 1: 0.9039 + 0.8 * 0.0961 = 0.9808; the largest
//   channel is l + s - l*s = 0.9890 (252.2), the smallest 2l - 0.9890 = 0.9725 (248.0), the
//   middle 248.0 + 4.2 * 10/21 = 250.0: (248, 250, 252).
TEST_F(SkinEngineTest, ShiftedColoursAreTheOnesWorkedOutByHand)
{
    const struct {
        int hue, saturation, brightness;
        COLORREF window;
    } cases[] = {
        {0, 0, 0, RGB(220, 230, 241)},
        {180, 0, 0, RGB(241, 231, 220)},
        {0, 100, 0, RGB(206, 229, 255)},
        {0, 0, 100, RGB(248, 250, 252)},
    };
    for (const auto& c : cases) {
        AttachSkin(c.hue, c.saturation, c.brightness);
        EXPECT_EQ(Background(), c.window) << c.hue << ", " << c.saturation << ", " << c.brightness;
    }
    AttachSkin(180, 0, 0);
    EXPECT_EQ(PixelOf(form, "编辑框", 60, 12), RGB(255, 253, 251));
}

// The left end of a window's title bar, in window coordinates.
COLORREF TitleBarColour(HWND window)
{
    RECT bounds;
    GetWindowRect(window, &bounds);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    HDC dc = GetWindowDC(window);
    COLORREF colour = GetPixel(dc, origin.x - bounds.left, origin.y - bounds.top - 5);
    ReleaseDC(window, dc);
    return colour;
}

TEST_F(SkinEngineTest, TitleBarsTakeTheSkinsCaptionColoursActiveOrNot)
{
    HWND window = (HWND)form.Handle();
    for (int hue : {0, 150}) {
        AttachSkin(hue, 0, 0);
        const Scheme scheme = Expected(hue, 0, 0);
        SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
        EXPECT_EQ(TitleBarColour(window), Ref(scheme[kCaption])) << hue;
        SendMessageW(window, WM_NCACTIVATE, FALSE, 0);
        EXPECT_EQ(TitleBarColour(window), Ref(scheme[kInactiveCaption])) << hue;
    }
}

TEST_F(SkinEngineTest, TheProgramsOwnQuestionsForSystemColoursGetTheSkinsAnswers)
{
    AttachSkin(-60, 20, 10);
    const Scheme scheme = Expected(-60, 20, 10);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), Ref(scheme[kWindow]));
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), Ref(scheme[kText]));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), Ref(scheme[kField]));
    LOGBRUSH brush = {};
    GetObjectW(GetSysColorBrush(COLOR_BTNFACE), sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, Ref(scheme[kWindow]));
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    AttachSkin(60, 20, 10);
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), highlight);  // selections keep the system's colours
}

TEST_F(SkinEngineTest, AColourThatTheProgramChoseItselfStands)
{
    AttachSkin(0, 0, 0);
    const Scheme scheme = Expected(0, 0, 0);
    HWND window = (HWND)form.Handle();
    HDC dc = CreateCompatibleDC(nullptr);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    auto plain = (HBRUSH)SendMessageW(window, WM_CTLCOLORSTATIC, (WPARAM)dc,
                                      (LPARAM)form["标签"].Handle());
    LOGBRUSH brush = {};
    GetObjectW(plain, sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, Ref(scheme[kWindow]));
    EXPECT_EQ(GetTextColor(dc), Ref(scheme[kText]));
    // The transparent label answers for itself (no brush: what lies beneath shows).
    auto transparent = (HBRUSH)SendMessageW(window, WM_CTLCOLORSTATIC, (WPARAM)dc,
                                            (LPARAM)form["透明标签"].Handle());
    EXPECT_EQ(transparent, (HBRUSH)GetStockObject(NULL_BRUSH));
    DeleteDC(dc);
}

TEST_F(SkinEngineTest, APushButtonKeepsTheSkinsFaceWhenPressedAndReleased)
{
    AttachSkin(0, 0, 0);
    guitest::Pump(50);
    HWND button = (HWND)form["按钮"].Handle();
    const COLORREF released = PixelOf(form, "按钮", 50, 4);
    SendMessageW(button, BM_SETSTATE, TRUE, 0);
    const COLORREF pressed = PixelOf(form, "按钮", 50, 4);
    SendMessageW(button, BM_SETSTATE, FALSE, 0);
    EXPECT_NE(pressed, released);  // a pressed face is shaded the other way
    EXPECT_TRUE(Near(pressed, Ref(Expected(0, 0, 0)[kButtonShade]), 20));
    EXPECT_EQ(PixelOf(form, "按钮", 50, 4), released);
}

// The same check with a skin that reads shows that it would see a change.
TEST_F(SkinEngineTest, ASkinThatDoesNotReadChangesNothingWhereOneThatReadsDoes)
{
    std::string otherWindow = platform::ProgramData("BUILTINSKIN");
    const std::size_t window = otherWindow.find("#DCE6F1");
    ASSERT_NE(window, std::string::npos);
    otherWindow.replace(window, 7, "#F0E0D0");
    const struct {
        const char* what;
        std::string skin;
        bool reads;
    } cases[] = {
        {"one role only", "QuillaneSkin 1\nwindow #000000\n", false},
        {"empty", "", false},
        {"the built-in skin with another window colour", otherWindow, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AttachSkin(30, 0, 0);
        const COLORREF before = Background();
        AttachSkinData(c.skin, "", 0, 0, 0);
        if (c.reads) {
            EXPECT_EQ(Background(), RGB(0xF0, 0xE0, 0xD0));
            EXPECT_NE(Background(), before);
        } else {
            EXPECT_EQ(Background(), before);
        }
    }
}

TEST_F(SkinEngineTest, WithoutAnEngineTheSkinCallsDoNothing)
{
    AttachSkin(30, 0, 0);
    const COLORREF before = Background();
    Globals().SkinEngine = std::make_unique<MemoryDllLoader>();
    AttachSkin(-90, 100, 100);
    SetSkinMenuAlpha(10);
    SetSkinWindowAlpha(form, 10);
    guitest::Pump(50);
    EXPECT_EQ(Background(), before);
    EXPECT_FALSE(GetWindowLongW((HWND)form.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
}

TEST_F(SkinEngineTest, OneWindowTakesItsAlphaAndKeepsItsOtherStyles)
{
    HWND window = (HWND)form.Handle();
    SetSkinWindowAlpha(form, 255);  // opaque already: the window is not made layered
    EXPECT_FALSE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    SetSkinWindowAlpha(form, 180);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 180);
    EXPECT_EQ(flags, (DWORD)LWA_ALPHA);
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    Globals().CurrentAlpha = 210;
    ApplyWindowAlpha(form);
    GetLayeredWindowAttributes(window, nullptr, &alpha, &flags);
    EXPECT_EQ(alpha, 210);
}

// Inspections made from a timer inside a modal loop (a message box's or a menu's).
struct Seen {
    bool found = false;
    COLORREF background = 0;
    COLORREF button = 0;
    BYTE alpha = 0;
    bool layered = false;
};
Seen seen;
int ticks = 0;

void CALLBACK InspectBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = FindWindowW(L"#32770", L"皮肤测试");
    if ((!box || !IsWindowVisible(box)) && ++ticks < 50)
        return;
    KillTimer(nullptr, timer);
    if (!box)
        return;
    seen.found = true;
    HDC dc = GetDC(box);
    seen.background = GetPixel(dc, 3, 3);
    ReleaseDC(box, dc);
    HWND ok = GetDlgItem(box, IDOK);
    RECT place;
    GetClientRect(ok, &place);
    dc = GetDC(ok);
    seen.button = GetPixel(dc, place.right / 2, 4);
    ReleaseDC(ok, dc);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST_F(SkinEngineTest, AStandardMessageBoxIsSkinned)
{
    AttachSkin(90, 30, 0);
    const Scheme scheme = Expected(90, 30, 0);
    seen = {};
    ticks = 0;
    UINT_PTR timer = SetTimer(nullptr, 0, 100, InspectBox);
    platform::ShowMessageBox("数据保存成功！", platform::kBoxInformation, "皮肤测试");
    KillTimer(nullptr, timer);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.background, Ref(scheme[kWindow]));
    EXPECT_TRUE(Near(seen.button, Ref(scheme[kButton]), 16));
}

void CALLBACK InspectMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND menu = FindWindowW(L"#32768", nullptr);
    if ((!menu || !IsWindowVisible(menu)) && ++ticks < 50)
        return;
    KillTimer(nullptr, timer);
    if (menu) {
        seen.found = true;
        DWORD flags = 0;
        seen.layered = GetLayeredWindowAttributes(menu, nullptr, &seen.alpha, &flags);
        HDC dc = GetDC(menu);
        RECT place;
        GetClientRect(menu, &place);
        seen.background = GetPixel(dc, place.right - 4, place.bottom - 3);
        ReleaseDC(menu, dc);
    }
    EndMenu();
}

TEST_F(SkinEngineTest, PopUpMenusTakeTheMenuAlphaAndTheSkinsBackground)
{
    AttachSkin(0, 0, 0);
    SetSkinMenuAlpha(200);
    seen = {};
    // A window of another program taking the foreground closes a menu at once: try again.
    for (int attempt = 0; attempt < 5 && !seen.found; ++attempt) {
        ticks = 0;
        UINT_PTR timer = SetTimer(nullptr, 0, 100, InspectMenu);
        platform::PopUpMenuAtMouse(form.Handle(), {{"书刊列表导出", 1, true, {}}});
        KillTimer(nullptr, timer);
    }
    SetSkinMenuAlpha(255);
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(seen.layered);
    EXPECT_EQ(seen.alpha, 200);
    EXPECT_EQ(seen.background, Ref(Expected(0, 0, 0)[kMenu]));
}

}  // namespace
