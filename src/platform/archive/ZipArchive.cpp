#include "platform/archive/ZipArchive.h"

#include "platform/text/WideText.h"

#include <windows.h>

#include <unzip.h>
#include <zip.h>
// After zip.h: it relies on the macros that zlib's headers define.
#include <iowin32.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr size_t kChunkSize = 64 * 1024;
constexpr unsigned kUtf8NameFlag = 1u << 11;  // general purpose bit 11: the name is UTF-8
constexpr unsigned long long kZip64Threshold = 0xFFFFFFFFull;

bool IsFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IsFolder(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

zip_fileinfo EntryInfo(HANDLE file)
{
    zip_fileinfo info = {};
    FILETIME written, local;
    SYSTEMTIME time;
    if (GetFileTime(file, nullptr, nullptr, &written) && FileTimeToLocalFileTime(&written, &local) &&
        FileTimeToSystemTime(&local, &time)) {
        info.tmz_date.tm_year = time.wYear;
        info.tmz_date.tm_mon = time.wMonth - 1;
        info.tmz_date.tm_mday = time.wDay;
        info.tmz_date.tm_hour = time.wHour;
        info.tmz_date.tm_min = time.wMinute;
        info.tmz_date.tm_sec = time.wSecond;
    }
    return info;
}

// Writes the open file as the archive's one entry; false on any error.
bool WriteEntry(zipFile zip, HANDLE file, const std::wstring& entryName)
{
    // ASCII names are stored as they are; others in UTF-8, marked so, as every current
    // unzip tool reads them.
    std::string name = GbkFromWide(entryName);
    unsigned flags = 0;
    if (!IsAsciiText(name)) {
        name = Utf8FromWide(entryName);
        flags = kUtf8NameFlag;
    }
    LARGE_INTEGER size = {};
    GetFileSizeEx(file, &size);
    const int zip64 = (unsigned long long)size.QuadPart >= kZip64Threshold ? 1 : 0;
    zip_fileinfo info = EntryInfo(file);
    if (zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, 0, flags, zip64) != ZIP_OK)
        return false;
    std::vector<char> buffer(kChunkSize);
    bool ok = true;
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file, buffer.data(), (DWORD)buffer.size(), &read, nullptr)) {
            ok = false;
            break;
        }
        if (read == 0)
            break;
        if (zipWriteInFileInZip(zip, buffer.data(), read) != ZIP_OK) {
            ok = false;
            break;
        }
    }
    return zipCloseFileInZip(zip) == ZIP_OK && ok;
}

// The entry's name as a relative path inside the extraction folder, or empty when the name
// is empty, absolute, names a drive or a stream (":"), or has a ".." part.
fs::path SafeEntryPath(const std::string& rawName, unsigned long flags)
{
    std::wstring name = (flags & kUtf8NameFlag) ? WideFromUtf8(rawName) : WideFromGbk(rawName);
    std::replace(name.begin(), name.end(), L'/', L'\\');
    if (name.empty() || name[0] == L'\\' || name.find(L':') != std::wstring::npos)
        return {};
    size_t start = 0;
    for (;;) {
        size_t end = name.find(L'\\', start);
        std::wstring part = name.substr(start, end == std::wstring::npos ? end : end - start);
        if (part == L"..")
            return {};
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return fs::path(name);
}

struct Entry {
    fs::path relative;
    bool isFolder = false;
};

// The current entry's information and its name as stored; false when they cannot be read.
bool ReadCurrentEntry(unzFile zip, unz_file_info64& info, std::string& name)
{
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    name.assign(info.size_filename, '\0');
    return unzGetCurrentFileInfo64(zip, &info, name.data(), (uLong)name.size(), nullptr, 0,
                                   nullptr, 0) == UNZ_OK;
}

// Reads the names of all entries; false when one cannot be read or is not safe.
bool ListEntries(unzFile zip, std::vector<Entry>& entries)
{
    int status = unzGoToFirstFile(zip);
    for (; status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        std::string name;
        if (!ReadCurrentEntry(zip, info, name))
            return false;
        fs::path relative = SafeEntryPath(name, info.flag);
        if (relative.empty())
            return false;
        // Judged on the converted name: the last byte of a GBK name may be a trail byte with
        // the value of "\\".
        bool isFolder = relative.wstring().back() == L'\\';
        entries.push_back({relative, isFolder});
    }
    return status == UNZ_END_OF_LIST_OF_FILE;
}

// Writes the current entry to a file beside the target and moves it into place once the
// whole entry was read and its checksum matched.
bool ExtractCurrentEntry(unzFile zip, const fs::path& target)
{
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    fs::path partial = target;
    partial += L".part~";
    HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    bool ok = file != INVALID_HANDLE_VALUE;
    std::vector<char> buffer(kChunkSize);
    while (ok) {
        int read = unzReadCurrentFile(zip, buffer.data(), (unsigned)buffer.size());
        if (read == 0)
            break;
        DWORD written = 0;
        ok = read > 0 && WriteFile(file, buffer.data(), read, &written, nullptr) &&
             written == (DWORD)read;
    }
    if (file != INVALID_HANDLE_VALUE)
        ok = CloseHandle(file) && ok;
    ok = unzCloseCurrentFile(zip) == UNZ_OK && ok;  // UNZ_CRCERROR for damaged data
    ok = ok && MoveFileExW(partial.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
        DeleteFileW(partial.c_str());
    return ok;
}

bool ExtractEntries(unzFile zip, const fs::path& folder, const std::vector<Entry>& entries)
{
    int status = unzGoToFirstFile(zip);
    for (const Entry& entry : entries) {
        if (status != UNZ_OK)
            return false;
        const fs::path target = folder / entry.relative;
        std::error_code error;
        if (entry.isFolder)
            fs::create_directories(target, error);
        if (error || (!entry.isFolder && !ExtractCurrentEntry(zip, target)))
            return false;
        status = unzGoToNextFile(zip);
    }
    return true;
}

// Finds the entry of that plain name (letter case aside) and makes it the current one.
bool GoToEntry(unzFile zip, const std::wstring& wanted, unz_file_info64& info)
{
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        std::string raw;
        if (!ReadCurrentEntry(zip, info, raw))
            return false;
        const std::wstring name =
            (info.flag & kUtf8NameFlag) ? WideFromUtf8(raw) : WideFromGbk(raw);
        if (CompareStringOrdinal(name.c_str(), (int)name.size(), wanted.c_str(),
                                 (int)wanted.size(), TRUE) == CSTR_EQUAL)
            return true;
    }
    return false;
}

bool WithinLimits(const unz_file_info64& info)
{
    return info.uncompressed_size <= kMaxEntryBytes &&
           info.uncompressed_size <= info.compressed_size * kMaxCompressionRatio;
}

// Writes the current entry into the file; false past the declared size, on damaged data (its
// checksum) or on a write error.
bool WriteCurrentEntry(unzFile zip, const unz_file_info64& info, const fs::path& target)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    bool ok = file != INVALID_HANDLE_VALUE;
    std::vector<char> buffer(kChunkSize);
    unsigned long long written = 0;
    while (ok) {
        int read = unzReadCurrentFile(zip, buffer.data(), (unsigned)buffer.size());
        if (read == 0)
            break;
        written += read > 0 ? (unsigned long long)read : 0;
        DWORD done = 0;
        ok = read > 0 && written <= info.uncompressed_size &&
             WriteFile(file, buffer.data(), read, &done, nullptr) && done == (DWORD)read;
    }
    if (file != INVALID_HANDLE_VALUE)
        ok = CloseHandle(file) && ok;
    ok = unzCloseCurrentFile(zip) == UNZ_OK && ok && written == info.uncompressed_size;
    return ok;
}

}  // namespace

