// Stand-ins for Update.dll in the quick guide's tests: its entry writes the arguments it was
// given, "<internal number>|<address>", to update-call.txt beside the DLL, so a test sees what
// the program passed without any network. Built twice: once exporting the entry as 检查更新,
// once under another name (a DLL that lacks the entry).
#include <windows.h>

#include <cstdio>
#include <string>

extern "C" int __stdcall RecordUpdateCheck(int internalNumber, const char* downloadPage)
{
    HMODULE self = nullptr;
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        (LPCSTR)&RecordUpdateCheck, &self);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(self, path, MAX_PATH);
    std::string record = path;
    record = record.substr(0, record.find_last_of('\\') + 1) + "update-call.txt";
    if (FILE* file = std::fopen(record.c_str(), "wb")) {
        std::fprintf(file, "%d|%s", internalNumber, downloadPage ? downloadPage : "(null)");
        std::fclose(file);
    }
    return 0;
}
