#include "accounts/Captcha.h"

#include <string>

#include "accounts/LoginWindowControls.h"
#include "app/GlobalState.h"
#include "platform/gui/services/MouseAndRandom.h"
#include "platform/skin/SkinControls.h"
#include "platform/text/GbkText.h"
#include "store/Connections.h"

using namespace login;

namespace {

const char* const kCaptchaPicture = "验证码图片框";
const char* const kCaptchaHint = "提示15";
constexpr int kCaptchaRows = 50;
constexpr int kCaptchaLength = 4;

bool CaptchaBoxDisabled()
{
    return skin::NumberSetting(Part(kCaptchaBox), skin::setting::kEditDisabled) != 0;
}

void DrawNewCaptcha()
{
    LoadCaptcha(Part(kCaptchaPicture));
}

}  // namespace

// A drawn id without its row, picture or text leaves an empty picture and an empty expected
// text: every code typed is then refused and another picture drawn.
void LoadCaptcha(gui::Control& picture)
{
    GlobalState& globals = Globals();
    platform::ExternalDatabase& database = LoginConnection();
    const int number = platform::RandomBetween(1, kCaptchaRows);
    globals.CaptchaRecordSet =
        database.Query("select id,[验证码图片],[验证码文字] from [内置验证码库] where id=" +
                       std::to_string(number));
    skin::SetSetting(picture, skin::setting::kPicture,
                     database.Read(globals.CaptchaRecordSet, "验证码图片").text);
    globals.CaptchaText = database.Read(globals.CaptchaRecordSet, "验证码文字").AsText();
    platform::CloseSharedRecordSet(database, globals.CaptchaRecordSet);
}

void OnCaptchaTextChanged()
{
    if (platform::TextLength(EditText(kCaptchaBox)) > kCaptchaLength - 1) CheckCaptcha();
}

void CheckCaptcha()
{
    SetMark(kCaptchaHint, "");
    if (platform::UpperAscii(EditText(kCaptchaBox)) == Globals().CaptchaText) {
        SetMark(kCaptchaHint, TickMark());
        return;
    }
    SetMark(kCaptchaHint, ErrorMark());
    SetEditText(kCaptchaBox, "");
    DrawNewCaptcha();
}

void OnCaptchaPictureClicked()
{
    DrawNewCaptcha();
}

bool CaptchaStepsPass()
{
    if (CaptchaBoxDisabled()) return true;
    if (platform::TextLength(EditText(kCaptchaBox)) != kCaptchaLength) {
        SetMark(kCaptchaHint, ErrorMark());
        if (FormMessage("请输入验证码")) FocusOn(kCaptchaBox);
        return false;
    }
    if (PictureOf(kCaptchaHint) == ErrorMark()) {
        if (!FormMessage("验证码错误")) return false;  // the window has gone meanwhile
        FocusOn(kCaptchaBox);
        SetEditText(kCaptchaBox, "");
        DrawNewCaptcha();
        return false;
    }
    return true;
}

void AskNewCaptcha()
{
    SetBoxDisabled(kCaptchaBox, false);
    SetEditText(kCaptchaBox, "");
    SetMark(kCaptchaHint, "");
    DrawNewCaptcha();
}

void BindCaptcha(gui::Form& window)
{
    skin::BindEvent(window[kCaptchaBox], skin::event::kEditTextChanged,
                    [](int) { OnCaptchaTextChanged(); });
    window[kCaptchaPicture].onClicked = OnCaptchaPictureClicked;
}
