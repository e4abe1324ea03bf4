// The agreement page and the account form: entering them in each mode, the look-ups of the
// name box's user, the way back to the login page, and the avatar.
#include "accounts/AccountForm.h"

#include <vector>

#include "accounts/AccountFormHints.h"
#include "accounts/AccountSubmission.h"
#include "accounts/Captcha.h"
#include "accounts/LoginWindow.h"
#include "accounts/LoginWindowControls.h"
#include "accounts/UserRow.h"
#include "app/GlobalState.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/picture/Picture.h"
#include "platform/picture/ProgramPictures.h"
#include "platform/skin/SkinControls.h"
#include "platform/skin/WindowLayer.h"
#include "platform/text/GbkText.h"
#include "store/CommonDialog.h"
#include "store/Connections.h"

using namespace login;

namespace {

namespace setting = skin::setting;

const char* const kBack = "返回";

// A larger avatar is refused: it would be stored in the new user's row, and read whole first.
constexpr long long kLargestAvatarBytes = 2 * 1024 * 1024;

const std::vector<std::string> kPresetQuestions = {
    "你最喜欢吃的食物", "你养的宠物的名字", "你常用的手机号码",
    "你家所在的街道名", "你的工学号是多少", "其他",
};

// True while the program itself writes the name box: the look-up follows what the operator
// types; the entries run the look-ups they need themselves.
bool writingNameBox = false;

std::string Mode()
{
    return LoginWindow().Tag();
}

const std::string& DefaultPortrait()
{
    static const std::string picture = platform::ProgramPicture("DefaultPortrait");
    return picture;
}

// A user without a picture of its own shows the default portrait.
std::string AvatarOfUser(const std::string& storedPicture)
{
    return storedPicture.empty() ? DefaultPortrait() : storedPicture;
}

// One page at a time; the header labels only with the login page.
void ShowPages(bool loginPage, bool agreementPage, bool accountForm)
{
    ShowControl("登录信息分组框EX", setting::kGroupVisible, loginPage);
    ShowControl("协议信息分组框EX", setting::kGroupVisible, agreementPage);
    ShowControl("注册信息分组框EX", setting::kGroupVisible, accountForm);
    ShowControl("注册账号", setting::kLabelVisible, loginPage);
    ShowControl("忘记密码", setting::kLabelVisible, loginPage);
}

// The captions and placeholders of a reset and a change.
void UseNewPasswordCaptions()
{
    SetLabelText("标签EX_注册帐号", "用 户 名");
    SetLabelText("用户名遮盖11", "用户名");
    SetLabelText("标签EX_用户密码", "新 密 码");
    SetLabelText("密码遮盖12", "新密码");
    SetLabelText("密码确认遮盖13", "新密码确认");
}

// The question row of a reset or a change: the answer is asked only for a user with a
// question.
void ShowQuestionOfUser(const std::string& question, bool userExists)
{
    if (!question.empty()) {
        // Its text goes with it: the submission reads "无安全问题" there as "no question".
        SetLabelText("安全问题遮盖14", "");
        ShowControl("安全问题遮盖14", setting::kLabelVisible, false);
        SetBoxDisabled(kAnswerBox, false);
        SetLabelText("安全问题答案遮盖15", "安全问题答案");
        ShowControl("提示14", setting::kPictureVisible, true);
        return;
    }
    SetLabelText("安全问题遮盖14", userExists ? "无安全问题" : "请选择安全问题");
    ShowControl("安全问题遮盖14", setting::kLabelVisible, true);
    SetBoxDisabled(kAnswerBox, true);
    SetLabelText("安全问题答案遮盖15", "无");
    ShowControl("安全问题答案遮盖15", setting::kLabelVisible, true);
    ShowControl("提示14", setting::kPictureVisible, false);
}

void ShowNameForRegistration(const std::string& name, bool exists)
{
    if (name.empty()) {
        SetMark("提示11", "");
        SetLabelText("用户名提示", "");
        ShowControl("用户名遮盖11", setting::kLabelVisible, true);
        SetPicture(kAvatar, DefaultPortrait());
        return;
    }
    const bool role = IsRoleName(name);
    SetMark("提示11", exists || role ? ErrorMark() : TickMark());
    SetLabelText("用户名提示", exists ? "用户名已被注册" : role ? "用户名不可用" : "用户名可用");
}

void ShowNameOfExistingUser(const std::string& name, bool exists, const std::string& picture)
{
    if (name.empty()) {
        SetMark("提示11", "");
        SetLabelText("用户名提示", "");
        return;
    }
    SetMark("提示11", exists ? TickMark() : ErrorMark());
    SetLabelText("用户名提示", exists ? "用户正确" : "用户不存在");
    SetPicture(kAvatar, exists ? AvatarOfUser(picture) : DefaultPortrait());
}

void ShowQuestionOfRow(const UserRow& row)
{
    SetEditText(kQuestionBox, row.question);
    ShowQuestionOfUser(row.question, row.exists);
}

void OnNameBoxChanged()
{
    if (!writingNameBox) CheckUserName();
}

void OnCloseButton()
{
    // The running submission ends with its own way back; a second one would leave the window.
    if (!AccountSubmissionRunning()) CloseOrReturn();
}

}  // namespace

