// The registration and the password change or reset, as checks on the windows' thread, the
// hash and the statement on the worker, and the outcome on the windows' thread again.
#include "accounts/AccountSubmission.h"

#include <functional>
#include <optional>
#include <string>

#include "accounts/AccountForm.h"
#include "accounts/Captcha.h"
#include "accounts/LoginWindow.h"
#include "accounts/LoginWindowControls.h"
#include "app/GlobalState.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/gui/UiThread.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/process/WorkerThread.h"
#include "platform/skin/SkinControls.h"
#include "platform/skin/WindowLayer.h"
#include "store/Connections.h"

using namespace login;
using platform::SqlText;

namespace {

// What a submission that passed its checks stores.
struct AccountEntry {
    std::string name;
    std::string password;
    std::string question;
    std::string answer;
    std::string picture;
};
using Checked = std::optional<AccountEntry>;

// The running submission (windows' thread only): set at its start, cleared when its worker
// ends. The login window it belongs to is known by its handle, so that a worker whose window
// has gone meanwhile touches none of the controls of a later one.
bool running = false;
void* submissionWindow = nullptr;

bool SubmissionWindowOpen()
{
    return submissionWindow && LoginWindow().Handle() == submissionWindow;
}

// Runs the checks on the windows' thread; nothing when the window has gone.
Checked CheckOnWindowThread(Checked (*checks)())
{
    return gui::ReadOnUiThread(
        [checks]() -> Checked { return SubmissionWindowOpen() ? checks() : std::nullopt; });
}

void FinishOnWindowThread(const std::function<void()>& finish)
{
    gui::RunOnUiThread([&finish] {
        if (SubmissionWindowOpen()) finish();
    });
}

void ShowAllHints()
{
    for (const char* hint : kFormHints) ShowControl(hint, skin::setting::kPictureVisible, true);
}

// A refusal: the row's error mark (none for an empty hint), the message, the focus.
Checked Refuse(const std::string& hint, const std::string& message, const std::string& box)
{
    if (!hint.empty()) SetMark(hint, ErrorMark());
    FormMessage(message);
    FocusOn(box);
    return std::nullopt;
}

// The password box and its confirmation, with the messages of the mode. The two must be the
// same text: the confirmation's own hint compares them only when the focus moves on.
bool PasswordsPass(const std::string& emptyPassword, const std::string& emptyConfirmation)
{
    const std::string password = EditText(kPasswordBox);
    if (password.empty()) {
        Refuse("提示12", emptyPassword, kPasswordBox);
        return false;
    }
    SetMark("提示12", TickMark());
    const std::string confirmation = EditText(kConfirmationBox);
    if (confirmation.empty()) {
        Refuse("提示13", emptyConfirmation, kConfirmationBox);
        return false;
    }
    if (confirmation != password) {
        SetEditText(kConfirmationBox, "");
        Refuse("提示13", "请确认两次密码输入一致", kConfirmationBox);
        return false;
    }
    SetMark("提示13", TickMark());
    return true;
}

AccountEntry EntryOfForm(const std::string& name)
{
    return {name, EditText(kPasswordBox), EditText(kQuestionBox), EditText(kAnswerBox),
            PictureOf(kAvatar)};
}

Checked CheckRegistration()
{
    ShowAllHints();
    const std::string name = FormUserName();
    if (name.empty()) return Refuse("提示11", "请填写用户名", kNameBox);
    if (LabelText("用户名提示") == "用户名已被注册") {
        SetMark("提示11", ErrorMark());
        FormMessage("用户名已被注册，请更换用户名");
        SetNameBoxText("");
        FocusOn(kNameBox);
        return std::nullopt;
    }
    if (IsRoleName(name)) return Refuse("提示11", "该用户名为系统保留名称，请更换用户名", kNameBox);
    SetMark("提示11", TickMark());
    if (!PasswordsPass("请填写密码", "请重复密码")) return std::nullopt;
    if (EditText(kQuestionBox).empty()) return Refuse("", "请选择安全问题", kQuestionBox);
    if (EditText(kAnswerBox).empty()) return Refuse("提示14", "请填写安全问题答案", kAnswerBox);
    SetMark("提示14", TickMark());
    if (!CaptchaStepsPass()) return std::nullopt;
    return EntryOfForm(name);
}

// The typed answer must be the user's stored answer, byte for byte.
bool AnswerMatches(const std::string& name)
{
    GlobalState& globals = Globals();
    globals.FourthRecordSet = MainConnection().Query(UserRowQuery(name));
    const std::string stored = MainConnection().Read(globals.FourthRecordSet, "答案").AsText();
    platform::CloseSharedRecordSet(MainConnection(), globals.FourthRecordSet);
    return stored == EditText(kAnswerBox);
}

// A reset is proven by the security question; a user without one is reset by the super
// administrator, never from the login page.
Checked CheckChangeOrReset()
{
    ShowAllHints();
    const std::string name = FormUserName();
    if (name.empty()) return Refuse("提示11", "请填写用户名", kNameBox);
    SetMark("提示11", TickMark());
    if (LabelText("用户名提示") == "用户不存在")
        return Refuse("提示11", "用户不存在，请核对", kNameBox);
    if (!PasswordsPass("请填写新密码", "请重复新密码")) return std::nullopt;
    if (LabelText("安全问题遮盖14") == "无安全问题") {
        SetMark("提示14", "");
        if (LoginWindow().Tag() == kReset) {
            FormMessage("该用户未设置安全问题，无法重置密码，请联系超级管理员");
            FocusOn(kNameBox);
            return std::nullopt;
        }
    } else {
        if (EditText(kAnswerBox).empty()) return Refuse("提示14", "请填写安全问题答案", kAnswerBox);
        SetMark("提示14", TickMark());
        if (!CaptchaStepsPass()) return std::nullopt;
    }
    if (!IsBoxDisabled(kAnswerBox) && !AnswerMatches(name)) {
        FormMessage("安全问题答案错误！无法进行密码修改");
        SetEditText(kAnswerBox, "");
        FocusOn(kAnswerBox);
        return std::nullopt;
    }
    return EntryOfForm(name);
}

// On the worker: the new user's row, its password as a salted hash.
bool InsertUser(const AccountEntry& entry)
{
    const std::string hash = platform::HashPassword(entry.password);
    return !hash.empty() && MainConnection().Execute(
                                "insert into 用户库 (用户名,用户密码,问题,答案,图片) values (" +
                                    SqlText(entry.name) + "," + SqlText(hash) + "," +
                                    SqlText(entry.question) + "," + SqlText(entry.answer) + ",?)",
                                entry.picture);
}

// On the worker: the user's row rewritten. An update that found no row (the user was deleted
// meanwhile) is a failure, told by reading the new hash back: the count of changed rows belongs
// to the connection, which the windows' thread may use in between.
bool UpdateUser(const AccountEntry& entry)
{
    const std::string hash = platform::HashPassword(entry.password);
    platform::ExternalDatabase& database = MainConnection();
    const std::string where = " where 用户名=" + SqlText(entry.name);
    if (hash.empty() ||
        !database.Execute("Update 用户库 set   用户名=" + SqlText(entry.name) + ",  用户密码=" +
                              SqlText(hash) + ",  问题=" + SqlText(entry.question) +
                              ",  答案=" + SqlText(entry.answer) + ",图片=? " + where,
                          entry.picture))
        return false;
    int row = database.Query("select 用户密码 from 用户库" + where);
    const bool written = database.Read(row, 1).AsText() == hash;
    platform::CloseSharedRecordSet(database, row);
    return written;
}

void FinishRegistration(bool stored)
{
    if (stored)
        FormMessage("恭喜！信息注册成功");
    else
        FormMessage("信息注册失败，请联系管理员", platform::kBoxInformation);
    CloseOrReturn();
}

void FinishChangeOrReset(const std::string& mode, bool stored)
{
    if (!stored) {
        FormMessage("信息重置失败！请联系管理员", platform::kBoxInformation);
        return;
    }
    if (mode == kChange) {
        FormMessage("恭喜！信息重置成功！下次登录生效");
        PlayEffect(skin::kHideMode);
        LoginWindow().Unload();  // the main window and the current login stay
        return;
    }
    FormMessage("恭喜！信息重置成功");
    CloseOrReturn();
    LookUpLoginAccount();
}

void EndSubmission()
{
    gui::RunOnUiThread([] {
        running = false;
        submissionWindow = nullptr;
    });
}

void RegistrationThread()
{
    if (Checked entry = CheckOnWindowThread(CheckRegistration)) {
        const bool stored = InsertUser(*entry);
        FinishOnWindowThread([stored] { FinishRegistration(stored); });
    }
    EndSubmission();
}

void PasswordChangeThread(const std::string& mode)
{
    if (Checked entry = CheckOnWindowThread(CheckChangeOrReset)) {
        const bool stored = UpdateUser(*entry);
        FinishOnWindowThread([&mode, stored] { FinishChangeOrReset(mode, stored); });
    }
    EndSubmission();
}

}  // namespace

void SubmitAccountForm()
{
    if (running) return;
    const std::string mode = LoginWindow().Tag();
    std::function<void(void*)> routine;
    if (mode == kRegistration)
        routine = [](void*) { RegistrationThread(); };
    else if (mode == kReset || mode == kChange)
        routine = [mode](void*) { PasswordChangeThread(mode); };
    else {
        FormMessage("错误 [ AP0000A ]", platform::kBoxInformation);
        return;
    }
    running = true;
    submissionWindow = LoginWindow().Handle();
    void* thread = platform::StartThread(routine);
    if (!thread) {
        running = false;
        submissionWindow = nullptr;
    }
    platform::CloseThreadHandle(thread);
}

bool AccountSubmissionRunning()
{
    return running;
}
