// Process and window look-ups on windows of this test process and on a probe process.
#include "ProcessTestSupport.h"

#include "support/ProgramDriver.h"

#include "platform/process/ProcessSearch.h"
#include "platform/process/WindowInfo.h"

#include <gtest/gtest.h>

namespace {

// Registers a class under className and creates a top-level window of this process. The
// registration result is ignored, so a class already registered is reused. SW_SHOWNOACTIVATE makes
// the window visible without taking the foreground from other windows.
HWND CreateTestWindow(const wchar_t* className, const wchar_t* title, bool visible)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, className, title, WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    if (visible)
        ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

}  // namespace

TEST(WindowInfo, TitleClassAndProcessOfAWindow)
{
    // The class name is longer than 49 characters. The expected value keeps only the first 49, so
    // GetWindowClassName is expected to cut the name there.
    const wchar_t* longClass = L"QuillaneClassNameLongerThanFortyNineCharacters_0123456789";
    HWND window = CreateTestWindow(longClass, L"借书登记 window", false);
    ASSERT_NE(window, nullptr);
    // The wide Chinese title comes back in the program's narrow encoding and compares equal to the
    // narrow literal.
    EXPECT_EQ(platform::GetWindowTitle(window), "借书登记 window");
    EXPECT_EQ(platform::GetWindowClassName(window),
              std::string("QuillaneClassNameLongerThanFortyNineCharacters_0123456789", 49));
    EXPECT_EQ(platform::GetWindowProcessId(window), GetCurrentProcessId());
    DestroyWindow(window);
    // Once the window is destroyed the handle is stale, and each getter returns its empty value:
    // "", "" and 0.
    EXPECT_EQ(platform::GetWindowTitle(window), "");
    EXPECT_EQ(platform::GetWindowClassName(window), "");
    EXPECT_EQ(platform::GetWindowProcessId(window), 0u);
}

TEST(ProcessSearch, FindsAProcessByItsExecutableName)
{
    // The mixed-case name lets the cases below tell an exact match from a case-insensitive one.
    const auto exe = ProbeCopy("Search-Probe.exe");
    StartedProgram probe(exe, "quillane-search-" + std::to_string(GetCurrentProcessId()) + " " +
                                  (OwnFolder() / "search.txt").string());
    ASSERT_TRUE(probe.Started());
    const unsigned long id = probe.Id();
    struct Case {
        const char* name;
        bool exact;
        unsigned long expected;
    };
    // An exact search needs the same letter case. A name without its .exe never matches in either
    // mode.
    const Case cases[] = {
        {"Search-Probe.exe", true, id},
        {"Search-Probe.exe", false, id},
        {"search-probe.EXE", false, id},
        {"search-probe.exe", true, 0},
        {"Search-Probe", false, 0},
        {"no-such-program.exe", false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::FindProcessIdByExeName(c.name, c.exact), c.expected) << c.name;
    // With the probe's own id passed as the third argument the search returns 0, even though the
    // probe is still running.
    EXPECT_EQ(platform::FindProcessIdByExeName("Search-Probe.exe", true, id), 0u);
    // A name with no running process yields kExeNotRunning, a value distinct from a null window.
    EXPECT_EQ(platform::FindWindowOfExe("no-such-program.exe"), platform::kExeNotRunning);
}

TEST(ProcessSearch, FindsOnlyVisibleWindowsThatMatch)
{
    const DWORD self = GetCurrentProcessId();
    HWND hidden = CreateTestWindow(L"QuillaneHiddenWindow", L"隐藏窗口", false);
    HWND visible = CreateTestWindow(L"QuillaneVisibleWindow", L"可见窗口", true);
    ASSERT_TRUE(hidden && visible);

    struct Case {
        const char* title;
        const char* className;
        HWND expected;
    };
    // Title and class match on part of their text. An empty pattern is ignored. With both empty,
    // any visible window of the process matches. Otherwise a match on either non-empty field is
    // enough. The hidden window is never returned. Each search waits at most 300 ms.
    const Case cases[] = {
        {"", "", visible},
        {"可见", "", visible},
        {"", "VisibleWin", visible},
        {"no such title", "VisibleWin", visible},  // either match is enough
        {"隐藏", "", nullptr},                       // hidden windows never count
        {"", "QuillaneHidden", nullptr},
        {"no such title", "", nullptr},
        {"no such title", "NoSuchClass", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::FindProcessWindow(self, c.title, c.className, 300), c.expected)
            << "title '" << c.title << "' class '" << c.className << "'";

    const ULONGLONG start = GetTickCount64();
    // No window of this process id turns up, so the search keeps polling until its 400 ms
    // time-out. The check below allows 10 ms of timer slack.
    EXPECT_EQ(platform::FindProcessWindow(0x7FFFFFFC, {}, {}, 400), nullptr);
    EXPECT_GE(GetTickCount64() - start, 390u) << "gave up before the time-out";

    DestroyWindow(visible);
    DestroyWindow(hidden);
}
