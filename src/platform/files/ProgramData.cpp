#include "platform/files/ProgramData.h"

#include <windows.h>

#include <algorithm>

namespace platform {
namespace {

// Anything but a plain word is refused before the look-up: a name such as "#12" would
// otherwise be read by FindResource as a numeric resource id.
bool IsDataName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
               ch == '_';
    });
}

}  // namespace

std::string ProgramData(const std::string& name)
{
    if (!IsDataName(name))
        return {};
    const std::wstring wideName(name.begin(), name.end());
    HMODULE program = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(program, wideName.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!info)
        return {};
    const DWORD size = SizeofResource(program, info);
    HGLOBAL loaded = LoadResource(program, info);
    // Resource data stays mapped with the program image: nothing to unlock or free.
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data || size == 0)
        return {};
    return std::string(static_cast<const char*>(data), size);
}

}  // namespace platform
