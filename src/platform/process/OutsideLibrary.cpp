#include "platform/process/OutsideLibrary.h"

#include <windows.h>

#include "platform/text/WideText.h"

namespace platform {

OutsideLibrary::OutsideLibrary(const std::string& path)
{
    if (path.empty()) return;
    // A damaged image must not stop the program with the system's error box.
    DWORD previousMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    module_ = LoadLibraryExW(WideFromGbk(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    SetThreadErrorMode(previousMode, nullptr);
}

OutsideLibrary::~OutsideLibrary()
{
    if (module_) FreeLibrary((HMODULE)module_);
}

void* OutsideLibrary::Export(const std::string& name) const
{
    if (!module_ || name.empty()) return nullptr;
    return (void*)GetProcAddress((HMODULE)module_, name.c_str());
}

}  // namespace platform
