// Quillane.exe whose skin engine is missing or cannot be mapped: it starts, logs in and ends as
// it does with the engine, unskinned.
#include "ProgramWithoutEngine.h"
#include "support/GuiDriver.h"
#include "support/ProgramDriver.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(ProgramWithoutEngine, StartsLogsInAndEndsUnskinned)
{
    for (EngineDamage damage : {EngineDamage::kMissing, EngineDamage::kUnloadable}) {
        const std::string what = damage == EngineDamage::kMissing ? "missing" : "unloadable";
        SCOPED_TRACE(what);
        const fs::path folder = FreshTestFolder("program-with-engine-" + what);
        const fs::path program = CopyProgramWithoutEngine(folder, damage);
        fs::copy_file(DeliveredDatabase(), folder / "Library.mdb");
        StartedProgram quillane(program);
        HWND login = quillane.WaitForNamedWindow("LoginWindow", 30000);
        ASSERT_NE(login, nullptr);
        // The login page is used once the creation has loaded the main window, hidden.
        ASSERT_NE(quillane.WaitForNamedWindow("MainWindow", 30000, true), nullptr);
        guitest::TypeText(guitest::FindControl(login, "登录账号编辑框EX"), "超级管理员");
        guitest::TypeText(guitest::FindControl(login, "登录密码编辑框EX"), "Quillane2026");
        PostMessageW(guitest::FindControl(login, "登录按钮EX"), BM_CLICK, 0, 0);
        HWND main = quillane.WaitForNamedWindow("MainWindow", 30000);
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(WaitForWindowGone(login, 30000));
        PostMessageW(main, WM_CLOSE, 0, 0);
        EXPECT_EQ(quillane.WaitForExit(30000), 0);
    }
}
