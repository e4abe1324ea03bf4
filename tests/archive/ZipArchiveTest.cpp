// The ZIP component: archives it writes are standard (checked field by field), extraction
// replaces files, refuses names that leave the folder and never puts damaged data in place.
#include "platform/archive/ZipArchive.h"
#include "platform/text/WideText.h"

#include <gtest/gtest.h>

#include <unzip.h>
#include <zip.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Each test gets its own empty folder under the system temp folder, named by process id so that
// two runs at once do not share files. Removing what an earlier run left behind comes first: the
// later checks count every directory entry, so a leftover file would throw them off.
fs::path OwnFolder(const char* name)
{
    auto folder = fs::temp_directory_path() /
                  ("quillane-zip-" + std::to_string(GetCurrentProcessId())) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The archive functions take narrow GBK paths, so each wide path is converted before it is passed.
// This lets the Chinese-named folders and files of the later tests reach them intact.
std::string Gbk(const fs::path& path)
{
    return platform::GbkFromWide(path.wstring());
}

// The stream is a temporary, so it is closed and flushed at the end of this statement, before the
// caller reads or archives the file.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Some compressible and some incompressible bytes, like a database file.
std::string SampleContent()
{
    std::string content;
    unsigned seed = 12345;
    for (int i = 0; i < 150000; ++i) {
        seed = seed * 1103515245 + 12345;
        content += (i % 3 == 0) ? char(seed >> 16) : char('a' + i % 7);
    }
    return content;
}

// Reads `width` bytes (at most 4) starting at `offset`, as a little-endian number, beginning from
// the highest byte. For example, bytes 08 00 with width 2 give 8.
unsigned ReadLittleEndian(const std::string& bytes, size_t offset, int width)
{
    unsigned value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | (unsigned char)bytes[offset + i];
    return value;
}

// An archive written directly with minizip, with entry names as given.
void MakeArchive(const fs::path& archive,
                 const std::vector<std::pair<std::string, std::string>>& entries)
{
    zipFile zip = zipOpen64(archive.string().c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, data] : entries) {
        ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0,
                                      nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, data.data(), (unsigned)data.size()), ZIP_OK);
        zipCloseFileInZip(zip);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

}  // namespace

TEST(ZipArchive, CompressWritesAStandardArchiveWithTheFileAsItsOneEntry)
{
    const fs::path folder = OwnFolder("compress");
    const std::string content = SampleContent();
    WriteBytes(folder / "Library.mdb", content);
    const fs::path archive = folder / "backup.zip";
    // A file that is not an archive already sits at the archive's place. The success and the
    // single entry show that it is replaced, not opened and added to.
    WriteBytes(archive, "an older file at the archive's place");

    ASSERT_EQ(platform::CompressFileToArchive(Gbk(folder / "Library.mdb"), Gbk(archive)), 1);

    unzFile zip = unzOpen64(archive.string().c_str());
    ASSERT_NE(zip, nullptr);
    unz_global_info64 global;
    ASSERT_EQ(unzGetGlobalInfo64(zip, &global), UNZ_OK);
    EXPECT_EQ(global.number_entry, 1u);
    ASSERT_EQ(unzGoToFirstFile(zip), UNZ_OK);
    unz_file_info64 info;
    char name[64] = {};
    ASSERT_EQ(unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0),
              UNZ_OK);
    EXPECT_STREQ(name, "Library.mdb");
    EXPECT_EQ(info.compression_method, (uLong)Z_DEFLATED);
    EXPECT_EQ(info.uncompressed_size, content.size());
    EXPECT_LT(info.compressed_size, content.size());
    EXPECT_EQ(info.crc, crc32(0, (const Bytef*)content.data(), (uInt)content.size()));
    ASSERT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
    // The buffer is one byte longer than the expected content, so an entry longer than expected
    // reads more bytes and fails the comparison instead of being cut off.
    std::string data(content.size() + 1, '\0');
    data.resize(unzReadCurrentFile(zip, data.data(), (unsigned)data.size()));
    EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK);
    unzClose(zip);
    EXPECT_TRUE(data == content);

    // The local header at the start holds the same fields as the central directory.
    const std::string bytes = ReadBytes(archive);
    // The checks below need the 30-byte local header plus the 11-byte name "Library.mdb": 30 + 11
    // = 41.
    ASSERT_GT(bytes.size(), 41u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
    // In the ZIP local header, offset 8 holds the method (8 is deflate), 14 the CRC-32, 18 the
    // compressed size, 22 the uncompressed size and 26 the name length. The name itself starts at
    // 30.
    EXPECT_EQ(ReadLittleEndian(bytes, 8, 2), 8u) << "deflate";
    EXPECT_EQ(ReadLittleEndian(bytes, 14, 4), info.crc);
    EXPECT_EQ(ReadLittleEndian(bytes, 18, 4), info.compressed_size);
    EXPECT_EQ(ReadLittleEndian(bytes, 22, 4), content.size());
    EXPECT_EQ(ReadLittleEndian(bytes, 26, 2), 11u);
    EXPECT_EQ(bytes.substr(30, 11), "Library.mdb");
}