void SetNameBoxText(const std::string& text)
{
    writingNameBox = true;
    SetEditText(kNameBox, text);
    writingNameBox = false;
}

bool IsRoleName(const std::string& name)
{
    return name == "超级管理员" || name == "管理员" || name == "游客";
}

std::string FormUserName()
{
    return platform::TrimBlanks(EditText(kNameBox));
}

void EnterRegistration()
{
    Part("关闭按钮").SetTag(kBack);
    LoginWindow().SetTag(kRegistration);
    ShowPages(false, true, false);
}

void OnAgreementNext()
{
    if (!IsChecked("同意协议") && !IsChecked("同意协议否"))
        LoginWindowMessage("请先阅读协议并同意才能进行注册", "提示：", 0, 50000);
    if (IsChecked("同意协议否")) {
        LoginWindowMessage("无法进行下一步，再见！", "提示：", 0, 50000);
        CloseOrReturn();
    }
    if (IsChecked("同意协议")) {
        ShowPages(false, false, true);
        SetBoxDisabled(kQuestionBox, false);
    }
}

void EnterPasswordReset()
{
    Part("关闭按钮").SetTag(kBack);
    LoginWindow().SetTag(kReset);
    ShowPages(false, false, true);
    SetBoxDisabled(kQuestionBox, true);
    const std::string account = EditText("登录账号编辑框EX");
    SetNameBoxText(account);
    UseNewPasswordCaptions();
    ShowControl("用户名遮盖11", setting::kLabelVisible, account.empty());
    if (account.empty())
        FillSecurityQuestion();
    else
        CheckUserName();
}

// The guest account is everyone's: a guest changes nothing of it, its password included (the
// next guest could no longer log in).
void OpenPasswordChange()
{
    gui::Form& window = LoginWindow();
    if (window.IsLoaded()) {  // already open for the change: brought forward as it stands
        window.Load();
        return;
    }
    if (Globals().CurrentUserName == "游客") {
        platform::ShowMessageBox("游客无法修改密码！", platform::kBoxWarning, "提示信息");
        return;
    }
    // The question decides what proves the change: the window opens only once it is read.
    const std::string user = Globals().CurrentUserName;
    UserRow row;
    if (!LookUpUserRow(MainConnection(), user, row) || !OpenLoginConnection()) return;
    window.SetVisible(false);
    window.SetTag(kChange);
    window.Load();

    ShowPages(false, false, true);
    SetBoxDisabled(kQuestionBox, true);
    ShowControl("安全问题遮盖14", setting::kLabelVisible, false);
    SetBoxDisabled(kNameBox, true);
    SetNameBoxText(user);
    UseNewPasswordCaptions();
    ShowControl("用户名遮盖11", setting::kLabelVisible, false);
    SetEditText(kQuestionBox, row.question);
    SetPicture(kAvatar, AvatarOfUser(row.picture));
    if (row.question.empty()) ShowQuestionOfUser(row.question, true);
    window.SetVisible(true);
    FocusOn(kPasswordBox);
}

// A name that the busy file did not answer for shows no verdict: never "用户不存在" nor
// "用户名可用".
void CheckUserName()
{
    const std::string name = FormUserName();
    UserRow row;
    if (!name.empty() && !LookUpUserRow(LoginConnection(), name, row)) {
        SetMark("提示11", "");
        SetLabelText("用户名提示", "");
        return;
    }
    if (Mode() == kRegistration) {
        ShowNameForRegistration(name, row.exists);
        return;
    }
    ShowNameOfExistingUser(name, row.exists, row.picture);
    ShowQuestionOfRow(row);
}

void FillSecurityQuestion()
{
    const std::string mode = Mode();
    if (mode != kReset && mode != kChange) {
        auto& questions = LoginWindow().Get<gui::ComboBox>(kQuestionBox);
        questions.ClearItems();
        for (const std::string& preset : kPresetQuestions) questions.AddItem(preset);
        return;
    }
    const std::string name = FormUserName();
    UserRow row;
    if (!name.empty() && !LookUpUserRow(LoginConnection(), name, row)) {
        SetLabelText("用户名提示", "");  // no verdict: a reset reads the name again
        return;
    }
    ShowQuestionOfRow(row);
}

