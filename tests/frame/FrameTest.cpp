// The frame's handlers on a program folder of the test's own: the super-administrator prompt,
// the main connection's opening with its restore loop, backup, restore and clearing, and the
// fade-out of the shut-down.
#include "support/FrameFixture.h"

#include "database/HeldDatabaseFile.h"

#include "accounts/StoredPassword.h"
#include "accounts/SuperAdministratorPrompt.h"
#include "app/ShutDown.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/database/DatabasePassword.h"
#include "platform/gui/ListView.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/text/WideText.h"
#include "store/BusyFile.h"
#include "store/CommonDialog.h"
#include "store/DatabaseMaintenance.h"
#include "store/DatabaseOpening.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

namespace fs = std::filesystem;
using platform::BoxType;
using platform::kAnswerNo;
using platform::kAnswerYes;

namespace {

const char* const kSuperPassword = "Quillane2026";  // of the delivered file

// The questions of a file that another program holds, as ShownBoxes gives them.
const std::string kInUse = "提示信息！|数据库文件正被其它程序使用，暂时无法打开。\r\n"
                           "请关闭使用它的程序后重试。是否重试？|52\n";
const std::string kBusyRead = "提示信息！|暂时无法读取数据库文件，数据库文件可能正被其它程序使用。"
                              "\r\n请关闭使用它的程序后重试。是否重试？|52\n";
const std::string kRefusedWrite =
    "提示信息！|暂时无法读取数据库文件，数据库文件可能正被其它程序使用，本次没有保存任何内容。"
    "\r\n请关闭使用它的程序后重试。是否重试？|52\n";
const std::string kListUnread =
    "提示信息！|暂时无法读取列表的内容，数据库文件可能正被其它程序使用。\r\n"
    "请关闭使用它的程序后重试。是否重试？|52\n";

}  // namespace

// ---- The super-administrator prompt

class SuperAdministratorPromptTest : public FrameFixture {};

// The password is its text as typed, blanks included, wherever it is set or compared: one that
// the change stored (as a hash of what was typed) or an older file holds (the old form) passes
// the prompts as the login takes it, and nothing else does.
TEST_F(SuperAdministratorPromptTest, ThePasswordIsItsTextAsTyped)
{
    ASSERT_TRUE(MainConnection().Execute(
        "insert into 用户库 (用户名,用户密码) values ('值班员'," +
        platform::SqlText(platform::HashPassword("duty pw 1", 1000)) + ")"));
    const struct {
        const char* user;
        std::string stored;  // empty: the delivered one
        const char* typed;
        PasswordPromptAnswer answer;
    } cases[] = {
        {"超级管理员", "", kSuperPassword, PasswordPromptAnswer::Confirmed},
        {"超级管理员", "", " Quillane2026 ", PasswordPromptAnswer::Refused},
        {"超级管理员", platform::HashPassword("new pw 2", 1000), "new pw 2",
         PasswordPromptAnswer::Confirmed},
        {"超级管理员", platform::HashPassword("new pw 2", 1000), "newpw2",
         PasswordPromptAnswer::Refused},
        {"超级管理员", platform::HashPassword("new pw 2", 1000), "new\xA1\xA1pw 2",
         PasswordPromptAnswer::Refused},
        {"超级管理员", EncodeStoredPassword("old pw"), "old pw", PasswordPromptAnswer::Confirmed},
        {"值班员", "", "duty pw 1", PasswordPromptAnswer::Confirmed},
        {"值班员", "", "dutypw1", PasswordPromptAnswer::Refused},
    };
    const std::string super = "超级管理员";
    const std::string delivered = FirstText("select 用户密码 from 用户库 where 用户名='超级管理员'");
    for (const auto& c : cases) {
        if (c.user == super)
            ASSERT_TRUE(MainConnection().Execute(
                "update 用户库 set 用户密码=" +
                platform::SqlText(c.stored.empty() ? delivered : c.stored) +
                " where 用户名='超级管理员'"));
        script.ClearRecord();
        script.AnswerInputBox(c.typed);
        if (c.answer == PasswordPromptAnswer::Refused)
            script.AnswerMessageBox(platform::kAnswerOk);
        const PasswordPromptAnswer answer = c.user == super ? ConfirmSuperAdministrator("提示")
                                                            : ConfirmCurrentPassword(c.user, "提示");
        EXPECT_EQ(answer, c.answer) << c.user << " typed [" << c.typed << "]";
        const auto shown = script.Shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].type, BoxType::Input);
        EXPECT_EQ(shown[0].text, c.user == super ? "请输入超级管理员密码后修改！" : "请输入当前密码后修改！");
        EXPECT_EQ(shown[0].title, "提示");
        EXPECT_EQ(shown[0].kind, 4);  // typed characters hidden
    }
}

