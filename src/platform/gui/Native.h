#pragma once

// Inside of the GUI run time: the Win32 side shared by its files. Not for the windows' code.

#include "platform/gui/Control.h"
#include "platform/gui/Design.h"
#include "platform/text/WideText.h"
#include "platform/picture/Picture.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace gui {

// Window classes of the run time's own windows.
inline constexpr wchar_t kFormClass[] = L"QuillaneForm";
inline constexpr wchar_t kContainerClass[] = L"QuillaneContainer";
inline constexpr wchar_t kPictureClass[] = L"QuillanePicture";
inline constexpr wchar_t kShapeClass[] = L"QuillaneShape";

// A combo box's native height includes the list that drops down under its field.
inline constexpr int kComboListHeight = 200;

// Posted to a list view to bring its item count up to date after a run of row changes.
inline constexpr UINT kSyncListMessage = WM_APP + 0x51;
// Posted by a worker thread for work that only the window's own thread can do: to a window,
// starting or stopping a timer (wParam: the timer control); to a control, taking the focus.
inline constexpr UINT kApplyTimerMessage = WM_APP + 0x52;
inline constexpr UINT kTakeFocusMessage = WM_APP + 0x53;

// True when the native window belongs to another thread than the caller.
bool OnOtherThread(HWND window);

using platform::GbkFromWide;
using platform::WideFromGbk;
std::string WindowTextOf(HWND window);
std::wstring WideWindowTextOf(HWND window);

// The Chinese UI font, shared by every control (chosen among the installed families once).
HFONT UiFont();
// A font of the description; the caller deletes it. An empty face means the UI font's face.
HFONT CreateFontOf(const FontDescription& font);

// Registers the run time's window classes and the common controls (once), and makes the
// calling thread the windows' thread (see UiThread.h).
void RegisterRunTimeClasses();
void AdoptUiThread();
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background);

// Gives a native window its name for automation (the QuillaneName property).
void NameWindow(HWND window, const std::string& name);
void UnnameWindow(HWND window);

// The control object of a native control or of the edit field inside a combo box.
Control* ControlOf(HWND window);
void ControlCreated(const Control* control);
void ControlDestroyed(const Control* control);

// Reflects WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*, WM_HSCROLL, WM_VSCROLL and WM_DRAWITEM from a
// parent to the control that sent them. True when the control handled it (result set).
bool RouteToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Window procedure of the run time's containers (tab pages, picture boxes, shape boxes).
LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Attaches a native control (and, for a combo box, its edit field) to its control object:
// its name, its user data, and a window procedure in front of its own for keys, focus, mouse
// and reflected messages.
void AttachNative(HWND window, Control* control);

// A picture to show: decoded once from its file bytes, scaled to the place it is drawn in
// (the last scaled size is kept, so repainting costs a copy).
class ShownPicture {
public:
    ShownPicture() = default;
    ShownPicture(const ShownPicture&) = delete;
    ShownPicture& operator=(const ShownPicture&) = delete;
    ~ShownPicture();

    void Set(const std::string& bytes);
    bool IsEmpty() const { return picture_.IsEmpty(); }
    int Width() const { return picture_.width; }
    int Height() const { return picture_.height; }
    // Draws it stretched over the rectangle, blended by its alpha.
    void Draw(HDC dc, const RECT& into);
    // A DIB section of that size holding the scaled picture (premultiplied); owned here.
    HBITMAP Bitmap(int width, int height);

private:
    platform::DecodedPicture picture_;
    HBITMAP scaled_ = nullptr;
    int scaledWidth_ = 0;
    int scaledHeight_ = 0;
};

struct NativeAccess {
    static void Remember(Control& control) { control.Remember(); }
    static void Create(Control& control, void* parent) { control.Create(parent); }
    static void Apply(Control& control) { control.Apply(); }
    static void Forget(Control& control) { control.Forget(); }
    static void* ChildParent(Control& control, int page) { return control.ChildParent(page); }
    static bool Owns(const Control& control, HWND window) { return control.Owns(window); }
    static LRESULT SubclassedMessage(Control& control, HWND window, UINT message, WPARAM wParam,
                                     LPARAM lParam);
    static bool Route(Control& control, UINT message, WPARAM wParam, LPARAM lParam,
                      LRESULT& result);
    static bool Message(Control& control, UINT message, WPARAM wParam, LPARAM lParam,
                        std::intptr_t& result)
    {
        return control.OnMessage(message, wParam, lParam, result);
    }
    static void SetHandle(Control& control, void* handle) { control.handle_ = handle; }
};

}  // namespace gui
