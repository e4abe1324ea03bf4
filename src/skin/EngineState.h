#pragma once

// The engine's state, one instance for the process, and the parts of the engine that share it.
//
// How the engine skins a process: on the first attach it installs a CBT hook on the attaching
// thread (the program's windows' thread), which sees every window that thread creates, and it
// takes the windows that already exist. It subclasses the windows that matter (every top-level
// window and dialog, the pages and boxes that hold controls, push buttons, list views, status
// bars and pop-up menus) and then:
//   - answers the colour requests of child controls (WM_CTLCOLOR*) with the skin's colours, but
//     only where the program's own code answered nothing but the system's default;
//   - gives the window classes whose background is the system's face colour the skin's;
//   - paints push buttons and title bars itself; gives list views, status bars and menus the
//     skin's colours;
//   - answers the program's own questions for the face, text and field colours
//     (GetSysColor/GetSysColorBrush, through its import table) with the skin's.
// A new attach recolours everything at once. Nothing is ever drawn outside these rules, so a
// window with a look of its own (the login window's kit) keeps it.

#include "skin/SkinColours.h"
#include "skin/WindowTable.h"

#include <windows.h>

#include <commctrl.h>

namespace skin_engine {

struct Brushes {
    HBRUSH window = nullptr;
    HBRUSH field = nullptr;
    HBRUSH menu = nullptr;
};

// A window class whose background brush the engine replaced.
struct ChangedClass {
    ATOM atom = 0;
    HBRUSH original = nullptr;
    HBRUSH current = nullptr;
};

struct EngineState {
    bool attached = false;
    DWORD thread = 0;
    HHOOK hook = nullptr;
    Scheme scheme;    // the colours in use
    Scheme previous;  // the colours of the attach before (to tell them from a program's own)
    Brushes brushes;
    WindowTable windows;
    ChangedClass classes[16];
    int classCount = 0;
    HBRUSH retired[64] = {};  // brushes still held by a class without a window to update it
    int menuAlpha = 255;
};

EngineState& Engine();

inline COLORREF ToColorRef(Rgb colour)
{
    return RGB(colour.r, colour.g, colour.b);
}

inline COLORREF Colour(Role role)
{
    return ToColorRef(Engine().scheme[role]);
}

// SkinnedWindows.cpp: the hook, the subclassing and the attach.
bool AttachScheme(const Scheme& scheme);
void ApplyMenuAlpha(int alpha);
bool ApplyWindowAlpha(HWND window, int alpha);
void DetachEverything();

// PushButtonPainter.cpp
bool IsPushButtonStyle(LONG style);
// Fills the area with a gradient from one colour to the other, top to bottom or left to right.
void Shade(HDC dc, const RECT& area, COLORREF from, COLORREF to, bool vertical);
// Handles a message of a push button the engine paints; false to pass it on as it is.
bool PushButtonMessage(HWND button, WNDPROC original, UINT message, WPARAM wParam,
                       LPARAM lParam, LRESULT& result);

// CaptionPainter.cpp: handles a message of a top-level window after which the system may have
// drawn its caption; false to pass it on as it is.
bool CaptionMessage(HWND window, WNDPROC original, UINT message, WPARAM wParam, LPARAM lParam,
                    LRESULT& result);

// SystemColours.cpp: the program's own questions for system colours.
void AnswerSystemColours(bool answer);
bool IsSystemDefaultBrush(HBRUSH brush);

}  // namespace skin_engine