// A row that could not be read is said as such, never as a wrong password; nothing is consented.
TEST_F(SuperAdministratorPromptTest, AnUnreadRowIsSaidBusyAndConsentsNothing)
{
    HeldDatabaseFile held(databaseFile);
    ASSERT_TRUE(held.Held());
    script.AnswerInputBox(kSuperPassword).AnswerMessageBox(platform::kAnswerNo);
    EXPECT_EQ(ConfirmSuperAdministrator("提示"), PasswordPromptAnswer::Unread);
    const auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text.rfind("暂时无法读取数据库文件", 0), 0u) << shown[1].text;
    EXPECT_EQ(Globals().CurrentRecordSet, 0);
}

TEST_F(SuperAdministratorPromptTest, AnotherLetterCaseIsRefusedWithTheMessage)
{
    script.AnswerInputBox("quillane2026").AnswerMessageBox(platform::kAnswerOk);
    EXPECT_EQ(ConfirmSuperAdministrator("请输入超级管理员密码后修改！"),
              SuperAdministratorAnswer::Refused);
    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "请输入超级管理员密码后修改！");
    EXPECT_EQ(shown[1].type, BoxType::Message);
    EXPECT_EQ(shown[1].text, "密码错误，无法进行此操作！");
    EXPECT_EQ(shown[1].title, "信息：");
    EXPECT_EQ(shown[1].style, 0);
}

TEST_F(SuperAdministratorPromptTest, CancelShowsNothingElseAndLeavesNoRecordSetOpen)
{
    script.CancelInputBox();
    EXPECT_EQ(ConfirmSuperAdministrator("提示"), SuperAdministratorAnswer::Cancelled);
    EXPECT_EQ(script.Shown().size(), 1u);

    script.AnswerInputBox("wrong").AnswerMessageBox(platform::kAnswerOk);
    ConfirmSuperAdministrator("提示");
    script.AnswerInputBox(kSuperPassword);
    ConfirmSuperAdministrator("提示");
    EXPECT_EQ(Globals().CurrentRecordSet, 0);
    // All thirty record sets of the connection are still free.
    std::vector<int> open(30, 0);
    for (int& handle : open)
        EXPECT_TRUE(MainConnection().Query("select * from 用户库", handle));
    for (int handle : open)
        MainConnection().CloseRecordSet(handle);
}

TEST_F(SuperAdministratorPromptTest, APasswordInTheOldFormMatchesOnceAndIsReplacedByItsHash)
{
    ASSERT_TRUE(MainConnection().Execute("update 用户库 set 用户密码='" +
                                         EncodeStoredPassword("abc") +
                                         "' where 用户名='超级管理员'"));
    script.AnswerInputBox("abc").AnswerInputBox("abc");
    EXPECT_EQ(ConfirmSuperAdministrator("提示"), SuperAdministratorAnswer::Confirmed);
    std::string stored = FirstText("select 用户密码 from 用户库 where 用户名='超级管理员'");
    EXPECT_TRUE(platform::IsPasswordHash(stored)) << stored;
    EXPECT_TRUE(platform::VerifyPasswordHash("abc", stored));
    EXPECT_EQ(ConfirmSuperAdministrator("提示"), SuperAdministratorAnswer::Confirmed);
}

// ---- Opening the main connection

