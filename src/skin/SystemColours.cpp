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

// The system colours that the skin answers for, with the role and the brush (if any) it
// answers with.
struct SkinAnswer {
    int index;
    Role role;
    HBRUSH Brushes::*brush;
};
constexpr SkinAnswer kSkinAnswers[] = {
    {COLOR_BTNFACE, kWindow, &Brushes::window},   {COLOR_BTNTEXT, kText, nullptr},
    {COLOR_WINDOW, kField, &Brushes::field},      {COLOR_WINDOWTEXT, kFieldText, nullptr},
    {COLOR_GRAYTEXT, kDisabledText, nullptr},
};

const SkinAnswer* SkinAnswerOf(int index)
{
    if (!Engine().attached)
        return nullptr;
    for (const SkinAnswer& answer : kSkinAnswers)
        if (answer.index == index)
            return &answer;
    return nullptr;
}

DWORD WINAPI SkinnedSysColor(int index)
{
    const SkinAnswer* answer = SkinAnswerOf(index);
    return answer ? Colour(answer->role) : systemColour(index);
}

HBRUSH WINAPI SkinnedSysColorBrush(int index)
{
    const SkinAnswer* answer = SkinAnswerOf(index);
    return answer && answer->brush ? Engine().brushes.*(answer->brush) : systemBrush(index);
}

// Rewrites every import address table entry of the program holding `from` to `to`.
void Redirect(void* from, void* to)
{
    auto* base = (BYTE*)GetModuleHandleW(nullptr);
    auto* dos = (IMAGE_DOS_HEADER*)base;
    // The native layout (PE32 in i686, PE32+ in x86_64): the program is built for the same
    // target as the engine.
    auto* nt = (IMAGE_NT_HEADERS*)(base + dos->e_lfanew);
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
