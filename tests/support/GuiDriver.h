#pragma once

// Test driver for the GUI run time: finds windows and controls by their automation names
// (the QuillaneName property) and drives the real native controls with the messages that
// the operator's actions send. Every function runs on the test's (the windows') thread.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace guitest {

// The name a window or control carries (GBK), empty when none.
std::string NameOf(HWND window);
// A top-level window of this process by name (loaded, shown or not); null when none.
HWND FindWindowNamed(const std::string& name);
// A control of the window by name, at any depth; null when none.
HWND FindControl(HWND window, const std::string& name);
HWND FindControl(const std::string& windowName, const std::string& controlName);

// Operator actions. A click on a control that the operator cannot reach (disabled, hidden,
// or in a disabled window) does nothing and answers false.
bool Click(HWND control);
void DoubleClick(HWND control);
void RightClick(HWND control);
void MoveFocus(HWND control);
// Types the text (GBK) character by character into the control.
void TypeText(HWND control, const std::string& text);
// Presses and releases a key on the control: key down, its character, key up.
void PressKey(HWND control, int virtualKey);
void ChooseComboItem(HWND combo, int index);
void ClickListRow(HWND list, int row);
void DoubleClickListRow(HWND list, int row);
void RightClickListRow(HWND list, int row);
void ClickListColumn(HWND list, int column);
void ClickTab(HWND tabs, int page);
void Close(HWND window);

// Readings of the native controls.
std::string ReadText(HWND control);
bool IsChecked(HWND control);
bool IsEnabled(HWND control);
bool IsShown(HWND control);  // visible on the screen (the window and every parent visible)
int ComboCurrent(HWND combo);
int ComboCount(HWND combo);
std::string ComboItemText(HWND combo, int index);
int ListRowCount(HWND list);
int ListColumnCount(HWND list);
std::string ListCell(HWND list, int row, int column);
int ListIcon(HWND list, int row);
int ListSelection(HWND list);
std::string FontFaceOf(HWND control);

// Steps that run once, inside whatever message loop is running, as soon as the named window
// is shown: the way a test acts inside a modal window's loop. When the steps end on a fatal
// failure (an ASSERT) with the window still shown, the window is closed, so that its modal
// loop returns at once.
void WhenShown(const std::string& windowName, std::function<void()> steps);
// The window names of steps given to WhenShown that have not run, in order; forgets them.
std::vector<std::string> ForgetStepsNotRun();
// Dispatches pending messages (timers included) for about the given time.
void Pump(int milliseconds = 0);

}  // namespace guitest
