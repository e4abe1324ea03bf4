// The helper DLL beside the loader's tests, loaded by the system when a mapped test image binds
// its imports: it records the image's entry-routine calls and answers the attach as the test
// asks, and exports one function by ordinal only.
#include <windows.h>

#include <cstring>

namespace {

struct EntryCall {
    void* module;
    unsigned reason;
    void* reserved;
    int callerUnwindable;  // whether the calling code's unwind data was found (x86_64 only)
};

EntryCall calls[64];
int callCount = 0;
int attachAnswer = 1;

// Whether the system finds unwind data for the code at the address. In x86_64 the image's entry
// routine has some only while the loader keeps the image's tables registered; i686 code has no
// such tables (0).
int HasUnwindData(void* code)
{
#if defined(_WIN64)
    DWORD64 base = 0;
    return RtlLookupFunctionEntry(reinterpret_cast<DWORD64>(code), &base, nullptr) ? 1 : 0;
#else
    return 0;
#endif
}

}  // namespace

extern "C" {

int HelperEntry(void* module, unsigned reason, void* reserved)
{
    if (callCount < 64)
        calls[callCount++] = {module, reason, reserved,
                              HasUnwindData(__builtin_return_address(0))};
    return reason == 1 ? attachAnswer : 1;
}

void HelperSetAttachAnswer(int answer)
{
    attachAnswer = answer;
}

// Copies the calls recorded so far (at most `room`) and forgets them; returns their number.
int HelperTakeEntryCalls(EntryCall* into, int room)
{
    int taken = callCount < room ? callCount : room;
    std::memcpy(into, calls, sizeof(EntryCall) * taken);
    callCount = 0;
    return taken;
}

int HelperAnswer()
{
    return 42;
}

}  // extern "C"
