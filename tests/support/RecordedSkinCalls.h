#pragma once

// A stand-in skin engine for tests of the program's skin calls (RecordingSkinEngine.cpp): a
// DLL with the engine's three exports that records every call, mapped into the global state's
// SkinEngine as the real engine is. Built beside quillane_test_support.

#include <cstdint>
#include <string>
#include <vector>

struct RecordedSkinCall {
    int routine;  // 1 SkinH_AttachRes, 2 SkinH_SetMenuAlpha, 3 SkinH_SetWindowAlpha
    std::intptr_t arguments[6];  // pointers and (sign-extended) integers alike
};

// Maps the stand-in into Globals().SkinEngine (the global state must exist); false when it
// cannot.
bool UseRecordingSkinEngine();

// The calls recorded since the last take, which forgets them.
std::vector<RecordedSkinCall> TakeRecordedSkinCalls();

// The same as lines: "attach <hue>/<saturation>/<brightness>", "menu <alpha>" and
// "window <alpha>" (or "window (other) <alpha>" for a window other than the one given).
std::string TakeRecordedSkinCallLines(void* window = nullptr);
