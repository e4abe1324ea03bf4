// The main window's backup and restore tools on a program folder of the test's own: what they
// say when they cannot do their work (the database stays as it was), the guest's refusal, and
// the main window after a restore.
#include "support/FrameFixture.h"

#include "StoreTestSupport.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "store/DatabaseMaintenance.h"
#include "store/DatabaseOpening.h"
#include "workspace/HomeStatistics.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kSuperPassword = "Quillane2026";  // of the delivered file

class MaintenanceToolMessages : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        ASSERT_TRUE(MainConnection().Execute(
            "insert into 读者库 (证卡编码,姓名,读者类别) values ('20180001','张三','普通读者')"));
    }
    // The last box shown, as "title|text|style".
    std::string LastBox() const
    {
        const auto shown = script.Shown();
        if (shown.empty())
            return "";
        const platform::ShownBox& box = shown.back();
        return box.title + "|" + box.text + "|" + std::to_string(box.style) + "\n";
    }
};

}  // namespace

TEST_F(MaintenanceToolMessages, ARestoreThatCannotBeMadeSaysWhyAndChangesNothing)
{
    ASSERT_EQ(store::BackupDatabaseToArchive(GbkPath(databaseFile), GbkPath(folder / "good.zip")),
              1);
    const std::string delivered = ReadBytes(DeliveredDatabase());
    const std::string unchanged = "\r\n数据库未作任何改动。|48\n";
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;  // the archive chosen, and what stands around
        const char* message;
    } cases[] = {
        {"not an archive", [](const fs::path& a) { WriteBytes(a, std::string(4096, '\x37')); },
         "所选文件不是完好的备份文件（ZIP压缩文件）。"},
        {"no database in it",
         [&](const fs::path& a) { WriteBytes(a, ZipWith({{"Other.mdb", delivered}})); },
         "所选备份文件中没有数据库文件Library.mdb。"},
        {"beyond the limits",
         [](const fs::path& a) {
             WriteBytes(a, ZipWith({{"Library.mdb", std::string(10 << 20, '\0')}}));
         },
         "所选备份文件中的数据库文件超出大小限制（解压后超过2GB，或压缩比超过1000倍），"
         "已拒绝读取。"},
        {"not our database",
         [](const fs::path& a) { WriteBytes(a, ZipWith({{"Library.mdb", "some text"}})); },
         "所选备份文件中的数据库无法用本系统的数据库密码打开。"},
        {"no safety copy",
         [&](const fs::path& a) {
             WriteBytes(a, ReadBytes(folder / "good.zip"));
             WriteBytes(folder / L"\u5907\u4efd", "a file where the backup folder goes");
         },
         "无法在备份文件夹中保存恢复前的数据库，为免丢失数据，没有进行恢复。"},
    };
    for (const auto& c : cases) {
        const fs::path archive = folder / "chosen.zip";
        c.make(archive);
        script.AnswerInputBox(kSuperPassword)
            .ChooseFile(GbkPath(archive))
            .AnswerMessageBox(platform::kAnswerOk);
        RestoreDatabase();
        EXPECT_EQ(LastBox(), std::string("出错信息|数据恢复失败！") + c.message + unchanged)
            << c.what;
        EXPECT_TRUE(MainConnection().IsOpen()) << c.what;
        EXPECT_EQ(FirstText("select 证卡编码 from 读者库"), "20180001") << c.what;
        script.ClearRecord();
    }
}

TEST_F(MaintenanceToolMessages, ABackupThatCannotBeWrittenSaysSo)
{
    const fs::path nowhere = folder / "no such folder" / "backup.zip";
    script.ChooseFile(GbkPath(nowhere)).AnswerMessageBox(platform::kAnswerOk);
    BackupDatabase();
    EXPECT_EQ(ShownBoxes().substr(ShownBoxes().find('\n') + 1),
              "出错信息|数据备份失败！无法写入备份文件:" + GbkPath(nowhere) +
                  "\r\n请确认该文件夹可以写入，并且该文件没有被其它程序打开。|48\n");
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_TRUE(MainConnection().IsOpen());
}

// The archive holds every operator's password hash and security answer: the guest may not
// make one, and is told so before any dialog.
TEST_F(MaintenanceToolMessages, TheGuestIsRefusedTheBackup)
{
    Globals().CurrentUserName = "游客";
    script.AnswerMessageBox(platform::kAnswerOk);
    BackupDatabase();
    EXPECT_EQ(ShownBoxes(), "提示信息：|当前用户无权进行此操作！|48\n");
    EXPECT_TRUE(MainConnection().IsOpen());
}