class DatabaseOpeningTest : public FrameFixture {
protected:
    // An archive of the delivered database, as a backup would make it.
    fs::path GoodArchive()
    {
        fs::path archive = folder / "good.zip";
        EXPECT_EQ(store::BackupDatabaseToArchive(GbkPath(DeliveredDatabase()), GbkPath(archive)),
                  1);
        return archive;
    }
    void DamageDatabaseFile()
    {
        MainConnection().Close();
        WriteBytes(databaseFile, std::string(4096, 'x'));
    }
    void ExpectQuestion(const platform::ShownBox& box, const std::string& text,
                        const std::string& title)
    {
        EXPECT_EQ(box.type, BoxType::Message);
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.title, title);
        EXPECT_EQ(box.style, 52);
    }
    // A restore's success message, followed by where the replaced database was kept: a copy
    // in the backup folder beside it.
    void ExpectSuccessNamingTheCopy(const std::string& text, const std::string& message)
    {
        const std::string kept = message + "\r\n恢复前的数据库已保存为：\r\n";
        ASSERT_EQ(text.substr(0, kept.size()), kept);
        const std::string copy = text.substr(kept.size());
        const std::string folderPrefix = GbkPath(folder) + "\\备份\\Library-before-restore-";
        EXPECT_EQ(copy.substr(0, folderPrefix.size()), folderPrefix);
        EXPECT_TRUE(fs::exists(platform::WideFromGbk(copy))) << copy;
    }
    void ExpectOpenDialogOnBackupFolder(const platform::ShownBox& box)
    {
        EXPECT_EQ(box.type, BoxType::FileDialog);
        EXPECT_EQ(box.kind, 0);
        const std::string suffix = "\\备份\\";
        ASSERT_GE(box.initialFolder.size(), suffix.size());
        EXPECT_EQ(box.initialFolder.substr(box.initialFolder.size() - suffix.size()), suffix);
    }
};

TEST_F(DatabaseOpeningTest, AGoodFileOpensWithoutAQuestion)
{
    MainConnection().Close();
    OpenMainDatabase();
    EXPECT_TRUE(MainConnection().IsOpen());
    EXPECT_TRUE(script.Shown().empty());
}

TEST_F(DatabaseOpeningTest, ADamagedFileIsRestoredFromTheChosenBackup)
{
    fs::path archive = GoodArchive();
    DamageDatabaseFile();
    script.AnswerMessageBox(kAnswerYes).ChooseFile(GbkPath(archive)).AnswerTimedBox();
    OpenMainDatabase();
    ASSERT_TRUE(MainConnection().IsOpen());
    EXPECT_EQ(RowCount("用户库"), 2);
    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 3u) << ShownBoxes();
    ExpectQuestion(shown[0], "数据库已损坏，是否用备份文件还原？", "提示信息！");
    ExpectOpenDialogOnBackupFolder(shown[1]);
    EXPECT_EQ(shown[2].type, BoxType::TimedMessage);
    ExpectSuccessNamingTheCopy(shown[2].text, "恭喜！数据库恢复成功！");
    EXPECT_EQ(shown[2].title, "提示信息：");
    EXPECT_EQ(shown[2].style, 64);
    EXPECT_EQ(shown[2].timeoutMs, 5000);
}

TEST_F(DatabaseOpeningTest, ACancelledDialogOrABadArchiveAsksAgainUntilARestoreWorks)
{
    fs::path archive = GoodArchive();
    fs::path damaged = folder / "damaged.zip";
    WriteBytes(damaged, "PK\x03\x04 not really an archive");
    DamageDatabaseFile();
    script.AnswerMessageBox(kAnswerYes)
        .CancelFileDialog()
        .AnswerMessageBox(kAnswerYes)
        .ChooseFile(GbkPath(damaged))
        .AnswerMessageBox(kAnswerYes)
        .ChooseFile(GbkPath(archive))
        .AnswerTimedBox();
    OpenMainDatabase();
    EXPECT_TRUE(MainConnection().IsOpen());
    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 7u) << ShownBoxes();
    ExpectQuestion(shown[2], "此备份文件已坏，请换一个备份再试一次！", "提示信息：");
    ExpectOpenDialogOnBackupFolder(shown[3]);
    ExpectQuestion(shown[4], "此备份文件已坏，请换一个备份再试一次！", "提示信息：");
    ExpectSuccessNamingTheCopy(shown[6].text, "恭喜！数据库恢复成功！");
}

