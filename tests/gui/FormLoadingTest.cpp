// Loading and unloading windows: non-modal and modal, settings written before loading,
// the created and will-be-destroyed events, names for automation and the UI font.
#include "gui/DemoWindow.h"
#include "platform/gui/Gui.h"
#include "platform/text/WideText.h"
#include "platform/gui/services/UiFont.h"
#include "support/GuiDriver.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

using namespace guitest;

namespace {

// Builds a three-control window under the given name, so each test looks up its own window by
// name. The design text 设计文本 shows whether the edit box was reset.
gui::FormDescription SmallWindow(const std::string& name)
{
    using namespace gui::design;
    gui::FormDescription form;
    form.name = name;
    form.caption = "提示信息：";
    form.place = {100, 100, 300, 200};
    form.controls = {EditBox("编辑框", {10, 10, 150, 22}, "设计文本"),
                     Button("知道了按钮", {10, 50, 80, 26}, "知道了"),
                     CheckBox("清除", {10, 90, 80, 20}, "清除")};
    return form;
}

}  // namespace

TEST(FormLoading, NonModalLoadRunsCreatedHandlerBeforeReturningAndShows)
{
    gui::Form window(SmallWindow("Reminder"));
    bool createdRan = false;
    // The handler runs inside Load: it already sees the window loaded and the design text in
    // place, and createdRan proves it ran before Load returned.
    window.onCreated = [&] {
        createdRan = true;
        EXPECT_TRUE(window.IsLoaded());
        EXPECT_EQ(window["编辑框"].Text(), "设计文本");
    };
    window.Load();
    EXPECT_TRUE(createdRan);
    HWND handle = FindWindowNamed("Reminder");
    ASSERT_EQ(handle, (HWND)window.Handle());
    EXPECT_TRUE(IsShown(handle));
    EXPECT_EQ(ReadText(handle), "提示信息：");
    window.Unload();
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(FindWindowNamed("Reminder"), nullptr);
}

TEST(FormLoading, EveryWindowAndControlCarriesItsNameAsAnAtom)
{
    gui::Form window(demo::DemoWindow());
    window.Load();
    HWND handle = (HWND)window.Handle();
    // Each control with a handle must carry the name property as a nonzero atom, and a lookup by
    // that name under the top window must give back that very handle.
    for (const auto& control : window.Controls()) {
        if (!control->Handle())
            continue;  // timers and components have no native window
        ATOM atom = (ATOM)(ULONG_PTR)GetPropW((HWND)control->Handle(), L"QuillaneName");
        ASSERT_NE(atom, 0) << control->Name();
        EXPECT_EQ(FindControl(handle, control->Name()), (HWND)control->Handle()) << control->Name();
    }
    EXPECT_EQ(NameOf(handle), "DemoWindow");
    window.Unload();
}

TEST(FormLoading, ControlsUseAnInstalledChineseFont)
{
    // The face name must not be empty or Tahoma, and both an edit box and a radio button must be
    // drawn with it.
    const std::string face = platform::GbkFromWide(platform::UiFontFaceName());
    EXPECT_FALSE(face.empty());
    EXPECT_NE(face, "Tahoma");
    gui::Form window(demo::DemoWindow());
    window.Load();
    EXPECT_EQ(FontFaceOf((HWND)window["姓名编辑框"].Handle()), face);
    EXPECT_EQ(FontFaceOf((HWND)window["同意协议"].Handle()), face);
    window.Unload();
}

