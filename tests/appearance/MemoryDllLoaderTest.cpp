// The in-memory loader on DLLs built for these tests (images/): the load with its entry call,
// relocations, imports by name and ordinal with the optional callback, exports by name and
// ordinal, free, copy and reload; in x86_64 the image's unwind tables, registered while it is
// mapped; and damaged copies of the image, each refused (or, for the export table, answered
// with 0) without reading or writing outside it.
#include "PeImageFile.h"
#include "appearance/MemoryDllLoader.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

struct EntryCall {
    void* module;
    unsigned reason;
    void* reserved;
    // In x86_64 the image's tables are registered before the attach and removed after the
    // detach: the helper finds the unwind data of the entry routine that calls it.
    int callerUnwindable;
    bool operator==(const EntryCall&) const = default;
};

constexpr int kEntryUnwindable = PeImageFile::kUnwindsByTables ? 1 : 0;
constexpr EntryCall kAttach = {nullptr, 1, nullptr, kEntryUnwindable};
constexpr EntryCall kDetach = {nullptr, 0, nullptr, kEntryUnwindable};

// The helper DLL that the images import from records their entry calls.
HMODULE Helper()
{
    static HMODULE helper = LoadLibraryA("loader_test_helper.dll");
    return helper;
}

std::vector<EntryCall> TakeEntryCalls()
{
    using Take = int (*)(EntryCall*, int);
    auto take = reinterpret_cast<Take>((void*)GetProcAddress(Helper(), "HelperTakeEntryCalls"));
    EntryCall calls[64];
    int count = take(calls, 64);
    return std::vector<EntryCall>(calls, calls + count);
}

void SetAttachAnswer(int answer)
{
    using Set = void (*)(int);
    reinterpret_cast<Set>((void*)GetProcAddress(Helper(), "HelperSetAttachAnswer"))(answer);
}

PeImageFile TestImage()
{
    return PeImageFile::BesideProgram("loader_test_image.dll");
}

PeImageFile CallbackImage()
{
    return PeImageFile::BesideProgram("loader_test_callback_image.dll");
}

bool IsFree(std::uintptr_t address)
{
    MEMORY_BASIC_INFORMATION region;
    VirtualQuery(reinterpret_cast<void*>(address), &region, sizeof region);
    return region.State == MEM_FREE;
}

template <class Routine>
Routine Export(const MemoryDllLoader& loader, const std::string& name)
{
    return reinterpret_cast<Routine>(loader.GetExport(name));
}

using GreetingRoutine = const char* (*)();
using AddRoutine = int (*)(int, int);
using NumberRoutine = int (*)();
using ThreadIdRoutine = unsigned long (*)();

class MemoryDllLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Helper(), nullptr);
        SetAttachAnswer(1);
        TakeEntryCalls();
    }
    void TearDown() override
    {
        for (MemoryDllLoader* loader : {&loader, &other})
            EXPECT_TRUE(loader->Free());
        SetAttachAnswer(1);
    }

    MemoryDllLoader loader;
    MemoryDllLoader other;
};

TEST_F(MemoryDllLoaderTest, MapsTheDllCallsItsAttachWithModuleZeroAndBindsItsImports)
{
    PeImageFile image = TestImage();
    ASSERT_TRUE(loader.Load(image.bytes));
    EXPECT_NE(loader.GetBase(), 0u);
    EXPECT_EQ(TakeEntryCalls(), std::vector<EntryCall>{kAttach});
    EXPECT_EQ(loader.GetEntryPoint(), loader.GetBase() + image.Word(image.EntryPointField()));

    EXPECT_EQ(Export<AddRoutine>(loader, "Add")(2, 3), 5);
    // Bound by name from kernel32 and by ordinal alone from the helper.
    EXPECT_EQ(Export<ThreadIdRoutine>(loader, "ThreadId")(), GetCurrentThreadId());
    EXPECT_EQ(Export<NumberRoutine>(loader, "AnswerFromHelper")(), 42);
}

// The images whose relocations are checked: the test image and, in x86_64, the same code linked
// above 4 GB, so that its move changes the high half of every address it holds (which a loader
// relocating only 32 bits of them would leave wrong).
struct RelocatedImage {
    const char* file;
    bool movesTheHighHalf;
};
std::vector<RelocatedImage> RelocatedImages()
{
    std::vector<RelocatedImage> images = {{"loader_test_image.dll", false}};
    if (PeImageFile::kThis.addressSize == 8)
        images.push_back({"loader_test_high_image.dll", true});
    return images;
}

