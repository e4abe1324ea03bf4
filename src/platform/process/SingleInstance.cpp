#include "platform/process/SingleInstance.h"

#include "platform/files/FileOperations.h"
#include "platform/process/ProcessSearch.h"
#include "platform/text/WideText.h"

#include <windows.h>

#include <algorithm>

namespace platform {
namespace {

constexpr int kOtherWindowTimeoutMs = 100;

HANDLE instanceEvent = nullptr;  // held open until the process ends

// An ASCII id is used with the A functions as it stands; any other goes through UTF-16, so
// a Chinese program path names the same event whatever the system's code page.
HANDLE OpenInstanceEvent(const std::string& id)
{
    if (IsAsciiText(id))
        return OpenEventA(EVENT_ALL_ACCESS, FALSE, id.c_str());
    return OpenEventW(EVENT_ALL_ACCESS, FALSE, WideFromGbk(id).c_str());
}

HANDLE CreateInstanceEvent(const std::string& id)
{
    if (IsAsciiText(id))
        return CreateEventA(nullptr, FALSE, FALSE, id.c_str());
    return CreateEventW(nullptr, FALSE, FALSE, WideFromGbk(id).c_str());
}

void ActivateOtherInstance()
{
    std::string exeName = FileNameOfPath(ProgramPath());
    unsigned long other = FindProcessIdByExeName(exeName, false, GetCurrentProcessId());
    if (other == 0)
        return;
    WindowHandle window = FindProcessWindow(other, {}, {}, kOtherWindowTimeoutMs);
    if (window)
        ActivateWindow(window, false);
}

}  // namespace

std::string ProgramPathInstanceId()
{
    // Replaced before the conversion: a GBK trail byte may have the value of "\".
    std::wstring path = WideFromGbk(ProgramPath());
    std::replace(path.begin(), path.end(), L'\\', L'/');
    return GbkFromWide(path);
}

void EnsureSingleInstance(const SingleInstanceOptions& options, const SingleInstanceHooks& hooks)
{
    const std::string id = options.id.empty() ? ProgramPathInstanceId() : options.id;
    HANDLE other = OpenInstanceEvent(id);
    if (!other) {
        instanceEvent = CreateInstanceEvent(id);
        return;
    }
    CloseHandle(other);
    if (options.showMessage && hooks.showMessage)
        hooks.showMessage(options.message.empty() ? "对不起,该进程已打开!" : options.message,
                          "友情提醒:", options.boxStyle);
    if (options.activate)
        ActivateOtherInstance();
    if (hooks.endProgram)
        hooks.endProgram(0);
    ExitProcess(0);
}

}  // namespace platform
