#include "StoreTestSupport.h"

#include "platform/text/WideText.h"

#include <unzip.h>
#include <zip.h>
// After zip.h: it relies on the macros that zlib's headers define.
#include <iowin32.h>

#include <windows.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

fs::path FreshTestFolder(const std::string& name)
{
    auto folder = fs::temp_directory_path() /
                  ("quillane-store-" + std::to_string(GetCurrentProcessId())) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

fs::path DeliveredDatabase()
{
    // The build's Library.mdb, a Linux path reached through Wine's drive Z:.
    return fs::path(std::string("Z:") + QUILLANE_LIBRARY_DATABASE);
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

std::string ZipWith(const std::vector<std::pair<std::string, std::string>>& entries)
{
    const fs::path file = fs::temp_directory_path() / "made-by-test.zip";
    zipFile zip = zipOpen64(file.string().c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, data] : entries) {
        zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                            Z_DEFLATED, Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(zip, data.data(), (unsigned)data.size());
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    std::string bytes = ReadBytes(file);
    fs::remove(file);
    return bytes;
}

std::string ZipEntryNames(const fs::path& archive)
{
    std::string names;
    zlib_filefunc64_def files;
    fill_win32_filefunc64W(&files);
    unzFile zip = unzOpen2_64(archive.c_str(), &files);
    if (!zip)
        return "<no archive>";
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char name[256] = {};
        unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
        names += std::string(name) + ";";
    }
    unzClose(zip);
    return names;
}
