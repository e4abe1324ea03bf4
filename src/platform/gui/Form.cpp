// Window objects: loading (non-modal and modal), unloading, window settings, and the window
// procedure that hands every control notification to the central routing.
#include "platform/gui/Form.h"

#include "platform/gui/Native.h"
#include "platform/gui/RunTime.h"
#include "platform/gui/UiThread.h"

#include <cstdio>
#include <map>
#include <utility>

namespace gui {

// Defined with the control classes. The Form constructor calls it once for each control
// description.
std::unique_ptr<Control> MakeControl(Form* form, ControlDescription description);

namespace {

// Bits of sticky_. Each marks a setting written while no window existed; Destroyed carries the
// marked settings into the state used by the next load.
enum FormSetting : unsigned { kTag = 1, kVisible = 2, kCaption = 4, kPlace = 8 };

// Maps a form name to its form as a raw pointer. A later form with the same name replaces the
// entry, and a destructor erases the entry only while it still points to that form.
std::map<std::string, Form*>& Registry()
{
    static std::map<std::string, Form*> forms;
    return forms;
}

// Lasting states written for windows not made yet, by window name: control name and state.
std::map<std::string, std::map<std::string, bool>>& PendingLastingStates()
{
    static std::map<std::string, std::map<std::string, bool>> states;
    return states;
}

// Recognises the program's own windows by their window class, so that DisableOne and the choice of
// a modal owner in Load skip windows of any other class.
bool IsFormWindow(HWND window)
{
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    return wcscmp(name, kFormClass) == 0;
}

}  // namespace

Form* FindForm(const std::string& name)
{
    auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

// Holds the window procedure and the helpers that need Form's private members.
struct Form::Native {
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // WM_NCCREATE arrives before CreateWindowExW returns. Storing the form pointer passed from
        // Load and setting handle_ here makes both available to every later message, including
        // those sent during creation.
        if (message == WM_NCCREATE) {
            auto* form = (Form*)((CREATESTRUCTW*)lParam)->lpCreateParams;
            SetWindowLongPtrW(window, GWLP_USERDATA, (LONG_PTR)form);
            if (form)
                form->handle_ = window;
        }
        auto* form = (Form*)GetWindowLongPtrW(window, GWLP_USERDATA);
        LRESULT routed = 0;
        // Control notifications go to the central routing first; whatever it handles never reaches
        // the form cases below.
        if (RouteToControl(message, wParam, lParam, routed))
            return routed;
        if (form)
            switch (message) {
            case WM_CLOSE:
                // If onCloseAsked returns false, the window stays open. Returning 0 keeps
                // DefWindowProcW from destroying the window by itself.
                if (!form->onCloseAsked || form->onCloseAsked()) form->Unload();
                return 0;
            case WM_DESTROY:
                // A destroy that did not come through Unload (for example, when an owner window
                // goes away) still runs onWillDestroy once. When Unload itself destroys the
                // window, unloading_ is already set, so the handler does not run twice.
                if (!form->unloading_) {
                    form->unloading_ = true;
                    if (auto handler = form->onWillDestroy)
                        handler();
                    form->unloading_ = false;
                }
                break;
            case WM_NCDESTROY:
                // WM_NCDESTROY is the window's last message; after it the form is ready to be
                // loaded again.
                form->Destroyed();
                break;
            case WM_ACTIVATE:
                // On deactivation the focused child is remembered; on activation focus is put
                // back, so the operator returns to the same field.
                if (LOWORD(wParam) == WA_INACTIVE) {
                    HWND focus = GetFocus();
                    if (focus && IsChild(window, focus))
                        form->lastFocus_ = focus;
                } else {
                    FocusRemembered(*form);
                }
                return 0;
            case WM_SIZE:
                // Status bars get a WM_SIZE of their own so they fit the form's new width.
                for (auto& control : form->controls_)
                    if (control->Kind() == ControlKind::StatusBar && control->Handle())
                        SendMessageW((HWND)control->Handle(), WM_SIZE, 0, 0);
                break;
            // Both the apply message and WM_TIMER carry the control's address in wParam. Only a
            // control of this form matches; any other value falls through to DefWindowProcW.
            case kApplyTimerMessage:
                for (auto& control : form->controls_)
                    if ((WPARAM)control.get() == wParam)
                        NativeAccess::Apply(*control);
                return 0;
            case WM_TIMER:
                for (auto& control : form->controls_)
                    if ((WPARAM)control.get() == wParam) {
                        std::intptr_t ignored = 0;
                        NativeAccess::Message(*control, WM_TIMER, wParam, lParam, ignored);
                        return 0;
                    }
                break;
            default:
                break;
            }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // Falls back to the first tab stop when the remembered child is gone, disabled or hidden, and
    // then to the form itself when there is no tab stop.
    static void FocusRemembered(Form& form)
    {
        HWND window = (HWND)form.handle_;
        HWND focus = (HWND)form.lastFocus_;
        if (!focus || !IsWindow(focus) || !IsChild(window, focus) || !IsWindowEnabled(focus) ||
            !IsWindowVisible(focus))
            focus = GetNextDlgTabItem(window, nullptr, FALSE);
        ::SetFocus(focus ? focus : window);
    }

    // Registers the classes once per process, with the run-time control classes before the form
    // class.
    static void RegisterFormClass()
    {
        static bool registered = false;
        if (registered)
            return;
        registered = true;
        RegisterRunTimeClasses();
        RegisterWindowClass(kFormClass, Proc, (HBRUSH)(COLOR_BTNFACE + 1));
    }

    // While a modal window is open the other windows of the program take no input.
    static void DisableOthers(Form& form)
    {
        EnumThreadWindows(GetCurrentThreadId(), DisableOne, (LPARAM)&form);
    }

    // Disables only enabled form windows other than the modal one and records each of them.
    // EnableOthers then re-enables just these, never a window the program had disabled itself.
    static BOOL CALLBACK DisableOne(HWND window, LPARAM data)
    {
        auto* modal = (Form*)data;
        if (window != (HWND)modal->handle_ && IsFormWindow(window) && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            modal->disabledByModal_.push_back(window);
        }
        return TRUE;
    }

    // A recorded window may have been destroyed while the modal window was open, hence the
    // IsWindow check. Clearing the list makes a second call from Destroyed after Unload do
    // nothing.
    static void EnableOthers(Form& form)
    {
        for (void* window : form.disabledByModal_)
            if (IsWindow((HWND)window))
                EnableWindow((HWND)window, TRUE);
        form.disabledByModal_.clear();
    }
};

// Controls are made first, because applying the pending lasting states below calls Find on them.
// Pending states for this form's name are then applied and dropped.
Form::Form(FormDescription description) : design_(std::move(description)), state_(design_)
{
    for (const auto& control : design_.controls)
        controls_.push_back(MakeControl(this, control));
    if (!design_.name.empty())
        Registry()[design_.name] = this;
    auto pending = PendingLastingStates().find(design_.name);
    if (pending != PendingLastingStates().end()) {
        for (const auto& [name, enabled] : pending->second)
            if (Control* control = Find(name))
                control->SetLastingEnabled(enabled);
        PendingLastingStates().erase(pending);
    }
}

// DestroyWindow sends WM_NCDESTROY to Proc while the object is still alive, so Destroyed runs
// before the registry entry is removed.
Form::~Form()
{
    if (handle_)
        DestroyWindow((HWND)handle_);
    auto found = Registry().find(design_.name);
    if (found != Registry().end() && found->second == this)
        Registry().erase(found);
}

void Form::ReportMissing(const std::string& name) const
{
    std::fprintf(stderr, "gui: window %s has no control %s of the kind asked for\n",
                 design_.name.c_str(), name.c_str());
}

Control* Form::Find(const std::string& name) const
{
    for (const auto& control : controls_)
        if (control->Name() == name)
            return control.get();
    return nullptr;
}

// Loading a form whose window already exists only restores it and brings it forward; the mode is
// ignored in that case.
void Form::Load(LoadMode mode)
{
    if (handle_) {
        if (IsIconic((HWND)handle_))
            ShowWindow((HWND)handle_, SW_RESTORE);
        Activate();
        return;
    }
    Native::RegisterFormClass();
    modal_ = mode == LoadMode::Modal;
    HWND owner = nullptr;
    // A modal window is owned by the active form window, if there is one.
    if (modal_) {
        HWND active = GetActiveWindow();
        if (active && IsFormWindow(active))
            owner = active;
    }
    Place place = state_.place;
    // A negative left or top centres the window on the work area. For example, a 1920-wide work
    // area starting at 0 and a width of 400 give left = (1920 - 400) / 2 = 760.
    if (place.left < 0 || place.top < 0) {
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        place.left = work.left + (work.right - work.left - place.width) / 2;
        place.top = work.top + (work.bottom - work.top - place.height) / 2;
    }
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass,
                                  WideFromGbk(state_.caption).c_str(), style, place.left,
                                  place.top, place.width, place.height, owner, nullptr,
                                  GetModuleHandleW(nullptr), this);
    if (!window) {
        modal_ = false;
        return;
    }
    NameWindow(window, design_.name);
    SendMessageW(window, WM_SETFONT, (WPARAM)UiFont(), FALSE);
    // Controls are created after the form's font is set and before onCreated runs, so the handler
    // sees every native control.
    CreateControls();
    if (!enabled_)
        EnableWindow(window, FALSE);
    if (auto handler = onCreated)
        handler();
    // onCreated may unload the window, which clears handle_ through Destroyed.
    if (!handle_)
        return;  // the created handler unloaded the window
    if (modal_)
        Native::DisableOthers(*this);
    // A hidden modal form does not wait here. modalShowPending_ makes a later SetVisible(true)
    // start the modal loop.
    if (state_.visible)
        ShowAndWait(modal_);
    else
        modalShowPending_ = modal_;
}

// Every control is remembered before any of them is created. Creation follows the description
// order, so a parent listed after its child does not exist yet, and the child is put on the form
// instead.
void Form::CreateControls()
{
    for (auto& control : controls_)
        NativeAccess::Remember(*control);
    for (auto& control : controls_) {
        void* parent = handle_;
        const ControlDescription& description = control->design_;
        if (!description.parent.empty()) {
            Control* container = Find(description.parent);
            if (container && container->Handle())
                parent = NativeAccess::ChildParent(*container, description.page);
            else
                std::fprintf(stderr, "gui: %s: parent %s of %s is missing or comes later\n",
                             design_.name.c_str(), description.parent.c_str(),
                             description.name.c_str());
        }
        NativeAccess::Create(*control, parent);
        NativeAccess::Apply(*control);
    }
}

void Form::ShowAndWait(bool wait)
{
    HWND window = (HWND)handle_;
    // The stored window state picks the show command, so a state set before loading takes effect
    // here.
    int show = windowState_ == WindowState::Minimized   ? SW_SHOWMINIMIZED
               : windowState_ == WindowState::Maximized ? SW_SHOWMAXIMIZED
                                                        : SW_SHOWNORMAL;
    ShowWindow(window, show);
    UpdateWindow(window);
    HWND focus = GetFocus();
    if (!focus || (focus != window && !IsChild(window, focus)))
        Native::FocusRemembered(*this);
    if (!wait)
        return;
    MSG message;
    // The modal loop runs until Destroyed clears handle_. WM_QUIT (got 0) is posted again so the
    // outer message loop ends too; -1 only leaves this loop.
    while (handle_) {
        int got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0)
                PostQuitMessage((int)message.wParam);
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Form::Unload()
{
    // Guards against re-entry from onWillDestroy and against unloading a form that is not loaded.
    if (!handle_ || unloading_)
        return;
    unloading_ = true;
    if (auto handler = onWillDestroy)
        handler();
    // The handler may already have destroyed the window.
    if (handle_) {
        Native::EnableOthers(*this);
        DestroyWindow((HWND)handle_);
    }
    unloading_ = false;
}

// Resets every per-window field, then rebuilds state_ from the design description. Only settings
// written while no window existed (the sticky_ bits) survive. For example, SetCaption on a closed
// form keeps that caption for later loads, while a caption set on the open window is lost when it
// closes.
void Form::Destroyed()
{
    Native::EnableOthers(*this);
    handle_ = nullptr;
    modal_ = false;
    modalShowPending_ = false;
    lastFocus_ = nullptr;
    windowState_ = WindowState::Normal;
    for (auto& control : controls_)
        NativeAccess::Forget(*control);
    FormDescription next = design_;
    if (sticky_ & kTag)
        next.tag = state_.tag;
    if (sticky_ & kVisible)
        next.visible = state_.visible;
    if (sticky_ & kCaption)
        next.caption = state_.caption;
    if (sticky_ & kPlace)
        next.place = state_.place;
    state_ = std::move(next);
}

void Form::Activate()
{
    if (!handle_)
        return;
    HWND window = (HWND)handle_;
    if (!IsWindowVisible(window))
        return;
    SetForegroundWindow(window);
    SetActiveWindow(window);
    BringWindowToTop(window);
}

std::string Form::Caption() const
{
    // An open window reports its live title; otherwise the stored caption is returned.
    return handle_ ? WindowTextOf((HWND)handle_) : state_.caption;
}

void Form::SetCaption(const std::string& caption)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetCaption(caption); });
    state_.caption = caption;
    if (!handle_)
        sticky_ |= kCaption;
    else
        SetWindowTextW((HWND)handle_, WideFromGbk(caption).c_str());
}

