/*
 * Draws a random captcha picture from the built-in captcha table on the login connection and keeps
 * its expected text in the globals. Once four bytes are typed, the text is compared with it in
 * upper case. Each check leaves its verdict as the mark of 提示15, and a submission's captcha steps
 * decide by that mark rather than comparing again. A wrong code, by check or by submission,
 * empties the box and draws a new picture.
 */
#include "accounts/Captcha.h"

#include <string>

#include "accounts/LoginWindowControls.h"
#include "accounts/UserRow.h"
#include "app/GlobalState.h"
#include "platform/gui/services/MouseAndRandom.h"
#include "platform/skin/SkinControls.h"
#include "platform/text/GbkText.h"
#include "store/BusyFile.h"
#include "store/Connections.h"

using namespace login;

namespace {

const char* const kCaptchaPicture = "验证码图片框";
const char* const kCaptchaHint = "提示15";
// Row ids are drawn from 1 through this count; the typed code must have exactly kCaptchaLength
// bytes to be submitted.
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

// A drawn id without its row, picture or text, and a read that the busy file did not answer
// (the operator told so), leave an empty picture and an empty expected text: every code typed
// is then refused and another picture drawn.
void LoadCaptcha(gui::Control& picture)
{
    platform::ExternalDatabase& database = LoginConnection();
    const std::string statement =
        "select [验证码图片],[验证码文字] from [内置验证码库] where id=" +
        std::to_string(platform::RandomBetween(1, kCaptchaRows));
    std::string bytes, text;
    // Both results are emptied before every attempt, so a retried read never keeps values from an
    // earlier, unfinished one.
    const auto read = [&] {
        bytes.clear();
        text.clear();
        return database.ReadRows(statement, [&](const platform::RowValues& row) {
            bytes = row.Field(1).text;
            text = row.Field(2).AsText();
        });
    };
    (void)ReadWhileOperatorRetries(database, read);  // given up: the empty picture and text
    skin::SetSetting(picture, skin::setting::kPicture, bytes);
    Globals().CaptchaText = text;
}

void OnCaptchaTextChanged()
{
    // Checks from the fourth byte on: typing "AB3D" checks at once, and a fifth byte is checked
    // again.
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

bool CaptchaStepsPass(bool required)
{
    if (CaptchaBoxDisabled()) {
        if (!required) return true;
        // The box is now empty, so the length test below fails (0 ≠ 4) and the operator is asked
        // for the new code.
        AskNewCaptcha();
    }
    if (platform::TextLength(EditText(kCaptchaBox)) != kCaptchaLength) {
        SetMark(kCaptchaHint, ErrorMark());
        if (FormMessage("请输入验证码")) FocusOn(kCaptchaBox);
        return false;
    }
    // A four-byte code has already been checked as it was typed, so its mark holds the verdict.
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
