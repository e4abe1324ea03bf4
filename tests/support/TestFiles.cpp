/*
 * Gives tests folders of their own process, the build's database and program paths through Wine's
 * drive Z:, and whole-file byte reads and writes.
 */
#include "support/TestFiles.h"

#include "platform/text/WideText.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

fs::path FreshTestFolder(const std::string& name)
{
    // For process 1234 and test x this is <temp>/quillane-test-1234/x, so parallel processes never
    // share a folder.
    auto folder = fs::temp_directory_path() /
                  ("quillane-test-" + std::to_string(GetCurrentProcessId())) / name;
    // Removing first empties whatever an earlier use of the same name left.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The build's files are Linux paths, reached through Wine's drive Z:.
fs::path DeliveredDatabase()
{
    return fs::path(std::string("Z:") + QUILLANE_LIBRARY_DATABASE);
}

fs::path BuiltProgram()
{
    return fs::path(std::string("Z:") + QUILLANE_PROGRAM);
}

std::string GbkPath(const fs::path& path)
{
    return platform::GbkFromWide(path.wstring());
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}
