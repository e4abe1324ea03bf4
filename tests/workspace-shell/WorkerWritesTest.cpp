// Control writes made on a worker thread are carried out on the windows' thread.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/gui/Gui.h"
#include "platform/gui/UiThread.h"
#include "platform/process/WorkerThread.h"
#include "support/GuiDriver.h"

namespace {

gui::FormDescription WorkerWindow()
{
    gui::FormDescription form;
    form.name = "WorkerWindow";
    form.controls = {
        gui::design::EditBox("编辑框", {10, 10, 200, 24}),
        gui::design::EditBox("第二编辑框", {10, 40, 200, 24}),
        gui::design::ScrollBar("滚动条", {10, 80, 200, 17}).Range(0, 100),
    };
    return form;
}

}  // namespace

// A worker's writes wait for the windows' thread: they take effect when it next processes
// messages, in the order they were made.
TEST(WorkerWrites, TakeEffectWhenTheWindowsThreadProcessesMessages)
{
    gui::Form window(WorkerWindow());
    window.Load();
    window["编辑框"].SetFocus();
    window["编辑框"].SetTag("设计");
    std::thread worker([&] {
        EXPECT_FALSE(gui::OnUiThread());
        window["编辑框"].SetText("借还登记");
        window["编辑框"].SetTag("工作线程");
        window.Get<gui::ScrollBar>("滚动条").SetPosition(250);
        window["第二编辑框"].SetFocus();
    });
    worker.join();
    HWND edit = guitest::FindControl("WorkerWindow", "编辑框");
    EXPECT_EQ(window["编辑框"].Tag(), "设计");
    EXPECT_EQ(guitest::ReadText(edit), "");
    EXPECT_EQ(window.Get<gui::ScrollBar>("滚动条").Position(), 0);

    guitest::Pump(50);
    EXPECT_EQ(window["编辑框"].Tag(), "工作线程");
    EXPECT_EQ(guitest::ReadText(edit), "借还登记");
    EXPECT_EQ(window.Get<gui::ScrollBar>("滚动条").Position(), 100);
    EXPECT_TRUE(window["第二编辑框"].HasFocus());
    window.Unload();
}

// A worker that reads a setting gets the answer of the windows' thread, after its own writes.
TEST(WorkerWrites, AWorkerReadsBackWhatItWrote)
{
    gui::Form window(WorkerWindow());
    window.Load();
    std::atomic<bool> done{false};
    std::string tag, text;
    void* thread = platform::StartThread([&](void* own) {
        window["编辑框"].SetTag("工作线程");
        window["编辑框"].SetText("续借");
        tag = window["编辑框"].Tag();
        text = window["编辑框"].Text();
        platform::CloseThreadHandle(own);
        done = true;
    });
    ASSERT_NE(thread, nullptr);
    for (int waited = 0; waited < 10000 && !done; waited += 10) guitest::Pump(10);
    ASSERT_TRUE(done);
    EXPECT_EQ(tag, "工作线程");
    EXPECT_EQ(text, "续借");
    window.Unload();
}

TEST(WorkerWrites, OnTheWindowsThreadARoutineRunsAtOnce)
{
    gui::Form window(WorkerWindow());
    window.Load();
    EXPECT_TRUE(gui::OnUiThread());
    bool ran = false;
    gui::RunOnUiThread([&] { ran = true; });
    EXPECT_TRUE(ran);
    window.Unload();
}
