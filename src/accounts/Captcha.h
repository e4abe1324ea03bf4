#pragma once

// The account form's captcha. A picture is drawn at random from the fifty rows of
// 内置验证码库 and its text kept in CaptchaText; what the operator types into 验证码编辑框 is
// compared with it in upper case as soon as it is longer than three bytes (提示15 shows the
// result; a wrong code empties the box and draws a new picture), and a submission then decides
// by that mark. While the box is disabled (as a newly loaded login window has it) no captcha
// is asked, but of a user with a wrong security answer counted in this run.

#include "platform/gui/Form.h"

// Draws a captcha into the picture control and keeps its text in CaptchaText.
void LoadCaptcha(gui::Control& picture);

// The captcha box's text changed: checked once it is longer than three bytes.
void OnCaptchaTextChanged();
void CheckCaptcha();

// A click on the captcha picture draws another; the typed text and its mark stay.
void OnCaptchaPictureClicked();

// The captcha steps of a submission: true when the captcha passes (always while the box is
// disabled, unless `required`: the box is then enabled with a new picture and the code
// asked). Otherwise the refusal has been shown ("请输入验证码" for a code of other than four
// bytes, "验证码错误" while 提示15 shows the error mark) and the box has the focus.
bool CaptchaStepsPass(bool required);

// The captcha solved for a submission is spent (a wrong answer to a reset): the box is enabled,
// also in a new login window that asked none so far, emptied and unmarked, and a new picture is
// drawn, so that the next submission needs a new code.
void AskNewCaptcha();

// Binds the captcha box's and picture's handlers.
void BindCaptcha(gui::Form& window);