TEST_F(MemoryDllLoaderTest, RelocationsHoldAtTheImageBaseAndWhereverTheImageMoves)
{
    for (const RelocatedImage& relocated : RelocatedImages()) {
        SCOPED_TRACE(relocated.file);
        PeImageFile image = PeImageFile::BesideProgram(relocated.file);
        ASSERT_TRUE(IsFree(image.ImageBase()));
        ASSERT_TRUE(loader.Load(image.bytes));
        EXPECT_EQ(loader.GetBase(), image.ImageBase());
        // The second image cannot have the same place: it lands elsewhere and is moved.
        ASSERT_TRUE(other.Load(image.bytes));
        EXPECT_NE(other.GetBase(), image.ImageBase());
        if (relocated.movesTheHighHalf) {
            ASSERT_NE(std::uint64_t{other.GetBase()} >> 32, image.ImageBase() >> 32);
        }

        for (const MemoryDllLoader* mapped : {&loader, &other}) {
            const char* greeting = Export<GreetingRoutine>(*mapped, "Greeting")();
            auto address = reinterpret_cast<std::uintptr_t>(greeting);
            EXPECT_GE(address, mapped->GetBase());
            EXPECT_LT(address, mapped->GetBase() + image.MappedSize());
            EXPECT_STREQ(greeting, "greetings from a mapped image");
        }
        EXPECT_TRUE(loader.Free());
        EXPECT_TRUE(other.Free());
    }
}