std::string Form::Tag() const
{
    // The read runs on the UI thread through ReadOnUiThread, unlike the setters, which post and
    // return.
    return ReadOnUiThread([&] { return state_.tag; });
}

void Form::SetTag(const std::string& tag)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetTag(tag); });
    state_.tag = tag;
    if (!handle_)
        sticky_ |= kTag;
}

void Form::SetVisible(bool visible)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetVisible(visible); });
    state_.visible = visible;
    if (!handle_) {
        sticky_ |= kVisible;
        return;
    }
    if (visible) {
        // Showing a hidden modal form starts its modal wait now, and this call returns only after
        // the window is gone.
        bool wait = modalShowPending_;
        modalShowPending_ = false;
        ShowAndWait(wait);
    } else
        ShowWindow((HWND)handle_, SW_HIDE);
}

void Form::SetEnabled(bool enabled)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetEnabled(enabled); });
    enabled_ = enabled;
    if (handle_)
        EnableWindow((HWND)handle_, enabled);
}

Place Form::GetPlace() const
{
    // Without a window this is the stored place; a negative left or top still means "centred"
    // here.
    if (!handle_)
        return state_.place;
    RECT rect;
    GetWindowRect((HWND)handle_, &rect);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

int Form::ClientHeight() const
{
    // Without a window this returns place.height, the outer height, not the client height measured
    // below.
    if (!handle_)
        return state_.place.height;
    RECT rect;
    GetClientRect((HWND)handle_, &rect);
    return rect.bottom - rect.top;
}

void Form::SetPlace(const Place& place)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetPlace(place); });
    state_.place = place;
    if (!handle_)
        sticky_ |= kPlace;
    else
        MoveWindow((HWND)handle_, place.left, place.top, place.width, place.height, TRUE);
}

