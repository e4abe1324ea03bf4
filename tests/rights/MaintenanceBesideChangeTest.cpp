// The main window's backup and restore while the password change's window is open: that window
// keeps a connection of its own to the file, which the restore's rename must not find open.
#include "rights/RightsFixture.h"

#include "accounts/LoginWindow.h"
#include "platform/gui/services/MessageBox.h"
#include "store/DatabaseMaintenance.h"
#include "store/DatabaseOpening.h"
#include "support/GuiDriver.h"
#include "support/TestFiles.h"
#include "workspace/MainWindow.h"

#include <functional>
#include <string>

namespace {

const char* const kSuperPassword = "Quillane2026";  // of the delivered file

// The readers as a connection reads them.
std::string ReaderCount(platform::ExternalDatabase& connection)
{
    platform::DbValue count;
    return connection.ReadValue("select count(*) from 读者库", count) ? count.AsText() : "unread";
}

}  // namespace

using MaintenanceBesideTheChange = RightsFixture;

// Each succeeds, and afterwards both connections are open on the file that is there now: the
// change's window goes on working on the restored file.
TEST_F(MaintenanceBesideTheChange, BackupAndRestoreSucceedWhileTheChangeIsOpen)
{
    ASSERT_TRUE(LogIn("超级管理员", kSuperPassword));
    ASSERT_TRUE(guitest::Click((HWND)MainWindow()["改密工具"].Handle()));
    ASSERT_EQ(LoginWindow().Tag(), "修改密码");
    ASSERT_TRUE(LoginConnection().IsOpen());
    const std::string archive = GbkPath(folder / "backup.zip");
    const std::string readers = ReaderCount(MainConnection());
    const struct {
        const char* what;
        std::function<void()> act;
        const char* told;  // the start of the last box
    } cases[] = {
        {"backup",
         [&] {
             script.ChooseFile(archive).AnswerMessageBox(platform::kAnswerOk);
             BackupDatabase();
         },
         "数据备份成功"},
        {"restore",
         [&] {
             // A reader added after the backup, whom the restore takes away.
             ASSERT_TRUE(MainConnection().Execute(
                 "insert into 读者库 (证卡编码,姓名,读者类别) values ('R900','后来者','普通读者')"));
             script.AnswerInputBox(kSuperPassword).ChooseFile(archive).AnswerMessageBox(
                 platform::kAnswerOk);
             RestoreDatabase();
         },
         "数据恢复成功"},
    };
    for (const auto& c : cases) {
        script.ClearRecord();
        c.act();
        ASSERT_FALSE(script.Shown().empty()) << c.what;
        EXPECT_EQ(script.Shown().back().text.rfind(c.told, 0), 0u) << c.what << ": " << ShownBoxes();
        EXPECT_TRUE(LoginWindow().IsLoaded()) << c.what;
        EXPECT_EQ(ReaderCount(MainConnection()), readers) << c.what;
        EXPECT_EQ(ReaderCount(LoginConnection()), readers) << c.what;
    }
}

// The connections are closed only for the work on the file, after the dialog: while the backup's
// or the restore's dialog is up, the change's window and the main window read the file.
TEST_F(MaintenanceBesideTheChange, TheConnectionsStayOpenWhileTheDialogIsUp)
{
    ASSERT_TRUE(LogIn("超级管理员", kSuperPassword));
    ASSERT_TRUE(guitest::Click((HWND)MainWindow()["改密工具"].Handle()));
    ASSERT_EQ(LoginWindow().Tag(), "修改密码");
    const std::string readers = ReaderCount(MainConnection());
    std::string read;  // by both connections, while each dialog is up
    const auto readBoth = [&] {
        read += ReaderCount(MainConnection()) + "," + ReaderCount(LoginConnection()) + ";";
    };
    script.CancelFileDialog().ThenRun(readBoth);
    BackupDatabase();
    script.AnswerInputBox(kSuperPassword).CancelFileDialog().ThenRun(readBoth);
    RestoreDatabase();
    EXPECT_EQ(read, readers + "," + readers + ";" + readers + "," + readers + ";");
    EXPECT_TRUE(LoginWindow().IsLoaded());
    EXPECT_EQ(ReaderCount(LoginConnection()), readers);
}
