// Runs the single-instance guard with the options on its command line and, when it is the
// holder, shows a visible (minimised, topmost) window until that window is closed.
// Usage: instance_probe ID REPORT_FILE [activate] [message] [message=TEXT] [style=N]
// An ID of "-" stands for the empty id. The report file receives one line per event:
// "box TEXT|TITLE|STYLE", "end CODE" or "holder".
#include "platform/process/SingleInstance.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kHolderExitCode = 7;
std::string reportFile;

void Report(const std::string& line)
{
    if (FILE* file = std::fopen(reportFile.c_str(), "ab")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

LRESULT CALLBACK ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(kHolderExitCode);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int ShowHolderWindow()
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = ProbeWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuillaneInstanceProbe";
    RegisterClassW(&windowClass);
    std::wstring title = L"Quillane probe " + std::to_wstring(GetCurrentProcessId());
    HWND window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, title.c_str(),
                                  WS_OVERLAPPEDWINDOW, 40, 40, 320, 200, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOWMINIMIZED);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return (int)message.wParam;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    platform::SingleInstanceOptions options;
    options.id = std::strcmp(argv[1], "-") == 0 ? "" : argv[1];
    reportFile = argv[2];
    for (int i = 3; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "activate")
            options.activate = true;
        else if (argument == "message")
            options.showMessage = true;
        else if (argument.rfind("message=", 0) == 0)
            options.message = argument.substr(8);
        else if (argument.rfind("style=", 0) == 0)
            options.boxStyle = std::stoi(argument.substr(6));
    }
    platform::SingleInstanceHooks hooks;
    hooks.showMessage = [](const std::string& text, const std::string& title, int style) {
        Report("box " + text + "|" + title + "|" + std::to_string(style));
    };
    hooks.endProgram = [](int code) { Report("end " + std::to_string(code)); };
    platform::EnsureSingleInstance(options, hooks);
    Report("holder");
    return ShowHolderWindow();
}
