// A small DLL for the in-memory loader's tests, read as bytes and mapped by the loader. It has
// no C run time: its entry routine hands every call to the helper DLL (which records it and
// gives the answer the test chose), it imports by name (kernel32) and by ordinal (the helper),
// and its greeting is a pointer in its data, so a move of the image must relocate it.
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
    return HelperEntry(module, reason, reserved);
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

#ifdef WITH_ABSENT_LIBRARY
int CallAbsent()
{
    return AbsentByName() * 100 + AbsentByOrdinal();
}
#endif

}  // extern "C"
