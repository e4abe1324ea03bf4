#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/text/WideText.h"

// A folder of the test process's own (with a Chinese name, so that GBK paths are exercised),
// emptied at the start of each test.
inline std::filesystem::path TestFolder()
{
    auto folder = std::filesystem::temp_directory_path() /
                  (L"设置测试-" + std::to_wstring(GetCurrentProcessId()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A path as the program's GBK text.
inline std::string GbkPath(const std::filesystem::path& path)
{
    return platform::GbkFromWide(path.wstring());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}
