// The program's side of the run time: the message loop, the end operation with its exit
// routine, and finding window objects by name.
#include "platform/gui/Gui.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

TEST(ProgramRun, MessageLoopReturnsTheCodeItWasEndedWith)
{
    gui::FormDescription description;
    description.name = "LoginWindow";
    // The timer ends the loop with 3 on its first tick, and RunMessageLoop returns that same code.
    description.controls = {gui::design::Timer("时钟1", 10)};
    gui::Form login(description);
    login.Get<gui::Timer>("时钟1").onTick = [] { gui::QuitMessageLoop(3); };
    login.Load();
    EXPECT_EQ(gui::RunMessageLoop(), 3);
    login.Unload();
}

TEST(ProgramRun, WindowObjectsAreFoundByName)
{
    gui::FormDescription description;
    description.name = "QuickGuideWindow";
    {
        gui::Form guide(description);
        EXPECT_EQ(gui::FindForm("QuickGuideWindow"), &guide);
        EXPECT_EQ(gui::FindForm("NoSuchWindow"), nullptr);
    }
    EXPECT_EQ(gui::FindForm("QuickGuideWindow"), nullptr);
}

TEST(ProgramRunDeathTest, EndProgramRunsTheExitRoutineThenEndsWithTheCode)
{
    // The death test runs the block in a child process; stderr must hold the routine's text, so
    // the routine runs before the exit with 7, and fflush writes the text out before the process
    // ends.
    EXPECT_EXIT(
        {
            gui::SetExitRoutine([] {
                std::fputs("exit routine ran", stderr);
                std::fflush(stderr);
            });
            gui::EndProgram(7);
        },
        ::testing::ExitedWithCode(7), "exit routine ran");
}
