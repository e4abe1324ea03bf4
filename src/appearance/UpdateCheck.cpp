#include "appearance/UpdateCheck.h"

#include "appearance/QuickGuideWindow.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/Delay.h"
#include "platform/process/OutsideLibrary.h"
#include "platform/text/GbkText.h"

namespace {

// 检查更新(internal number, address of the download page's text), standard call; its result
// is not used.
using UpdateCheckEntry = int(__stdcall*)(int internalNumber, const char* downloadPage);

}  // namespace

void CheckForUpdate()
{
    platform::ProcessPendingEvents();
    const int internalNumber =
        (int)platform::TextToWholeNumber(QuickGuideWindow()["内部号"].Text());
    // From the program's own folder only: a DLL of that name elsewhere is never run.
    platform::OutsideLibrary updater(platform::ProgramFolder() + "\\Update.dll");
    auto check = (UpdateCheckEntry)updater.Export("检查更新");
    if (!check) return;
    check(internalNumber, kDownloadPageAddress.c_str());
}
