// The login window: its creation, the login page's look-ups, placeholders and keys, the login
// with its hand-over to the main window, and the re-login entry.
#include "accounts/LoginWindow.h"

#include "accounts/AccountForm.h"
#include "accounts/AccountSubmission.h"
#include "accounts/LoginPassword.h"
#include "accounts/LoginWindowControls.h"
#include "accounts/LoginWindowForm.h"
#include "accounts/UserRow.h"
#include "app/GlobalState.h"
#include "app/RunProgram.h"
#include "appearance/SkinCalls.h"
#include "circulation/DueReminderWindow.h"
#include "platform/crypto/SecretStore.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/Delay.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/gui/services/MouseAndRandom.h"
#include "platform/picture/ProgramPictures.h"
#include "platform/skin/SkinControls.h"
#include "platform/skin/SkinPainter.h"
#include "platform/skin/WindowLayer.h"
#include "store/BusyFile.h"
#include "store/Connections.h"
#include "store/DatabaseOpening.h"
#include "store/OneRowChange.h"
#include "store/Settings.h"
#include "workspace/MainWindow.h"
#include "workspace/MainWindowSetUp.h"
#include "workspace/OperatorWindows.h"

#include <functional>
#include <utility>
#include <vector>

using namespace login;

namespace {

namespace setting = skin::setting;
namespace event = skin::event;
using platform::SqlText;

const char* const kGuest = "游客";
const char* const kRelogin = "重新登录";

// True from the moment a login has passed its checks until the window is gone: clicks and
// Enter are ignored meanwhile (the fade-in keeps processing events).
bool handingOver = false;

// The login window's creations during this run.
unsigned creations = 0;

// Main-window tools clicked during a hand-over that need the login window, in the order clicked:
// they run once the hand-over has destroyed it.
std::vector<std::function<void()>> toolsAfterHandOver;

std::string AccountText()
{
    return skin::TextSetting(Part("登录账号编辑框EX"), setting::kComboText);
}

std::string PasswordText()
{
    return skin::TextSetting(Part("登录密码编辑框EX"), setting::kEditText);
}

void SetPasswordText(const std::string& text)
{
    skin::SetSetting(Part("登录密码编辑框EX"), setting::kEditText, text);
}

void LoginMessage(const std::string& text, const std::string& title)
{
    LoginWindowMessage(text, title, platform::kBoxOk, 5000);
}

void FillRememberedPassword(const UserRow& row)
{
    if (row.rememberPassword) {
        SetChecked("记住密码", true);
        SetChecked("记住账号", true);
        SetPasswordText(platform::UnprotectSecret(row.keptPassword).value_or(""));
        ShowControl("登录密码遮盖", setting::kLabelVisible, false);
    } else {
        SetChecked("记住账号", row.rememberAccount);
        SetChecked("记住密码", false);
        SetPasswordText("");
        ShowControl("登录密码遮盖", setting::kLabelVisible, true);
    }
}

// The account typed: its mark, avatar, remember boxes and remembered password. A look-up that
// the busy file did not answer leaves them as they stand (never "no such account", never a
// remembered password cleared).
void ShowKnownAccount()
{
    UserRow row;
    if (!LookUpUserRow(LoginConnection(), AccountText(), row)) return;
    SetMark("提示1", row.exists ? TickMark() : ErrorMark());
    // No row, or a row without a picture: the default avatar.
    const std::string avatar =
        row.picture.empty() ? platform::ProgramPicture("LoginDefaultAvatar") : row.picture;
    skin::SetSetting(Part("登录头像框EX1"), setting::kPicture, avatar);
    FillRememberedPassword(row);
}

void FillRememberedAccounts()
{
    auto& database = LoginConnection();
    auto& accounts = LoginWindow().Get<gui::ComboBox>("登录账号编辑框EX");
    std::vector<std::string> names;
    const auto read = [&] {
        names.clear();
        return database.ReadRows("select 用户名 from 用户库 where 记住账号 ='是'",
                                 [&names](const platform::RowValues& row) {
                                     names.push_back(row.Field(1).AsText());
                                 });
    };
    // The list stays as it stands when the busy file is not read.
    if (ReadWhileOperatorRetries(database, read)) {
        // The list is emptied item by item: emptying it at once would also empty the box, and
        // what the operator typed while the window was still being set up stays there.
        while (accounts.ItemCount() > 0)
            accounts.RemoveItem(0);
        for (const std::string& name : names) accounts.AddItem(name);
        // Nothing typed: the first remembered account stands in the box.
        if (AccountText().empty())
            skin::SetSetting(accounts, setting::kComboCurrentItem, 1);
    }
    ShowKnownAccount();
}

// The login's remembered settings are written together; a file that another program holds is
// said, with a retry (the login itself stands either way).
void SaveRememberFlags()
{
    const std::string where = " where [用户名]=" + SqlText(AccountText());
    bool rememberAccount = IsChecked("记住账号") || IsChecked("记住密码");
    (void)ChangeRows(LoginConnection(), {std::string("Update [用户库] set [记住账号]='") +
                                             (rememberAccount ? "是" : "否") + "'" + where,
                                         std::string("Update [用户库] set [记住密码]='") +
                                             (IsChecked("记住密码") ? "是" : "否") + "'" + where});
}

// The remembered password is kept only while the operator asks for it, protected for the
// Windows user; otherwise it is emptied.
void RememberPassword(const std::string& account, const std::string& password)
{
    std::string kept = IsChecked("记住密码") ? platform::ProtectSecret(password) : std::string();
    (void)ChangeRows(MainConnection(), {"Update [用户库] set [临时密码]=" + SqlText(kept) +
                                            " where [用户名]=" + SqlText(account)});
}

// The fade ends at the saved transparency's alpha, which menus and the windows opened from now
// on take too. A re-login started meanwhile has hidden the main window: the fade stops there.
void FadeInMainWindow()
{
    int transparency = ReadSkinSettings().TM;
    for (int alpha : FadeInAlphas(transparency)) {
        if (!MainWindow().Visible()) break;
        SetLayeredAlpha(MainWindow(), alpha);
        platform::DelayProcessingEvents(10);
    }
    SetSkinMenuAlpha(255 - transparency);
    Globals().CurrentAlpha = 255 - transparency;
}

void HandOverToMainWindow()
{
    // The new operator's rights hold before the main window can be used: a desk opened during
    // the fade-in (or still open from the last login) never keeps the last operator's.
    ApplyOperatorRights(RightsOfUser(Globals().CurrentUserName));
    SetLayeredAlpha(MainWindow(), 0);
    MainWindow().SetVisible(true);
    MainWindow().SetEnabled(true);
    const SkinSettings skin = ReadSkinSettings();
    AttachSkin(skin.SD - 180, skin.BH, skin.LD);
    // The fill thread gets a copy of the avatar: the login window is gone before it ends.
    StartMainWindowSetUp(skin::TextSetting(Part("登录头像框EX1"), setting::kPicture));
    FadeInMainWindow();
    if (LoginWindow().Tag() != kRelogin && MainWindow().Visible())
        CheckOverdueLoans();
    PlayEffect(skin::kHideMode);
    SaveRememberFlags();
    LoginConnection().Close();
    LoginWindow().Unload();
    for (auto& tool : std::exchange(toolsAfterHandOver, {})) tool();
}

void PerformLogin()
{
    ShowControl("提示1", setting::kPictureVisible, true);
    ShowControl("提示2", setting::kPictureVisible, true);
    const std::string account = AccountText();
    if (account.empty()) {
        SetMark("提示1", ErrorMark());
        SetMark("提示2", ErrorMark());
        LoginMessage("请输入帐号", "提示：");
        skin::SetKeyboardFocus(Part("登录账号编辑框EX"));
        return;
    }
    SetMark("提示1", "");
    SetMark("提示2", "");
    const std::string password = PasswordText();
    if (account != kGuest && password.empty()) {
        SetMark("提示2", ErrorMark());
        LoginMessage("请输入密码", "提示：");
        skin::SetKeyboardFocus(Part("登录密码编辑框EX"));
        return;
    }
    // A login that the busy file did not answer is told so, never as a wrong password.
    UserRow row;
    if (!LookUpUserRow(MainConnection(), account, row)) return;
    if (!row.exists || !CheckStoredPassword(account, password, row.password)) {
        LoginMessage("登陆密码错误，请重新确认！", "错误提示：");
        SetPasswordText("");
        SetMark("提示2", ErrorMark());
        return;
    }
    auto& globals = Globals();
    // The operator of record changes only now: loans made on a desk left open during a
    // re-login are never recorded under a name whose password was not given.
    globals.CurrentUserName = account;
    handingOver = true;
    SetMark("提示1", TickMark());
    SetMark("提示2", TickMark());
    RememberPassword(account, password);
    HandOverToMainWindow();
}

void OnLoginButton()
{
    if (handingOver)
        return;
    ShowControl("登录头像图片框EX2", setting::kPictureVisible, false);
    ShowControl("登录头像图片框EX3", setting::kPictureVisible, true);
    PerformLogin();
}

void OnLoginAccountKey(int key)
{
    if (key == gui::key::Tab)
        skin::SetKeyboardFocus(Part("登录密码编辑框EX"));
    else if (key == gui::key::Enter)
        OnLoginButton();
}

void OnLoginPasswordKey(int key)
{
    if (key == gui::key::Enter && (AccountText() == kGuest || !PasswordText().empty()))
        OnLoginButton();
}

// Placeholders: hidden while their box has the focus, shown again when it is left empty.
void OnLoginAccountFocus(int kind)
{
    ShowControl("提示1", setting::kPictureVisible, false);
    if (kind == event::kFocusGained)
        ShowControl("登录帐号遮盖", setting::kLabelVisible, false);
    else if (AccountText().empty())
        ShowControl("登录帐号遮盖", setting::kLabelVisible, true);
}

void OnLoginPasswordFocus(int kind)
{
    ShowControl("提示1", setting::kPictureVisible, true);
    ShowControl("提示2", setting::kPictureVisible, false);
    if (kind == event::kFocusGained)
        ShowControl("登录密码遮盖", setting::kLabelVisible, false);
    else if (PasswordText().empty())
        ShowControl("登录密码遮盖", setting::kLabelVisible, true);
}

void OnRememberPasswordChecked()
{
    if (IsChecked("记住密码"))
        SetChecked("记住账号", true);
}

void OnRememberAccountChecked()
{
    if (!IsChecked("记住账号"))
        SetChecked("记住密码", false);
}

void MinimiseLoginWindow()
{
    LoginWindow().SetState(gui::WindowState::Minimized);
}

// Closing the window other than by a login ends the program (a password change aside, whose
// main window stays).
void OnLoginWindowDestroyed()
{
    LoginConnection().Close();
    if (!handingOver && LoginWindow().Tag() != "修改密码")
        gui::EndProgram(0);
    handingOver = false;
}

void OnLoginWindowCreated()
{
    gui::Form& window = LoginWindow();
    ++creations;
    handingOver = false;
    skin::ApplySkin(window);
    // Below the skin's header band, which holds the window's own buttons.
    Part("注册信息分组框EX").SetPlace({10, 50, 590, 345});
    Part("协议信息分组框EX").SetPlace({240, 50, 370, 345});
    // The connection is open before the show effect, which processes events: an account
    // typed meanwhile is looked up on it. A start whose file is in use ends when the operator
    // gives it up, as the main connection's opening would end it; one that does not open for
    // another reason is the main connection's opening's to offer the restore.
    SetProgramPaths();
    const std::string tag = window.Tag();
    const bool openedFromMainWindow = tag == kRelogin || tag == "修改密码" || tag == "重置密码";
    if (!OpenLoginConnection() && !openedFromMainWindow)
        gui::EndProgram(0);
    platform::SeedRandomFromClock();
    Globals().LoginEffectNumber = platform::RandomBetween(1, skin::kEffectCount);
    PlayEffect(skin::kShowMode);
    skin::SetMultithreadLevel(1);
    if (tag == kRelogin)
        ShowControl("登录信息分组框EX", setting::kGroupVisible, true);
    auto& agreement = Part("协议编辑框EX");
    skin::SetSetting(agreement, setting::kEditReadOnly, 1);
    skin::SetSetting(agreement, setting::kEditText,
                     platform::ReadFileBytes(platform::ProgramFolder() + "\\license.txt"));
    if (LoginConnection().IsOpen())
        FillRememberedAccounts();
    if (openedFromMainWindow)
        return;

    EnsureOnlyInstance();
    window.SetTag("登录");
    ShowControl("登录信息分组框EX", setting::kGroupVisible, true);
    ShowControl("协议信息分组框EX", setting::kGroupVisible, false);
    ShowControl("注册信息分组框EX", setting::kGroupVisible, false);
    AttachSkin(0, 0, 0);
    MainWindow().SetVisible(false);
    MainWindow().Load();
    skin::SetKeyboardFocus(Part("登录账号编辑框EX"));
}

void BindHandlers(gui::Form& window)
{
    window.onCreated = OnLoginWindowCreated;
    window.onWillDestroy = OnLoginWindowDestroyed;
    // A submission running is never cut off from its window by a close.
    window.onCloseAsked = [] { return !AccountSubmissionWorking(); };
    auto& account = window["登录账号编辑框EX"];
    auto& password = window["登录密码编辑框EX"];
    skin::BindEvent(account, event::kComboChanged, [](int) { ShowKnownAccount(); });
    skin::BindEvent(account, event::kComboKeyPressed, OnLoginAccountKey);
    skin::BindEvent(account, event::kComboMousePressed,
                    [&account](int) { skin::SetKeyboardFocus(account); });
    skin::BindEvent(account, event::kComboFocus, OnLoginAccountFocus);
    skin::BindEvent(password, event::kEditKeyPressed, OnLoginPasswordKey);
    skin::BindEvent(password, event::kEditMousePressed,
                    [&password](int) { skin::SetKeyboardFocus(password); });
    skin::BindEvent(password, event::kEditFocus, OnLoginPasswordFocus);
    skin::BindEvent(window["记住密码"], event::kClicked, [](int) { OnRememberPasswordChecked(); });
    skin::BindEvent(window["记住账号"], event::kClicked, [](int) { OnRememberAccountChecked(); });
    skin::BindEvent(window["登录按钮EX"], event::kClicked, [](int) { OnLoginButton(); });
    skin::BindEvent(window["最小化按钮"], event::kClicked, [](int) { MinimiseLoginWindow(); });
    BindAccountForm(window);
}

}  // namespace

