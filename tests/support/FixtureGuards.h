#pragma once

// Checks that the fixtures driving the program's windows share, so that a test cannot pass
// while the program went another way than the test meant: it ended early, it showed a box
// the script had no answer for, it never took an answer, or it never showed a window whose
// steps the test gave.

#include "platform/gui/services/ServiceScript.h"

// While one exists, an end of the program (gui::EndProgram: the database-opening loop, the
// login window, the single-instance guard, the shut-down) fails the running test: the exit
// routine reports the end code and the boxes of the script shown so far, then the process
// ends without GoogleTest's own verdict, which the test harness requires for a pass.
class ProgramEndGuard {
public:
    explicit ProgramEndGuard(const platform::ServiceScript* script = nullptr);
    ~ProgramEndGuard();
    ProgramEndGuard(const ProgramEndGuard&) = delete;
    ProgramEndGuard& operator=(const ProgramEndGuard&) = delete;
};

// Fails the running test for each problem the script recorded (a box reached without a
// fitting answer) and each answer no box took.
void ExpectScriptUsedUp(const platform::ServiceScript& script);

// Fails the running test for each window named to guitest::WhenShown that was never shown
// (its steps never ran), and forgets those steps.
void ExpectEveryWindowStepRan();