WindowState Form::State() const
{
    if (!handle_)
        return windowState_;
    if (IsIconic((HWND)handle_))
        return WindowState::Minimized;
    return IsZoomed((HWND)handle_) ? WindowState::Maximized : WindowState::Normal;
}

void Form::SetState(WindowState state)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetState(state); });
    // Stored even when the window is closed or hidden; ShowAndWait applies it at the next show.
    windowState_ = state;
    if (!handle_ || !IsWindowVisible((HWND)handle_))
        return;
    ShowWindow((HWND)handle_, state == WindowState::Minimized   ? SW_MINIMIZE
                              : state == WindowState::Maximized ? SW_MAXIMIZE
                                                                : SW_RESTORE);
}

// The form is made with new and is not owned by any object here; handlers are bound before any
// load, and the form stays reachable by its name through FindForm.
Form& LastingForm(FormDescription description, const std::function<void(Form&)>& bindHandlers)
{
    auto* form = new Form(std::move(description));
    bindHandlers(*form);
    return *form;
}

// Applies the state at once when a form with that name exists. Otherwise it is stored, and the
// constructor of the next form with that name applies it. A later call for the same control
// replaces an earlier pending value.
void SetLastingEnabled(const std::string& formName, const std::string& controlName,
                       bool enabled)
{
    if (Form* form = FindForm(formName)) {
        if (Control* control = form->Find(controlName))
            control->SetLastingEnabled(enabled);
        return;
    }
    PendingLastingStates()[formName][controlName] = enabled;
}

}  // namespace gui
