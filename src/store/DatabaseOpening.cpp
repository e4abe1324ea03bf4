#include "store/DatabaseOpening.h"

#include "accounts/SuperAdministratorPrompt.h"
#include "app/GlobalState.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/RunTime.h"
#include "platform/gui/services/MessageBox.h"
#include "store/CommonDialog.h"
#include "store/Connections.h"
#include "store/DatabaseMaintenance.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

#include <string>

namespace {

// The backups are ZIP archives; a restore also takes one under another name.
const std::string kArchiveFilter = "备份文件(*.zip)|*.zip";

bool OpenMainConnection()
{
    return MainConnection().Open(Globals().DatabasePath, DatabasePassword());
}

// Opens the main connection. A file that is in use by another program or read-only is good
// as it is: the operator is told so and may try again (No ends the program). False when the
// file is missing or is not a database of ours.
bool OpenMainConnectionOrRetry()
{
    using Failure = platform::ExternalDatabase::OpenFailure;
    while (!OpenMainConnection()) {
        const Failure failure = MainConnection().LastOpenFailure();
        if (failure != Failure::InUse && failure != Failure::ReadOnly)
            return false;
        const char* text = failure == Failure::InUse
                               ? "数据库文件正被其它程序使用，暂时无法打开。\r\n"
                                 "请关闭使用它的程序后重试。是否重试？"
                               : "数据库文件是只读文件，无法写入。\r\n"
                                 "请取消它的只读属性后重试。是否重试？";
        if (platform::ShowMessageBox(text, platform::kBoxYesNoWarning, "提示信息！") !=
            platform::kAnswerYes)
            gui::EndProgram(0);
    }
    return true;
}

// The open dialog on the backup folder; a chosen archive replaces the database file once its
// database has been checked, the replaced file kept as safetyCopy. A cancelled dialog counts
// as a failed extraction.
int RestoreFromChosenArchive(std::string& safetyCopy)
{
    safetyCopy.clear();
    SetCommonDialogFolder(store::BackupFolderPath(platform::ProgramFolder()));
    if (!ShowFileDialog(kArchiveFilter + "|所有文件(*.*)|*.*", "", 0, "请选择要恢复的备份文件"))
        return 0;
    return store::RestoreDatabaseFromArchive(CommonDialogFileName(), Globals().DatabasePath,
                                             DatabasePassword(), safetyCopy);
}

// A restore's success message says where the database it replaced was kept.
std::string WithSafetyCopy(const std::string& message, const std::string& safetyCopy)
{
    return safetyCopy.empty() ? message
                              : message + "\r\n恢复前的数据库已保存为：\r\n" + safetyCopy;
}

// Offers a restore from a backup until the database opens; the operator's No ends the program.
void RestoreUntilDatabaseOpens()
{
    if (platform::ShowMessageBox("数据库已损坏，是否用备份文件还原？", platform::kBoxYesNoWarning,
                                 "提示信息！") != platform::kAnswerYes)
        gui::EndProgram(0);
    for (;;) {
        std::string safetyCopy;
        if (RestoreFromChosenArchive(safetyCopy) == 1 && OpenMainConnectionOrRetry()) {
            platform::ShowTimedMessageBox(MainWindow().Handle(),
                                          WithSafetyCopy("恭喜！数据库恢复成功！", safetyCopy),
                                          "提示信息：", platform::kBoxInformation, 5000);
            return;
        }
        if (platform::ShowMessageBox("此备份文件已坏，请换一个备份再试一次！",
                                     platform::kBoxYesNoWarning,
                                     "提示信息：") != platform::kAnswerYes)
            gui::EndProgram(0);
    }
}

// Opening at start, and again after a backup or a restore: a database that does not open
// leads to the restore question rather than to a program whose every statement fails.
void OpenMainConnectionOrRestore()
{
    if (!OpenMainConnectionOrRetry())
        RestoreUntilDatabaseOpens();
}

}  // namespace

void OpenMainDatabase()
{
    OpenMainConnectionOrRestore();
}

void BackupDatabase()
{
    MainConnection().Close();
    SetCommonDialogFolder(store::BackupFolderPath(platform::ProgramFolder()));
    if (ShowFileDialog(kArchiveFilter, store::BackupArchiveName(Globals().DatabasePath), 1,
                       "请选择备份文件的保存位置", "zip") &&
        store::BackupDatabaseToArchive(Globals().DatabasePath, CommonDialogFileName()) == 1) {
        SetCommonDialogFileName("");
        platform::ShowMessageBox("数据备份成功，恭喜！恭喜！", platform::kBoxInformation,
                                 "提示信息：");
    }
    OpenMainConnectionOrRestore();
}

void RestoreDatabase()
{
    // A restore replaces every table, the operators and their passwords included.
    if (ConfirmSuperAdministrator("提示") != SuperAdministratorAnswer::Confirmed)
        return;
    MainConnection().Close();
    std::string safetyCopy;
    if (RestoreFromChosenArchive(safetyCopy) == 1) {
        SetCommonDialogFileName("");
        platform::ShowMessageBox(WithSafetyCopy("数据恢复成功，恭喜！恭喜！", safetyCopy),
                                 platform::kBoxWarning, "提示信息：");
    }
    OpenMainConnectionOrRestore();
}

void ClearDatabase()
{
    if (ConfirmSuperAdministrator("提示") != SuperAdministratorAnswer::Confirmed)
        return;
    if (platform::ShowMessageBox("数据库清空将不可恢复，是否真的要清空", platform::kBoxYesNo,
                                 "提示信息：") != platform::kAnswerYes)
        return;
    if (!store::ClearDatabaseTables(MainConnection())) {
        platform::ShowMessageBox("数据库清空失败，数据未作任何改动！", platform::kBoxError,
                                 "出错信息");
        return;
    }
    platform::ShowMessageBox("数据库已清空！", platform::kBoxWarning, "提示信息");
    ShowBookListPage();
}
