#include "platform/process/ShellOpen.h"

#include "platform/text/WideText.h"

// shellapi.h needs the declarations of windows.h before it.
#include <windows.h>
// clang-format off
#include <shellapi.h>
// clang-format on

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
