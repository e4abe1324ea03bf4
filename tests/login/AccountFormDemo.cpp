// The login window's account pages as an operator sees them, for screenshots: the first
// argument names the page ("agreement", "register", "consent", "reset", "change" or "users";
// "consent" is the registration form filled and submitted, which then asks for the super
// administrator's password; "change" and "users" log in as the super administrator first), the
// second, when given, the seconds the program runs (else until the window is closed).
#include <filesystem>
#include <string>

#include "accounts/AccountForm.h"
#include "accounts/LoginWindow.h"
#include "accounts/UserToolsWindow.h"
#include "app/GlobalState.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/ServiceScript.h"
#include "support/GuiDriver.h"
#include "support/TestFiles.h"
#include "workspace/MainWindow.h"

namespace {

HWND Control(const std::string& name)
{
    return guitest::FindControl("LoginWindow", name);
}

void LogIn()
{
    guitest::TypeText(Control("登录账号编辑框EX"), "超级管理员");
    guitest::TypeText(Control("登录密码编辑框EX"), "Quillane2026");
    guitest::Click(Control("登录按钮EX"));
    guitest::Pump(1500);
}

void FillAndSubmitRegistration()
{
    guitest::TypeText(Control("密码编辑框EX"), "secret-1");
    guitest::TypeText(Control("密码确认编辑框EX"), "secret-1");
    LoginWindow()["问题组合框EX"].SetText("你养的宠物的名字");
    guitest::TypeText(Control("问题答案编辑框EX"), "阿黄");
    guitest::Click(Control("注册按钮EX1"));
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string page = argc > 1 ? argv[1] : "agreement";
    const auto folder = FreshTestFolder("account-form-demo");
    std::filesystem::copy_file(DeliveredDatabase(), folder / "Library.mdb");
    std::filesystem::copy_file(BuiltProgram().parent_path() / "license.txt",
                               folder / "license.txt");
    platform::OverrideProgramFolder(GbkPath(folder));
    CreateGlobalState();
    LoginWindow().Load();
    guitest::Pump(500);
    if (page == "agreement" || page == "register" || page == "consent") {
        guitest::Click(Control("注册账号"));
        if (page != "agreement") {
            guitest::Click(Control("同意协议"));
            guitest::Click(Control("下一步按钮EX1"));
            guitest::TypeText(Control("用户名编辑框EX"), "张老师");
        }
        if (page == "consent") FillAndSubmitRegistration();
    } else if (page == "reset") {
        guitest::TypeText(Control("登录账号编辑框EX"), "超级管理员");
        guitest::Click(Control("忘记密码"));
    } else if (page == "change") {
        LogIn();
        guitest::DoubleClick(guitest::FindControl("MainWindow", "用户头像框"));
    } else if (page == "users") {
        LogIn();
        platform::ServiceScript script;
        script.AnswerInputBox("Quillane2026");
        OpenUserAdministration();
    }
    if (argc > 2) {
        guitest::Pump(std::stoi(argv[2]) * 1000);
        return 0;
    }
    return gui::RunMessageLoop();
}
