// The single-instance guard across real processes: copies of a probe program are started
// twice under Wine; the second must find the first, bring its window to the front and end.
#include "ProcessTestSupport.h"

#include "support/ProgramDriver.h"

#include "platform/process/ProcessSearch.h"
#include "platform/process/SingleInstance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The probe returns this code from its message loop once its holder window is destroyed, so it
// must match the probe's own constant.
constexpr int kHolderExitCode = 7;
// Upper bound for every wait on a probe, both for its window to appear and for it to exit.
constexpr DWORD kWaitMs = 20000;

// A probe that holds the id, together with the window found for its process. CloseHolder posts to
// this window.
struct Holder {
    std::unique_ptr<StartedProgram> probe;
    HWND window = nullptr;
};

// Starts a probe that must become the holder and waits for its visible window.
void StartHolder(const std::filesystem::path& exe, const std::string& arguments, Holder& holder)
{
    holder.probe = std::make_unique<StartedProgram>(exe, arguments);
    ASSERT_TRUE(holder.probe->Started());
    // Polls up to kWaitMs for a visible window of the probe's process whose title matches the
    // probe's title prefix. The probe adds its process id after that prefix.
    holder.window = (HWND)platform::FindProcessWindow(holder.probe->Id(),
                                                      "Quillane probe", {}, kWaitMs);
    ASSERT_NE(holder.window, nullptr) << "the first instance shows no window";
}

void CloseHolder(Holder& holder)
{
    // DefWindowProc answers WM_CLOSE by destroying the window. The probe's WM_DESTROY then posts
    // the quit that ends it with kHolderExitCode.
    PostMessageW(holder.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(holder.probe->WaitForExit(kWaitMs), kHolderExitCode);
}

bool EventExists(const std::string& id)
{
    // OpenEvent only opens an existing named event and never creates one, so the result tells
    // whether any process still keeps the id's event alive.
    HANDLE event = OpenEventA(EVENT_ALL_ACCESS, FALSE, id.c_str());
    if (event)
        CloseHandle(event);
    return event != nullptr;
}

std::string TestId(const char* name)
{
    // The id carries this process id, so test processes running in parallel never share a kernel
    // object name.
    return std::string("quillane-test-") + name + "-" + std::to_string(GetCurrentProcessId());
}

}  // namespace

TEST(SingleInstance, SecondStartActivatesTheFirstAndEndsWithZero)
{
    const std::string id = TestId("activate");
    const auto exe = ProbeCopy("guard-activate.exe");
    const auto firstReport = OwnFolder() / "first.txt";
    const auto secondReport = OwnFolder() / "second.txt";

    Holder first;
    ASSERT_NO_FATAL_FAILURE(StartHolder(exe, id + " " + firstReport.string() + " activate", first));
    EXPECT_EQ(ReadWholeFile(firstReport), "holder\n");

    // The holder's event: auto-reset, not signalled.
    HANDLE event = OpenEventA(EVENT_ALL_ACCESS, FALSE, id.c_str());
    ASSERT_NE(event, nullptr);
    // The three checks are ordered. The event starts unsignalled. SetEvent signals it once and the
    // first wait consumes that signal. A second immediate wait times out only for an auto-reset
    // event.
    EXPECT_EQ(WaitForSingleObject(event, 0), (DWORD)WAIT_TIMEOUT);
    SetEvent(event);
    EXPECT_EQ(WaitForSingleObject(event, 0), (DWORD)WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), (DWORD)WAIT_TIMEOUT) << "not auto-reset";
    CloseHandle(event);

    // The name is passed in upper case while the file is guard-activate.exe, so the test expects
    // the lookup to ignore letter case.
    EXPECT_EQ(platform::FindWindowOfExe("GUARD-ACTIVATE.EXE"), first.window);
    // The probe starts minimised and topmost, which gives the second start's activation something
    // to undo. The lines after the second start check that it was undone.
    EXPECT_TRUE(IsIconic(first.window));
    EXPECT_TRUE(GetWindowLongW(first.window, GWL_EXSTYLE) & WS_EX_TOPMOST);

    StartedProgram second(exe, id + " " + secondReport.string() + " activate");
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.WaitForExit(kWaitMs), 0);
    // The probe reports "holder" whenever EnsureSingleInstance returns. A report holding only "end
    // 0" therefore shows the guard called the end hook and never returned.
    EXPECT_EQ(ReadWholeFile(secondReport), "end 0\n") << "no message, no second holder";

    EXPECT_FALSE(IsIconic(first.window)) << "restored";
    EXPECT_FALSE(GetWindowLongW(first.window, GWL_EXSTYLE) & WS_EX_TOPMOST) << "not topmost";
    EXPECT_EQ(GetForegroundWindow(), first.window);

    CloseHolder(first);
    // With the holder gone, no handle to the event remains, so opening it by name fails.
    EXPECT_FALSE(EventExists(id)) << "the event ends with its holder";

    // A start after the first has ended holds the id again.
    const auto thirdReport = OwnFolder() / "third.txt";
    Holder third;
    // This probe is started without activate. Holding a free id does not depend on that flag.
    ASSERT_NO_FATAL_FAILURE(StartHolder(exe, id + " " + thirdReport.string(), third));
    EXPECT_EQ(ReadWholeFile(thirdReport), "holder\n");
    EXPECT_TRUE(EventExists(id));
    CloseHolder(third);
}

