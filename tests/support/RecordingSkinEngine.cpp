// A stand-in skin engine for the tests of the program's skin calls: the three exports with the
// engine's signatures, recording every call (routine and arguments) for the test to read (see
// RecordedSkinCalls.h). Mapped from memory like the real engine, without a C run time.
#include "skin/SkinExports.h"

#include <stdint.h>

namespace {

struct RecordedCall {
    int routine;  // 1 SkinH_AttachRes, 2 SkinH_SetMenuAlpha, 3 SkinH_SetWindowAlpha
    intptr_t arguments[6];  // pointers and (sign-extended) integers alike
};

RecordedCall calls[256];
int callCount = 0;

void Record(int routine, intptr_t a0, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
            intptr_t a4 = 0, intptr_t a5 = 0)
{
    if (callCount == 256)
        return;
    RecordedCall& call = calls[callCount++];
    call.routine = routine;
    call.arguments[0] = a0;
    call.arguments[1] = a1;
    call.arguments[2] = a2;
    call.arguments[3] = a3;
    call.arguments[4] = a4;
    call.arguments[5] = a5;
}

}  // namespace

extern "C" {

__declspec(dllexport) int SKIN_ENGINE_CALL SkinH_AttachRes(const void* data, int length,
                                                            const char* password, int hue,
                                                            int saturation, int brightness)
{
    Record(1, (intptr_t)data, length, (intptr_t)password, hue, saturation, brightness);
    return 1;
}

__declspec(dllexport) int SKIN_ENGINE_CALL SkinH_SetMenuAlpha(int alpha)
{
    Record(2, alpha);
    return 1;
}

__declspec(dllexport) int SKIN_ENGINE_CALL SkinH_SetWindowAlpha(void* window, int alpha)
{
    Record(3, (intptr_t)window, alpha);
    return 1;
}

// Copies the calls recorded so far (at most `room`) and forgets them; returns their number.
__declspec(dllexport) int TakeRecordedCalls(RecordedCall* into, int room)
{
    int taken = callCount < room ? callCount : room;
    for (int i = 0; i < taken; ++i) {
        into[i].routine = calls[i].routine;
        for (int j = 0; j < 6; ++j)
            into[i].arguments[j] = calls[i].arguments[j];
    }
    callCount = 0;
    return taken;
}

int SKIN_ENGINE_CALL RecordingEntry(void*, unsigned, void*)
{
    return 1;
}

}  // extern "C"

static_assert(sizeof(&SkinH_AttachRes) == sizeof(SkinAttachResRoutine));
