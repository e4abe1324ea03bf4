// Control writes made on a worker thread are carried out on the windows' thread.
#include "platform/gui/Gui.h"
#include "platform/gui/UiThread.h"
#include "platform/process/WorkerThread.h"
#include "support/GuiDriver.h"

#include <gtest/gtest.h>

#include <atomic>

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

TEST(WorkerWrites, RunOnTheWindowsThreadWhileItProcessesMessages)
{
    gui::Form window(WorkerWindow());
    window.Load();
    window["编辑框"].SetFocus();
    std::atomic<bool> done{false};
    std::string readBack;
    void* thread = platform::StartThread([&](void* own) {
        EXPECT_FALSE(gui::OnUiThread());
        window["编辑框"].SetText("借还登记");
        window["编辑框"].SetTag("工作线程");
        window.Get<gui::ScrollBar>("滚动条").SetPosition(250);
        // The focus can only be moved by the thread that owns the window.
        window["第二编辑框"].SetFocus();
        readBack = window["编辑框"].Tag();
        platform::CloseThreadHandle(own);
        done = true;
    });
    ASSERT_NE(thread, nullptr);
    for (int waited = 0; waited < 10000 && !done; waited += 10)
        guitest::Pump(10);

    ASSERT_TRUE(done);
    EXPECT_TRUE(window["第二编辑框"].HasFocus());
    EXPECT_EQ(guitest::ReadText(guitest::FindControl("WorkerWindow", "编辑框")), "借还登记");
    EXPECT_EQ(readBack, "工作线程");
    EXPECT_EQ(window.Get<gui::ScrollBar>("滚动条").Position(), 100);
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