TEST(ZipArchive, ExtractReplacesFilesOfTheSameNamesAndCreatesSubfolders)
{
    const fs::path folder = OwnFolder("extract");
    const fs::path archive = folder / "backup.zip";
    ASSERT_NO_FATAL_FAILURE(MakeArchive(
        archive, {{"Library.mdb", SampleContent()}, {"sub/", ""}, {"sub/notes.txt", "notes"}}));
    const fs::path target = folder / "program";
    fs::create_directories(target);
    // The older content at the same name must be overwritten.
    WriteBytes(target / "Library.mdb", "old database");

    ASSERT_EQ(platform::ExtractArchive(Gbk(archive), Gbk(target)), 1);
    EXPECT_TRUE(ReadBytes(target / "Library.mdb") == SampleContent());
    EXPECT_EQ(ReadBytes(target / "sub" / "notes.txt"), "notes");
    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 2)
        << "no partial files left beside the targets";
}

TEST(ZipArchive, ChinesePathsAndNamesGoThroughBothWays)
{
    const fs::path folder = OwnFolder("chinese");
    const fs::path backups = folder / L"\u5907\u4efd";  // 备份
    const fs::path restored = folder / L"\u8fd8\u539f";  // 还原
    fs::create_directories(backups);
    fs::create_directories(restored);
    const fs::path file = backups / L"\u56fe\u4e66.mdb";  // 图书.mdb
    WriteBytes(file, "chinese content");
    const fs::path archive = backups / L"\u5907\u4efd.zip";

    ASSERT_EQ(platform::CompressFileToArchive(Gbk(file), Gbk(archive)), 1);
    ASSERT_EQ(platform::ExtractArchive(Gbk(archive), Gbk(restored)), 1);
    EXPECT_EQ(ReadBytes(restored / L"\u56fe\u4e66.mdb"), "chinese content");
}

TEST(ZipArchive, AGbkNameEndingInATrailByteLikeABackslashIsAFile)
{
    // 淺 is 9C 5C in GBK: its second byte has the value of "\\". Names without the UTF-8 mark
    // are GBK, as Chinese archivers write them.
    const fs::path folder = OwnFolder("gbk-trail");
    const fs::path archive = folder / "gbk.zip";
    ASSERT_NO_FATAL_FAILURE(
        MakeArchive(archive, {{"\x9C\x5C", "shallow"}, {"sub/\x9C\x5C", "deeper"}}));
    const fs::path target = folder / "target";
    fs::create_directories(target);
    ASSERT_EQ(platform::ExtractArchive(Gbk(archive), Gbk(target)), 1);
    // The regular-file check matters because a trailing byte of 5C taken as a path separator would
    // make this name a folder, not a file.
    EXPECT_TRUE(fs::is_regular_file(target / L"\u6dfa"));
    EXPECT_EQ(ReadBytes(target / L"\u6dfa"), "shallow");
    EXPECT_EQ(ReadBytes(target / "sub" / L"\u6dfa"), "deeper");
}