int CompressFileToArchive(const std::string& file, const std::string& archive)
{
    if (file.empty() || archive.empty())
        return kZipPathMissing;
    const fs::path source(WideFromGbk(file));
    const std::wstring target = WideFromGbk(archive);
    if (!IsFile(source))
        return kZipPathMissing;

    // The source is opened first, so a file that cannot be read never costs an old archive.
    HANDLE input = CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (input == INVALID_HANDLE_VALUE)
        return kZipFailed;
    // The archive is written beside its place and put there only once it is complete, so a
    // backup that fails halfway never costs an older archive of the same name.
    const std::wstring partial = target + L".part~";
    zlib_filefunc64_def files;
    fill_win32_filefunc64W(&files);
    zipFile zip = zipOpen2_64(partial.c_str(), APPEND_STATUS_CREATE, nullptr, &files);
    if (!zip) {
        CloseHandle(input);
        return kZipFailed;
    }
    bool ok = WriteEntry(zip, input, source.filename().wstring());
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    // Still open here: a target that is the file itself cannot be replaced.
    ok = ok && MoveFileExW(partial.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    CloseHandle(input);
    if (!ok) {
        DeleteFileW(partial.c_str());
        return kZipFailed;
    }
    return kZipSucceeded;
}

int ExtractArchive(const std::string& archive, const std::string& folder)
{
    if (archive.empty() || folder.empty())
        return kZipPathMissing;
    const fs::path source(WideFromGbk(archive));
    const fs::path target(WideFromGbk(folder));
    if (!IsFile(source) || !IsFolder(target))
        return kZipPathMissing;

    zlib_filefunc64_def files;
    fill_win32_filefunc64W(&files);
    unzFile zip = unzOpen2_64(source.c_str(), &files);
    if (!zip)
        return kZipFailed;
    std::vector<Entry> entries;
    bool ok = ListEntries(zip, entries) && ExtractEntries(zip, target, entries);
    unzClose(zip);
    return ok ? kZipSucceeded : kZipFailed;
}

int ExtractArchiveEntry(const std::string& archive, const std::string& entryName,
                        const std::string& targetFile, EntryFailure* failure)
{
    EntryFailure ignored;
    EntryFailure& why = failure ? *failure : ignored;
    why = EntryFailure::None;
    if (archive.empty() || entryName.empty() || targetFile.empty())
        return kZipPathMissing;
    const fs::path source(WideFromGbk(archive));
    const fs::path target(WideFromGbk(targetFile));
    if (!IsFile(source) || !IsFolder(target.parent_path()))
        return kZipPathMissing;
    DeleteFileW(target.c_str());

    zlib_filefunc64_def files;
    fill_win32_filefunc64W(&files);
    unzFile zip = unzOpen2_64(source.c_str(), &files);
    if (!zip) {
        why = EntryFailure::NotAnArchive;
        return kZipFailed;
    }
    unz_file_info64 info = {};
    bool ok = GoToEntry(zip, WideFromGbk(entryName), info);
    if (!ok)
        why = EntryFailure::NoSuchEntry;
    else if (!(ok = WithinLimits(info)))
        why = EntryFailure::BeyondLimits;
    else if (!(ok = WriteCurrentEntry(zip, info, target)))
        why = EntryFailure::Unreadable;
    unzClose(zip);
    if (!ok)
        DeleteFileW(target.c_str());
    return ok ? kZipSucceeded : kZipFailed;
}

}  // namespace platform
