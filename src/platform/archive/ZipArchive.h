#pragma once

#include <string>

namespace platform {

// Results of the ZIP component.
enum ZipResult : int {
    kZipPathMissing = -1,  // a path is empty, or the file, archive or folder does not exist
    kZipFailed = 0,
    kZipSucceeded = 1,
};

// Compresses one file into a new standard ZIP archive (an existing archive at that path is
// replaced) holding it as its one entry, named after the file ("Library.mdb"). Paths are GBK
// text. On failure nothing new is left behind and an existing archive stays as it was.
int CompressFileToArchive(const std::string& file, const std::string& archive);

// Extracts every entry of the archive into the existing folder, creating subfolders and
// replacing files of the same names. An archive with an entry whose name is absolute or
// climbs out of the folder ("..") is refused whole, before anything is written. Each file
// is written beside its target and put in place only once it is complete and its checksum
// is right, so a damaged entry never replaces a file.
int ExtractArchive(const std::string& archive, const std::string& folder);

// Limits of ExtractArchiveEntry: an entry that declares more, or that compresses better than
// this (a "zip bomb"), is refused before anything is written.
constexpr unsigned long long kMaxEntryBytes = 2ULL * 1024 * 1024 * 1024;
constexpr unsigned long long kMaxCompressionRatio = 1000;

// Why ExtractArchiveEntry failed.
enum class EntryFailure {
    None,
    NotAnArchive,  // no ZIP archive (or one too damaged to list its entries)
    NoSuchEntry,
    BeyondLimits,  // refused by kMaxEntryBytes or kMaxCompressionRatio
    Unreadable,    // damaged data (its checksum), or the target could not be written
};

// Extracts the one entry of the archive named entryName (a plain file name, compared without
// regard to letter case; entries in folders never match) into the file targetFile, which it
// creates or replaces. Any other entry is left unread. The entry is refused, before the target
// is touched, when it declares more than kMaxEntryBytes or more than kMaxCompressionRatio
// times its compressed size; writing stops as soon as the data passes the size the entry
// declares. A refused, damaged or missing entry leaves no target file behind (an old one is
// removed); failure, when given, then says why (kZipFailed results only).
int ExtractArchiveEntry(const std::string& archive, const std::string& entryName,
                        const std::string& targetFile, EntryFailure* failure = nullptr);

}  // namespace platform
