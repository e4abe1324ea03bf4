/*
 * Thin accessors over the login window's controls. Each call looks a control up by name on
 * LoginWindow() and reads or writes one skin setting of it. For boxes, the setting is chosen by
 * the control's kind, so callers can name a box without knowing whether it is a combo box or an
 * edit box. The message, effect and query helpers round out what the pages share.
 */
#include "accounts/LoginWindowControls.h"

#include "accounts/LoginWindow.h"
#include "app/GlobalState.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/picture/ProgramPictures.h"
#include "platform/skin/SkinControls.h"
#include "platform/skin/WindowLayer.h"

namespace login {
namespace {

namespace setting = skin::setting;

bool IsCombo(const gui::Control& control)
{
    return control.Kind() == gui::ControlKind::ComboBox;
}

}  // namespace

gui::Control& Part(const std::string& name)
{
    return LoginWindow()[name];
}

const std::string& TickMark()
{
    // Loaded once, at the first call; every later call returns the same text by reference.
    static const std::string picture = platform::ProgramPicture("TickMark");
    return picture;
}

const std::string& ErrorMark()
{
    static const std::string picture = platform::ProgramPicture("ErrorMark");
    return picture;
}

void SetMark(const std::string& hint, const std::string& picture)
{
    SetPicture(hint, picture);
}

std::string PictureOf(const std::string& pictureBox)
{
    return skin::TextSetting(Part(pictureBox), setting::kPicture);
}

void SetPicture(const std::string& pictureBox, const std::string& bytes)
{
    skin::SetSetting(Part(pictureBox), setting::kPicture, bytes);
}

void ShowControl(const std::string& name, int visibleSetting, bool visible)
{
    skin::SetSetting(Part(name), visibleSetting, visible ? 1 : 0);
}

bool IsChecked(const std::string& box)
{
    return skin::NumberSetting(Part(box), setting::kChecked) != 0;
}

void SetChecked(const std::string& box, bool checked)
{
    skin::SetSetting(Part(box), setting::kChecked, checked ? 1 : 0);
}

std::string EditText(const std::string& box)
{
    gui::Control& control = Part(box);
    // A combo box keeps its typed text under a different setting than an edit box. Choosing by
    // kind lets the account form's question combo and its edit boxes share this one call.
    return skin::TextSetting(control, IsCombo(control) ? setting::kComboText : setting::kEditText);
}

void SetEditText(const std::string& box, const std::string& text)
{
    gui::Control& control = Part(box);
    skin::SetSetting(control, IsCombo(control) ? setting::kComboText : setting::kEditText, text);
}

std::string LabelText(const std::string& label)
{
    return skin::TextSetting(Part(label), setting::kLabelText);
}

void SetLabelText(const std::string& label, const std::string& text)
{
    skin::SetSetting(Part(label), setting::kLabelText, text);
}

bool IsBoxDisabled(const std::string& box)
{
    gui::Control& control = Part(box);
    return skin::NumberSetting(
               control, IsCombo(control) ? setting::kComboDisabled : setting::kEditDisabled) != 0;
}

void SetBoxDisabled(const std::string& box, bool disabled)
{
    gui::Control& control = Part(box);
    skin::SetSetting(control, IsCombo(control) ? setting::kComboDisabled : setting::kEditDisabled,
                     disabled ? 1 : 0);
}

void FocusOn(const std::string& name)
{
    skin::SetKeyboardFocus(Part(name));
}

void LoginWindowMessage(const std::string& text, const std::string& title, int style,
                        int milliseconds)
{
    platform::ShowTimedMessageBox(LoginWindow().Handle(), text, title, style, milliseconds);
}

bool FormMessage(const std::string& text, int style)
{
    // Taken before the box, which waits up to 50 seconds with only the login window disabled. If a
    // re-login replaces the window meanwhile, the creation count or the mode no longer matches,
    // and the caller gets false.
    const LoginWindowOpening opening = CurrentLoginWindowOpening();
    LoginWindowMessage(text, "提示信息：", style, 50000);
    return StillOpen(opening);
}

void PlayEffect(int mode)
{
    // The effect number chosen at creation is read from the globals and passed negated, together
    // with the caller's show or hide mode.
    skin::WindowLayerCommand(LoginWindow(), skin::kPlayEffectCommand, -Globals().LoginEffectNumber,
                             mode);
}

std::string UserRowQuery(const std::string& name)
{
    // The name goes in as a text literal through SqlText and is compared with =, so a row matches
    // only the whole name.
    return "select * from [用户库] where [用户名]=" + platform::SqlText(name);
}

}  // namespace login
