#pragma once

// A control of a window. The object lives as long as its window object, loaded or not: its
// settings can be read and written at any time. A write made while the window is not loaded
// changes the settings that every later load starts from (on top of the design), for the
// rest of the run; a write made while it is loaded reaches the native control at once and
// lasts until the window is destroyed. So what a mode of the open window changes is gone at
// the next opening.
//
// The one exception is a lasting write (SetLastingEnabled): it reaches the open window now
// and also becomes the setting that every later load starts from, whether the window is
// loaded or not. The operator's rights are written this way, so that a right taken away while
// a window is open stays away when it is opened again.
//
// Handlers are the on... fields; the window's code sets them, the run time never does.

#include "platform/gui/Design.h"
#include "platform/gui/Events.h"

#include <cstdint>
#include <functional>
#include <string>

namespace gui {

class Form;
struct NativeAccess;

class Control {
public:
    Control(Form* form, ControlDescription description);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return design_.name; }
    ControlKind Kind() const { return design_.kind; }
    Form* Window() const { return form_; }
    bool IsLoaded() const { return handle_ != nullptr; }
    // The native window handle as an opaque value; null while the window is not loaded.
    void* Handle() const { return handle_; }

    virtual std::string Text() const;
    virtual void SetText(const std::string& text);
    std::string Tag() const;
    void SetTag(const std::string& tag);
    bool Visible() const { return state_.visible; }
    void SetVisible(bool visible);
    bool Enabled() const { return state_.enabled; }
    void SetEnabled(bool enabled);
    // SetEnabled, and the enabled state that every later load starts from (see above).
    void SetLastingEnabled(bool enabled);
    Place GetPlace() const;
    void SetPlace(const Place& place);
    int Left() const { return GetPlace().left; }
    int Top() const { return GetPlace().top; }
    int Width() const { return GetPlace().width; }
    int Height() const { return GetPlace().height; }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetFont(const FontDescription& font);
    // Moves the keyboard focus here (the focus events of both controls follow). From another
    // thread than the window's the move happens when the window's thread next takes messages.
    void SetFocus();
    bool HasFocus() const;

    std::function<void()> onClicked;
    std::function<void()> onDoubleClicked;
    std::function<void(KeyEvent&)> onKeyPressed;
    std::function<void()> onFocusGained;
    std::function<void()> onFocusLost;
    std::function<void()> onTextChanged;
    std::function<void(MouseEvent&)> onMousePressed;
    std::function<void(MouseEvent&)> onMouseReleased;

protected:
    template <class T>
    static void Fire(const std::function<T>& handler)
    {
        if (auto copy = handler)
            copy();
    }
    template <class T, class Arg>
    static void Fire(const std::function<T>& handler, Arg& argument)
    {
        if (auto copy = handler)
            copy(argument);
    }

    // Native side, implemented per kind. Remember keeps the settings as the load finds them;
    // Create makes the native control under the given parent handle and sets handle_; Apply
    // gives it the settings of state_; Forget, called after the native control is gone,
    // returns the settings to those that Remember kept.
    virtual void Remember();
    virtual void Create(void* parent);
    virtual void Apply();
    virtual void Forget();
    // Reflected notifications from the parent: answer true when handled.
    virtual bool OnCommand(int code);
    virtual bool OnNotify(void* header, std::intptr_t& result);
    virtual bool OnColour(void* dc, std::intptr_t& result);
    virtual void OnScroll(int code);
    virtual bool OnDrawItem(void* drawItem);
    // Any message of the native control before its own handling; true to stop it there.
    virtual bool OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                           std::intptr_t& result);
    // The handle holding this control's children (a tab control: the given page's).
    virtual void* ChildParent(int page);
    // Handles that belong to this control besides handle_ (the edit field of a combo box).
    virtual bool Owns(void* handle) const;

    void CreateNative(const wchar_t* className, unsigned long style, unsigned long extendedStyle,
                      void* parent);
    void Redraw();

    Form* form_;
    ControlDescription design_;
    ControlDescription state_;
    ControlDescription closedState_;  // the design and the writes made while not loaded
    void* handle_ = nullptr;
    void* font_ = nullptr;
    bool swallowChar_ = false;

private:
    void SetPlaceField(int Place::*field, int value);
    friend class Form;
    friend struct NativeAccess;
};

}  // namespace gui