// A read that finds its connection closed is said as the busy file's, never taken for the
// operator's No. Yes opens the connection again and reads, whether the busy file refused its
// opening or a backup or a restore closed it while another box was up (the main list's
// question alike); after the shut-down has closed every connection for good, the question is
// asked but nothing is opened again.
TEST_F(DatabaseOpeningTest, AReadOnAClosedConnectionIsSaidAndYesOpensItAgain)
{
    platform::DbValue users;
    const auto readUsers = [&] {
        return MainConnection().ReadValue("select count(*) from 用户库", users);
    };
    const struct {
        const char* what;
        std::function<void()> close;
        std::function<bool()> read;
        const std::string& asked;
    } cases[] = {
        {"opening refused",
         [&] {
             HeldDatabaseFile held(databaseFile);
             ASSERT_TRUE(held.Held());
             ASSERT_FALSE(OpenOnDatabaseFile(MainConnection()));
         },
         [&] { return ReadWhileOperatorRetries(MainConnection(), readUsers); }, kBusyRead},
        {"closed by a backup", [] { CloseEveryConnection(); },
         [&] { return ReadWhileOperatorRetries(MainConnection(), readUsers); }, kBusyRead},
        {"the main list", [] { CloseEveryConnection(); },
         [&] {
             ShowBookList();
             return readUsers();
         },
         kListUnread},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.close();
        ASSERT_FALSE(MainConnection().IsOpen());
        script.ClearRecord();
        script.AnswerMessageBox(kAnswerYes);
        users = {};
        EXPECT_TRUE(c.read());
        EXPECT_EQ(users.AsNumber(), 2);
        EXPECT_EQ(ShownBoxes(), c.asked);
    }

    CloseEveryConnectionForGood();
    script.ClearRecord();
    script.AnswerMessageBox(kAnswerYes).AnswerMessageBox(kAnswerNo);
    EXPECT_FALSE(ReadWhileOperatorRetries(MainConnection(), readUsers));
    EXPECT_EQ(ShownBoxes(), kBusyRead + kBusyRead);
    EXPECT_FALSE(MainConnection().IsOpen());
}

// ---- Backup, restore and clearing

class MaintenanceToolsTest : public DatabaseOpeningTest {
protected:
    void AddReader(const std::string& card)
    {
        ASSERT_TRUE(MainConnection().Execute(
            "insert into 读者库 (证卡编码,姓名,读者类别) values ('" + card + "','张三','普通读者')"));
    }
};

TEST_F(MaintenanceToolsTest, ABackupRestoredLaterBringsTheDataBackExactly)
{
    AddReader("20180001");
    fs::path archive = folder / L"备份一.zip";  // a wide name: the test's code page is not GBK
    script.ChooseFile(GbkPath(archive)).AnswerMessageBox(platform::kAnswerOk);
    BackupDatabase();
    ASSERT_TRUE(fs::exists(archive)) << ShownBoxes();
    EXPECT_TRUE(MainConnection().IsOpen());
    EXPECT_EQ(CommonDialogFileName(), "");

    AddReader("20180002");
    ASSERT_EQ(RowCount("读者库"), 2);
    script.AnswerInputBox(kSuperPassword)
        .ChooseFile(GbkPath(archive))
        .AnswerMessageBox(platform::kAnswerOk);
    RestoreDatabase();
    ASSERT_TRUE(MainConnection().IsOpen());
    EXPECT_EQ(RowCount("读者库"), 1);
    EXPECT_EQ(FirstText("select 证卡编码 from 读者库"), "20180001");

    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 5u) << ShownBoxes();
    EXPECT_EQ(shown[0].kind, 1);  // the backup saves
    EXPECT_EQ(shown[1].text, "数据备份成功，恭喜！恭喜！");
    EXPECT_EQ(shown[1].style, 64);
    EXPECT_EQ(shown[1].title, "提示信息：");
    EXPECT_EQ(shown[2].type, BoxType::Input);  // the super administrator's password first
    EXPECT_EQ(shown[2].text, "请输入超级管理员密码后修改！");
    EXPECT_EQ(shown[2].title, "提示");
    EXPECT_EQ(shown[3].kind, 0);  // the restore opens
    ExpectSuccessNamingTheCopy(shown[4].text, "数据恢复成功，恭喜！恭喜！");
    EXPECT_EQ(shown[4].style, 48);
    EXPECT_EQ(shown[4].title, "提示信息：");
}

