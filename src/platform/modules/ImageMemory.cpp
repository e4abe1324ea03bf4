/*
 * Thin wrappers over the system calls for memory, library loading and unwind tables that
 * hand-mapping an image needs; handles and addresses pass as void* and uintptr_t.
 */
#include "platform/modules/ImageMemory.h"

#include <windows.h>

namespace platform {

void* AllocateExecutableMemory(std::uintptr_t preferredAddress, std::size_t size)
{
    constexpr DWORD kReserveAndCommit = MEM_COMMIT | MEM_RESERVE;
    void* memory = VirtualAlloc(reinterpret_cast<void*>(preferredAddress), size,
                                kReserveAndCommit, PAGE_EXECUTE_READWRITE);
    if (!memory)
        memory = VirtualAlloc(nullptr, size, kReserveAndCommit, PAGE_EXECUTE_READWRITE);
    return memory;
}

bool ReleaseExecutableMemory(void* address)
{
    return VirtualFree(address, 0, MEM_RELEASE) != FALSE;
}

std::size_t AllocationSize(const void* address)
{
    std::size_t size = 0;
    MEMORY_BASIC_INFORMATION region;
    auto* next = static_cast<const unsigned char*>(address);
    // Walks consecutive regions while they belong to the allocation starting at address; reserved
    // regions count. A committed 0x1000 region followed by a reserved 0x3000 region gives 0x4000;
    // an address that is no allocation base stops at once with 0.
    while (VirtualQuery(next, &region, sizeof region) == sizeof region &&
           region.AllocationBase == address && region.State != MEM_FREE) {
        size += region.RegionSize;
        next = static_cast<const unsigned char*>(region.BaseAddress) + region.RegionSize;
    }
    return size;
}

void* LoadSystemLibrary(const char* name)
{
    return LoadLibraryA(name);
}

std::uintptr_t LibraryFunction(void* library, const char* name)
{
    // Null library gives 0 without calling GetProcAddress.
    if (!library)
        return 0;
    return reinterpret_cast<std::uintptr_t>(GetProcAddress((HMODULE)library, name));
}

std::uintptr_t LibraryFunctionByOrdinal(void* library, std::uint16_t ordinal)
{
    if (!library)
        return 0;
    // MAKEINTRESOURCEA places the ordinal in the low word, so GetProcAddress looks it up by
    // ordinal.
    return reinterpret_cast<std::uintptr_t>(
        GetProcAddress((HMODULE)library, MAKEINTRESOURCEA(ordinal)));
}

// The function table calls exist for x86_64 only: the one place of this file that depends on
// the build's target.
#if defined(_WIN64)
bool AddFunctionTable(std::uintptr_t table, std::uint32_t count, std::uintptr_t base)
{
    return RtlAddFunctionTable(reinterpret_cast<PRUNTIME_FUNCTION>(table), count, base) != FALSE;
}

bool DeleteFunctionTable(std::uintptr_t table)
{
    return RtlDeleteFunctionTable(reinterpret_cast<PRUNTIME_FUNCTION>(table)) != FALSE;
}
#else
// Non-64-bit stubs: nothing is registered and false is returned.
bool AddFunctionTable(std::uintptr_t, std::uint32_t, std::uintptr_t)
{
    return false;
}

bool DeleteFunctionTable(std::uintptr_t)
{
    return false;
}
#endif

}  // namespace platform
