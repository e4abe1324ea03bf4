#include "platform/modules/ImageMemory.h"

#include <windows.h>

namespace platform {

void* AllocateExecutableMemory(std::uint32_t preferredAddress, std::uint32_t size)
{
    constexpr DWORD kReserveAndCommit = MEM_COMMIT | MEM_RESERVE;
    void* memory = VirtualAlloc((void*)(std::uintptr_t)preferredAddress, size, kReserveAndCommit,
                                PAGE_EXECUTE_READWRITE);
    if (!memory)
        memory = VirtualAlloc(nullptr, size, kReserveAndCommit, PAGE_EXECUTE_READWRITE);
    return memory;
}

bool ReleaseExecutableMemory(void* address)
{
    return VirtualFree(address, 0, MEM_RELEASE) != FALSE;
}

std::uint32_t AllocationSize(const void* address)
{
    std::uint32_t size = 0;
    MEMORY_BASIC_INFORMATION region;
    auto* next = static_cast<const unsigned char*>(address);
    while (VirtualQuery(next, &region, sizeof region) == sizeof region &&
           region.AllocationBase == address && region.State != MEM_FREE) {
        size += (std::uint32_t)region.RegionSize;
        next = static_cast<const unsigned char*>(region.BaseAddress) + region.RegionSize;
    }
    return size;
}

void* LoadSystemLibrary(const char* name)
{
    return LoadLibraryA(name);
}

std::uint32_t LibraryFunction(void* library, const char* name)
{
    if (!library)
        return 0;
    return (std::uint32_t)(std::uintptr_t)GetProcAddress((HMODULE)library, name);
}

std::uint32_t LibraryFunctionByOrdinal(void* library, std::uint16_t ordinal)
{
    if (!library)
        return 0;
    return (std::uint32_t)(std::uintptr_t)GetProcAddress((HMODULE)library,
                                                          MAKEINTRESOURCEA(ordinal));
}

}  // namespace platform
