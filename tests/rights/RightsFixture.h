#pragma once

#include "support/FrameFixture.h"

#include <windows.h>

#include <string>

// The program's own windows on a program folder of the test's own (FrameFixture) holding the
// small library of the circulation tests, today 10 January 2018 (no loan overdue yet), and one
// more operator, "值班员" with the password "duty1". The login window is open as at a fresh
// start (the main window loaded hidden); every window is closed after the test without the
// shut-down.
class RightsFixture : public FrameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Types the account and password into the login page and clicks the login button; true
    // when the login window is gone and the main window shown. Waits for the set-up threads.
    bool LogIn(const std::string& account, const std::string& password);
    // The main window's re-login tool, then LogIn.
    bool LogInAgain(const std::string& account, const std::string& password);
    void WaitForSetUpThreads();

    // The desk as the main window opens it, in borrow mode; its controls by name.
    void OpenDesk();
    HWND DeskControl(const std::string& name);
    void TypeAndPress(const std::string& box, const std::string& text);
};
