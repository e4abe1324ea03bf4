#include "store/DatabaseOpening.h"

#include "accounts/LoginWindow.h"
#include "accounts/OperatorRights.h"
#include "accounts/SuperAdministratorPrompt.h"
#include "app/GlobalState.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/RunTime.h"
#include "platform/gui/services/MessageBox.h"
#include "store/CommonDialog.h"
#include "store/Connections.h"
#include "store/DatabaseMaintenance.h"
#include "workspace/HomeStatistics.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

#include <string>

namespace {

// The backups are ZIP archives; a restore also takes one under another name.
const std::string kArchiveFilter = "备份文件(*.zip)|*.zip";

// The backup and the restore work on the file as a whole: every connection of the program is
// closed meanwhile, the password change's window's (the login connection) too, whose handle on
// the file would make the restore's rename fail. That one is opened again afterwards while its
// window is still open, so that the window goes on working on the file that is there now; the
// main one is opened again by OpenMainConnectionOrRestore, which asks the operator when it
// does not open.
class EveryConnectionClosed {
public:
    EveryConnectionClosed() : loginWasOpen_(LoginConnection().IsOpen()) { CloseEveryConnection(); }
    ~EveryConnectionClosed()
    {
        if (loginWasOpen_ && LoginWindow().IsLoaded())
            (void)LoginConnection().Open(Globals().DatabasePath, DatabasePassword());
    }
    EveryConnectionClosed(const EveryConnectionClosed&) = delete;
    EveryConnectionClosed& operator=(const EveryConnectionClosed&) = delete;

private:
    bool loginWasOpen_;
};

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
// database has been checked, the replaced file kept (report.safetyCopy). A cancelled dialog
// counts as a failed extraction, with no problem to report.
int RestoreFromChosenArchive(store::RestoreReport& report)
{
    report = {};
    SetCommonDialogFolder(store::BackupFolderPath(platform::ProgramFolder()));
    if (!ShowFileDialog(kArchiveFilter + "|所有文件(*.*)|*.*", "", 0, "请选择要恢复的备份文件"))
        return 0;
    return store::RestoreDatabaseFromArchive(CommonDialogFileName(), Globals().DatabasePath,
                                             DatabasePassword(), report);
}

// What the restore tool says when the working database stays as it was.
std::string RestoreFailureText(store::RestoreProblem problem)
{
    using Problem = store::RestoreProblem;
    const struct {
        Problem problem;
        const char* text;
    } texts[] = {
        {Problem::ArchiveMissing, "找不到所选的备份文件。"},
        {Problem::NotAnArchive, "所选文件不是完好的备份文件（ZIP压缩文件）。"},
        {Problem::NoDatabase, "所选备份文件中没有数据库文件Library.mdb。"},
        {Problem::BeyondLimits,
         "所选备份文件中的数据库文件超出大小限制（解压后超过2GB，或压缩比超过1000倍），"
         "已拒绝读取。"},
        {Problem::DamagedDatabase,
         "所选备份文件中的数据库文件已损坏，或无法写入程序所在的文件夹。"},
        {Problem::NotOurDatabase, "所选备份文件中的数据库无法用本系统的数据库密码打开。"},
        {Problem::NoSafetyCopy,
         "无法在备份文件夹中保存恢复前的数据库，为免丢失数据，没有进行恢复。"},
        {Problem::NotReplaced, "无法替换数据库文件，它可能正被其它程序使用。"},
    };
    std::string reason;
    for (const auto& entry : texts)
        if (entry.problem == problem)
            reason = entry.text;
    return "数据恢复失败！" + reason + "\r\n数据库未作任何改动。";
}

// A restore's success message says where the database it replaced was kept.
std::string WithSafetyCopy(const std::string& message, const std::string& safetyCopy)
{
    return safetyCopy.empty() ? message
                              : message + "\r\n恢复前的数据库已保存为：\r\n" + safetyCopy;
}

// After a restore the main window shows the restored file, not rows and counts of the one it
// replaced: the list's current mode again (when it shows one) and the home page's counts.
void ShowRestoredDatabase()
{
    ShowMainListModeAgain();
    RefreshHomeStatistics();
}

// Offers a restore from a backup until the database opens; the operator's No ends the program.
void RestoreUntilDatabaseOpens()
{
    if (platform::ShowMessageBox("数据库已损坏，是否用备份文件还原？", platform::kBoxYesNoWarning,
                                 "提示信息！") != platform::kAnswerYes)
        gui::EndProgram(0);
    const EveryConnectionClosed closed;
    for (;;) {
        store::RestoreReport report;
        if (RestoreFromChosenArchive(report) == 1 && OpenMainConnectionOrRetry()) {
            ShowRestoredDatabase();
            platform::ShowTimedMessageBox(MainWindow().Handle(),
                                          WithSafetyCopy("恭喜！数据库恢复成功！", report.safetyCopy),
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
    // The archive holds every operator's password hash and security answer.
    if (!CheckCurrentUserMay(OperatorAction::BackUpDatabase))
        return;
    const EveryConnectionClosed closed;
    SetCommonDialogFolder(store::BackupFolderPath(platform::ProgramFolder()));
    if (ShowFileDialog(kArchiveFilter, store::BackupArchiveName(Globals().DatabasePath), 1,
                       "请选择备份文件的保存位置", "zip")) {
        const std::string archive = CommonDialogFileName();
        const int result = store::BackupDatabaseToArchive(Globals().DatabasePath, archive);
        if (result == 1) {
            SetCommonDialogFileName("");
            platform::ShowMessageBox("数据备份成功，恭喜！恭喜！", platform::kBoxInformation,
                                     "提示信息：");
        } else {
            platform::ShowMessageBox(
                result == 0 ? "数据备份失败！无法写入备份文件:" + archive +
                                  "\r\n请确认该文件夹可以写入，并且该文件没有被其它程序打开。"
                            : "数据备份失败！找不到数据库文件:" + Globals().DatabasePath,
                platform::kBoxWarning, "出错信息");
        }
    }
    OpenMainConnectionOrRestore();
}

void RestoreDatabase()
{
    // A restore replaces every table, the operators and their passwords included.
    if (ConfirmSuperAdministrator("提示") != SuperAdministratorAnswer::Confirmed)
        return;
    const EveryConnectionClosed closed;
    store::RestoreReport report;
    const bool restored = RestoreFromChosenArchive(report) == 1;
    if (restored) {
        SetCommonDialogFileName("");
        platform::ShowMessageBox(WithSafetyCopy("数据恢复成功，恭喜！恭喜！", report.safetyCopy),
                                 platform::kBoxWarning, "提示信息：");
    } else if (report.problem != store::RestoreProblem::None) {
        platform::ShowMessageBox(RestoreFailureText(report.problem), platform::kBoxWarning,
                                 "出错信息");
    }
    OpenMainConnectionOrRestore();
    if (restored) ShowRestoredDatabase();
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