std::vector<int> FadeInAlphas(int transparency)
{
    std::vector<int> alphas;
    int end = 255 - transparency;
    for (int step = 1; step <= end / 5; ++step)
        alphas.push_back(5 * step);
    return alphas;
}

LoginWindowOpening CurrentLoginWindowOpening()
{
    if (!LoginWindow().IsLoaded()) return {};
    return {creations, LoginWindow().Tag()};
}

bool StillOpen(const LoginWindowOpening& opening)
{
    const LoginWindowOpening now = CurrentLoginWindowOpening();
    return opening.creation != 0 && now.creation == opening.creation && now.mode == opening.mode;
}

bool OpenLoginConnection()
{
    return LoginConnection().IsOpen() || OpenConnectionWhileOperatorRetries(LoginConnection()) ||
           !OpenRefusedByTheFile(LoginConnection());
}

void LookUpLoginAccount()
{
    ShowKnownAccount();
}

void AfterLoginHandOver(std::function<void()> tool)
{
    if (handingOver)
        toolsAfterHandOver.push_back(std::move(tool));
    else
        tool();
}

void OpenRelogin()
{
    if (handingOver) {
        // The main window goes at once; the login page comes once the hand-over has ended.
        MainWindow().SetVisible(false);
        AfterLoginHandOver(OpenRelogin);
        return;
    }
    // A password change whose worker works keeps its window until the verdict is in.
    if (AccountSubmissionWorking()) {
        AfterAccountSubmissionWork(OpenRelogin);
        return;
    }
    // A change of operator: nothing the last one opened stays, a password change included.
    CloseOperatorWindows();
    gui::Form& window = LoginWindow();
    if (window.IsLoaded() && window.Tag() == kChange)
        window.Unload();
    if (!OpenLoginConnection())
        return;
    window.SetTag(kRelogin);
    window.Load();
    MainWindow().SetVisible(false);
}

gui::Form& LoginWindow()
{
    static gui::Form& window = gui::LastingForm(LoginWindowForm(), BindHandlers);
    return window;
}
