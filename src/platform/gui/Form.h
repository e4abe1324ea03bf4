#pragma once

// A window of the program. The object is made once from its description and lives for the
// whole run; loading builds the native window and its controls, unloading destroys them.
// Settings written while the window is not loaded are kept and take effect when it loads
// (see Control.h for the controls' rule, and for the lasting writes that also outlive a load,
// which the operator's rights use). The window's own settings (tag, visible, caption,
// place) once written while it was not loaded keep their latest value for the whole run, so
// that a window that an opener once loaded hidden is shown at its next load after it was
// made visible.
//
// Loading (Load):
//   - non-modal: returns once the window exists and its created handler has run; a window
//     whose visible setting is cleared stays hidden until shown;
//   - modal: the other windows take no input while it is open; a visible window makes Load
//     wait (a nested message loop) until it closes; a hidden one returns at once and its
//     first show (SetVisible(true)) waits instead;
//   - a window already loaded is restored (when minimised) and activated.

#include "platform/gui/Control.h"
#include "platform/gui/Design.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gui {

enum class LoadMode { Modeless, Modal };
enum class WindowState { Normal, Minimized, Maximized };

class Form {
public:
    explicit Form(FormDescription description);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return design_.name; }

    void Load(LoadMode mode = LoadMode::Modeless);
    // Destroys the window: the will-be-destroyed handler runs first, while it still exists.
    void Unload();
    bool IsLoaded() const { return handle_ != nullptr; }
    bool IsModal() const { return modal_; }
    void Activate();

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    std::string Tag() const;
    void SetTag(const std::string& tag);
    bool Visible() const { return state_.visible; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    Place GetPlace() const;
    void SetPlace(const Place& place);
    int Width() const { return GetPlace().width; }
    int Height() const { return GetPlace().height; }
    // The height of the client area (inside the frame); the design height while not loaded.
    int ClientHeight() const;
    WindowState State() const;
    void SetState(WindowState state);

    // Controls by name. Get<T> expects the control to be of kind T; a missing name or another
    // kind is a programming error: it is reported on stderr and a detached stand-in answers.
    Control* Find(const std::string& name) const;
    Control& operator[](const std::string& name) const { return Get<Control>(name); }
    template <class T>
    T& Get(const std::string& name) const
    {
        if (auto* found = dynamic_cast<T*>(Find(name)))
            return *found;
        ReportMissing(name);
        static T standIn(nullptr, ControlDescription{});
        return standIn;
    }
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

    // The native window handle as an opaque value; null while not loaded.
    void* Handle() const { return handle_; }

    std::function<void()> onCreated;
    std::function<void()> onWillDestroy;
    // A close asked of the window itself (its system menu, Alt+F4, WM_CLOSE): it is unloaded
    // unless this answers false (a window whose work must not lose its end).
    std::function<bool()> onCloseAsked;

private:
    struct Native;
    friend struct Native;
    void CreateControls();
    void ShowAndWait(bool wait);
    void Destroyed();
    void ReportMissing(const std::string& name) const;

    FormDescription design_;
    FormDescription state_;
    unsigned sticky_ = 0;
    bool enabled_ = true;
    WindowState windowState_ = WindowState::Normal;
    std::vector<std::unique_ptr<Control>> controls_;
    void* handle_ = nullptr;
    bool modal_ = false;
    bool modalShowPending_ = false;
    bool unloading_ = false;
    std::vector<void*> disabledByModal_;
    void* lastFocus_ = nullptr;
};

// A window of the program: made from its description at first use, its handlers bound once,
// and kept until the process ends (the end operation never returns, so it is never destroyed
// during the C++ run time's own exit).
Form& LastingForm(FormDescription description, const std::function<void(Form&)>& bindHandlers);

// A lasting enabled state (Control::SetLastingEnabled) for a control of the window of that
// name. A window that has not been made yet in this run takes the state when it is made, so
// the state holds from its first load on. The windows' thread only.
void SetLastingEnabled(const std::string& formName, const std::string& controlName,
                       bool enabled);

}  // namespace gui
