/*
 * Maps the kit's numbered settings and events onto the GUI run time's controls by their kind, and
 * carries control calls to the window's thread when the multithread level asks for it. Each write
 * or read first matches the control's kind and the number with the kind tests below, then wraps
 * the control call in a closure for RunOnWindowThread. That runs it at once or, from another
 * thread, sends it to the carrier window that SetMultithreadLevel creates, and waits. BindEvent
 * copies the handler into the control's callbacks and turns each GUI event into the kit's number
 * argument.
 */
#include "platform/skin/SkinControls.h"

#include "platform/gui/CheckBox.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/EditBox.h"
#include "platform/gui/Native.h"
#include "platform/gui/PictureControl.h"
#include "platform/skin/SkinPainter.h"

#include <atomic>

namespace skin {
namespace {

using gui::ControlKind;

// Read on every RunOnWindowThread call, so setting it back to 0 stops the carrying at once even
// though the carrier window stays.
std::atomic<int> level{0};

// A message-only window on the thread that raised the level: calls from other threads are
// sent to it and run there.
constexpr UINT kRunWorkMessage = WM_APP + 0x5C;
constexpr wchar_t kCarrierClass[] = L"QuillaneSkinCarrier";
// Made on the thread that set the level to 1 or more; work is carried only for windows that belong
// to that same thread.
HWND carrier = nullptr;

// lParam points at the sender's std::function, which stays alive because SendMessageW waits until
// this procedure returns.
LRESULT CALLBACK CarrierProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunWorkMessage) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void EnsureCarrier()
{
    // A carrier destroyed with its thread is made again, on the thread that calls now.
    if (carrier && IsWindow(carrier))
        return;
    gui::RegisterWindowClass(kCarrierClass, CarrierProc, nullptr);
    // HWND_MESSAGE makes a message-only window: it is never shown and gets no broadcasts, and it
    // only receives the carried work.
    carrier = CreateWindowExW(0, kCarrierClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
}

bool IsCheckKind(ControlKind kind)
{
    return kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
}

bool IsLabelKind(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::TransparentLabel;
}

bool IsButtonKind(ControlKind kind)
{
    return kind == ControlKind::Button || kind == ControlKind::PictureButton ||
           kind == ControlKind::SuperButton;
}

// The kind's text setting: the text of a label, edit box or combo box.
bool IsTextSetting(ControlKind kind, int number)
{
    // Label text and edit text are both 8 while combo text is 15, so the number alone does not
    // pick the setting; the kind is always tested with it.
    return (IsLabelKind(kind) && number == setting::kLabelText) ||
           (kind == ControlKind::EditBox && number == setting::kEditText) ||
           (kind == ControlKind::ComboBox && number == setting::kComboText);
}

bool IsVisibleSetting(ControlKind kind, int number)
{
    return (kind == ControlKind::GroupBox && number == setting::kGroupVisible) ||
           (kind == ControlKind::PictureBox && number == setting::kPictureVisible) ||
           (IsLabelKind(kind) && number == setting::kLabelVisible);
}

bool IsDisabledSetting(ControlKind kind, int number)
{
    return (kind == ControlKind::EditBox && number == setting::kEditDisabled) ||
           (kind == ControlKind::ComboBox && number == setting::kComboDisabled);
}

// A key handler takes the key when it moved the focus away or the key is Enter, so that Tab
// does not move the focus a second time and Enter does not beep.
void BindKey(gui::Control& control, EventHandler handler)
{
    // The control is captured by reference, so the binding holds only while the control lives. The
    // handler runs first, so the focus test sees the focus as the handler left it. For example, a
    // handler that moves the focus on Tab leaves this control without focus, and the key is then
    // marked handled.
    control.onKeyPressed = [&control, handler](gui::KeyEvent& key) {
        handler(key.key);
        if (key.key == gui::key::Enter || !control.IsLoaded() || !control.HasFocus())
            key.handled = true;
    };
}

void BindFocus(gui::Control& control, const EventHandler& handler)
{
    control.onFocusGained = [handler] { handler(event::kFocusGained); };
    control.onFocusLost = [handler] { handler(event::kFocusLost); };
}

void BindMousePressed(gui::Control& control, EventHandler handler)
{
    control.onMousePressed = [handler](gui::MouseEvent& mouse) {
        // The right button gives 2 and any other button gives 1.
        handler(mouse.button == gui::MouseButton::Right ? 2 : 1);
    };
}

// The numbers of the four events of an edit box and of a combo box.
struct BoxEvents {
    int changed;
    int mousePressed;
    int keyPressed;
    int focus;
};
constexpr BoxEvents kEditEvents = {event::kEditTextChanged, event::kEditMousePressed,
                                   event::kEditKeyPressed, event::kEditFocus};
constexpr BoxEvents kComboEvents = {event::kComboChanged, event::kComboMousePressed,
                                    event::kComboKeyPressed, event::kComboFocus};

// A combo box reports a chosen item as a text change too, so "changed" is the text change.
bool BindBoxEvent(gui::Control& control, const BoxEvents& events, int number,
                  EventHandler handler)
{
    // The changed event is 0 for both edit and combo boxes, so it is tested before the
    // kind-specific numbers.
    if (number == events.changed)
        control.onTextChanged = [handler] { handler(0); };
    else if (number == events.mousePressed)
        BindMousePressed(control, std::move(handler));
    else if (number == events.keyPressed)
        BindKey(control, std::move(handler));
    else if (number == events.focus)
        BindFocus(control, handler);
    else
        return false;
    return true;
}

}  // namespace

void SetMultithreadLevel(int value)
{
    // The level is stored before the carrier exists. A call racing in between finds no carrier and
    // runs its work at once.
    level = value;
    if (value >= 1)
        EnsureCarrier();
}

int MultithreadLevel()
{
    return level;
}

void RunOnWindowThread(const gui::Control& control, const std::function<void()>& work)
{
    HWND window = (HWND)control.Handle();
    // The work runs on the caller in each of these cases: the level is 0, the control has no
    // window, there is no carrier, the caller already owns the window, or the window belongs to a
    // thread other than the carrier's.
    bool elsewhere = level >= 1 && window && carrier &&
                     GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId() &&
                     GetWindowThreadProcessId(carrier, nullptr) ==
                         GetWindowThreadProcessId(window, nullptr);
    if (elsewhere)
        SendMessageW(carrier, kRunWorkMessage, 0, reinterpret_cast<LPARAM>(&work));
    else
        work();
}

bool SetSetting(gui::Control& control, int number, const std::string& value)
{
    ControlKind kind = control.Kind();
    if (IsTextSetting(kind, number)) {
        // The capture by reference is valid because RunOnWindowThread has run the work before it
        // returns.
        RunOnWindowThread(control, [&] { control.SetText(value); });
        return true;
    }
    if (kind == ControlKind::PictureBox && number == setting::kPicture) {
        auto& picture = static_cast<gui::PictureControl&>(control);
        RunOnWindowThread(control, [&] {
            picture.SetPicture(value);
            // After the new bytes are set, a picture that wholly holds this one is repainted,
            // because that picture is the one that draws it.
            RefreshPicture(picture);
        });
        return true;
    }
    return false;
}

bool SetSetting(gui::Control& control, int number, int value)
{
    ControlKind kind = control.Kind();
    bool on = value != 0;
    // The closures capture on, value and control by reference. They are run before this function
    // returns.
    std::function<void()> write;
    if (IsVisibleSetting(kind, number))
        write = [&] { control.SetVisible(on); };
    else if (IsDisabledSetting(kind, number))
        write = [&] { control.SetEnabled(!on); };
    else if (kind == ControlKind::EditBox && number == setting::kEditReadOnly)
        write = [&] { static_cast<gui::EditBox&>(control).SetReadOnly(on); };
    else if (IsCheckKind(kind) && number == setting::kChecked)
        write = [&] { static_cast<gui::CheckBox&>(control).SetChecked(on); };
    else if (kind == ControlKind::ComboBox && number == setting::kComboCurrentItem)
        write = [&] {
            auto& combo = static_cast<gui::ComboBox&>(control);
            // Example: with 5 items, the value 3 selects item 2, counting from zero. The value 0
            // clears the choice. The values 6 and -1 change nothing, yet the call still returns
            // true.
            if (value >= 1 && value <= combo.ItemCount())
                combo.SetCurrentItem(value - 1);
            else if (value == 0)
                combo.SetCurrentItem(-1);
        };
    else
        return false;
    RunOnWindowThread(control, write);
    return true;
}

std::string TextSetting(const gui::Control& control, int number)
{
    ControlKind kind = control.Kind();
    if (IsTextSetting(kind, number)) {
        std::string text;
        RunOnWindowThread(control, [&] { text = control.Text(); });
        return text;
    }
    if (kind == ControlKind::PictureBox && number == setting::kPicture)
        return static_cast<const gui::PictureControl&>(control).Picture();
    return {};
}

int NumberSetting(const gui::Control& control, int number)
{
    ControlKind kind = control.Kind();
    int value = 0;
    // The whole test chain runs on the window's thread. A number that no case matches leaves the
    // value at 0. A combo box with no current item reports -1 + 1 = 0.
    RunOnWindowThread(control, [&] {
        if (IsVisibleSetting(kind, number))
            value = control.Visible();
        else if (IsDisabledSetting(kind, number))
            value = !control.Enabled();
        else if (kind == ControlKind::EditBox && number == setting::kEditReadOnly)
            value = static_cast<const gui::EditBox&>(control).ReadOnly();
        else if (IsCheckKind(kind) && number == setting::kChecked)
            value = static_cast<const gui::CheckBox&>(control).Checked();
        else if (kind == ControlKind::ComboBox && number == setting::kComboCurrentItem)
            value = static_cast<const gui::ComboBox&>(control).CurrentItem() + 1;
    });
    return value;
}

bool BindEvent(gui::Control& control, int number, EventHandler handler)
{
    ControlKind kind = control.Kind();
    // Copies the handler. Clicks always pass 0.
    auto plain = [handler] { handler(0); };
    if (IsLabelKind(kind) && number == event::kLabelClicked) {
        control.onClicked = plain;
    } else if ((IsCheckKind(kind) || IsButtonKind(kind)) && number == event::kClicked) {
        control.onClicked = plain;
    } else if (kind == ControlKind::EditBox || kind == ControlKind::ComboBox) {
        return BindBoxEvent(control, kind == ControlKind::EditBox ? kEditEvents : kComboEvents,
                            number, std::move(handler));
    } else {
        return false;
    }
    return true;
}

void SetKeyboardFocus(gui::Control& control)
{
    RunOnWindowThread(control, [&] { control.SetFocus(); });
}

}  // namespace skin
