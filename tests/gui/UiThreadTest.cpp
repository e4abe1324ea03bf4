// Calls handed to the windows' thread when that thread takes no messages for a while, or is
// gone: a write never runs on the calling thread instead, a caller that waits is answered
// however long the thread is busy, and freed when the thread ends.
#include "platform/gui/Native.h"
#include "platform/gui/UiThread.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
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

// A worker's hand-over arrives however long the windows' thread is busy (longer than the ten
// seconds after which an earlier wait gave up), and runs there once.
TEST(UiThread, AHandOverToABusyWindowsThreadArrivesOnceItTakesMessagesAgain)
{
    runs = 0;
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> adopted{false};
    std::thread windows([&] {
        gui::AdoptUiThread();
        adopted = true;
        WaitForSingleObject(release, 10500);  // busy: takes no messages meanwhile
        TakeMessagesFor(300);
    });
    while (!adopted)
        Sleep(1);
    EXPECT_TRUE(gui::RunOnUiThread(Count));
    EXPECT_EQ(runs, 1);
    EXPECT_NE(ranOn, GetCurrentThreadId());
    windows.join();
    CloseHandle(release);
}

// A windows' thread that ends with the call still pending frees the caller: the call never
// runs, anywhere.
TEST(UiThread, AWaitEndsWhenTheWindowsThreadEndsBeforeTheCallRan)
{
    runs = 0;
    std::atomic<bool> adopted{false};
    std::thread windows([&] {
        gui::AdoptUiThread();
        adopted = true;
        Sleep(300);  // ends without taking messages
    });
    while (!adopted)
        Sleep(1);
    EXPECT_FALSE(gui::RunOnUiThread(Count));
    windows.join();
    EXPECT_EQ(runs, 0);
}
