/*
 * Carries out file and folder work for paths given as GBK text: each path is turned into UTF-16
 * and handed to the wide Win32 calls or std::filesystem, and each path that comes back is turned
 * into GBK again. Failures come back as false, -1 or empty text, and the std::filesystem calls
 * take an error_code so that they report instead of throwing. OverrideProgramFolder replaces the
 * program folder for the whole process, and ProgramFolder looks there before asking the system.
 */
#include "platform/files/FileOperations.h"

#include "platform/text/WideText.h"

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Converts the GBK text once to UTF-16, so std::filesystem and the W calls see the characters the
// text stands for.
fs::path PathOf(const std::string& path)
{
    return fs::path(WideFromGbk(path));
}

std::wstring TemporaryFolder()
{
    wchar_t folder[MAX_PATH + 1];
    // GetTempPathW returns the length without the terminating zero, or the size it would need when
    // the buffer is too small, so a result above MAX_PATH means the path did not fit. The path it
    // gives ends in a backslash, which is why CreateTemporaryFolder appends a name directly.
    DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    return length > 0 && length <= MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

std::wstring ProgramPathWide()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // When the buffer is too short the call fills it and returns its full size, so a length
        // below the size shows the whole path fit; otherwise the buffer doubles (260, 520, 1040
        // and so on) and the call repeats.
        DWORD length = GetModuleFileNameW(nullptr, path.data(), (DWORD)path.size());
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

std::string ProgramPath()
{
    return GbkFromWide(ProgramPathWide());
}

namespace {
std::string& ProgramFolderOverride()
{
    static std::string folder;
    return folder;
}
}  // namespace

void OverrideProgramFolder(const std::string& folder)
{
    ProgramFolderOverride() = folder;
}

// Cut on the UTF-16 path: in GBK a trail byte may look like "\".
std::string ProgramFolder()
{
    if (!ProgramFolderOverride().empty())
        return ProgramFolderOverride();
    std::wstring path = ProgramPathWide();
    size_t slash = path.find_last_of(L'\\');
    return GbkFromWide(slash == std::wstring::npos ? std::wstring() : path.substr(0, slash));
}

std::string CurrentFolder()
{
    // Asked with no buffer, the call returns the size needed including the terminating zero; the
    // second call returns the length without it. For C:\Work the first gives 8 and the second 7,
    // and length < size confirms the text fit.
    DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(size, L'\0');
    DWORD length = size ? GetCurrentDirectoryW(size, folder.data()) : 0;
    return length > 0 && length < size ? GbkFromWide(folder.substr(0, length)) : std::string();
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_regular_file(PathOf(path), error);
}

bool FolderExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_directory(PathOf(path), error);
}

bool EnsureFolderExists(const std::string& path)
{
    std::error_code error;
    if (path.empty())
        return false;
    // Errors are ignored here; success is judged by whether the folder exists afterwards, so an
    // already existing folder also gives true.
    fs::create_directories(PathOf(path), error);
    return FolderExists(path);
}

FileWriteAccess ProbeFileWriteAccess(const std::string& path)
{
    if (!FileExists(path))
        return FileWriteAccess::Missing;
    const std::wstring wide = WideFromGbk(path);
    if (GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_READONLY)
        return FileWriteAccess::ReadOnly;
    // Asks for what a database connection asks: reading and writing, sharing both.
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return FileWriteAccess::Writable;
    }
    // Only denied access and a vanished file or path are told apart; every other failure of the
    // open is reported as InUse.
    switch (GetLastError()) {
    case ERROR_ACCESS_DENIED:
        return FileWriteAccess::ReadOnly;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return FileWriteAccess::Missing;
    default:
        return FileWriteAccess::InUse;  // a sharing or lock violation
    }
}

bool RemoveFile(const std::string& path)
{
    return !path.empty() && DeleteFileW(WideFromGbk(path).c_str()) != 0;
}

bool CopyFileOver(const std::string& source, const std::string& target)
{
    return CopyFileW(WideFromGbk(source).c_str(), WideFromGbk(target).c_str(), FALSE) != 0;
}

bool MoveFileOver(const std::string& source, const std::string& target)
{
    return MoveFileExW(WideFromGbk(source).c_str(), WideFromGbk(target).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED |
                           MOVEFILE_WRITE_THROUGH) != 0;
}

bool RenameFileOver(const std::string& source, const std::string& target)
{
    return MoveFileExW(WideFromGbk(source).c_str(), WideFromGbk(target).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool CopyFileToNew(const std::string& source, const std::string& target)
{
    return CopyFileW(WideFromGbk(source).c_str(), WideFromGbk(target).c_str(), TRUE) != 0;
}

std::string CreateTemporaryFile()
{
    const std::wstring folder = TemporaryFolder();
    wchar_t name[MAX_PATH];
    if (folder.empty() || GetTempFileNameW(folder.c_str(), L"qln", 0, name) == 0)
        return {};
    return GbkFromWide(name);
}

std::string CreateTemporaryFolder()
{
    const std::wstring folder = TemporaryFolder();
    if (folder.empty())
        return {};
    // A name from the process id, the clock and a counter; taken when the folder is created.
    static std::atomic<unsigned> counter = 0;
    // A name that already exists moves on to the next counter value, for up to 100 tries; any
    // other failure of CreateDirectoryW gives empty text at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring path = folder + L"quillane-" + std::to_wstring(GetCurrentProcessId()) +
                            L"-" + std::to_wstring(GetTickCount()) + L"-" +
                            std::to_wstring(++counter);
        if (CreateDirectoryW(path.c_str(), nullptr))
            return GbkFromWide(path);
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return {};
    }
    return {};
}

bool RemoveFolderTree(const std::string& path)
{
    std::error_code error;
    if (path.empty())
        return false;
    // Errors are ignored; the answer is whether a folder remains, so a path where no folder
    // existed also gives true.
    fs::remove_all(PathOf(path), error);
    return !FolderExists(path);
}

std::string FileNameOfPath(const std::string& path)
{
    return GbkFromWide(PathOf(path).filename().wstring());
}

std::string FolderOfPath(const std::string& path)
{
    return GbkFromWide(PathOf(path).parent_path().wstring());
}

std::string ReadFileBytes(const std::string& path)
{
    // A missing file gives empty text before any stream is opened; a file that exists but cannot
    // be opened also reads as empty.
    if (!FileExists(path))
        return {};
    std::ifstream file(PathOf(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

long long FileSize(const std::string& path)
{
    std::error_code error;
    const fs::path file = PathOf(path);
    if (!fs::is_regular_file(file, error))
        return -1;
    const auto size = fs::file_size(file, error);
    return error ? -1 : (long long)size;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream file(PathOf(path), std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(bytes.data(), (std::streamsize)bytes.size());
    // Closing flushes the buffer, so checking fail() after close also catches a write that failed
    // only at the flush.
    file.close();
    return !file.fail();
}

}  // namespace platform
