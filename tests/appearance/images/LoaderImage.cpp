// A small DLL for the in-memory loader's tests, read as bytes and mapped by the loader. It has
// no C run time: its entry routine hands every call to the helper DLL (which records it and
// gives the answer the test chose), it imports by name (kernel32) and by ordinal (the helper),
// and its greeting is a pointer in its data, so a move of the image must relocate it. In x86_64
// its unwind tables (exception directory) let an exception pass through its frames once the
// loader has registered them.
// Built twice: the callback image also imports from a library that exists nowhere, whose
// functions only the loader's import callback can supply.

extern "C" {

__declspec(dllimport) int HelperEntry(void* module, unsigned reason, void* reserved);
__declspec(dllimport) int HelperAnswer();  // imported by its ordinal alone
__declspec(dllimport) unsigned long __attribute__((stdcall)) GetCurrentThreadId();
#ifdef WITH_ABSENT_LIBRARY
__declspec(dllimport) int AbsentByName();
__declspec(dllimport) int AbsentByOrdinal();
#endif

const char* volatile greeting = "greetings from a mapped image";

int __attribute__((stdcall)) ImageEntry(void* module, unsigned reason, void* reserved)
{
    // Not a tail call: the helper looks up the unwind data of the routine that calls it, which
    // must be this one, inside the image.
    volatile int answer = HelperEntry(module, reason, reserved);
    return answer;
}

const char* Greeting()
{
    return greeting;
}

int AnswerFromHelper()
{
    return HelperAnswer();
}

unsigned long ThreadId()
{
    return GetCurrentThreadId();
}

int Add(int a, int b)
{
    return a + b;
}

// A frame of the image's own between its caller and the routine it is given (adding one keeps
// the call from being a tail call): the tests throw an exception through it. In x86_64 it first
// writes over every register that it must keep for its caller (its prologue saves them, as its
// unwind data records), so that the caller finds its own values again after the exception only
// when the unwinder restored them from that data.
int CallAndAddOne(int (*routine)(int), int value)
{
#if defined(__x86_64__)
    asm volatile(
        "mov $-1, %%rbx\n\tmov $-1, %%rbp\n\tmov $-1, %%rsi\n\tmov $-1, %%rdi\n\t"
        "mov $-1, %%r12\n\tmov $-1, %%r13\n\tmov $-1, %%r14\n\tmov $-1, %%r15" ::
            : "rbx", "rbp", "rsi", "rdi", "r12", "r13", "r14", "r15");
#endif
    return routine(value) + 1;
}

#ifdef WITH_ABSENT_LIBRARY
int CallAbsent()
{
    return AbsentByName() * 100 + AbsentByOrdinal();
}
#endif

}  // extern "C"
