#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The bytes of a PE32 file built for a test, with the offsets of the header fields and tables
// that tests patch to make damaged copies.
class PeImageFile {
public:
    explicit PeImageFile(std::string fileBytes) : bytes(std::move(fileBytes)) {}
    // A file beside the test program.
    static PeImageFile BesideProgram(const std::string& name);

    std::uint32_t Word(std::uint32_t offset) const;
    std::uint16_t Half(std::uint32_t offset) const;
    void SetWord(std::uint32_t offset, std::uint32_t value);
    void SetHalf(std::uint32_t offset, std::uint16_t value);

    std::uint32_t NtHeaders() const { return Word(60); }
    std::uint32_t FileHeader() const { return NtHeaders() + 4; }
    std::uint32_t OptionalHeader() const { return NtHeaders() + 24; }
    std::uint32_t SectionTable() const { return NtHeaders() + 248; }
    int SectionCount() const { return Half(FileHeader() + 2); }
    // The offset of section i's header field at `field` (8 VirtualSize, 12 VirtualAddress,
    // 16 SizeOfRawData, 20 PointerToRawData).
    std::uint32_t SectionField(int i, std::uint32_t field) const
    {
        return SectionTable() + 40 * i + field;
    }

    std::uint32_t ImageBase() const { return Word(OptionalHeader() + 28); }
    std::uint32_t SizeOfImageField() const { return OptionalHeader() + 56; }
    std::uint32_t EntryPointField() const { return OptionalHeader() + 16; }
    // The offsets of data directory i's address and size.
    std::uint32_t DirectoryAddressField(int i) const { return OptionalHeader() + 96 + 8 * i; }
    std::uint32_t DirectoryAddress(int i) const { return Word(DirectoryAddressField(i)); }
    // The end of the last section, rounded up to the section alignment.
    std::uint32_t MappedSize() const;

    // The file offset of an RVA inside a section's raw data.
    std::uint32_t FileOffsetOf(std::uint32_t rva) const;
    // The file offset of the import descriptor of the library (case ignored).
    std::uint32_t ImportDescriptorOf(const std::string& library) const;

    std::string bytes;
};
