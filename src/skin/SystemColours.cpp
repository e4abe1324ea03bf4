// The program's own drawing asks the system for its face, text and field colours
// (GetSysColor, GetSysColorBrush). The engine answers those questions with the skin's colours by
// pointing the two entries of the program's import address table at its own routines, so that
// what the program draws in "the system's colours" follows the skin too. Other modules (the
// system's own controls) keep asking the system; their colours come from the colour messages.
#include "skin/EngineState.h"

#include <initializer_list>

namespace skin_engine {
namespace {

using SysColorRoutine = DWORD(WINAPI*)(int index);
using SysColorBrushRoutine = HBRUSH(WINAPI*)(int index);

constinit SysColorRoutine systemColour = nullptr;
constinit SysColorBrushRoutine systemBrush = nullptr;

bool SkinRoleOf(int index, Role& role, HBRUSH& brush)
{
    const Brushes& brushes = Engine().brushes;
    switch (index) {
    case COLOR_BTNFACE:
        role = kWindow;
        brush = brushes.window;
        return true;
    case COLOR_BTNTEXT:
        role = kText;
        brush = nullptr;
        return true;
    case COLOR_WINDOW:
        role = kField;
        brush = brushes.field;
        return true;
    case COLOR_WINDOWTEXT:
        role = kFieldText;
        brush = nullptr;
        return true;
    case COLOR_GRAYTEXT:
        role = kDisabledText;
        brush = nullptr;
        return true;
    default:
        return false;
    }
}

DWORD WINAPI SkinnedSysColor(int index)
{
    Role role;
    HBRUSH brush;
    if (Engine().attached && SkinRoleOf(index, role, brush))
        return Colour(role);
    return systemColour(index);
}

HBRUSH WINAPI SkinnedSysColorBrush(int index)
{
    Role role;
    HBRUSH brush = nullptr;
    if (Engine().attached && SkinRoleOf(index, role, brush) && brush)
        return brush;
    return systemBrush(index);
}

// Rewrites every import address table entry of the program holding `from` to `to`.
void Redirect(void* from, void* to)
{
    auto* base = (BYTE*)GetModuleHandleW(nullptr);
    auto* dos = (IMAGE_DOS_HEADER*)base;
    auto* nt = (IMAGE_NT_HEADERS32*)(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress)
        return;
    for (auto* descriptor = (IMAGE_IMPORT_DESCRIPTOR*)(base + imports.VirtualAddress);
         descriptor->FirstThunk; ++descriptor) {
        for (auto* slot = (void**)(base + descriptor->FirstThunk); *slot; ++slot) {
            if (*slot != from)
                continue;
            DWORD old;
            if (VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) {
                *slot = to;
                VirtualProtect(slot, sizeof *slot, old, &old);
            }
        }
    }
}

}  // namespace

void AnswerSystemColours(bool answer)
{
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!systemColour) {
        systemColour = (SysColorRoutine)(void*)GetProcAddress(user32, "GetSysColor");
        systemBrush = (SysColorBrushRoutine)(void*)GetProcAddress(user32, "GetSysColorBrush");
    }
    if (!systemColour || !systemBrush)
        return;
    void* skinned[] = {(void*)&SkinnedSysColor, (void*)&SkinnedSysColorBrush};
    void* system[] = {(void*)systemColour, (void*)systemBrush};
    for (int i = 0; i < 2; ++i)
        answer ? Redirect(system[i], skinned[i]) : Redirect(skinned[i], system[i]);
}

// The brushes a window procedure answers a colour request with when nothing of the program's
// own chose another: the default procedure's, or a class background given as a colour index.
bool IsSystemDefaultBrush(HBRUSH brush)
{
    if (!brush)
        return true;
    for (int index : {COLOR_BTNFACE, COLOR_WINDOW, COLOR_3DFACE})
        if (brush == GetSysColorBrush(index) || brush == (HBRUSH)(INT_PTR)(index + 1))
            return true;
    return false;
}

}  // namespace skin_engine
