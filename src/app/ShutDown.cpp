#include "app/ShutDown.h"

#include "app/GlobalState.h"
#include "appearance/SkinCalls.h"
#include "platform/gui/RunTime.h"
#include "platform/gui/services/Delay.h"
#include "platform/gui/services/HotKeys.h"
#include "platform/gui/services/MessageBox.h"
#include "store/Connections.h"
#include "store/DatabaseMaintenance.h"
#include "store/Settings.h"
#include "workspace/MainHotKeys.h"
#include "workspace/MainWindow.h"

namespace {

const char* CompactionMessage(int result)
{
    switch (result) {
    case store::kCompacted:
        return "数据保存成功！";
    case store::kCompactionUnavailable:
        return "对不起，您的系统文件或系统函数被破坏！";
    case store::kCompactionError:
        return "对不起，您所选定文件格式错误";
    default:
        return "对不起，请先关闭数据库";
    }
}

// A failed compaction is tried once more, and that result said. A file that another program
// holds is left as it is, without a word: the compaction only makes it smaller, and the next
// exit compacts it.
void CompactDatabase()
{
    const std::string& path = Globals().DatabasePath;
    const int firstTry = store::CompactDatabaseFile(path, DatabasePassword(), true);
    if (firstTry == store::kCompacted || firstTry == store::kCompactionBusy)
        return;
    const int secondTry = store::CompactDatabaseFile(path, DatabasePassword(), true);
    if (secondTry != store::kCompactionBusy)
        platform::ShowMessageBox(CompactionMessage(secondTry), platform::kBoxInformation);
}

void FadeOutMainWindow()
{
    for (int alpha : FadeOutAlphas(ReadSkinSettings().TM)) {
        SetLayeredAlpha(MainWindow(), alpha);
        platform::DelayProcessingEvents(15);
    }
}

void UnregisterMainHotKeys()
{
    void* window = Globals().MainHotKeyWindow;
    if (!window)
        return;
    for (int key : kMainHotKeys)
        platform::UnregisterWindowHotKey(window, key);
}

}  // namespace

std::vector<int> FadeOutAlphas(int transparency)
{
    std::vector<int> alphas;
    int start = 255 - transparency;
    for (int step = 1; step <= start / 15; ++step)
        alphas.push_back(start - 15 * step);
    return alphas;
}

void ShutDownApplication()
{
    // The exit tool and the window's destruction both lead here; the sequence ends the process,
    // but the fade-out processes events, during which the destruction may arrive.
    static bool shuttingDown = false;
    if (shuttingDown)
        return;
    shuttingDown = true;

    // The password change's window, which may still be open, keeps a connection of its own:
    // the file is replaced only once no connection holds it.
    CloseEveryConnectionForGood();
    CompactDatabase();
    FadeOutMainWindow();
    UnregisterMainHotKeys();
    gui::EndProgram(0);
}