TEST(ZipArchive, EntriesThatLeaveTheFolderAreRefusedBeforeAnythingIsWritten)
{
    // The names cover parent references with either slash, a root with either slash, a drive with
    // and without a slash, a name that ends in "..", and a name with a colon.
    const char* unsafeNames[] = {"../evil.txt", "..\\evil.txt", "sub/../../evil.txt",
                                 "/evil.txt",   "\\evil.txt",   "C:/evil.txt",
                                 "C:evil.txt",  "sub/..",       "file.txt:stream"};
    const fs::path folder = OwnFolder("unsafe");
    int n = 0;
    for (const char* name : unsafeNames) {
        const fs::path archive = folder / ("unsafe-" + std::to_string(++n) + ".zip");
        ASSERT_NO_FATAL_FAILURE(MakeArchive(archive, {{"first.txt", "first"}, {name, "evil"}}));
        const fs::path target = folder / ("target-" + std::to_string(n));
        // The sub folder exists so that a name such as "sub/../../evil.txt" would resolve through
        // it if it were not refused.
        fs::create_directories(target / "sub");
        EXPECT_EQ(platform::ExtractArchive(Gbk(archive), Gbk(target)), 0) << name;
        EXPECT_FALSE(fs::exists(target / "first.txt")) << name;
        EXPECT_FALSE(fs::exists(folder / "evil.txt")) << name;
        // target/sub/../evil.txt is target/evil.txt, where "sub/.." plus a file name would land.
        EXPECT_FALSE(fs::exists(target / "sub" / ".." / "evil.txt")) << name;
    }
}

TEST(ZipArchive, DamagedArchivesFailAndLeaveTheTargetAlone)
{
    const fs::path folder = OwnFolder("damaged");
    const fs::path good = folder / "good.zip";
    ASSERT_NO_FATAL_FAILURE(MakeArchive(good, {{"Library.mdb", SampleContent()}}));
    const std::string bytes = ReadBytes(good);

    std::string flipped = bytes;  // compressed data damaged, headers intact
    // Bytes 2000 to 2099 are inverted. They lie inside the compressed data, well past the 41-byte
    // local header, and far from the central directory at the end of an archive of this size.
    for (size_t i = 2000; i < 2100; ++i)
        flipped[i] = char(~flipped[i]);
    // The cases are 5000 bytes of one repeated value, the first half of the good archive (its
    // central directory cut off), the archive with damaged data, and a zero-length file.
    const std::pair<const char*, std::string> cases[] = {
        {"garbage", std::string(5000, '\x5a')},
        {"truncated", bytes.substr(0, bytes.size() / 2)},
        {"flipped", flipped},
        {"empty", ""},
    };
    for (const auto& [name, archiveBytes] : cases) {
        const fs::path archive = folder / (std::string(name) + ".zip");
        WriteBytes(archive, archiveBytes);
        const fs::path target = folder / name;
        fs::create_directories(target);
        WriteBytes(target / "Library.mdb", "working database");
        EXPECT_EQ(platform::ExtractArchive(Gbk(archive), Gbk(target)), 0) << name;
        EXPECT_EQ(ReadBytes(target / "Library.mdb"), "working database") << name;
        // A count of 1 means only the working database is there: no partial or temporary file is
        // left beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 1)
            << name;
    }
}

