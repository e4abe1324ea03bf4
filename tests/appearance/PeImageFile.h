#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The bytes of a PE file built for a test, in the format of the test program's own build (PE32
// in i686, PE32+ in x86_64), with the offsets of the header fields and tables that tests patch
// to make damaged copies.
class PeImageFile {
public:
    // The values and offsets that tell the two formats apart; kThis is the build's, kOther the
    // other one.
    struct Format {
        std::uint16_t machine;
        std::uint16_t optionalMagic;
        std::uint32_t ntHeadersSize;  // signature, file header and optional header
        std::uint32_t imageBaseAt;    // offsets in the optional header
        std::uint32_t directoriesAt;
        std::uint32_t addressSize;  // of ImageBase, an import thunk and a relocated value
    };
    static constexpr Format kPe32 = {0x014C, 0x010B, 248, 28, 96, 4};
    static constexpr Format kPe32Plus = {0x8664, 0x020B, 264, 24, 112, 8};
#if defined(_WIN64)
    static constexpr Format kThis = kPe32Plus, kOther = kPe32;
#else
    static constexpr Format kThis = kPe32, kOther = kPe32Plus;
#endif
    // x86_64 code unwinds by the tables of the image's exception directory.
    static constexpr bool kUnwindsByTables = kThis.addressSize == 8;

    explicit PeImageFile(std::string fileBytes) : bytes(std::move(fileBytes)) {}
    // A file beside the test program.
    static PeImageFile BesideProgram(const std::string& name);

    std::uint32_t Word(std::uint32_t offset) const;
    std::uint16_t Half(std::uint32_t offset) const;
    // An address as the format holds it (kThis.addressSize bytes).
    std::uint64_t Address(std::uint32_t offset) const;
    void SetWord(std::uint32_t offset, std::uint32_t value);
    void SetHalf(std::uint32_t offset, std::uint16_t value);
    void SetAddress(std::uint32_t offset, std::uint64_t value);

    std::uint32_t NtHeaders() const { return Word(60); }
    std::uint32_t FileHeader() const { return NtHeaders() + 4; }
    std::uint32_t OptionalHeader() const { return NtHeaders() + 24; }
    std::uint32_t SectionTable() const { return NtHeaders() + kThis.ntHeadersSize; }
    int SectionCount() const { return Half(FileHeader() + 2); }
    // The offset of section i's header field at `field` (8 VirtualSize, 12 VirtualAddress,
    // 16 SizeOfRawData, 20 PointerToRawData).
    std::uint32_t SectionField(int i, std::uint32_t field) const
    {
        return SectionTable() + 40 * i + field;
    }

    std::uint32_t ImageBaseField() const { return OptionalHeader() + kThis.imageBaseAt; }
    std::uint64_t ImageBase() const { return Address(ImageBaseField()); }
    std::uint32_t SizeOfImageField() const { return OptionalHeader() + 56; }
    std::uint32_t EntryPointField() const { return OptionalHeader() + 16; }
    // The offsets of data directory i's address and size.
    std::uint32_t DirectoryAddressField(int i) const
    {
        return OptionalHeader() + kThis.directoriesAt + 8 * i;
    }
    std::uint32_t DirectorySizeField(int i) const { return DirectoryAddressField(i) + 4; }
    std::uint32_t DirectoryAddress(int i) const { return Word(DirectoryAddressField(i)); }
    // The end of the last section, rounded up to the section alignment.
    std::uint32_t MappedSize() const;

    // The file offset of an RVA inside a section's raw data.
    std::uint32_t FileOffsetOf(std::uint32_t rva) const;
    // The file offset of the import descriptor of the library (case ignored).
    std::uint32_t ImportDescriptorOf(const std::string& library) const;
    // The RVA of an export, found by its name in the export table; 0 when there is none.
    std::uint32_t ExportRva(const std::string& name) const;

    std::string bytes;
};
