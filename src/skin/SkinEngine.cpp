// Quillane's skin engine: a DLL that the program carries inside its own data and maps from
// memory. Its three exports are the program's whole interface to it (see SkinExports.h); how it
// skins the windows of the process is told in EngineState.h.
#include "skin/EngineState.h"
#include "skin/SkinExports.h"

#include <type_traits>

namespace skin_engine {

namespace {
constinit EngineState engine;

// A skin file larger than this is not one.
constexpr int kLargestSkin = 1 << 20;

int ClampAlpha(int alpha)
{
    return alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
}
}  // namespace

EngineState& Engine()
{
    return engine;
}

}  // namespace skin_engine

using namespace skin_engine;

extern "C" {

// The password of a skin file is not used: the engine's skins are not enciphered. A skin that
// does not read leaves every window as it was and answers 0.
__declspec(dllexport) int SKIN_ENGINE_CALL SkinH_AttachRes(const void* data, int length,
                                                            const char* password, int hue,
                                                            int saturation, int brightness)
{
    Scheme base;
    if (!data || length <= 0 || length > kLargestSkin ||
        !ParseSkin((const unsigned char*)data, length, base))
        return 0;
    return AttachScheme(ShiftScheme(base, hue, saturation, brightness)) ? 1 : 0;
}

__declspec(dllexport) int SKIN_ENGINE_CALL SkinH_SetMenuAlpha(int alpha)
{
    ApplyMenuAlpha(ClampAlpha(alpha));
    return 1;
}

__declspec(dllexport) int SKIN_ENGINE_CALL SkinH_SetWindowAlpha(void* window, int alpha)
{
    return skin_engine::ApplyWindowAlpha((HWND)window, ClampAlpha(alpha)) ? 1 : 0;
}

// The entry routine: the engine needs nothing at its start (its state is set at compile time);
// at its end it undoes what it did to the process.
BOOL WINAPI SkinEngineEntry(HINSTANCE, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_DETACH)
        DetachEverything();
    return TRUE;
}

}  // extern "C"

// The exports keep the signatures the program calls them through.
static_assert(std::is_same_v<decltype(&SkinH_AttachRes), SkinAttachResRoutine>);
static_assert(std::is_same_v<decltype(&SkinH_SetMenuAlpha), SkinSetMenuAlphaRoutine>);
static_assert(std::is_same_v<decltype(&SkinH_SetWindowAlpha), SkinSetWindowAlphaRoutine>);