namespace {

using Texts = std::vector<std::string>;

// A backup of three copies and three readers, after which one of each is renamed and one of
// each added: the file differs from the backup in rows that the main list has read.
class RestoredFileShown : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        for (const char* n : {"1", "2", "3"}) {
            Run(std::string("insert into [书刊库] ([书刊编码],[书刊名称],[书刊条码],[状态]) values "
                            "('A-00") + n + "','书名" + n + "','B00" + n + "','在库')");
            Run(std::string("insert into [读者库] ([证卡编码],[姓名],[读者类别]) values ('R00") + n +
                "','读者" + n + "','普通读者')");
        }
        archive = folder / "good.zip";
        ASSERT_EQ(store::BackupDatabaseToArchive(GbkPath(databaseFile), GbkPath(archive)), 1);
        Run("update [书刊库] set [书刊名称]='改过的书名' where [书刊编码]='A-001'");
        Run("insert into [书刊库] ([书刊编码],[书刊名称],[书刊条码],[状态]) values "
            "('A-004','书名4','B004','在库')");
        Run("update [读者库] set [姓名]='改过的姓名' where [证卡编码]='R001'");
        Run("insert into [读者库] ([证卡编码],[姓名],[读者类别]) values ('R004','读者4','高级读者')");
    }
    void Run(const std::string& statement)
    {
        ASSERT_TRUE(MainConnection().Execute(statement)) << statement;
    }
    // Columns 1 and 2 of every row of the shared list, as "code name".
    static Texts ListRows()
    {
        const auto& list = MainWindow().Get<gui::ListView>("超级列表框");
        Texts rows;
        for (int row = 0; row < list.RowCount(); ++row)
            rows.push_back(list.Cell(row, 1) + " " + list.Cell(row, 2));
        return rows;
    }
    static std::string Shown(const std::string& control) { return MainWindow()[control].Text(); }

    std::filesystem::path archive;
};

}  // namespace

// The restore tool: the list, in the mode it showed, its panel's count and the home page's
// counts are the restored file's, none of the rows read or counted before.
TEST_F(RestoredFileShown, TheRestoreToolShowsTheRestoredFilesListAndCounts)
{
    ShowBookList();
    RefreshHomeStatistics();
    ASSERT_EQ(ListRows(), (Texts{"A-001 改过的书名", "A-002 书名2", "A-003 书名3", "A-004 书名4"}));
    ASSERT_EQ(Shown("藏书统计标签"), "共有藏书：4 册");

    script.AnswerInputBox(kSuperPassword).ChooseFile(GbkPath(archive)).AnswerMessageBox(
        platform::kAnswerOk);
    RestoreDatabase();
    ASSERT_EQ(script.Shown().back().text.rfind("数据恢复成功", 0), 0u) << ShownBoxes();
    EXPECT_EQ(MainWindow()["超级列表框"].Tag(), kBookListTag);
    EXPECT_EQ(ListRows(), (Texts{"A-001 书名1", "A-002 书名2", "A-003 书名3"}));
    EXPECT_EQ(Shown("标签1"), "3");
    EXPECT_EQ(Shown("藏书统计标签"), "共有藏书：3 册");
    EXPECT_EQ(Shown("读者统计标签"), "共有读者：3 名");
}

// The restore offered when the file does not open (here after the list was shown): the same.
TEST_F(RestoredFileShown, TheRestoreOfferedWhenTheFileDoesNotOpenShowsTheRestoredFileToo)
{
    ShowReaderList();
    RefreshHomeStatistics();
    ASSERT_EQ(ListRows(), (Texts{"R001 改过的姓名", "R002 读者2", "R003 读者3", "R004 读者4"}));
    MainConnection().Close();
    WriteBytes(databaseFile, std::string(4096, '\x37'));

    script.AnswerMessageBox(platform::kAnswerYes).ChooseFile(GbkPath(archive)).AnswerTimedBox();
    OpenMainDatabase();
    ASSERT_TRUE(MainConnection().IsOpen());
    EXPECT_EQ(MainWindow()["超级列表框"].Tag(), kReaderListTag);
    EXPECT_EQ(ListRows(), (Texts{"R001 读者1", "R002 读者2", "R003 读者3"}));
    EXPECT_EQ(Shown("标签1"), "3");
    EXPECT_EQ(Shown("标签3"), "0") << "the added senior reader is gone";
    EXPECT_EQ(Shown("藏书统计标签"), "共有藏书：3 册");
    EXPECT_EQ(Shown("读者统计标签"), "共有读者：3 名");
}