TEST(FormLoading, SettingsWrittenBeforeLoadTakeEffectAtEveryLaterLoad)
{
    gui::Form window(SmallWindow("Editor"));
    // All these writes are made before the first Load, and each must show at both loads of the
    // loop below, including the tag read by the created handler.
    window.SetTag("修改");
    window.SetVisible(false);
    window["编辑框"].SetText("A-1");
    window["编辑框"].SetTag("条码");
    window["知道了按钮"].SetEnabled(false);
    window.Get<gui::CheckBox>("清除").SetChecked(true);
    std::string tagSeenAtCreation;
    window.onCreated = [&] { tagSeenAtCreation = window.Tag(); };

    for (int load = 0; load < 2; ++load) {
        window.Load();
        HWND handle = (HWND)window.Handle();
        EXPECT_EQ(tagSeenAtCreation, "修改");
        EXPECT_FALSE(IsShown(handle)) << "a window hidden before loading stays hidden";
        EXPECT_EQ(ReadText(FindControl(handle, "编辑框")), "A-1");
        EXPECT_FALSE(IsEnabled(FindControl(handle, "知道了按钮")));
        EXPECT_TRUE(IsChecked(FindControl(handle, "清除")));
        EXPECT_EQ(window["编辑框"].Tag(), "条码");
        window.SetVisible(true);
        EXPECT_TRUE(IsShown(handle));
        window.Unload();
        // Hiding again after Unload matters: a window shown while loaded is shown at its next
        // load, as the next test checks, so without this line the second pass would fail its
        // hidden check.
        window.SetVisible(false);
    }
}

// The login window is once loaded hidden and shown by its opener; a later opener that only
// sets its tag finds it shown.
TEST(FormLoading, WindowShownAfterAHiddenLoadIsShownAtItsNextLoad)
{
    gui::Form window(SmallWindow("LoginWindow"));
    window.SetVisible(false);
    window.Load();
    window.SetVisible(true);
    window.Unload();
    window.SetTag("重新登录");
    window.Load();
    // The tag write between the loads does not change the shown state kept from the last load.
    EXPECT_TRUE(IsShown((HWND)window.Handle()));
    window.Unload();
}

// The rights written into a closed window hold at each opening, whatever a mode of the open
// window did to the same control (a look-only mode disables the commit button).
TEST(FormLoading, WritesWhileLoadedLastUntilTheWindowIsDestroyed)
{
    gui::Form window(SmallWindow("CirculationWindow"));
    window["知道了按钮"].SetEnabled(true);
    window["编辑框"].SetVisible(false);
    // Writes made before Load are the window's settings; writes made while loaded last only until
    // Unload, so afterwards the button reads enabled and the text reads the design text again.
    window.Load();
    window["知道了按钮"].SetEnabled(false);
    window["编辑框"].SetVisible(true);
    window["编辑框"].SetText("查找内容");
    window.Get<gui::CheckBox>("清除").SetChecked(true);
    window.Unload();
    EXPECT_TRUE(window["知道了按钮"].Enabled());
    EXPECT_EQ(window["编辑框"].Text(), "设计文本");

    window.Load();
    HWND handle = (HWND)window.Handle();
    EXPECT_TRUE(IsEnabled(FindControl(handle, "知道了按钮")));
    // The edit box stays hidden because its hiding was written before the first load; the show
    // made while loaded is dropped, as are the text and the check.
    EXPECT_FALSE(IsShown(FindControl(handle, "编辑框")));
    EXPECT_EQ(ReadText(FindControl(handle, "编辑框")), "设计文本");
    EXPECT_FALSE(IsChecked(FindControl(handle, "清除")));
    window.Unload();
}