// A restore replaces every table, the operators included: without the super administrator's
// password nothing is replaced and the connection stays open.
TEST_F(MaintenanceToolsTest, ARestoreWithoutTheSuperAdministratorsPasswordReplacesNothing)
{
    fs::path archive = GoodArchive();
    AddReader("20180001");
    const std::string before = ReadBytes(databaseFile);
    script.CancelInputBox().AnswerInputBox("wrong").AnswerMessageBox(platform::kAnswerOk);
    RestoreDatabase();
    RestoreDatabase();
    EXPECT_TRUE(MainConnection().IsOpen());
    EXPECT_EQ(RowCount("读者库"), 1);
    EXPECT_TRUE(ReadBytes(databaseFile) == before);
    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 3u) << ShownBoxes();
    EXPECT_EQ(shown[2].text, "密码错误，无法进行此操作！");
}

TEST_F(MaintenanceToolsTest, CancelledDialogsWriteNothingShowNothingAndReopen)
{
    script.CancelFileDialog().AnswerInputBox(kSuperPassword).CancelFileDialog();
    BackupDatabase();
    RestoreDatabase();
    EXPECT_TRUE(MainConnection().IsOpen());
    EXPECT_EQ(script.Shown().size(), 3u) << ShownBoxes();
}

TEST_F(MaintenanceToolsTest, ADamagedArchiveKeepsTheWorkingDatabase)
{
    AddReader("20180001");
    fs::path damaged = folder / "damaged.zip";
    WriteBytes(damaged, std::string("PK\x03\x04", 4) + std::string(300, '\x01'));
    script.AnswerInputBox(kSuperPassword)
        .ChooseFile(GbkPath(damaged))
        .AnswerMessageBox(platform::kAnswerOk);
    RestoreDatabase();
    ASSERT_TRUE(MainConnection().IsOpen());
    EXPECT_EQ(RowCount("读者库"), 1);
    ASSERT_EQ(script.Shown().size(), 3u) << ShownBoxes();
    EXPECT_EQ(script.Shown()[2].title, "出错信息");  // the reason: store/MaintenanceToolsTest
}

// The backup and the restore open the connection again; a database that no longer opens then
// (here one damaged while the backup's dialog was up) leads to the restore question.
TEST_F(MaintenanceToolsTest, ADatabaseThatNoLongerOpensAfterwardsLeadsToTheRestoreQuestion)
{
    fs::path archive = GoodArchive();
    DamageDatabaseFile();
    script.CancelFileDialog().AnswerMessageBox(kAnswerYes).ChooseFile(GbkPath(archive));
    script.AnswerTimedBox();
    BackupDatabase();
    EXPECT_TRUE(MainConnection().IsOpen());
    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 4u) << ShownBoxes();
    ExpectQuestion(shown[1], "数据库已损坏，是否用备份文件还原？", "提示信息！");
    ExpectSuccessNamingTheCopy(shown[3].text, "恭喜！数据库恢复成功！");
}