TEST_F(MemoryDllLoaderTest, ExportsAreFoundByExactNameOrByTheOrdinalThatATextSpellsExactly)
{
    ASSERT_TRUE(loader.Load(TestImage().bytes));
    const std::uintptr_t greeting = loader.GetExport("Greeting");
    const std::uintptr_t add = loader.GetExport("Add");
    ASSERT_NE(greeting, 0u);
    ASSERT_NE(add, 0u);
    struct Case {
        const char* name;
        std::uintptr_t expected;
    };
    // Base 1, ordinals 1 to 6; ordinal 3 is a gap in the table (its address is 0).
    const Case cases[] = {
        {"1", greeting}, {"5", add},   {"greeting", 0}, {"GREETING", 0}, {"01", 0},
        {" 1", 0},       {"1a", 0},    {"0", 0},        {"3", 0},        {"7", 0},
        {"-1", 0},       {"", 0},      {"Greeting ", 0}, {"99999999999999999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loader.GetExport(c.name), c.expected) << "\"" << c.name << "\"";
}

TEST_F(MemoryDllLoaderTest, AnEntryThatRefusesTheAttachIsDetachedAndTheImageReleased)
{
    PeImageFile image = TestImage();
    SetAttachAnswer(0);
    EXPECT_FALSE(loader.Load(image.bytes));
    EXPECT_EQ(loader.GetBase(), 0u);
    EXPECT_EQ(TakeEntryCalls(), (std::vector<EntryCall>{kAttach, kDetach}));
    EXPECT_TRUE(IsFree(image.ImageBase()));
}

TEST_F(MemoryDllLoaderTest, AnExeIsMappedRelocatedAndBoundButItsEntryIsNotCalled)
{
    PeImageFile image = TestImage();
    const std::uint32_t characteristics = image.FileHeader() + 18;
    image.SetHalf(characteristics, image.Half(characteristics) & ~0x2000);
    ASSERT_TRUE(other.Load(TestImage().bytes));  // takes the image base: the EXE must move
    TakeEntryCalls();

    ASSERT_TRUE(loader.Load(image.bytes));
    EXPECT_TRUE(TakeEntryCalls().empty());
    EXPECT_STREQ(Export<GreetingRoutine>(loader, "Greeting")(), "greetings from a mapped image");
    EXPECT_EQ(Export<NumberRoutine>(loader, "AnswerFromHelper")(), 42);
    // Its release calls nothing either.
    EXPECT_TRUE(loader.Free());
    EXPECT_TRUE(TakeEntryCalls().empty());
}

TEST_F(MemoryDllLoaderTest, FreeDetachesAndReleasesAndAnEmptyLoaderAnswersZero)
{
    PeImageFile image = TestImage();
    EXPECT_TRUE(loader.Free());  // nothing mapped
    ASSERT_TRUE(loader.Load(image.bytes));
    TakeEntryCalls();
    EXPECT_TRUE(loader.Free());
    EXPECT_EQ(TakeEntryCalls(), std::vector<EntryCall>{kDetach});
    EXPECT_EQ(loader.GetBase(), 0u);
    EXPECT_TRUE(IsFree(image.ImageBase()));
    EXPECT_EQ(loader.GetExport("Add"), 0u);
    EXPECT_EQ(loader.GetExport("1"), 0u);
    EXPECT_EQ(loader.GetEntryPoint(), 0u);
    EXPECT_TRUE(loader.Free());
    EXPECT_TRUE(TakeEntryCalls().empty());
}

TEST_F(MemoryDllLoaderTest, ALoadOnALoadedLoaderReleasesTheOldImageBeforeMappingTheNew)
{
    PeImageFile image = TestImage();
    ASSERT_TRUE(loader.Load(image.bytes));
    ASSERT_EQ(loader.GetBase(), image.ImageBase());
    TakeEntryCalls();
    ASSERT_TRUE(loader.Load(image.bytes));
    EXPECT_EQ(TakeEntryCalls(), (std::vector<EntryCall>{kDetach, kAttach}));
    // The old image was gone before the new one asked for its place.
    EXPECT_EQ(loader.GetBase(), image.ImageBase());
}

TEST_F(MemoryDllLoaderTest, ACopySharesTheMappingAndDestroyingALoaderLeavesTheImageMapped)
{
    ASSERT_TRUE(loader.Load(TestImage().bytes));
    const std::uintptr_t base = loader.GetBase();
    std::unique_ptr<MemoryDllLoader> copy = loader.Copy();
    EXPECT_EQ(copy->GetBase(), base);
    EXPECT_EQ(copy->GetExport("Add"), loader.GetExport("Add"));
    EXPECT_TRUE(loader.Free());
    EXPECT_EQ(copy->GetBase(), base);  // the copy still holds the old base

    ASSERT_TRUE(loader.Load(TestImage().bytes));
    auto dropped = loader.Copy();
    dropped.reset();
    EXPECT_FALSE(IsFree(loader.GetBase()));
    EXPECT_EQ(Export<AddRoutine>(loader, "Add")(20, 22), 42);
}

TEST_F(MemoryDllLoaderTest, ASizeOfImageBelowTheLastSectionIsRaisedToItsAlignedEnd)
{
    PeImageFile image = TestImage();
    image.SetWord(image.SizeOfImageField(), 0x1000);
    ASSERT_TRUE(loader.Load(image.bytes));
    MEMORY_BASIC_INFORMATION region;
    VirtualQuery(reinterpret_cast<void*>(loader.GetBase()), &region, sizeof region);
    EXPECT_GE(region.RegionSize, image.MappedSize());
    EXPECT_STREQ(Export<GreetingRoutine>(loader, "Greeting")(), "greetings from a mapped image");
}

// The import callback of the callback tests: records what it is asked and supplies the two
// functions of the library that exists nowhere.
struct CallbackRecord {
    std::vector<std::string> asked;
    std::uintptr_t argument = 0;
};
CallbackRecord* callbackRecord = nullptr;

int AbsentByNameStandIn()
{
    return 7;
}
int AbsentByOrdinalStandIn()
{
    return 3;
}

std::uintptr_t __attribute__((stdcall)) SupplyAbsent(const char* library, const char* function,
                                                     std::uintptr_t argument)
{
    callbackRecord->asked.push_back(std::string(library) + "!" + function);
    callbackRecord->argument = argument;
    if (std::string(library) != "loader_test_absent.dll")
        return 0;  // the system looks it up
    if (std::string(function) == "AbsentByName")
        return reinterpret_cast<std::uintptr_t>(&AbsentByNameStandIn);
    if (std::string(function) == "9")
        return reinterpret_cast<std::uintptr_t>(&AbsentByOrdinalStandIn);
    return 0;
}

TEST_F(MemoryDllLoaderTest, TheCallbackSuppliesImportsThatTheSystemCannot)
{
    PeImageFile image = CallbackImage();
    EXPECT_FALSE(loader.Load(image.bytes));  // no callback: the absent library fails the load
    EXPECT_TRUE(IsFree(image.ImageBase()));

    CallbackRecord record;
    callbackRecord = &record;
    ASSERT_TRUE(loader.Load(image.bytes, SupplyAbsent, 0x5EED));
    callbackRecord = nullptr;
    EXPECT_EQ(record.argument, 0x5EEDu);
    auto asked = [&](const std::string& what) {
        return std::find(record.asked.begin(), record.asked.end(), what) != record.asked.end();
    };
    EXPECT_TRUE(asked("loader_test_absent.dll!AbsentByName"));
    EXPECT_TRUE(asked("loader_test_absent.dll!9"));
    EXPECT_TRUE(asked("loader_test_helper.dll!3"));  // an ordinal is asked as decimal text
    EXPECT_TRUE(asked("KERNEL32.dll!GetCurrentThreadId"));
    EXPECT_EQ(Export<NumberRoutine>(loader, "CallAbsent")(), 703);
    EXPECT_EQ(Export<NumberRoutine>(loader, "AnswerFromHelper")(), 42);  // left to the system
}

#if defined(_WIN64)
// x86_64 code is unwound by tables: an exception or a debugger passes through the frames of a
// mapped image only while the loader keeps the image's exception directory registered.

using CallAndAddOneRoutine = int (*)(int (*)(int), int);

struct ThrownThroughTheImage {
    int value;
};

int Twice(int value)
{
    return 2 * value;
}

int Throw(int value)
{
    throw ThrownThroughTheImage{value};
}

// Where the system finds the function table entry of the code at the address, or null.
const RUNTIME_FUNCTION* FunctionEntryOf(std::uintptr_t code, std::uintptr_t& imageBase)
{
    DWORD64 base = 0;
    const RUNTIME_FUNCTION* entry = RtlLookupFunctionEntry(code, &base, nullptr);
    imageBase = base;
    return entry;
}

TEST_F(MemoryDllLoaderTest, AnExceptionThrownBelowAMappedImagesFramePassesThroughIt)
{
    // The table's addresses are relative to where the image lies: at its image base or moved.
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "at its image base");
        if (moved) {
            ASSERT_TRUE(other.Load(TestImage().bytes));  // takes the image base
        }
        ASSERT_TRUE(loader.Load(TestImage().bytes));
        auto callAndAddOne = Export<CallAndAddOneRoutine>(loader, "CallAndAddOne");
        ASSERT_NE(callAndAddOne, nullptr);
        EXPECT_EQ(callAndAddOne(&Twice, 20), 41);

        // The image's routine writes over the registers it keeps for its caller: after the
        // catch, this test's own values (callAndAddOne among them) are whole only when the
        // unwinder restored them from the image's unwind data.
        int caught = 0;
        try {
            callAndAddOne(&Throw, 7);
        } catch (const ThrownThroughTheImage& thrown) {
            caught = thrown.value;
        }
        EXPECT_EQ(caught, 7);
        EXPECT_EQ(callAndAddOne(&Twice, 1), 3);
        EXPECT_TRUE(loader.Free());
        EXPECT_TRUE(other.Free());
    }
}

