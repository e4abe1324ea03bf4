// The helper DLL beside the loader's tests, loaded by the system when a mapped test image binds
// its imports: it records the image's entry-routine calls and answers the attach as the test
// asks, and exports one function by ordinal only.
#include <cstring>

namespace {

struct EntryCall {
    void* module;
    unsigned reason;
    void* reserved;
};

EntryCall calls[64];
int callCount = 0;
int attachAnswer = 1;

}  // namespace

extern "C" {

int HelperEntry(void* module, unsigned reason, void* reserved)
{
    if (callCount < 64)
        calls[callCount++] = {module, reason, reserved};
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