// Bad arguments give -1: an empty path, an absent source, a folder given as the file to compress,
// an absent target folder. A failure during the work gives 0 (see the damaged, refused and
// unwritable cases).
TEST(ZipArchive, MissingOrEmptyPathsGiveMinusOne)
{
    const fs::path folder = OwnFolder("missing");
    WriteBytes(folder / "Library.mdb", "data");
    ASSERT_NO_FATAL_FAILURE(MakeArchive(folder / "a.zip", {{"x.txt", "x"}}));
    const std::string file = Gbk(folder / "Library.mdb");
    const std::string archive = Gbk(folder / "a.zip");
    const std::string absent = Gbk(folder / "absent");

    EXPECT_EQ(platform::CompressFileToArchive("", archive), -1);
    EXPECT_EQ(platform::CompressFileToArchive(file, ""), -1);
    EXPECT_EQ(platform::CompressFileToArchive(absent, Gbk(folder / "b.zip")), -1);
    EXPECT_EQ(platform::CompressFileToArchive(Gbk(folder), Gbk(folder / "b.zip")), -1);
    // None of the refused calls created the archive.
    EXPECT_FALSE(fs::exists(folder / "b.zip"));
    EXPECT_EQ(platform::ExtractArchive("", Gbk(folder)), -1);
    EXPECT_EQ(platform::ExtractArchive(archive, ""), -1);
    EXPECT_EQ(platform::ExtractArchive(absent, Gbk(folder)), -1);
    EXPECT_EQ(platform::ExtractArchive(archive, absent), -1);
    // The archive's entry x.txt must not have been extracted into the folder by the call that had
    // no valid target.
    EXPECT_FALSE(fs::exists(folder / "x.txt"));
}

TEST(ZipArchive, AnArchiveThatCannotBeWrittenFailsAndKeepsNothing)
{
    const fs::path folder = OwnFolder("unwritable");
    WriteBytes(folder / "Library.mdb", "data");
    EXPECT_EQ(platform::CompressFileToArchive(Gbk(folder / "Library.mdb"),
                                              Gbk(folder / "no-such-folder" / "a.zip")),
              0);
    EXPECT_FALSE(fs::exists(folder / "no-such-folder"));

    // The file itself chosen as the archive: refused, and the file is kept.
    EXPECT_EQ(platform::CompressFileToArchive(Gbk(folder / "Library.mdb"),
                                              Gbk(folder / "Library.mdb")),
              0);
    EXPECT_EQ(ReadBytes(folder / "Library.mdb"), "data");
}

TEST(ZipArchive, ABackupThatCannotTakeTheOlderArchivesPlaceKeepsIt)
{
    const fs::path folder = OwnFolder("failed-over-old");
    WriteBytes(folder / "Library.mdb", SampleContent());
    const fs::path archive = folder / "backup.zip";
    ASSERT_EQ(platform::CompressFileToArchive(Gbk(folder / "Library.mdb"), Gbk(archive)), 1);
    const std::string older = ReadBytes(archive);

    // The new archive is whole, but cannot take the older one's place: another program holds
    // the older one open and does not let it be deleted or replaced.
    HANDLE holder = CreateFileW(archive.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(platform::CompressFileToArchive(Gbk(folder / "Library.mdb"), Gbk(archive)), 0);
    CloseHandle(holder);

    EXPECT_TRUE(ReadBytes(archive) == older) << "the older backup is gone or changed";
    // The two files are Library.mdb and backup.zip. A new archive that could not be moved into
    // place must not be left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
        << "nothing is left beside the two files";
}

// ---- One entry by name, within limits (the restore of a backup)

namespace {

// Always writes 4 bytes, low byte first, the width of the ZIP size fields.
void WriteLittleEndian(std::string& bytes, size_t offset, unsigned value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// The archive's bytes with the one entry's declared sizes replaced, in its local header and in
// the central directory alike (as an archive made to deceive would carry them).
std::string WithDeclaredSizes(std::string bytes, unsigned compressed, unsigned uncompressed)
{
    // Finds the first local header and the first central header, which fits an archive with one
    // entry. Sizes sit at offsets 18 and 22 in the local header and at 20 and 24 in the central
    // header.
    const size_t local = bytes.find("PK\x03\x04");
    const size_t central = bytes.find("PK\x01\x02");
    WriteLittleEndian(bytes, local + 18, compressed);
    WriteLittleEndian(bytes, local + 22, uncompressed);
    WriteLittleEndian(bytes, central + 20, compressed);
    WriteLittleEndian(bytes, central + 24, uncompressed);
    return bytes;
}

}  // namespace

TEST(ZipArchive, AnEntryByNameIsTheOnlyOneRead)
{
    const fs::path folder = OwnFolder("entry");
    const fs::path archive = folder / "backup.zip";
    const std::string content = SampleContent();
    // Only the top-level entry is taken, and the name matches without regard to case
    // ("library.MDB" for "Library.mdb"). The entry under sub/ is left unread, and so is the one
    // whose name leaves the folder, which makes no refusal here.
    ASSERT_NO_FATAL_FAILURE(MakeArchive(archive, {{"readme.txt", "read me"},
                                                  {"../evil.txt", "evil"},
                                                  {"sub/Library.mdb", "not this one"},
                                                  {"library.MDB", content}}));
    const fs::path target = folder / "out" / "Library.mdb.restore";
    fs::create_directories(target.parent_path());
    EXPECT_EQ(platform::ExtractArchiveEntry(Gbk(archive), "Library.mdb", Gbk(target)), 1);
    EXPECT_TRUE(ReadBytes(target) == content);
    // Only the target file is in its folder: nothing temporary is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()),
                            fs::directory_iterator()),
              1);
    EXPECT_FALSE(fs::exists(folder / "evil.txt"));

    // No such entry: a failure, and an older target is gone.
    EXPECT_EQ(platform::ExtractArchiveEntry(Gbk(archive), "Other.mdb", Gbk(target)), 0);
    EXPECT_FALSE(fs::exists(target));
    // An absent archive and a target in a missing folder count as bad arguments (-1), not as
    // failures (0).
    EXPECT_EQ(platform::ExtractArchiveEntry(Gbk(folder / "absent.zip"), "Library.mdb",
                                            Gbk(target)),
              -1);
    EXPECT_EQ(platform::ExtractArchiveEntry(Gbk(archive), "Library.mdb",
                                            Gbk(folder / "no-such-folder" / "x")),
              -1);
}

