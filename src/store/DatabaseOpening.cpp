#include "store/DatabaseOpening.h"

#include "accounts/LoginWindow.h"
#include "accounts/OperatorRights.h"
#include "accounts/SuperAdministratorPrompt.h"
#include "app/GlobalState.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/RunTime.h"
#include "platform/gui/services/MessageBox.h"
#include "store/BusyFile.h"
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

const char* const kFileInUseQuestion =
    "数据库文件正被其它程序使用，暂时无法打开。\r\n请关闭使用它的程序后重试。是否重试？";

// Opens the main connection; the operator's No to a file in use or read-only ends the program.
// False when the file is missing or is not a database of ours.
bool OpenMainConnectionOrRetry()
{
    if (OpenConnectionWhileOperatorRetries(MainConnection()))
        return true;
    if (OpenRefusedByTheFile(MainConnection()))
        gui::EndProgram(0);
    return false;
}

// The login window's connection after the file work, while its window is still open, so that
// the window goes on working on the file that is there now. A file in use is said; the
// operator's No leaves it closed (its reads then ask again, and open it on a Yes).
void OpenLoginConnectionAgain()
{
    if (LoginWindow().IsLoaded() && !LoginConnection().IsOpen())
        (void)OpenConnectionWhileOperatorRetries(LoginConnection());
}

// The open dialog on the backup folder; false when it was cancelled.
bool ChooseArchiveToRestore()
{
    SetCommonDialogFolder(store::BackupFolderPath(platform::ProgramFolder()));
    return ShowFileDialog(kArchiveFilter + "|所有文件(*.*)|*.*", "", 0, "请选择要恢复的备份文件");
}

// The work of a backup or a restore on the file as a whole runs with every connection of the
// program closed (the password change's window's, the login connection, too): a connection
// left open keeps the file, and a rename over it fails. The work shows no box, so that no
// window finds a connection closed while it can be used: the dialogs come before it, the
// messages once the connections are open again (OpenConnectionsAgain).

// The backup of the database into the archive chosen (none: 0).
int BackUpIntoChosenArchive(bool chosen, const std::string& archive)
{
    CloseEveryConnection();
    return chosen ? store::BackupDatabaseToArchive(Globals().DatabasePath, archive) : 0;
}

// The archive chosen replaces the database file once its database has been checked, the
// replaced file kept (report.safetyCopy). No archive chosen counts as a failed extraction,
// with no problem to report.
int RestoreChosenArchive(bool chosen, store::RestoreReport& report)
{
    CloseEveryConnection();
    report = {};
    return chosen ? store::RestoreDatabaseFromArchive(CommonDialogFileName(),
                                                      Globals().DatabasePath, DatabasePassword(),
                                                      report)
                  : 0;
}

// A restore that another program kept from the working file (held past the busy wait as the
// safety copy was read, or open as the rename would replace it): nothing was changed.
bool RestoreKeptOut(const store::RestoreReport& report)
{
    return report.problem == store::RestoreProblem::Busy ||
           report.problem == store::RestoreProblem::NotReplaced;
}

