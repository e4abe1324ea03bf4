#pragma once

// Helpers that play the person in front of the screen: a thread that waits for a real box
// to appear and then acts on it, while the test's own thread sits in the box's modal loop.

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace testing_screen {

// A visible top-level window of this process with the class and title (any title when 0).
HWND FindOwnWindow(const wchar_t* className, const wchar_t* title);

// Waits up to `timeoutMs` for a visible top-level window of the class and title.
HWND WaitForWindow(const wchar_t* className, const wchar_t* title, int timeoutMs = 5000);

// The text of the first child of the given class whose text is not empty.
std::wstring ChildText(HWND parent, const wchar_t* className);

// Starts a thread that waits for the window and then runs `act` on it (with 0 when the
// window never came, so the act can close nothing and the test fails on its own checks).
class PersonAtScreen {
public:
    PersonAtScreen(const wchar_t* className, std::wstring title, std::function<void(HWND)> act);
    ~PersonAtScreen();
    bool SawWindow() const { return sawWindow; }

private:
    std::thread worker;
    std::atomic<bool> sawWindow = false;
};

// A plain top-level window of a registered class, for owners and hooks.
HWND CreateTestWindow(const wchar_t* title, WNDPROC procedure = nullptr);

}  // namespace testing_screen
