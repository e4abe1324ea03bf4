/*
 * Builds the login window's description as data: a list of control descriptions, each placed in
 * pixels and attached by In to one of three group-box pages. The login page starts visible, while
 * the agreement page and the account form start hidden at negative left positions. AddFormRow lays
 * out the account form's rows on a shared column grid. LoginWindowForm assembles the pages, the
 * header labels, the picture buttons and the two components into one list.
 */
#include "accounts/LoginWindowForm.h"

#include "platform/picture/ProgramPictures.h"

namespace {

using namespace gui::design;
using platform::ProgramPicture;

const char* const kLoginPage = "登录信息分组框EX";
const char* const kAgreementPage = "协议信息分组框EX";
const char* const kAccountForm = "注册信息分组框EX";

// One row of the account form: caption label, box, placeholder, hint picture and the "*".
void AddFormRow(std::vector<gui::ControlDescription>& controls, int top,
                const std::string& caption, const std::string& captionText,
                gui::ControlDescription box, const std::string& placeholder,
                const std::string& placeholderText, const std::string& hint,
                const std::string& star)
{
    // Each part is offset from top. For the first row (top 20), the caption sits at y 25, the
    // placeholder at 24 and the hint at 26, with x fixed at 20, 100, 300 and 322 for caption,
    // placeholder, hint and star.
    controls.push_back(Label(caption, {20, top + 5, 70, 20}, captionText).In(kAccountForm));
    controls.push_back(box.In(kAccountForm));
    // An empty placeholder or hint name skips that part: the captcha row has no placeholder and
    // the security-question row has no hint picture.
    if (!placeholder.empty())
        controls.push_back(
            Label(placeholder, {100, top + 4, 150, 20}, placeholderText).In(kAccountForm));
    if (!hint.empty())
        controls.push_back(PictureBox(hint, {300, top + 6, 16, 16}).In(kAccountForm));
    controls.push_back(Label(star, {322, top + 5, 12, 20}, "*").In(kAccountForm));
}

void AddLoginPage(std::vector<gui::ControlDescription>& controls)
{
    const std::string page = kLoginPage;
    // The 95-pixel avatar and the two 115-pixel frames share a centre, each frame starting 10
    // pixels up and left of the avatar (90 against 100, 10 against 20), and the busy frame starts
    // hidden. The placeholder labels lie over their boxes 5 pixels in from the left edge, and the
    // hints at x 228 fall inside the 200-pixel boxes spanning 60 to 260.
    controls.insert(
        controls.end(),
        {
            PictureBox("登录头像框EX1", {100, 20, 95, 95})
                .In(page)
                .Picture(ProgramPicture("LoginDefaultAvatar")),
            PictureBox("登录头像图片框EX2", {90, 10, 115, 115})
                .In(page)
                .Picture(ProgramPicture("LoginAvatarFrame")),
            PictureBox("登录头像图片框EX3", {90, 10, 115, 115})
                .In(page)
                .Picture(ProgramPicture("LoginAvatarFrameBusy"))
                .Hidden(),
            Label("注册账号1", {25, 157, 30, 64}, "账号\r\n\r\n密码").In(page),
            ComboBox("登录账号编辑框EX", {60, 155, 200, 28}).In(page).Editable(),
            Label("登录帐号遮盖", {65, 157, 119, 24}, "帐号/邮箱/手机号").In(page),
            PictureBox("提示1", {228, 161, 16, 16}).In(page),
            EditBox("登录密码编辑框EX", {60, 192, 200, 28}).In(page).Password(),
            Label("登录密码遮盖", {65, 194, 119, 24}, "密码").In(page),
            PictureBox("提示2", {228, 198, 16, 16}).In(page),
            CheckBox("记住账号", {65, 233, 125, 16}, "记住账号").In(page),
            CheckBox("记住密码", {173, 233, 125, 16}, "记住密码").In(page),
            Button("登录按钮EX", {60, 255, 190, 50}, "登  录").In(page),
        });
}

void AddAgreementPage(std::vector<gui::ControlDescription>& controls)
{
    const std::string page = kAgreementPage;
    controls.insert(controls.end(),
                    {
                        Label("协议提示", {15, 12, 200, 20}, "请阅读使用协议").In(page),
                        EditBox("协议编辑框EX", {15, 38, 340, 215}).In(page).MultiLine().ReadOnly(),
                        RadioButton("同意协议", {15, 262, 250, 20}, "我已阅读并同意《协议》 ")
                            .In(page),
                        RadioButton("同意协议否", {15, 286, 250, 20}, "我不同意《协议》 ").In(page),
                        Button("下一步按钮EX1", {255, 298, 100, 34}, "下一步").In(page),
                    });
}

void AddAccountForm(std::vector<gui::ControlDescription>& controls)
{
    AddFormRow(controls, 20, "标签EX_注册帐号", "用 户 名",
               EditBox("用户名编辑框EX", {95, 20, 200, 28}), "用户名遮盖11", "帐号/邮箱/手机号",
               "提示11", "重要提示4");
    // An extra label inside the name row, starting at x 205 over the right part of the box (which
    // spans 95 to 295), with no text at design time.
    controls.push_back(Label("用户名提示", {205, 25, 88, 20}).In(kAccountForm));
    AddFormRow(controls, 60, "标签EX_用户密码", "用户密码",
               EditBox("密码编辑框EX", {95, 60, 200, 28}).Password(), "密码遮盖12", "密码",
               "提示12", "重要提示5");
    AddFormRow(controls, 100, "标签EX_确认密码", "确认密码",
               EditBox("密码确认编辑框EX", {95, 100, 200, 28}).Password(), "密码确认遮盖13",
               "密码确认", "提示13", "重要提示6");
    // The security question is an editable combo box, so its text goes through the combo setting
    // in LoginWindowControls. Its empty hint name gives it no hint picture, leaving 提示14 to the
    // answer row.
    AddFormRow(controls, 140, "标签EX_确认密码1", "安全问题",
               ComboBox("问题组合框EX", {95, 140, 200, 28}).Editable(), "安全问题遮盖14",
               "请选择安全问题", "", "重要提示1");
    AddFormRow(controls, 180, "标签EX_确认密码2", "答     案",
               EditBox("问题答案编辑框EX", {95, 180, 200, 28}), "安全问题答案遮盖15",
               "安全问题答案", "提示14", "重要提示2");
    // The captcha box is only 85 pixels wide, leaving room for the captcha picture at x 190. It
    // starts disabled, holding the text 不用填写.
    AddFormRow(controls, 220, "标签EX_注册码", "验 证 码",
               EditBox("验证码编辑框", {95, 220, 85, 28}, "不用填写").Disabled(), "", "", "提示15",
               "重要提示3");
    controls.insert(
        controls.end(),
        {
            PictureBox("验证码图片框", {190, 216, 100, 35})
                .In(kAccountForm)
                .Picture(ProgramPicture("CaptchaDesignPicture")),
            PictureBox("图片框EX1", {385, 20, 165, 165})
                .In(kAccountForm)
                .Picture(ProgramPicture("AccountFormAvatar")),
            Label("照片提示", {375, 195, 190, 20}, "点击上方图片更换图片信息").In(kAccountForm),
            Button("注册按钮EX1", {95, 275, 200, 40}, "提  交").In(kAccountForm),
        });
}

}  // namespace

