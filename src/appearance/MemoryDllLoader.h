#pragma once

// Maps a Windows DLL (or EXE) image of the program's own format (PE32 in the i686 build, PE32+ in
// x86_64; an image of the other format is refused) from a block of bytes into executable memory,
// without the system loader: relocates it, binds its imports, runs a DLL's entry routine, and
// afterwards finds its exports by name or ordinal. In x86_64 the image's unwind tables are
// registered with the system while it is mapped (from before its entry routine runs to after its
// detach), so that exceptions and debuggers pass through its frames. The program keeps one, the
// global SkinEngine, holding the skin engine that it carries inside its own data.
//
// Every failure shows only in the result (false, or address 0). An image that is damaged (a
// table or a range that lies outside the bytes given or outside the image) fails the load rather
// than being read or written outside it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Supplies an imported function's address: called with the library's name, the function's name
// (or its ordinal written as decimal text) and the argument given to Load. 0 leaves the look-up
// to the system.
using ImportCallback = std::uintptr_t(__attribute__((stdcall)) *)(const char* library,
                                                                  const char* function,
                                                                  std::uintptr_t argument);

class MemoryDllLoader {
public:
    MemoryDllLoader() = default;
    // Releases nothing: an image still mapped stays mapped.
    virtual ~MemoryDllLoader();

    // A second object holding the same mapping (no second image is made; a Free through one
    // leaves the other holding the old base).
    virtual std::unique_ptr<MemoryDllLoader> Copy() const;
    // Frees the image held so far, then maps the image of the bytes (a whole DLL or EXE file).
    // True when an image is mapped afterwards. The bytes may be released once it returns.
    virtual bool Load(std::string_view bytes, ImportCallback callback = nullptr,
                      std::uintptr_t argument = 0);
    // Runs a DLL's detach and releases the image; true when none is mapped afterwards.
    virtual bool Free();
    // The address of an export: decimal text such as "1" asks for that ordinal, any other text
    // (also "01", " 1", "1a") for that exact name. 0 when there is none or nothing is mapped.
    virtual std::uintptr_t GetExport(const std::string& name) const;
    // The address of the image's entry routine; 0 when nothing is mapped.
    virtual std::uintptr_t GetEntryPoint() const;
    // Where the image is mapped; 0 when none is.
    virtual std::uintptr_t GetBase() const;

private:
    std::uintptr_t base_ = 0;
};