// Says that the working file is in use: true when the operator asks to restore the same archive
// again.
bool OperatorRetriesRestore(const store::RestoreReport& report)
{
    return report.problem == store::RestoreProblem::Busy
               ? OperatorRetriesBusyRead(MainConnection())
               : OperatorRetriesAfter(MainConnection(), kFileInUseQuestion);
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
// A working file that another program keeps from the restore is said as in use, never the
// backup as damaged: Yes tries the same archive again, No ends the program as it does at the
// opening.
void RestoreUntilDatabaseOpens()
{
    if (platform::ShowMessageBox("数据库已损坏，是否用备份文件还原？", platform::kBoxYesNoWarning,
                                 "提示信息！") != platform::kAnswerYes)
        gui::EndProgram(0);
    for (;;) {
        store::RestoreReport report;
        const bool chosen = ChooseArchiveToRestore();
        int result;
        do {
            result = RestoreChosenArchive(chosen, report);
        } while (RestoreKeptOut(report) && OperatorRetriesRestore(report));
        if (RestoreKeptOut(report))
            gui::EndProgram(0);
        if (result == 1 && OpenMainConnectionOrRetry()) {
            OpenLoginConnectionAgain();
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
// leads to the restore question rather than to a program whose every statement fails; a file
// in use or read-only to the question that tries it again, never to the restore.
void OpenMainConnectionOrRestore()
{
    if (!OpenMainConnectionOrRetry())
        RestoreUntilDatabaseOpens();
}

// After the file work of a backup or a restore: the main connection, then the login window's.
void OpenConnectionsAgain()
{
    OpenMainConnectionOrRestore();
    OpenLoginConnectionAgain();
}

}  // namespace

bool OpenRefusedByTheFile(const platform::ExternalDatabase& connection)
{
    using Failure = platform::ExternalDatabase::OpenFailure;
    const Failure failure = connection.LastOpenFailure();
    return failure == Failure::InUse || failure == Failure::ReadOnly;
}

bool OpenConnectionWhileOperatorRetries(platform::ExternalDatabase& connection)
{
    using Failure = platform::ExternalDatabase::OpenFailure;
    while (!OpenOnDatabaseFile(connection)) {
        if (!OpenRefusedByTheFile(connection))
            return false;
        const char* text = connection.LastOpenFailure() == Failure::InUse
                               ? kFileInUseQuestion
                               : "数据库文件是只读文件，无法写入。\r\n"
                                 "请取消它的只读属性后重试。是否重试？";
        if (platform::ShowMessageBox(text, platform::kBoxYesNoWarning, "提示信息！") !=
            platform::kAnswerYes)
            return false;
    }
    return true;
}

void OpenMainDatabase()
{
    OpenMainConnectionOrRestore();
}

void BackupDatabase()
{
    // The archive holds every operator's password hash and security answer.
    if (!CheckCurrentUserMay(OperatorAction::BackUpDatabase))
        return;
    SetCommonDialogFolder(store::BackupFolderPath(platform::ProgramFolder()));
    const bool chosen =
        ShowFileDialog(kArchiveFilter, store::BackupArchiveName(Globals().DatabasePath), 1,
                       "请选择备份文件的保存位置", "zip");
    const std::string archive = chosen ? CommonDialogFileName() : "";
    int result;
    do {
        result = BackUpIntoChosenArchive(chosen, archive);
        OpenConnectionsAgain();
    } while (result == store::kBackupBusy && OperatorRetriesBusyRead(MainConnection()));
    if (!chosen || result == store::kBackupBusy)
        return;
    if (result == 1) {
        SetCommonDialogFileName("");
        platform::ShowMessageBox("数据备份成功，恭喜！恭喜！", platform::kBoxInformation,
                                 "提示信息：");
        return;
    }
    platform::ShowMessageBox(
        result == 0 ? "数据备份失败！无法写入备份文件:" + archive +
                          "\r\n请确认该文件夹可以写入，并且该文件没有被其它程序打开。"
                    : "数据备份失败！找不到数据库文件:" + Globals().DatabasePath,
        platform::kBoxWarning, "出错信息");
}

void RestoreDatabase()
{
    // A restore replaces every table, the operators and their passwords included.
    if (ConfirmSuperAdministrator("提示") != SuperAdministratorAnswer::Confirmed)
        return;
    const bool chosen = ChooseArchiveToRestore();
    store::RestoreReport report;
    int result;
    do {
        result = RestoreChosenArchive(chosen, report);
        OpenConnectionsAgain();
    } while (RestoreKeptOut(report) && OperatorRetriesRestore(report));
    if (result == 1) {
        SetCommonDialogFileName("");
        platform::ShowMessageBox(WithSafetyCopy("数据恢复成功，恭喜！恭喜！", report.safetyCopy),
                                 platform::kBoxWarning, "提示信息：");
        ShowRestoredDatabase();
    } else if (report.problem != store::RestoreProblem::None && !RestoreKeptOut(report)) {
        platform::ShowMessageBox(RestoreFailureText(report.problem), platform::kBoxWarning,
                                 "出错信息");
    }
}

void ClearDatabase()
{
    if (ConfirmSuperAdministrator("提示") != SuperAdministratorAnswer::Confirmed)
        return;
    if (platform::ShowMessageBox("数据库清空将不可恢复，是否真的要清空", platform::kBoxYesNo,
                                 "提示信息：") != platform::kAnswerYes)
        return;
    switch (store::ClearDatabaseTables(MainConnection())) {
    case RowChange::Done:
        break;
    case RowChange::Unread:  // the busy file was said, and the operator gave up
        return;
    default:
        platform::ShowMessageBox("数据库清空失败，数据未作任何改动！", platform::kBoxError,
                                 "出错信息");
        return;
    }
    platform::ShowMessageBox("数据库已清空！", platform::kBoxWarning, "提示信息");
    ShowBookListPage();
}