gui::FormDescription LoginWindowForm()
{
    gui::FormDescription form;
    form.name = "LoginWindow";
    form.caption = "Quillane";
    form.place = {-1, -1, 620, 400};
    std::vector<gui::ControlDescription>& controls = form.controls;
    // The three group boxes come first, ahead of every control that names one of them with In.
    controls = {
        GroupBox(kLoginPage, {280, 55, 295, 305}),
        GroupBox(kAgreementPage, {-312, 382, 370, 345}).Hidden(),
        GroupBox(kAccountForm, {-570, 297, 590, 345}).Hidden(),
    };
    AddLoginPage(controls);
    AddAgreementPage(controls);
    AddAccountForm(controls);
    // Controls without In sit on the window itself: the header labels, the minimize and close
    // picture buttons at its top right, and the window-layer and database components.
    controls.insert(
        controls.end(),
        {
            Label("注册账号", {365, 14, 78, 22}, "Registration"),
            Label("忘记密码", {446, 14, 105, 22}, "Forgot password"),
            PictureButton("最小化按钮", {565, 20, 11, 7}).Picture(ProgramPicture("MinimizeButton")),
            PictureButton("关闭按钮", {590, 20, 11, 10}).Picture(ProgramPicture("CloseButton")),
            Component("窗口EX1"),
            Component("外部数据库5"),
        });
    return form;
}