// A lasting write (the operator's rights) made while the window is open holds at every later
// opening too; one made for a window not made yet holds from its first opening.
TEST(FormLoading, LastingWritesHoldAtEveryLaterLoad)
{
    gui::Form window(SmallWindow("LastingWindow"));
    window.Load();
    // A lasting write acts on the open window at once and is kept through Unload, unlike the
    // ordinary write on 清除 below it.
    window["知道了按钮"].SetLastingEnabled(false);
    EXPECT_FALSE(IsEnabled(FindControl((HWND)window.Handle(), "知道了按钮")));
    window["清除"].SetEnabled(false);  // an ordinary write, for this opening only
    window.Unload();
    EXPECT_FALSE(window["知道了按钮"].Enabled());
    EXPECT_TRUE(window["清除"].Enabled());
    window.Load();
    EXPECT_FALSE(IsEnabled(FindControl((HWND)window.Handle(), "知道了按钮")));
    EXPECT_TRUE(IsEnabled(FindControl((HWND)window.Handle(), "清除")));
    // An ordinary write on the open window overrides the lasting one only until Unload, so the
    // next load disables the button again.
    window["知道了按钮"].SetEnabled(true);  // a mode of the open window
    window.Unload();
    window.Load();
    EXPECT_FALSE(IsEnabled(FindControl((HWND)window.Handle(), "知道了按钮")));
    window.Unload();

    // The free function stores a lasting write by window and control name before any Form of that
    // name exists. A write for an unknown control name is made without error and leaves the other
    // controls alone, and writing true later re-enables the button at the next load.
    gui::SetLastingEnabled("LaterWindow", "知道了按钮", false);
    gui::SetLastingEnabled("LaterWindow", "no such control", false);
    gui::Form later(SmallWindow("LaterWindow"));
    later.Load();
    EXPECT_FALSE(IsEnabled(FindControl((HWND)later.Handle(), "知道了按钮")));
    EXPECT_TRUE(IsEnabled(FindControl((HWND)later.Handle(), "清除")));
    later.Unload();
    gui::SetLastingEnabled("LaterWindow", "知道了按钮", true);
    later.Load();
    EXPECT_TRUE(IsEnabled(FindControl((HWND)later.Handle(), "知道了按钮")));
    later.Unload();
}

TEST(FormLoading, PicturesAndListSettingsWrittenBeforeLoadAreShownAtLoad)
{
    gui::Form window(demo::DemoWindow());
    auto& photo = window.Get<gui::PictureControl>("照片框");
    photo.SetPicture(SolidPng(10, 10, 0xFF203040));
    window.Get<gui::StatusBar>("状态条").SetPartText(1, "每日金句：");
    window.Get<gui::Slider>("滑块条1").SetPosition(45);
    window.Load();
    // UpdateWindow forces the pending paint, so the pixel read at (5, 5) of the 10 by 10 picture
    // sees the picture set before Load.
    UpdateWindow((HWND)photo.Handle());
    HDC dc = GetDC((HWND)photo.Handle());
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0x20, 0x30, 0x40));
    ReleaseDC((HWND)photo.Handle(), dc);
    // The slider and the status part are read straight from the native controls with the
    // common-control messages, so the writes made before Load must have reached them.
    EXPECT_EQ(SendMessageW((HWND)window["滑块条1"].Handle(), TBM_GETPOS, 0, 0), 45);
    wchar_t part[64] = {};
    SendMessageW((HWND)window["状态条"].Handle(), SB_GETTEXTW, 1, (LPARAM)part);
    EXPECT_STREQ(part, L"每日金句：");
    window.Unload();
}

TEST(FormLoading, WillBeDestroyedRunsWhileTheControlsStillExist)
{
    gui::Form window(SmallWindow("Category"));
    std::string textAtDestroy;
    window.onWillDestroy = [&] { textAtDestroy = window["编辑框"].Text(); };
    window.Load();
    // SelectAll comes first so the typed text replaces the design text instead of joining it; the
    // handler must then read 新X while the edit box still exists.
    window.Get<gui::EditBox>("编辑框").SelectAll();
    TypeText((HWND)window["编辑框"].Handle(), "新X");
    // Closing the native window, as the operator would, unloads the form and runs the
    // will-be-destroyed handler.
    Close((HWND)window.Handle());  // the operator closes it
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(textAtDestroy, "新X");
}

TEST(FormLoading, LoadingALoadedWindowRestoresItAndMakesNoSecond)
{
    gui::Form window(SmallWindow("Guide"));
    int created = 0;
    window.onCreated = [&] { ++created; };
    window.Load();
    void* first = window.Handle();
    window.SetState(gui::WindowState::Minimized);
    EXPECT_TRUE(IsIconic((HWND)first));
    // This second Load finds the window already loaded: the handle stays the same, onCreated does
    // not run again, and the minimized window is restored.
    window.Load();
    EXPECT_EQ(window.Handle(), first);
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(IsIconic((HWND)first));
    window.Unload();
}

