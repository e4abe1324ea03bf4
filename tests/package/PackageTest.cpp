// The Windows packages Quillane-<version>-x64.zip and -x86.zip: exactly the program's folder,
// the programs stripped and the other files as the build placed them, each program of its
// package's architecture; and the package of this build, unpacked anywhere, starts.
#include <gtest/gtest.h>
#include <unzip.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "platform/archive/ZipArchive.h"
#include "support/GuiDriver.h"
#include "support/ProgramDriver.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

const fs::path kPackage = QUILLANE_PACKAGE;
const fs::path kBinFolder = QUILLANE_BIN_FOLDER;
// The 32-bit build's package, which tools/build.sh makes beside this one.
const fs::path kX86Package = QUILLANE_X86_PACKAGE;
const fs::path kX86Program = QUILLANE_X86_PROGRAM;

// Every entry of the archive by name, with its bytes.
std::map<std::string, std::string> ReadEntries(const fs::path& archive)
{
    std::map<std::string, std::string> entries;
    unzFile zip = unzOpen(GbkPath(archive).c_str());
    if (!zip) return entries;
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[256] = {};
        unz_file_info info = {};
        unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        std::string data(info.uncompressed_size, '\0');
        if (unzOpenCurrentFile(zip) == UNZ_OK) {
            unzReadCurrentFile(zip, data.data(), (unsigned)data.size());
            unzCloseCurrentFile(zip);
        }
        entries[name] = data;
    }
    unzClose(zip);
    return entries;
}

// What the COFF header of a PE image tells of its debugging data: the symbol count, and
// whether a section is named ".debug..." (such long names are kept in the string table that
// follows the symbols, the section naming it "/offset").
struct PeFacts {
    bool isPe = false;
    WORD machine = 0;
    WORD optionalMagic = 0;  // PE32 or PE32+
    DWORD symbols = 0;
    bool debugSections = false;
};

PeFacts ReadPe(const std::string& image)
{
    PeFacts facts;
    if (image.size() < sizeof(IMAGE_DOS_HEADER)) return facts;
    auto* dos = (const IMAGE_DOS_HEADER*)image.data();
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew < 0 ||
        image.size() < (size_t)dos->e_lfanew + sizeof(IMAGE_NT_HEADERS32))
        return facts;
    auto* nt = (const IMAGE_NT_HEADERS32*)(image.data() + dos->e_lfanew);
    // The file header and the optional header's magic lie alike in PE32 and PE32+.
    facts.isPe = nt->Signature == IMAGE_NT_SIGNATURE;
    facts.machine = nt->FileHeader.Machine;
    facts.optionalMagic = nt->OptionalHeader.Magic;
    facts.symbols = nt->FileHeader.NumberOfSymbols;
    const size_t strings = (size_t)nt->FileHeader.PointerToSymbolTable + facts.symbols * 18;
    auto* section = IMAGE_FIRST_SECTION(nt);
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        std::string name((const char*)section->Name, strnlen((const char*)section->Name, 8));
        if (name.size() > 1 && name[0] == '/') {
            const size_t at = strings + std::stoul(name.substr(1));
            name = at < image.size() ? std::string(image.c_str() + at) : std::string();
        }
        facts.debugSections |= name.rfind(".debug", 0) == 0;
    }
    return facts;
}

}  // namespace

TEST(PackageTest, HoldsTheProgramsFolderWithTheProgramsStripped)
{
    auto entries = ReadEntries(kPackage);
    std::string names;
    for (const auto& [name, data] : entries) names += name + " ";
    EXPECT_EQ(names, "Font.ttf Library.mdb Quillane.exe Update.dll Update.txt license.txt ");

    for (const char* same : {"Library.mdb", "Font.ttf", "license.txt", "Update.txt"}) {
        EXPECT_FALSE(entries[same].empty()) << same;
        EXPECT_TRUE(entries[same] == ReadBytes(kBinFolder / same)) << same;
    }
    for (const char* program : {"Quillane.exe", "Update.dll"}) {
        const PeFacts packed = ReadPe(entries[program]);
        ASSERT_TRUE(packed.isPe) << program;
        EXPECT_EQ(packed.symbols, 0u) << program;
        EXPECT_FALSE(packed.debugSections) << program;
        // The build's own copy carries what the package leaves out.
        const PeFacts built = ReadPe(ReadBytes(kBinFolder / program));
        EXPECT_GT(built.symbols, 0u) << program;
        EXPECT_TRUE(built.debugSections) << program;
    }
}

// Both programs of a package are of one architecture: the machine and the optional header's
// format (PE32 or PE32+).
static void ExpectProgramsOfArchitecture(const fs::path& package, WORD machine, WORD optionalMagic)
{
    auto entries = ReadEntries(package);
    ASSERT_EQ(entries.size(), 6u) << package;
    for (const char* program : {"Quillane.exe", "Update.dll"}) {
        const PeFacts facts = ReadPe(entries[program]);
        ASSERT_TRUE(facts.isPe) << package << " " << program;
        EXPECT_EQ(facts.machine, machine) << package << " " << program;
        EXPECT_EQ(facts.optionalMagic, optionalMagic) << package << " " << program;
    }
}

// This test program is built for x64 only: its own package is the 64-bit one.
TEST(PackageTest, ThisBuildsPackageHoldsProgramsOf64Bits)
{
    ExpectProgramsOfArchitecture(kPackage, IMAGE_FILE_MACHINE_AMD64,
                                 IMAGE_NT_OPTIONAL_HDR64_MAGIC);
}

// The 32-bit package exists only where the x86 target was built too; where it was, it is the
// package of that build's program, not one left by an earlier build.
TEST(PackageTest, TheX86PackageHoldsProgramsOf32Bits)
{
    if (!fs::exists(kX86Package))
        GTEST_SKIP() << "no x86 package at " << kX86Package
                     << ": this run built the x64 target alone (QUILLANE_TARGETS=x64)";
    ASSERT_TRUE(fs::exists(kX86Program)) << kX86Program;
    EXPECT_GE(fs::last_write_time(kX86Package), fs::last_write_time(kX86Program))
        << "the x86 package is older than the x86 program";
    ExpectProgramsOfArchitecture(kX86Package, IMAGE_FILE_MACHINE_I386,
                                 IMAGE_NT_OPTIONAL_HDR32_MAGIC);
}

TEST(PackageTest, UnpackedAnywhereItStartsAtTheLoginWindow)
{
    const fs::path folder = FreshTestFolder("unpacked") / L"任意 文件夹";
    fs::create_directories(folder);
    ASSERT_EQ(platform::ExtractArchive(GbkPath(kPackage), GbkPath(folder)),
              platform::kZipSucceeded);

    // The update check's DLL is whole, with its entry.
    HMODULE update = LoadLibraryW((folder / "Update.dll").wstring().c_str());
    ASSERT_NE(update, nullptr);
    EXPECT_NE(GetProcAddress(update, "检查更新"), nullptr);
    FreeLibrary(update);

    StartedProgram quillane(folder / "Quillane.exe");
    ASSERT_TRUE(quillane.Started());
    HWND login = quillane.WaitForWindow("", 30000);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(guitest::NameOf(login), "LoginWindow");
    ASSERT_NE(quillane.WaitForNamedWindow("MainWindow", 30000, true), nullptr);
    PostMessageW(login, WM_CLOSE, 0, 0);
    EXPECT_EQ(quillane.WaitForExit(30000), 0);
}