TEST_F(MemoryDllLoaderTest, TheImagesFunctionTableIsFoundWhileItIsMappedAndNotAfter)
{
    PeImageFile image = TestImage();
    const std::uintptr_t add = image.ImageBase() + image.ExportRva("Add");
    struct Ending {
        const char* what;
        int attachAnswer;
    };
    // Removed at a free, and when the entry refuses the attach (a failure after the registration).
    for (const Ending& ending : {Ending{"freed", 1}, Ending{"attach refused", 0}}) {
        SCOPED_TRACE(ending.what);
        SetAttachAnswer(ending.attachAnswer);
        const bool loaded = loader.Load(image.bytes);
        ASSERT_EQ(loaded, ending.attachAnswer != 0);
        if (loaded) {
            ASSERT_EQ(loader.GetBase(), image.ImageBase());
            std::uintptr_t base = 0;
            const RUNTIME_FUNCTION* entry = FunctionEntryOf(add, base);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(base, loader.GetBase());
            EXPECT_EQ(entry->BeginAddress, image.ExportRva("Add"));
            EXPECT_TRUE(loader.Free());
        }
        EXPECT_EQ(TakeEntryCalls(), (std::vector<EntryCall>{kAttach, kDetach}));
        std::uintptr_t base = 0;
        EXPECT_EQ(FunctionEntryOf(add, base), nullptr);
    }
}
#endif

