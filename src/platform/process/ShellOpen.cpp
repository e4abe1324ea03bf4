#include "platform/process/ShellOpen.h"

#include <shellapi.h>
#include <windows.h>

#include "platform/text/WideText.h"

namespace platform {

bool OpenWithShell(const std::string& file, const std::string& workingFolder)
{
    std::wstring wideFile = WideFromGbk(file);
    std::wstring wideFolder = WideFromGbk(workingFolder);
    auto result = (INT_PTR)ShellExecuteW(nullptr, L"open", wideFile.c_str(), nullptr,
                                         wideFolder.c_str(), SW_SHOWNORMAL);
    return result > 32;
}

}  // namespace platform
