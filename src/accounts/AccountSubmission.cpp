// The registration and the password change or reset, as checks on the windows' thread, the
// hashes, the answer's check and the statement on the worker, and the outcome on the windows'
// thread again.
#include "accounts/AccountSubmission.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounts/AccountForm.h"
#include "accounts/Captcha.h"
#include "accounts/LoginWindow.h"
#include "accounts/LoginWindowControls.h"
#include "accounts/SecurityAnswer.h"
#include "accounts/SuperAdministratorPrompt.h"
#include "accounts/UserRow.h"
#include "app/GlobalState.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/gui/UiThread.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/process/WorkerThread.h"
#include "platform/skin/SkinControls.h"
#include "store/BusyFile.h"
#include "store/Connections.h"
#include "store/DatabaseFileGuard.h"

using namespace login;
using platform::SqlText;

namespace {

// What a submission that passed its checks stores, and the library's file that the worker
// opens for it.
struct AccountEntry {
    std::string name;
    std::string password;
    std::string question;
    std::string answer;
    std::string picture;
    bool reset = false;
    // A change of a user without a question, proven by the current password on the window.
    bool currentPasswordConfirmed = false;
    std::string databaseFile;
    std::string databasePassword;
};
using Checked = std::optional<AccountEntry>;

const char* const kSuperAdministrator = "超级管理员";

// What a worker found. Busy: the file did not answer (another program held it past the busy
// wait) and nothing was written; never taken for "no such user".
enum class Outcome { Written, NotWritten, Busy, NameTaken, WrongAnswer, NoQuestion, NoAnswer };

// The running submission (windows' thread only): set at its start, cleared when its worker
// ends. The opening of the login window it belongs to is kept, so that a worker whose window
// has gone meanwhile touches none of the controls of a later one; every step after a box or a
// prompt asks again.
bool running = false;
LoginWindowOpening submissionWindow;
// From the checks' pass until the worker's verdict is on the windows' thread: the window stays
// meanwhile, and steps that would close it (a re-login) wait.
bool working = false;
std::vector<std::function<void()>> afterWork;

void EndWork()
{
    working = false;
    for (auto& step : std::exchange(afterWork, {})) step();
}

bool SubmissionWindowOpen()
{
    return running && StillOpen(submissionWindow);
}

// Runs the checks on the windows' thread; nothing when the window has gone.
Checked CheckOnWindowThread(Checked (*checks)())
{
    return gui::ReadOnUiThread([checks]() -> Checked {
        Checked entry = SubmissionWindowOpen() ? checks() : std::nullopt;
        working = entry.has_value();
        return entry;
    });
}

// The worker's verdict to the windows' thread: `record` runs there whether or not a window is
// left, the steps that waited for the verdict follow, then the finish, while the window is open.
void HandOverVerdict(const std::function<void()>& record, const std::function<void()>& finish)
{
    gui::RunOnUiThread([&record] {
        record();
        EndWork();
    });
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
    if (FormMessage(message)) FocusOn(box);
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

AccountEntry EntryOfForm(const std::string& name, bool currentPasswordConfirmed = false)
{
    return {name,
            EditText(kPasswordBox),
            EditText(kQuestionBox),
            EditText(kAnswerBox),
            PictureOf(kAvatar),
            LoginWindow().Tag() == kReset,
            currentPasswordConfirmed,
            Globals().DatabasePath,
            DatabasePassword()};
}

Checked RefuseTakenName()
{
    SetMark("提示11", ErrorMark());
    if (FormMessage("用户名已被注册，请更换用户名")) {
        SetNameBoxText("");
        FocusOn(kNameBox);
    }
    return std::nullopt;
}

// Anyone at the login screen reaches the form, and every new name gets an operator's rights:
// a new account needs the super administrator's consent, given by the password.
bool SuperAdministratorConsents()
{
    const PasswordPromptAnswer answer = ConfirmSuperAdministrator("注册账号需超级管理员同意");
    if (!SubmissionWindowOpen()) return false;
    // A refusal the prompt has told itself.
    if (answer == PasswordPromptAnswer::Cancelled) FormMessage("未经超级管理员同意，账号未注册");
    return answer == PasswordPromptAnswer::Confirmed;
}

// Someone at the operator's unattended desk must not set a new password by the change alone: a
// user without a security question gives the current password first (the super administrator's
// through its own prompt).
bool CurrentPasswordConfirmed(const std::string& name)
{
    const char* const title = "修改密码需验证当前密码";
    const PasswordPromptAnswer answer = name == kSuperAdministrator
                                            ? ConfirmSuperAdministrator(title)
                                            : ConfirmCurrentPassword(name, title);
    if (!SubmissionWindowOpen()) return false;
    if (answer == PasswordPromptAnswer::Cancelled) FormMessage("未验证当前密码，密码未修改");
    return answer == PasswordPromptAnswer::Confirmed;
}

Checked RefuseResetWithoutQuestion()
{
    return Refuse("", "该用户未设置安全问题，无法重置密码，请联系超级管理员", kNameBox);
}

// The answer is guessed no more than kAnswerAttempts times per user and run, whichever form it
// is given in.
std::string AnswersClosedMessage(bool reset)
{
    return std::string("安全问题答案错误次数过多，本次运行中不能再") + (reset ? "重置" : "修改") +
           "该用户的密码，请联系超级管理员";
}

Checked CheckRegistration()
{
    ShowAllHints();
    const std::string name = FormUserName();
    if (name.empty()) return Refuse("提示11", "请填写用户名", kNameBox);
    if (LabelText("用户名提示") == "用户名已被注册") return RefuseTakenName();
    if (IsRoleName(name)) return Refuse("提示11", "该用户名为系统保留名称，请更换用户名", kNameBox);
    SetMark("提示11", TickMark());
    if (!PasswordsPass("请填写密码", "请重复密码")) return std::nullopt;
    if (EditText(kQuestionBox).empty()) return Refuse("", "请选择安全问题", kQuestionBox);
    if (EditText(kAnswerBox).empty()) return Refuse("提示14", "请填写安全问题答案", kAnswerBox);
    SetMark("提示14", TickMark());
    if (!CaptchaStepsPass(false) || !SuperAdministratorConsents()) return std::nullopt;
    return EntryOfForm(name);
}

// A reset or a change is proven by the security question, or, for a change by a user without
// one, by the current password; a user without a question is reset by the super administrator,
// never from the login page. These checks follow the window; the worker decides by the user's
// row: whether the user has a question, and whether the answer is right. A user with a wrong
// answer counted in this run solves a captcha in every window.
Checked CheckChangeOrReset()
{
    ShowAllHints();
    const std::string name = FormUserName();
    if (name.empty()) return Refuse("提示11", "请填写用户名", kNameBox);
    SetMark("提示11", TickMark());
    const bool reset = LoginWindow().Tag() == kReset;
    // What the form shows of the name may be older than the name (a look-up that the busy file
    // did not answer leaves the verdict and question of the name typed before): a reset reads
    // the name again before anything is judged by it.
    if (reset) {
        CheckUserName();
        if (LabelText("用户名提示").empty()) return std::nullopt;
    }
    if (LabelText("用户名提示") == "用户不存在")
        return Refuse("提示11", "用户不存在，请核对", kNameBox);
    if (AnswersClosedFor(name)) return Refuse("", AnswersClosedMessage(reset), kNameBox);
    if (!PasswordsPass("请填写新密码", "请重复新密码")) return std::nullopt;
    if (LabelText("安全问题遮盖14") == "无安全问题") {
        SetMark("提示14", "");
        if (reset) return RefuseResetWithoutQuestion();
        if (!CurrentPasswordConfirmed(name)) return std::nullopt;
        return EntryOfForm(name, true);
    }
    if (EditText(kAnswerBox).empty()) return Refuse("提示14", "请填写安全问题答案", kAnswerBox);
    SetMark("提示14", TickMark());
    if (!CaptchaStepsPass(WrongAnswerCounted(name))) return std::nullopt;
    return EntryOfForm(name);
}

// The worker's writes go through a connection of its own to the library's file. The main
// connection belongs to the windows' thread, which may hold a transaction open on it (a loan's
// commit; the book editor's save, waiting on a box meanwhile): a write there would land inside
// that transaction and be rolled back with it, and the count of changed rows could be the other
// thread's. The engine's file locking, with its wait while the file is busy, keeps the two
// connections apart; a write that does not get the file in time fails and is told as failed.
// While it is open it holds the database file's guard: a compaction, backup or restore never
// copies or replaces the file in the middle of its work, and a write reported done is in the
// file that stays.
class WorkerConnection {
public:
    explicit WorkerConnection(const AccountEntry& entry)
        : open_(database_.Open(entry.databaseFile, entry.databasePassword))
    {
    }

    // The user's row; false when it could not be read.
    bool Read(const std::string& name, UserRow& row)
    {
        return open_ && ReadUserRow(database_, name, row);
    }

    // The write and the check that guards it in one transaction, so that nothing changes
    // between the two: `work` answers Written once its write is made, which is then committed;
    // anything else is rolled back. A file that does not answer (at the opening, the checks,
    // the write or the commit) is Busy, nothing written.
    Outcome InTransaction(const std::function<Outcome()>& work)
    {
        if (!open_)
            return database_.LastOpenFailure() == platform::ExternalDatabase::OpenFailure::InUse
                       ? Outcome::Busy
                       : Outcome::NotWritten;
        if (!database_.BeginTransaction()) return Outcome::Busy;
        Outcome outcome = work();
        if (outcome == Outcome::Written && database_.CommitTransaction()) return outcome;
        // A commit that another program's readers kept out past the busy wait.
        if (outcome == Outcome::Written || outcome == Outcome::NotWritten)
            outcome = database_.LastWriteBusy() ? Outcome::Busy : Outcome::NotWritten;
        database_.RollbackTransaction();
        return outcome;
    }

    // The statement, with the picture as its parameter, changed exactly one row.
    bool WritesOneRow(const std::string& statement, const std::string& picture)
    {
        return database_.Execute(statement, picture) && database_.ChangedRows() == 1;
    }

private:
    store::DatabaseFileGuard guard_;  // taken before the connection opens, released after
    platform::ExternalDatabase database_;
    bool open_;
};

// The new user's row, its password and its answer as salted hashes, unless the name is taken
// (letter case aside) when the write is made.
Outcome InsertUser(const AccountEntry& entry)
{
    const std::string hash = platform::HashPassword(entry.password);
    const std::string answer = StoredAnswerOf(entry.answer);
    if (hash.empty() || answer.empty()) return Outcome::NotWritten;
    WorkerConnection connection(entry);
    return connection.InTransaction([&] {
        UserRow row;
        if (!connection.Read(entry.name, row)) return Outcome::Busy;
        if (row.exists) return Outcome::NameTaken;
        return connection.WritesOneRow("insert into 用户库 (用户名,用户密码,问题,答案,图片) values (" +
                                           SqlText(entry.name) + "," + SqlText(hash) + "," +
                                           SqlText(entry.question) + "," + SqlText(answer) + ",?)",
                                       entry.picture)
                   ? Outcome::Written
                   : Outcome::NotWritten;
    });
}

// What the user's row asks of a change or reset: its question's answer, right; a change of a
// user without a question, the current password; a reset of such a user is refused. Nothing
// when the entry is proven.
std::optional<Outcome> UnprovenBy(const AccountEntry& entry, const UserRow& row)
{
    if (!row.exists) return Outcome::NotWritten;  // deleted meanwhile
    if (row.question.empty())
        return entry.reset || !entry.currentPasswordConfirmed ? std::optional(Outcome::NoQuestion)
                                                              : std::nullopt;
    if (entry.answer.empty()) return Outcome::NoAnswer;
    if (!AnswerMatchesStored(entry.answer, row.answer)) return Outcome::WrongAnswer;
    return std::nullopt;
}

// The user's row rewritten once the row proves the entry (the answer stored anew as its hash, an
// answer stored in the clear included). The answer is verified (the slow part) before the
// transaction; inside it the row is read again and judged again only if it changed meanwhile.
Outcome UpdateUser(const AccountEntry& entry)
{
    // The new hashes first: the slow part, made before the connection holds the file.
    const std::string hash = platform::HashPassword(entry.password);
    const std::string answer = StoredAnswerOf(entry.answer);
    if (hash.empty() || (answer.empty() && !entry.answer.empty())) return Outcome::NotWritten;
    WorkerConnection connection(entry);
    UserRow judged;
    if (!connection.Read(entry.name, judged)) return Outcome::Busy;
    if (const auto refusal = UnprovenBy(entry, judged)) return *refusal;
    return connection.InTransaction([&] {
        UserRow row;
        if (!connection.Read(entry.name, row)) return Outcome::Busy;
        if (row.question != judged.question || row.answer != judged.answer || !row.exists) {
            if (const auto refusal = UnprovenBy(entry, row)) return *refusal;
        }
        // A user without a question keeps the row's answer as it is.
        const std::string storedAnswer = row.question.empty() ? row.answer : answer;
        return connection.WritesOneRow(
                   "Update 用户库 set   用户名=" + SqlText(entry.name) + ",  用户密码=" +
                       SqlText(hash) + ",  问题=" + SqlText(row.question) + ",  答案=" +
                       SqlText(storedAnswer) + ",图片=?  where 用户名=" + SqlText(entry.name),
                   entry.picture)
                   ? Outcome::Written
                   : Outcome::NotWritten;
    });
}

// The worker's work, made again while the busy file refused it and the operator, told so on the
// window, asks to try again. The connection (and the file's guard) is given up before the
// question: a maintenance on the windows' thread may wait for the guard meanwhile.
Outcome WithRetries(const std::function<Outcome()>& work)
{
    for (;;) {
        const Outcome outcome = work();
        if (outcome != Outcome::Busy) return outcome;
        bool retry = false;
        gui::RunOnUiThread([&retry] {
            retry = SubmissionWindowOpen() && OperatorRetriesRefusedWrite(LoginConnection());
        });
        if (!retry) return outcome;
    }
}

// The finishes run on the windows' thread once the worker is done, and only while the
// submission's window is still open; after each box they go on only if it still is. A busy
// file that refused the write was told already.

void FinishRegistration(Outcome outcome)
{
    if (outcome == Outcome::Busy) return;
    if (outcome == Outcome::NameTaken) {
        RefuseTakenName();
        return;
    }
    const bool stayed = outcome == Outcome::Written
                            ? FormMessage("恭喜！信息注册成功")
                            : FormMessage("信息注册失败，请联系管理员", platform::kBoxInformation);
    if (stayed) CloseOrReturn();
}

// A wrong answer, to a reset or a change, was counted against the user: the captcha solved
// for it is spent (the form asks one from now on).
void RefuseWrongAnswer()
{
    AskNewCaptcha();
    if (!FormMessage("安全问题答案错误！无法进行密码修改")) return;
    SetEditText(kAnswerBox, "");
    FocusOn(kAnswerBox);
}

void FinishChangeOrReset(const AccountEntry& entry, Outcome outcome)
{
    switch (outcome) {
    case Outcome::Busy:
        return;
    case Outcome::WrongAnswer:
        RefuseWrongAnswer();
        return;
    case Outcome::NoQuestion:  // the form showed a question that the row does not hold
        FillSecurityQuestion();
        if (entry.reset)
            RefuseResetWithoutQuestion();
        else
            FormMessage("未验证当前密码，密码未修改");
        return;
    case Outcome::NoAnswer:  // the form asked no answer, the row holds a question
        FillSecurityQuestion();
        Refuse("提示14", "请填写安全问题答案", kAnswerBox);
        return;
    case Outcome::Written:
        break;
    default:
        FormMessage("信息重置失败！请联系管理员", platform::kBoxInformation);
        return;
    }
    if (!entry.reset) {
        // The main window and the current login stay.
        if (FormMessage("恭喜！信息重置成功！下次登录生效")) HideAndCloseLoginWindow();
        return;
    }
    if (!FormMessage("恭喜！信息重置成功")) return;
    CloseOrReturn();
    LookUpLoginAccount();
}

void EndSubmission()
{
    gui::RunOnUiThread([] {
        EndWork();
        running = false;
        submissionWindow = {};
    });
}

void RegistrationThread()
{
    if (Checked entry = CheckOnWindowThread(CheckRegistration)) {
        const Outcome outcome = WithRetries([&entry] { return InsertUser(*entry); });
        HandOverVerdict([] {}, [outcome] { FinishRegistration(outcome); });
    }
    EndSubmission();
}

void PasswordChangeThread()
{
    if (Checked entry = CheckOnWindowThread(CheckChangeOrReset)) {
        const Outcome outcome = WithRetries([&entry] { return UpdateUser(*entry); });
        // The verdict counts whether or not a window is left to show it.
        HandOverVerdict(
            [&entry, outcome] {
                if (outcome == Outcome::WrongAnswer) CountWrongAnswer(entry->name);
            },
            [&entry, outcome] { FinishChangeOrReset(*entry, outcome); });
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
        routine = [](void*) { PasswordChangeThread(); };
    else {
        FormMessage("错误 [ AP0000A ]", platform::kBoxInformation);
        return;
    }
    running = true;
    submissionWindow = CurrentLoginWindowOpening();
    void* thread = platform::StartThread(routine);
    if (!thread) {
        running = false;
        submissionWindow = {};
    }
    platform::CloseThreadHandle(thread);
}

bool AccountSubmissionRunning()
{
    return running;
}

bool AccountSubmissionWorking()
{
    return working;
}

void AfterAccountSubmissionWork(std::function<void()> step)
{
    if (working)
        afterWork.push_back(std::move(step));
    else
        step();
}