// A damaged copy of the test image.
struct Damage {
    const char* what;
    std::function<void(PeImageFile&)> patch;
};

const std::vector<Damage>& DamagedImages()
{
    auto onSectionOfRva = [](PeImageFile& f, std::uint32_t rva) { return f.FileOffsetOf(rva); };
    static const std::vector<Damage> damages = {
        {"63 bytes", [](PeImageFile& f) { f.bytes.resize(63); }},
        {"first word not MZ", [](PeImageFile& f) { f.bytes[1] = 'X'; }},
        {"fewer bytes at e_lfanew than the NT headers take",
         [](PeImageFile& f) {
             f.SetWord(60, (std::uint32_t)f.bytes.size() - (PeImageFile::kThis.ntHeadersSize - 1));
         }},
        {"negative e_lfanew", [](PeImageFile& f) { f.SetWord(60, 0xFFFFFFC0); }},
        {"signature not PE", [](PeImageFile& f) { f.bytes[f.NtHeaders() + 1] = 'F'; }},
        {"signature with a high word", [](PeImageFile& f) { f.bytes[f.NtHeaders() + 2] = 1; }},
        {"no executable flag",
         [](PeImageFile& f) { f.SetHalf(f.FileHeader() + 18, f.Half(f.FileHeader() + 18) & ~2); }},
        // The other format's values (PE32+ in i686, PE32 in x86_64): an image of it is refused.
        {"machine of the other format",
         [](PeImageFile& f) { f.SetHalf(f.FileHeader(), PeImageFile::kOther.machine); }},
        {"optional header of the other format",
         [](PeImageFile& f) { f.SetHalf(f.OptionalHeader(), PeImageFile::kOther.optionalMagic); }},
        {"machine and optional header both of the other format",
         [](PeImageFile& f) {
             f.SetHalf(f.FileHeader(), PeImageFile::kOther.machine);
             f.SetHalf(f.OptionalHeader(), PeImageFile::kOther.optionalMagic);
         }},
        {"section count 0x8000", [](PeImageFile& f) { f.SetHalf(f.FileHeader() + 2, 0x8000); }},
        {"section table cut short",
         [](PeImageFile& f) { f.bytes.resize(f.SectionTable() + 40 * f.SectionCount() - 1); }},
        {"section alignment 0", [](PeImageFile& f) { f.SetWord(f.OptionalHeader() + 32, 0); }},
        {"no section and image size 0",
         [](PeImageFile& f) {
             f.SetHalf(f.FileHeader() + 2, 0);
             f.SetWord(f.SizeOfImageField(), 0);
         }},
        {"section data beyond the file",
         [](PeImageFile& f) {
             f.SetWord(f.SectionField(0, 20), (std::uint32_t)f.bytes.size() - 16);
         }},
        {"section ending beyond 4 GB",
         [](PeImageFile& f) { f.SetWord(f.SectionField(f.SectionCount() - 1, 12), 0xFFFFF000); }},
        {"entry outside the image", [](PeImageFile& f) { f.SetWord(f.EntryPointField(), 0x7FFFFFF0); }},
        {"entry at 0 (the headers)", [](PeImageFile& f) { f.SetWord(f.EntryPointField(), 0); }},
        {"relocation directory outside the image",
         [](PeImageFile& f) { f.SetWord(f.DirectoryAddressField(5), 0x7FFFFFF0); }},
        {"relocation block of size 0",
         [=](PeImageFile& f) { f.SetWord(onSectionOfRva(f, f.DirectoryAddress(5)) + 4, 0); }},
        {"relocation block longer than the image",
         [=](PeImageFile& f) {
             f.SetWord(onSectionOfRva(f, f.DirectoryAddress(5)) + 4, 0x7FFFFFF0);
         }},
        {"relocation target outside the image",
         [=](PeImageFile& f) {
             f.SetWord(onSectionOfRva(f, f.DirectoryAddress(5)), f.MappedSize());
         }},
        {"import directory outside the image",
         [](PeImageFile& f) { f.SetWord(f.DirectoryAddressField(1), 0x7FFFFFF0); }},
        {"import library name outside the image",
         [](PeImageFile& f) { f.SetWord(f.ImportDescriptorOf("KERNEL32.dll") + 12, 0x7FFFFFF0); }},
        {"import address table outside the image",
         [](PeImageFile& f) { f.SetWord(f.ImportDescriptorOf("KERNEL32.dll") + 16, 0x7FFFFFF0); }},
        {"imported name outside the image",
         [=](PeImageFile& f) {
             std::uint32_t table = f.Word(f.ImportDescriptorOf("KERNEL32.dll") + 16);
             f.SetAddress(onSectionOfRva(f, table), 0x7FFFFFF0);
         }},
        {"imported function that does not exist",
         [](PeImageFile& f) { f.bytes[f.bytes.find("GetCurrentThreadId") + 17] = 'x'; }},
    };
    // x86_64: the exception directory (3) that the loader registers.
    static const std::vector<Damage> tableDamages = {
        {"exception directory outside the image",
         [](PeImageFile& f) { f.SetWord(f.DirectoryAddressField(3), 0x7FFFFFF0); }},
        {"exception directory running past the image's end",
         [](PeImageFile& f) {
             f.SetWord(f.DirectorySizeField(3), f.MappedSize() - f.DirectoryAddress(3) + 12);
         }},
    };
    static const std::vector<Damage> all = [] {
        std::vector<Damage> joined = damages;
        if (PeImageFile::kUnwindsByTables)
            joined.insert(joined.end(), tableDamages.begin(), tableDamages.end());
        return joined;
    }();
    return all;
}