TEST(SingleInstance, SecondStartShowsTheMessageAndLeavesTheFirstAloneWithoutActivation)
{
    struct Case {
        std::string arguments;
        std::string expectedReport;
    };
    // Each case starts a second probe against the one holder. The message flag alone shows the
    // default text and title. message= replaces only the text, and it shows nothing without the
    // flag.
    const Case cases[] = {
        {"message style=48", "box 对不起,该进程已打开!|友情提醒:|48\nend 0\n"},
        {"message message=busy style=64", "box busy|友情提醒:|64\nend 0\n"},
        {"message=busy", "end 0\n"},  // a message without the flag is not shown
    };
    const std::string id = TestId("message");
    const auto exe = ProbeCopy("guard-message.exe");
    Holder first;
    ASSERT_NO_FATAL_FAILURE(StartHolder(exe, id + " " + (OwnFolder() / "h.txt").string(), first));
    int n = 0;
    for (const Case& c : cases) {
        const auto report = OwnFolder() / ("second-" + std::to_string(++n) + ".txt");
        StartedProgram second(exe, id + " " + report.string() + " " + c.arguments);
        ASSERT_TRUE(second.Started());
        EXPECT_EQ(second.WaitForExit(kWaitMs), 0) << c.arguments;
        EXPECT_EQ(ReadWholeFile(report), c.expectedReport) << c.arguments;
    }
    // None of the second starts passed activate, so the holder's window must still be minimised.
    EXPECT_TRUE(IsIconic(first.window)) << "not activated without the flag";
    CloseHolder(first);
}

TEST(SingleInstance, EmptyIdIsTheProgramPathWithForwardSlashes)
{
    const auto exe = ProbeCopy("guard-path.exe");
    // The expected event name is the copy's full path with every backslash turned into a forward
    // slash.
    std::wstring id = exe.wstring();
    std::replace(id.begin(), id.end(), L'\\', L'/');

    Holder first;
    // An id of "-" makes the probe hand an empty id to the guard.
    ASSERT_NO_FATAL_FAILURE(StartHolder(exe, "- " + (OwnFolder() / "p1.txt").string(), first));
    HANDLE event = OpenEventW(EVENT_ALL_ACCESS, FALSE, id.c_str());
    EXPECT_NE(event, nullptr);
    if (event)
        CloseHandle(event);

    // A second start with the same empty id derives the same name, finds the holder and exits with
    // 0.
    StartedProgram second(exe, "- " + (OwnFolder() / "p2.txt").string());
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.WaitForExit(kWaitMs), 0);
    CloseHolder(first);
}
