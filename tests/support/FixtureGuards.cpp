/*
 * Implements the shared fixture checks. The guard installs an exit routine for its lifetime that
 * turns a program end into a test failure carrying the script's record. The other two functions
 * check the box script and the pending window steps at the end of a test. The program's texts are
 * GBK and are turned into UTF-8 only for the failure messages.
 */
#include "support/FixtureGuards.h"

#include "platform/database/GbkText.h"
#include "platform/gui/RunTime.h"
#include "support/GuiDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// One indented line for each item; the program's GBK texts as UTF-8 for the test's output.
std::string Lines(const std::vector<std::string>& items)
{
    std::string lines;
    for (const std::string& item : items)
        lines += "\n  " + platform::GbkToUtf8(item);
    return lines;
}

// Gives one line per recorded box: its kind, title, text and style, then " -> " and the answer
// when an answer was given.
std::string BoxesShown(const platform::ServiceScript& script)
{
    std::vector<std::string> boxes;
    for (const auto& box : script.Shown())
        boxes.push_back(std::string(platform::BoxTypeName(box.type)) + " " + box.title + "|" +
                        box.text + "|" + std::to_string(box.style) +
                        (box.answer.empty() ? "" : " -> " + box.answer));
    return Lines(boxes);
}

}  // namespace

ProgramEndGuard::ProgramEndGuard(const platform::ServiceScript* script)
{
    // The lambda keeps the script pointer, so the script must outlive the guard. A null script
    // gives a report with only the code. Output is flushed because the process ends once the
    // routine has run.
    gui::SetExitRoutine([script](int code) {
        std::string report = "the program ended with code " + std::to_string(code) +
                             " inside the test, which then never finished";
        if (script) {
            report += "\nboxes shown since the script's last ClearRecord:" + BoxesShown(*script);
            if (!script->Problems().empty())
                report += "\nbox script problems:" + Lines(script->Problems());
        }
        ADD_FAILURE() << report;
        std::fflush(stdout);
        std::fflush(stderr);
    });
}

ProgramEndGuard::~ProgramEndGuard()
{
    // Puts an empty routine in place of the test's routine, whose lambda held a pointer to the
    // script.
    gui::SetExitRoutine(std::function<void(int)>());
}

void ExpectScriptUsedUp(const platform::ServiceScript& script)
{
    const auto problems = script.Problems();
    EXPECT_TRUE(problems.empty()) << "boxes reached without a fitting answer:" << Lines(problems);
    const auto unused = script.UnusedAnswers();
    EXPECT_TRUE(unused.empty()) << "scripted answers no box took:" << Lines(unused);
}

void ExpectEveryWindowStepRan()
{
    // ForgetStepsNotRun also clears the pending steps and stops their timer, so steps left by one
    // test cannot run in the next.
    const auto windows = guitest::ForgetStepsNotRun();
    EXPECT_TRUE(windows.empty()) << "steps given for windows that were never shown:"
                                 << Lines(windows);
}