TEST_F(MemoryDllLoaderTest, EachDamagedImageIsRefusedAndLeavesNothingMapped)
{
    for (const Damage& damage : DamagedImages()) {
        PeImageFile image = TestImage();
        const std::uintptr_t imageBase = image.ImageBase();
        damage.patch(image);
        EXPECT_FALSE(loader.Load(image.bytes)) << damage.what;
        EXPECT_EQ(loader.GetBase(), 0u) << damage.what;
        EXPECT_TRUE(IsFree(imageBase)) << damage.what;
        EXPECT_TRUE(TakeEntryCalls().empty()) << damage.what;
    }
}

TEST_F(MemoryDllLoaderTest, DamagedExportTablesAnswerZero)
{
    // Damaged name tables leave the look-up by ordinal whole.
    const std::vector<Damage> damages = {
        {"export directory outside the image",
         [](PeImageFile& f) { f.SetWord(f.DirectoryAddressField(0), 0x7FFFFFF0); }},
        {"function table outside the image",
         [](PeImageFile& f) { f.SetWord(f.FileOffsetOf(f.DirectoryAddress(0)) + 28, 0x7FFFFFF0); }},
        {"name table outside the image",
         [](PeImageFile& f) { f.SetWord(f.FileOffsetOf(f.DirectoryAddress(0)) + 32, 0x7FFFFFF0); }},
        {"name ordinal table outside the image",
         [](PeImageFile& f) { f.SetWord(f.FileOffsetOf(f.DirectoryAddress(0)) + 36, 0x7FFFFFF0); }},
        {"first name outside the image",
         [](PeImageFile& f) {
             std::uint32_t names = f.Word(f.FileOffsetOf(f.DirectoryAddress(0)) + 32);
             f.SetWord(f.FileOffsetOf(names), 0x7FFFFFF0);
         }},
        {"function addresses outside the image",
         [](PeImageFile& f) {
             const std::uint32_t directory = f.FileOffsetOf(f.DirectoryAddress(0));
             std::uint32_t functions = f.Word(directory + 28);
             for (std::uint32_t i = 0; i < f.Word(directory + 20); ++i)
                 f.SetWord(f.FileOffsetOf(functions) + 4 * i, 0x7FFFFFF0);
         }},
    };
    const std::vector<bool> ordinalsFound = {false, false, true, true, true, false};
    for (std::size_t i = 0; i < damages.size(); ++i) {
        PeImageFile image = TestImage();
        damages[i].patch(image);
        ASSERT_TRUE(loader.Load(image.bytes)) << damages[i].what;
        for (const char* name : {"Greeting", "Add"})
            EXPECT_EQ(loader.GetExport(name), 0u) << damages[i].what << ": " << name;
        for (const char* ordinal : {"1", "5"})
            EXPECT_EQ(loader.GetExport(ordinal) != 0, ordinalsFound[i])
                << damages[i].what << ": " << ordinal;
        EXPECT_TRUE(loader.Free());
    }
}

}  // namespace
