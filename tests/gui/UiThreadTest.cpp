// Calls handed to the windows' thread when that thread takes no messages for a while, or is
// gone: a write never runs on the calling thread instead, and a caller that waits gives up
// after its limit without the routine running later.
#include "platform/gui/Native.h"
#include "platform/gui/UiThread.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

std::atomic<int> runs{0};
std::atomic<DWORD> ranOn{0};

void Count()
{
    ++runs;
    ranOn = GetCurrentThreadId();
}

void TakeMessagesFor(int milliseconds)
{
    const DWORD end = GetTickCount() + milliseconds;
    while ((int)(GetTickCount() - end) < 0) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(5);
    }
}

}  // namespace

TEST(UiThread, CallsForAWindowsThreadThatIsGoneAreDroppedNotRunHere)
{
    std::thread windows([] { gui::AdoptUiThread(); });  // its thread ends at once
    windows.join();
    ASSERT_FALSE(gui::OnUiThread());

    gui::PostToUiThread(Count);
    EXPECT_FALSE(gui::RunOnUiThread(Count));
    EXPECT_EQ(gui::ReadOnUiThread([] { return std::string("read"); }), "");
    EXPECT_EQ(runs, 0) << "ran on thread " << ranOn << ", the caller is "
                       << GetCurrentThreadId();
}

TEST(UiThread, AWaitForABusyWindowsThreadEndsAtItsLimitAndTheCallNeverRuns)
{
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> adopted{false};
    std::thread windows([&] {
        gui::AdoptUiThread();
        adopted = true;
        WaitForSingleObject(release, INFINITE);  // busy: takes no messages meanwhile
        TakeMessagesFor(300);
    });
    while (!adopted)
        Sleep(1);

    using std::chrono::milliseconds;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(gui::RunOnUiThread(Count, 300));
    const auto waited =
        std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started);
    // It waited out the limit it was given (less one tick of the system's timer, by which the
    // two clocks may differ), and not the default limit.
    EXPECT_GE(waited, milliseconds(300 - 16));
    EXPECT_LT(waited, milliseconds(gui::kUiThreadWaitMs));

    // Once the thread takes messages again, a posted write runs there; the abandoned call does
    // not run at all.
    gui::PostToUiThread(Count);
    SetEvent(release);
    windows.join();
    CloseHandle(release);
    EXPECT_EQ(runs, 1);
    EXPECT_NE(ranOn, GetCurrentThreadId());
}
