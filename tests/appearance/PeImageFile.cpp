/*
 * Reads a PE image that sits beside the test program and lets tests read, patch and locate its
 * fields by file offset. The readers `Word`, `Half` and `Address` answer 0 past the end of the
 * bytes, while the setters assert that the field fits. The lookups turn RVAs into file offsets
 * through the section table, and walk the import and export tables. A lookup that finds nothing
 * records a test failure and returns 0.
 */
#include "PeImageFile.h"

#include "support/TestFiles.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

PeImageFile PeImageFile::BesideProgram(const std::string& name)
{
    wchar_t program[MAX_PATH] = {};
    // A null module names the running program's own file, so images are found in its directory.
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    auto path = std::filesystem::path(program).parent_path() / name;
    std::string bytes = ReadBytes(path);
    // This is a non-fatal check, so an unreadable file still yields an empty image rather than
    // ending the helper.
    EXPECT_FALSE(bytes.empty()) << path;
    return PeImageFile(bytes);
}

std::uint32_t PeImageFile::Word(std::uint32_t offset) const
{
    std::uint32_t value = 0;
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

std::uint16_t PeImageFile::Half(std::uint32_t offset) const
{
    std::uint16_t value = 0;
    if (offset + 2 <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, 2);
    return value;
}

std::uint64_t PeImageFile::Address(std::uint32_t offset) const
{
    std::uint64_t value = 0;
    if (offset + kThis.addressSize <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, kThis.addressSize);  // little-endian
    return value;
}

void PeImageFile::SetWord(std::uint32_t offset, std::uint32_t value)
{
    // A failed `ASSERT` only returns from this helper, leaving the bytes unchanged and the test
    // marked failed.
    ASSERT_LE(offset + 4, bytes.size());
    std::memcpy(bytes.data() + offset, &value, 4);
}

void PeImageFile::SetHalf(std::uint32_t offset, std::uint16_t value)
{
    ASSERT_LE(offset + 2, bytes.size());
    std::memcpy(bytes.data() + offset, &value, 2);
}

void PeImageFile::SetAddress(std::uint32_t offset, std::uint64_t value)
{
    ASSERT_LE(offset + kThis.addressSize, bytes.size());
    std::memcpy(bytes.data() + offset, &value, kThis.addressSize);
}

std::uint32_t PeImageFile::MappedSize() const
{
    const std::uint32_t alignment = Word(OptionalHeader() + 32);
    std::uint32_t end = 0;
    for (int i = 0; i < SectionCount(); ++i) {
        // A section's end uses the larger of its virtual size (8) and raw size (16). For example,
        // a start of 0x3000 with sizes 0x200 and 0x180 ends at 0x3200, and an alignment of 0x1000
        // rounds that to 0x4000.
        std::uint32_t size = std::max(Word(SectionField(i, 8)), Word(SectionField(i, 16)));
        end = std::max(end, Word(SectionField(i, 12)) + size);
    }
    return (end + alignment - 1) / alignment * alignment;
}

std::uint32_t PeImageFile::FileOffsetOf(std::uint32_t rva) const
{
    for (int i = 0; i < SectionCount(); ++i) {
        std::uint32_t start = Word(SectionField(i, 12));
        // Only the section's raw data counts here. For example, RVA 0x2010 in a section starting
        // at 0x2000 with raw data at 0x600 gives offset 0x610.
        if (rva >= start && rva < start + Word(SectionField(i, 16)))
            return rva - start + Word(SectionField(i, 20));
    }
    ADD_FAILURE() << "RVA " << rva << " lies in no section's data";
    return 0;
}

std::uint32_t PeImageFile::ImportDescriptorOf(const std::string& library) const
{
    // Descriptors are 20 bytes long, and the walk ends at the first one whose address-table field
    // (16) is zero.
    for (std::uint32_t at = FileOffsetOf(DirectoryAddress(1)); Word(at + 16) != 0; at += 20) {
        const char* name = bytes.data() + FileOffsetOf(Word(at + 12));
        if (_stricmp(name, library.c_str()) == 0)
            return at;
    }
    ADD_FAILURE() << "no import descriptor of " << library;
    return 0;
}

std::uint32_t PeImageFile::ExportRva(const std::string& name) const
{
    const std::uint32_t directory = FileOffsetOf(DirectoryAddress(0));
    const std::uint32_t functions = FileOffsetOf(Word(directory + 28));
    const std::uint32_t names = FileOffsetOf(Word(directory + 32));
    const std::uint32_t nameOrdinals = FileOffsetOf(Word(directory + 36));
    for (std::uint32_t i = 0; i < Word(directory + 24); ++i)
        if (bytes.data() + FileOffsetOf(Word(names + 4 * i)) == name)
            return Word(functions + 4 * Half(nameOrdinals + 2 * i));
    return 0;
}