TEST(FormLoading, VisibleModalWindowWaitsUntilClosedAndDisablesTheOthers)
{
    gui::Form opener(SmallWindow("MainWindow"));
    gui::Form modal(SmallWindow("DueReminderWindow"));
    opener.Load();
    std::vector<std::string> steps;
    // Unloading from the click handler is what ends the modal Load below.
    modal["知道了按钮"].onClicked = [&] {
        steps.push_back("clicked");
        modal.Unload();
    };
    // The callback runs once the modal window is shown, from inside the modal Load, and clicks its
    // button; the recorded steps prove that Load returned only after the click.
    WhenShown("DueReminderWindow", [&] {
        steps.push_back("shown");
        EXPECT_FALSE(IsEnabled((HWND)opener.Handle())) << "the opener takes no input";
        Click(FindControl("DueReminderWindow", "知道了按钮"));
    });
    modal.Load(gui::LoadMode::Modal);
    steps.push_back("returned");
    EXPECT_EQ(steps, (std::vector<std::string>{"shown", "clicked", "returned"}));
    EXPECT_FALSE(modal.IsLoaded());
    EXPECT_TRUE(IsEnabled((HWND)opener.Handle()));
    opener.Unload();
}

TEST(FormLoading, HiddenModalWindowReturnsAtOnceAndItsFirstShowWaits)
{
    gui::Form opener(SmallWindow("MainWindow"));
    gui::Form modal(SmallWindow("CirculationWindow"));
    opener.Load();
    modal.SetVisible(false);
    // A modal window loaded hidden does not wait: Load returns with the window loaded, so the
    // opener can fill it in before showing it.
    modal.Load(gui::LoadMode::Modal);
    ASSERT_TRUE(modal.IsLoaded()) << "the load returned before the window closed";
    EXPECT_FALSE(IsShown((HWND)modal.Handle()));
    modal["编辑框"].SetText("由打开者填写");  // the opener fills it between load and show
    std::string seen;
    WhenShown("CirculationWindow", [&] {
        seen = ReadText(FindControl("CirculationWindow", "编辑框"));
        Close(FindWindowNamed("CirculationWindow"));
    });
    // Showing the window is now the call that waits, until the callback closes it.
    modal.SetVisible(true);
    EXPECT_EQ(seen, "由打开者填写");
    EXPECT_FALSE(modal.IsLoaded()) << "the first show returned only after the window closed";
    EXPECT_TRUE(IsEnabled((HWND)opener.Handle()));
    opener.Unload();
}

TEST(FormLoading, ModalWindowOpenedFromAModalWindowNests)
{
    gui::Form outer(SmallWindow("BookEditorWindow"));
    gui::Form inner(SmallWindow("CategoryWindow"));
    std::vector<std::string> steps;
    // The outer window's click handler opens the inner window modally; that Load waits inside the
    // outer window's own wait, and afterwards the handler unloads the outer window.
    outer["知道了按钮"].onClicked = [&] {
        inner.Load(gui::LoadMode::Modal);
        steps.push_back("inner closed");
        outer.Unload();
    };
    WhenShown("BookEditorWindow", [&] {
        // The inner callback is registered only once the outer window is shown; it unloads the
        // inner window, which lets the click handler go on.
        WhenShown("CategoryWindow", [&] {
            EXPECT_FALSE(IsEnabled((HWND)outer.Handle()));
            steps.push_back("inner shown");
            inner.Unload();
        });
        Click(FindControl("BookEditorWindow", "知道了按钮"));
    });
    outer.Load(gui::LoadMode::Modal);
    EXPECT_EQ(steps, (std::vector<std::string>{"inner shown", "inner closed"}));
}
