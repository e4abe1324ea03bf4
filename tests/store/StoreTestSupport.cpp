/*
 * Builds ZIP archives in memory for tests and lists the entry names of an archive, using minizip's
 * zip and unzip calls. ZipWith writes the entries to a throwaway file in a fresh test folder,
 * reads its bytes back and removes that folder. ZipEntryNames opens the archive through minizip's
 * Win32 wide-character file functions, so the path goes to the file API as a wide string.
 */
#include "StoreTestSupport.h"

#include "platform/text/WideText.h"

#include <unzip.h>
#include <zip.h>
// After zip.h: it relies on the macros that zlib's headers define.
#include <iowin32.h>

#include <windows.h>


namespace fs = std::filesystem;

std::string ZipWith(const std::vector<std::pair<std::string, std::string>>& entries)
{
    const fs::path folder = FreshTestFolder("zip-made-by-test");
    const fs::path file = folder / "made.zip";
    zipFile zip = zipOpen64(file.string().c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, data] : entries) {
        zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                            Z_DEFLATED, Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(zip, data.data(), (unsigned)data.size());
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    // The bytes are read only after zipClose has written the archive's central directory, so they
    // form a whole archive.
    std::string bytes = ReadBytes(file);
    fs::remove_all(folder);
    std::error_code notEmpty;
    fs::remove(folder.parent_path(), notEmpty);  // only when the test made nothing else there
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
    // Walks the entries in stored order. The loop ends on the first status other than UNZ_OK, and
    // that includes the end of the list.
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char name[256] = {};
        unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
        names += std::string(name) + ";";
    }
    unzClose(zip);
    return names;
}