TEST(ZipArchive, EntriesBeyondTheLimitsAreRefusedAndNothingIsLeft)
{
    const fs::path folder = OwnFolder("limits");
    const fs::path archive = folder / "made.zip";
    const fs::path target = folder / "Library.mdb.restore";
    const std::string content = SampleContent();
    ASSERT_NO_FATAL_FAILURE(MakeArchive(archive, {{"Library.mdb", content}}));
    const std::string good = ReadBytes(archive);
    // The compressed size of the good entry, read from the central header at offset 20. The cases
    // that change only the uncompressed size keep it.
    const unsigned compressed = ReadLittleEndian(good, good.find("PK\x01\x02") + 20, 4);

    const fs::path bombFile = folder / "bomb.zip";  // ten megabytes of zeros: over 1000:1
    // The entry is 10 << 20 = 10485760 zero bytes.
    ASSERT_NO_FATAL_FAILURE(MakeArchive(bombFile, {{"Library.mdb", std::string(10 << 20, '\0')}}));
    // 0x80000001 is 2147483649 bytes, one past 2^31. With 0x10000000 (268435456) declared
    // compressed, the ratio is only about 8:1, so only the size limit is tested. The last two
    // cases declare 1000 and 200000 bytes for data that is really 150000.
    const std::pair<const char*, std::string> cases[] = {
        {"declares over 2 GB", WithDeclaredSizes(good, 0x10000000u, 0x80000001u)},
        {"compresses over 1000:1", ReadBytes(bombFile)},
        {"more data than declared", WithDeclaredSizes(good, compressed, 1000)},
        {"less data than declared", WithDeclaredSizes(good, compressed, 200000)},
    };
    for (const auto& [name, bytes] : cases) {
        WriteBytes(archive, bytes);
        WriteBytes(target, "older");
        EXPECT_EQ(platform::ExtractArchiveEntry(Gbk(archive), "Library.mdb", Gbk(target)), 0)
            << name;
        EXPECT_FALSE(fs::exists(target)) << name;
    }
    // The same entry as it was made passes.
    WriteBytes(archive, good);
    EXPECT_EQ(platform::ExtractArchiveEntry(Gbk(archive), "Library.mdb", Gbk(target)), 1);
    EXPECT_TRUE(ReadBytes(target) == content);
}
