#include "workspace/MainWindowSetUp.h"

#include <initializer_list>

#include "app/GlobalState.h"
#include "appearance/BackgroundPicture.h"
#include "circulation/CirculationWindow.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "platform/gui/UiThread.h"
#include "platform/picture/ProgramPictures.h"
#include "platform/process/WorkerThread.h"
#include "platform/text/CalendarDate.h"
#include "store/Connections.h"
#include "store/Settings.h"
#include "workspace/HomeStatistics.h"
#include "workspace/MainTimer.h"
#include "workspace/MainWindow.h"

namespace {

// Clears the global that still holds the thread's handle, then closes the handle: the last
// step of each set-up thread.
void EndSetUpThread(void* ownHandle, void* GlobalState::*slot)
{
    gui::RunOnUiThread([&] {
        if (Globals().*slot == ownHandle) Globals().*slot = nullptr;
    });
    platform::CloseThreadHandle(ownHandle);
}

void MainWindowFillThread(void* ownHandle, const std::string& avatarPicture)
{
    FillMainWindowAfterLogin(avatarPicture);
    EndSetUpThread(ownHandle, &GlobalState::FillThreadHandle);
}

void MainWindowLayoutThread(void* ownHandle)
{
    gui::RunOnUiThread(LayoutMainWindow);
    EndSetUpThread(ownHandle, &GlobalState::LayoutThreadHandle);
}

// Lasting states: they hold at every later opening, also of an editor not made yet.
void SetButtonsEnabled(const std::string& windowName, std::initializer_list<const char*> buttons,
                       bool enabled)
{
    for (const char* button : buttons) gui::SetLastingEnabled(windowName, button, enabled);
}

// The day of the month as FormatDateText writes it, without its leading zero.
int DayOfMonthToday()
{
    const std::string date = platform::FormatDateText(platform::Today());
    return std::stoi(date.substr(date.size() - 2));
}

}  // namespace

void StartMainWindowSetUp(const std::string& avatarPicture)
{
    GlobalState& globals = Globals();
    globals.FillThreadHandle = platform::StartThread(
        [avatarPicture](void* own) { MainWindowFillThread(own, avatarPicture); });
    globals.LayoutThreadHandle = platform::StartThread(MainWindowLayoutThread);
}

void ApplyOperatorRights(const OperatorRights& rights)
{
    ApplyDeskRights(rights.clearReturnedLoans, rights.commitLoans);
    SetButtonsEnabled("ReaderEditorWindow", {"添加按钮", "删除按钮"}, rights.editReaders);
    SetButtonsEnabled("BookEditorWindow", {"添加按钮", "删除按钮"}, rights.editBooks);
}

bool QuoteOfTheDay(int dayOfMonth, std::string& quote)
{
    platform::DbValue value;
    if (!MainConnection().ReadValue(
            "select [经文] from [经文库] where ID like " + platform::SqlText(std::to_string(dayOfMonth)),
            value))
        return false;
    quote = value.AsText();
    return true;
}

void FillMainWindowAfterLogin(const std::string& avatarPicture)
{
    // The settings' path lies in the global state, which belongs to the windows' thread; the
    // picture file and the database are read here, on the worker thread.
    std::string picturePath, backgroundChoice;
    bool enhancedFeatures = false;
    gui::RunOnUiThread([&] {
        picturePath = ReadBackgroundPicture();
        backgroundChoice = ReadBackgroundChoice();
        enhancedFeatures = ReadEnhancedFeatures();
    });
    // A file that has grown too large since it was chosen is not read: the built-in background.
    const bool tooLarge = IsBackgroundFileTooLarge(picturePath);
    const std::string customPicture = tooLarge ? "" : platform::ReadFileBytes(picturePath);
    std::string quote;
    const bool quoteRead = QuoteOfTheDay(DayOfMonthToday(), quote);

    // The controls are written in one step on the windows' thread.
    gui::RunOnUiThread([&] {
        gui::Form& window = MainWindow();
        const std::string user = Globals().CurrentUserName;
        auto& custom = window.Get<gui::PictureControl>("更换背景图片");
        auto& background = window.Get<gui::PictureControl>("背景图片框");
        custom.SetPicture(customPicture);
        if (backgroundChoice == "0" || (backgroundChoice == "1" && tooLarge))
            background.SetPicture(platform::ProgramPicture("BuiltInBackground"));
        else if (backgroundChoice == "1")
            background.SetPicture(custom.Picture());
        ShowBackgroundLabels();

        window["用户名标签"].SetText("当前用户：" + user);
        window.Get<gui::PictureControl>("用户头像框").SetPicture(avatarPicture);
        ApplyOperatorRights(RightsOfUser(user));
        window["色调调整按钮"].SetTag(enhancedFeatures ? "开启" : "关闭");
        const bool superAdministrator = CurrentUserMay(OperatorAction::AdministerUsers);
        window["用户管理按钮"].SetEnabled(superAdministrator);
        window["数据库清空按钮"].SetEnabled(superAdministrator);
        // A quote that could not be read leaves the part unwritten: "每日金句：" alone would say
        // that the day has none.
        if (quoteRead) window.Get<gui::StatusBar>("状态条").SetPartText(1, "每日金句：" + quote);
        // On the windows' thread, so that its record set is never shared with a handler's.
        RefreshHomeStatistics();
    });
}

void LayoutMainWindow()
{
    gui::Form& window = MainWindow();
    window.Get<gui::Timer>("时钟1").SetPeriod(1);
    const int width = window.Width();
    const int height = window.Height();
    gui::Control& leftColumn = window["左侧底色"];
    leftColumn.SetHeight(height - 100);
    gui::Control& tabs = window["高级选择夹"];
    tabs.SetPlace({tabs.Left(), tabs.Top(), width - leftColumn.Width(), height - 103});
    const int tabWidth = tabs.Width();
    const int tabHeight = tabs.Height();
    for (const char* name : {"背景图片框", "超级列表框"}) {
        gui::Control& control = window[name];
        control.SetPlace({control.Left(), control.Top(), tabWidth - 3, tabHeight - 30});
    }
    window["查找会员"].SetLeft(tabWidth - 45);
    window["查找内容框"].SetLeft(tabWidth - 150);
    window["查找组合框1"].SetLeft(tabWidth - 280);
    gui::Control& watermark = window["水印标签"];
    watermark.SetPlace({tabWidth - 200, tabHeight - 85, watermark.Width(), watermark.Height()});
    ToggleStatisticsPanel(window);
    ToggleStatisticsPanel(window);
}