// Another program takes the file while the backup's or the restore's dialog is up and holds it
// for writing: the work is not done (no archive, no file replaced), the opening afterwards says
// that the file is in use, never that it is damaged, and once the program lets go on that
// question the work is offered again and, tried again, succeeds.
TEST_F(MaintenanceToolsTest, AFileTakenDuringTheDialogIsSaidInUseNeverDamagedAndTriedAgain)
{
    const fs::path archive = GoodArchive();
    const fs::path made = folder / "made.zip";
    AddReader("20180001");
    std::optional<HeldDatabaseFile> held;
    const auto take = [&] { held.emplace(databaseFile); };
    const auto letGo = [&] { held.reset(); };
    const struct {
        const char* what;
        std::function<void()> act;
        int before;        // the boxes before the work: the prompt, the dialog
        const char* done;  // the start of the last box
        int readers;       // after it
    } cases[] = {
        {"backup",
         [&] {
             script.ChooseFile(GbkPath(made)).ThenRun(take);
             script.AnswerMessageBox(kAnswerYes).ThenRun(letGo).AnswerMessageBox(kAnswerYes);
             script.AnswerMessageBox(platform::kAnswerOk);
             BackupDatabase();
         },
         1, "提示信息：|数据备份成功", 1},
        {"restore",
         [&] {
             script.AnswerInputBox(kSuperPassword).ChooseFile(GbkPath(archive)).ThenRun(take);
             script.AnswerMessageBox(kAnswerYes).ThenRun(letGo).AnswerMessageBox(kAnswerYes);
             script.AnswerMessageBox(platform::kAnswerOk);
             RestoreDatabase();
         },
         2, "提示信息：|数据恢复成功", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        script.ClearRecord();
        c.act();
        EXPECT_FALSE(held.has_value());
        std::string after = ShownBoxes();
        for (int box = 0; box < c.before; ++box) after.erase(0, after.find('\n') + 1);
        const std::string said = kInUse + kBusyRead;
        EXPECT_EQ(after.substr(0, said.size()), said) << ShownBoxes();
        EXPECT_EQ(after.find(c.done, said.size()), said.size()) << ShownBoxes();
        EXPECT_TRUE(MainConnection().IsOpen());
        EXPECT_EQ(RowCount("读者库"), c.readers);
    }
    EXPECT_TRUE(fs::exists(made));
}

// A restore whose working file another program keeps open (the rename over it is refused), at
// the start-up's offer and from the tool: said as a file in use, never the backup as damaged,
// and the same archive restored once the program has let go.
TEST_F(MaintenanceToolsTest, ARestoreOfAFileKeptOpenElsewhereIsSaidInUseAndTriedAgain)
{
    const fs::path archive = GoodArchive();
    HANDLE held = INVALID_HANDLE_VALUE;
    const auto take = [&] {
        held = CreateFileW(databaseFile.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
    };
    const auto letGo = [&] { CloseHandle(std::exchange(held, INVALID_HANDLE_VALUE)); };
    const struct {
        const char* what;
        std::function<void()> act;
        int before;        // the boxes before the work: the question or the prompt, the dialog
        const char* done;  // the start of the last box
    } cases[] = {
        {"the start-up's offer",
         [&] {
             AddReader("20180001");
             // A database of another password: the restore is offered.
             ASSERT_TRUE(MainConnection().Execute("update 数据库口令 set 口令散列='x'"));
             MainConnection().Close();
             script.AnswerMessageBox(kAnswerYes).ChooseFile(GbkPath(archive)).ThenRun(take);
             script.AnswerMessageBox(kAnswerYes).ThenRun(letGo).AnswerTimedBox();
             OpenMainDatabase();
         },
         2, "提示信息：|恭喜！数据库恢复成功！"},
        {"the tool",
         [&] {
             AddReader("20180001");
             script.AnswerInputBox(kSuperPassword).ChooseFile(GbkPath(archive)).ThenRun(take);
             script.AnswerMessageBox(kAnswerYes).ThenRun(letGo);
             script.AnswerMessageBox(platform::kAnswerOk);
             RestoreDatabase();
         },
         2, "提示信息：|数据恢复成功"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        script.ClearRecord();
        c.act();
        EXPECT_EQ(held, INVALID_HANDLE_VALUE);
        std::string after = ShownBoxes();
        for (int box = 0; box < c.before; ++box) after.erase(0, after.find('\n') + 1);
        EXPECT_EQ(after.substr(0, kInUse.size()), kInUse) << ShownBoxes();
        EXPECT_EQ(after.find(c.done, kInUse.size()), kInUse.size()) << ShownBoxes();
        EXPECT_EQ(ShownBoxes().find("已坏"), std::string::npos);
        EXPECT_TRUE(MainConnection().IsOpen());
        EXPECT_EQ(RowCount("读者库"), 0);
    }
}

TEST_F(MaintenanceToolsTest, ClearingEmptiesBooksReadersAndLoansOnlyAfterBothConfirmations)
{
    AddReader("20180001");
    // A wrong password, then No to the question: nothing changes.
    script.AnswerInputBox("wrong").AnswerMessageBox(platform::kAnswerOk);
    ClearDatabase();
    script.AnswerInputBox(kSuperPassword).AnswerMessageBox(kAnswerNo);
    ClearDatabase();
    EXPECT_EQ(RowCount("读者库"), 1);

    script.ClearRecord();
    script.AnswerInputBox(kSuperPassword)
        .AnswerMessageBox(kAnswerYes)
        .AnswerMessageBox(platform::kAnswerOk);
    ClearDatabase();
    EXPECT_EQ(RowCount("读者库"), 0);
    EXPECT_EQ(RowCount("书刊库"), 0);
    EXPECT_EQ(RowCount("借还表"), 0);
    EXPECT_EQ(RowCount("用户库"), 2);
    EXPECT_EQ(RowCount("读者类别"), 4);
    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 3u) << ShownBoxes();
    EXPECT_EQ(shown[1].text, "数据库清空将不可恢复，是否真的要清空");
    EXPECT_EQ(shown[1].style, 4);
    EXPECT_EQ(shown[1].title, "提示信息：");
    EXPECT_EQ(shown[2].text, "数据库已清空！");
    EXPECT_EQ(shown[2].style, 48);
    EXPECT_EQ(shown[2].title, "提示信息");
}

// A clearing whose commit another program's readers keep out past the busy wait: nothing is
// deleted, the refusal is the busy file's (never "数据库清空失败"), and Yes once they have gone
// clears.
TEST_F(MaintenanceToolsTest, AClearingThatReadersKeepOutIsRefusedAsBusyAndYesClears)
{
    AddReader("20180001");
    for (int answer : {kAnswerNo, kAnswerYes}) {
        SCOPED_TRACE(answer);
        HeldDatabaseFile held(databaseFile, HeldDatabaseFile::Hold::Reading);
        ASSERT_TRUE(held.Held());
        script.ClearRecord();
        script.AnswerInputBox(kSuperPassword).AnswerMessageBox(kAnswerYes);
        script.AnswerMessageBox(answer).ThenRun([&held] { held.Release(); });
        if (answer == kAnswerYes) script.AnswerMessageBox(platform::kAnswerOk);
        ClearDatabase();
        const std::string boxes = ShownBoxes();
        const std::string afterQuestion = boxes.substr(boxes.find("|4\n") + 3);
        EXPECT_EQ(afterQuestion,
                  kRefusedWrite + (answer == kAnswerYes ? "提示信息|数据库已清空！|48\n" : ""));
        EXPECT_EQ(RowCount("读者库"), answer == kAnswerYes ? 0 : 1);
    }
}

TEST_F(MaintenanceToolsTest, ClearingShowsTheNowEmptyBookList)
{
    AddReader("20180001");
    ShowReaderListPage();
    auto& list = MainWindow().Get<gui::ListView>("超级列表框");
    ASSERT_EQ(list.RowCount(), 1);
    script.AnswerInputBox(kSuperPassword)
        .AnswerMessageBox(kAnswerYes)
        .AnswerMessageBox(platform::kAnswerOk);
    ClearDatabase();
    EXPECT_EQ(list.Tag(), "书刊列表");
    EXPECT_EQ(list.RowCount(), 0) << "no row of a deleted reader stays on show";
}

// ---- The fade-out of the shut-down

TEST(FadeOut, StepsFromTheSavedTransparencyDownToZero)
{
    std::vector<int> fromOpaque;
    for (int alpha = 240; alpha >= 0; alpha -= 15)
        fromOpaque.push_back(alpha);
    EXPECT_EQ(FadeOutAlphas(0), fromOpaque);  // 17 steps
    EXPECT_EQ(FadeOutAlphas(200), (std::vector<int>{40, 25, 10}));
    EXPECT_EQ(FadeOutAlphas(45).front(), 195);
    EXPECT_EQ(FadeOutAlphas(45).size(), 14u);
    EXPECT_TRUE(FadeOutAlphas(255).empty());
    EXPECT_TRUE(FadeOutAlphas(300).empty());
}
