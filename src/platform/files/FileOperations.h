#pragma once

#include <string>

// Files and folders by GBK path, for the maintenance services that replace the database
// file. Every function answers with a flag or an empty text; none throws.
namespace platform {

bool FileExists(const std::string& path);  // a file, not a folder
bool FolderExists(const std::string& path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool EnsureFolderExists(const std::string& path);

// Whether a file could be opened for writing now, and if not, why.
enum class FileWriteAccess {
    Writable,
    Missing,   // no such file
    InUse,     // another program holds it and lets nobody else write it
    ReadOnly,  // a read-only file, or one this user may not write
};
FileWriteAccess ProbeFileWriteAccess(const std::string& path);

// True when the file is gone afterwards because of this call.
bool RemoveFile(const std::string& path);
// Copies over any file at the target.
bool CopyFileOver(const std::string& source, const std::string& target);
// Moves over any file at the target (copying when the two lie on different drives).
bool MoveFileOver(const std::string& source, const std::string& target);
// Renames over any file at the target, never copying: for a target in the source's folder,
// where the replacement is one step that leaves either the old file or the new one.
bool RenameFileOver(const std::string& source, const std::string& target);
// Copies to a target that must not exist yet; false (and nothing overwritten) when it does.
bool CopyFileToNew(const std::string& source, const std::string& target);

// A new empty file in the system's temporary folder, under a name that no file had, ending
// in ".tmp"; its full path, or empty when none can be made.
std::string CreateTemporaryFile();
// A new empty folder in the system's temporary folder; its full path without a final "\",
// or empty when none can be made.
std::string CreateTemporaryFolder();
// Removes the folder with everything in it; true when it is gone afterwards.
bool RemoveFolderTree(const std::string& path);

// The full path of the running program, and its folder (without a final "\").
std::string ProgramPath();
std::string ProgramFolder();
// The process's current folder, as the system gives it ("C:\Users\me\Documents"; a
// drive's root ends in "\"); empty when it cannot be read.
std::string CurrentFolder();
// Tests that run the program's windows in a folder of their own give it here; empty text
// returns to the running program's folder.
void OverrideProgramFolder(const std::string& folder);

// The whole contents of the file as bytes; empty when it is missing or cannot be read.
std::string ReadFileBytes(const std::string& path);
// The size of the file in bytes; -1 when it is missing or is not a file.
long long FileSize(const std::string& path);
// Writes the bytes as the whole file, replacing any file there; true when all were written.
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// The last part of a path: "Library.mdb" of "C:\Quillane\Library.mdb".
std::string FileNameOfPath(const std::string& path);
// The folder of a path, without a final "\": "C:\Quillane" of "C:\Quillane\Library.mdb".
std::string FolderOfPath(const std::string& path);

}  // namespace platform