void CloseOrReturn()
{
    gui::Control& closeButton = Part("关闭按钮");
    if (closeButton.Tag() == kBack) {
        ShowPages(true, false, false);
        FocusOn("登录账号编辑框EX");
        closeButton.SetTag("退出");
        ResetAccountForm();
        return;
    }
    HideAndCloseLoginWindow();
}

void HideAndCloseLoginWindow()
{
    const LoginWindowOpening opening = CurrentLoginWindowOpening();
    PlayEffect(skin::kHideMode);
    if (StillOpen(opening)) LoginWindow().Unload();
}

// Returns the form to its design state, but that the captcha box is enabled from now on: the
// first time, a captcha is drawn for it, so that the operator never has to guess the text of
// the design picture.
void ResetAccountForm()
{
    SetNameBoxText("");
    for (const char* box : {kPasswordBox, kConfirmationBox, kAnswerBox, kCaptchaBox, kQuestionBox})
        SetEditText(box, "");
    SetChecked("同意协议", false);
    SetChecked("同意协议否", false);
    const bool captchaWasDisabled = IsBoxDisabled(kCaptchaBox);
    for (const char* box :
         {kNameBox, kPasswordBox, kConfirmationBox, kAnswerBox, kCaptchaBox, kQuestionBox})
        SetBoxDisabled(box, false);
    const std::pair<const char*, const char*> placeholders[] = {
        {"用户名遮盖11", "帐号/邮箱/手机号"},   {"密码遮盖12", "密码"},
        {"密码确认遮盖13", "密码确认"},         {"安全问题遮盖14", "请选择安全问题"},
        {"安全问题答案遮盖15", "安全问题答案"},
    };
    for (const auto& [label, text] : placeholders) {
        SetLabelText(label, text);
        ShowControl(label, setting::kLabelVisible, true);
    }
    SetLabelText("标签EX_用户密码", "用户密码");
    for (const char* hint : kFormHints) SetMark(hint, "");
    SetLabelText("用户名提示", "");
    SetPicture(kAvatar, DefaultPortrait());
    if (captchaWasDisabled) LoadCaptcha(Part("验证码图片框"));
}

void ChooseAvatar()
{
    if (!ShowFileDialog("图片文件(*.bmp;*.jpg;*.gif;*.png;*.tif)|*.bmp;*.jpg;*.gif;*.png;*.tif", "",
                        0, "请选择要导入的图片"))
        return;
    const std::string path = CommonDialogFileName();
    if (platform::FileSize(path) > kLargestAvatarBytes) {
        FormMessage("图片文件太大（超过 2 MB），请选择一张较小的图片！");
        return;
    }
    const std::string bytes = platform::ReadFileBytes(path);
    if (platform::DecodePicture(bytes).IsEmpty()) {
        FormMessage("所选文件不是可用的图片，请重新选择");
        return;
    }
    SetPicture(kAvatar, bytes);
}

// The avatar's bytes, unconverted, go to the file the dialog answered (".png" added by the
// dialog to a name typed without a suffix).
void SaveAvatarAsPng()
{
    if (!ShowPictureCopyDialog(EditText(kNameBox))) return;
    if (!platform::WriteFileBytes(CommonDialogFileName(), PictureOf(kAvatar)))
        FormMessage("图片保存失败，请检查保存位置", 64);
}

void BindAccountForm(gui::Form& window)
{
    namespace event = skin::event;
    skin::BindEvent(window["注册账号"], event::kLabelClicked, [](int) { EnterRegistration(); });
    skin::BindEvent(window["忘记密码"], event::kLabelClicked, [](int) { EnterPasswordReset(); });
    skin::BindEvent(window["下一步按钮EX1"], event::kClicked, [](int) { OnAgreementNext(); });
    skin::BindEvent(window["关闭按钮"], event::kClicked, [](int) { OnCloseButton(); });
    skin::BindEvent(window[kNameBox], event::kEditTextChanged, [](int) { OnNameBoxChanged(); });
    window.Get<gui::ComboBox>(kQuestionBox).onDropDown = FillSecurityQuestion;
    skin::BindEvent(window["注册按钮EX1"], event::kClicked, [](int) { SubmitAccountForm(); });
    gui::Control& avatar = window[kAvatar];
    avatar.onClicked = ChooseAvatar;
    avatar.onMousePressed = [](gui::MouseEvent& mouse) {
        if (mouse.button == gui::MouseButton::Right) SaveAvatarAsPng();
    };
    BindAccountFormHints(window);
    BindCaptcha(window);
}
