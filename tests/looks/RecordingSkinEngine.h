#pragma once

#include <string>
#include <vector>

#include "appearance/MemoryDllLoader.h"

// A skin engine for tests: put into Globals().SkinEngine, its three exports are routines of
// the test program that record each call ("attach -180 0 0", "menu 210",
// "window ColourToneWindow 210"; a window by the name of the program's form with that handle).
class RecordingSkinEngine : public MemoryDllLoader {
public:
    std::uintptr_t GetExport(const std::string& name) const override;

    // The calls recorded since the last Clear, in order.
    static std::vector<std::string> Calls();
    static void Clear();
};
