#pragma once

// The main window's system-wide hot keys F1 and F5 to F9 (no modifiers, the virtual-key code
// as identifier), received through a replacement of the window's procedure. They act from the
// window's creation on, also while it is hidden; the shut-down unregisters them.

// Virtual-key codes, which are also the hot keys' identifiers.
inline constexpr int kMainHotKeys[] = {112, 116, 117, 118, 119, 120};

// Registers the keys on the main window (a key another program holds stays unregistered),
// keeps the window in MainHotKeyWindow and hooks its procedure with MainHotKeyProc.
void RegisterMainHotKeys();

// WM_HOTKEY of the main window, by identifier: 112 the quick guide, 116 the home page,
// 117 to 119 the book, reader and loan lists, 120 the system page; any other does nothing.
void MainHotKeyProc(int hotKeyId);
