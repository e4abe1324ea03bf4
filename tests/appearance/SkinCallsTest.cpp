// The program's calls into its skin engine, seen by a stand-in engine that records them
// (images/RecordingEngine.cpp): each call with its arguments, the windows that take the current
// alpha when they are created, and the calls of the login window at a fresh start and at a
// login, with the fade-in's end.
#include "PeImageFile.h"
#include "accounts/LoginWindow.h"
#include "app/GlobalState.h"
#include "appearance/SkinCalls.h"
#include "circulation/CirculationWindow.h"
#include "circulation/DueReminderWindow.h"
#include "circulation/SearchWindow.h"
#include "platform/database/DatabasePassword.h"
#include "platform/files/FileOperations.h"
#include "platform/files/ProgramData.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/ServiceScript.h"
#include "platform/settings/IniFile.h"
#include "store/Connections.h"
#include "store/Settings.h"
#include "support/FrameFixture.h"
#include "support/GuiDriver.h"
#include "support/TestFiles.h"
#include "workspace/MainWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct RecordedCall {
    int routine;  // 1 SkinH_AttachRes, 2 SkinH_SetMenuAlpha, 3 SkinH_SetWindowAlpha
    unsigned arguments[6];
};

const std::string& RecordingEngineImage()
{
    static const std::string bytes =
        PeImageFile::BesideProgram("recording_skin_engine.dll").bytes;
    return bytes;
}

void LoadRecordingEngine()
{
    ASSERT_TRUE(Globals().SkinEngine->Load(RecordingEngineImage()));
}

std::vector<RecordedCall> TakeCalls()
{
    using Take = int (*)(RecordedCall*, int);
    auto take = reinterpret_cast<Take>(
        static_cast<std::uintptr_t>(Globals().SkinEngine->GetExport("TakeRecordedCalls")));
    RecordedCall calls[256];
    return std::vector<RecordedCall>(calls, calls + take(calls, 256));
}

// The calls as "attach hue/saturation/brightness", "menu alpha", "window alpha" lines.
std::string Lines(const std::vector<RecordedCall>& calls, void* window = nullptr)
{
    std::string lines;
    for (const RecordedCall& call : calls) {
        const int* a = reinterpret_cast<const int*>(call.arguments);
        if (call.routine == 1)
            lines += "attach " + std::to_string(a[3]) + "/" + std::to_string(a[4]) + "/" +
                     std::to_string(a[5]) + "\n";
        else if (call.routine == 2)
            lines += "menu " + std::to_string(a[0]) + "\n";
        else
            lines += std::string("window ") +
                     (call.arguments[0] == (unsigned)(std::uintptr_t)window ? "" : "(other) ") +
                     std::to_string(a[1]) + "\n";
    }
    return lines;
}

class SkinCallsTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        LoadRecordingEngine();
    }
    void TearDown() override
    {
        Globals().SkinEngine->Free();
        FrameFixture::TearDown();
    }
};

TEST_F(SkinCallsTest, EachCallReachesItsExportWithItsArguments)
{
    AttachSkin(-30, 40, 50);
    std::vector<RecordedCall> calls = TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments[1], platform::ProgramData("BUILTINSKIN").size());
    EXPECT_NE(calls[0].arguments[0], 0u);
    EXPECT_EQ(calls[0].arguments[2], 0u);  // no password
    EXPECT_EQ(Lines(calls), "attach -30/40/50\n");

    const std::string data = "skin data";
    const std::string password = "secret";
    AttachSkinData(data, password, 180, 0, 100);
    calls = TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments[0], (unsigned)(std::uintptr_t)data.data());
    EXPECT_EQ(calls[0].arguments[1], data.size());
    EXPECT_STREQ((const char*)(std::uintptr_t)calls[0].arguments[2], "secret");

    gui::Form window({"AlphaWindow", "", {0, 0, 200, 100}, {}, "", false});
    window.Load();
    SetSkinMenuAlpha(77);
    SetSkinWindowAlpha(window, 99);
    Globals().CurrentAlpha = 123;
    ApplyWindowAlpha(window);
    EXPECT_EQ(Lines(TakeCalls(), window.Handle()), "menu 77\nwindow 99\nwindow 123\n");
    window.Unload();
}

TEST_F(SkinCallsTest, TheDeskTheSearchAndTheReminderTakeTheCurrentAlphaWhenCreated)
{
    Globals().CurrentUserName = "超级管理员";
    Globals().CurrentAlpha = 150;
    OpenCirculationDesk();
    EXPECT_EQ(Lines(TakeCalls(), CirculationWindow().Handle()), "window 150\n");

    void* search = nullptr;
    guitest::WhenShown("SearchWindow", [&] {
        search = SearchWindow().Handle();
        SearchWindow().Unload();
    });
    OpenReaderFinder();
    EXPECT_EQ(Lines(TakeCalls(), search), "window 150\n");
    CirculationWindow().Unload();

    MainConnection().Execute(
        "insert into 借还表 (证卡编码, 姓名, 书刊编码, 书刊名称, 书刊条码, 借书日期, 应还日期, "
        "还否) values ('R001', '张三', 'TS001', '数据结构', 'B001', #2020/01/01#, #2020/01/31#, "
        "'未还')");
    void* reminder = nullptr;
    guitest::WhenShown("DueReminderWindow", [&] {
        reminder = DueReminderWindow().Handle();
        DueReminderWindow().Unload();
    });
    CheckOverdueLoans();
    EXPECT_EQ(Lines(TakeCalls(), reminder), "window 150\n");
}

// Unloads a window without its destroy handler (which ends the program for the login window).
void UnloadQuietly(gui::Form& window)
{
    auto handler = window.onWillDestroy;
    window.onWillDestroy = nullptr;
    window.Unload();
    window.onWillDestroy = handler;
}

class LoginSkinCallsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = FreshTestFolder("login-skin-calls");
        fs::copy_file(DeliveredDatabase(), folder / "Library.mdb");
        platform::OverrideProgramFolder(GbkPath(folder));
        CreateGlobalState();
        LoadRecordingEngine();
        LoginWindow().SetTag("");
    }
    void TearDown() override
    {
        if (LoginWindow().IsLoaded())
            UnloadQuietly(LoginWindow());
        if (MainWindow().IsLoaded())
            UnloadQuietly(MainWindow());
        LoginConnection().Close();
        MainConnection().Close();
        Globals().SkinEngine->Free();
        ReleaseGlobalState();
        platform::OverrideProgramFolder("");
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
    platform::ServiceScript script;
};

TEST_F(LoginSkinCallsTest, AFreshStartAttachesTheDefaultToneAndALoginTheSavedOne)
{
    LoginWindow().Load();
    EXPECT_EQ(Lines(TakeCalls()), "attach 0/0/0\n");

    WriteSkinSettings({200, 30, 40, 100});
    HWND login = (HWND)LoginWindow().Handle();
    guitest::TypeText(guitest::FindControl(login, "登录账号编辑框EX"), "超级管理员");
    guitest::TypeText(guitest::FindControl(login, "登录密码编辑框EX"), "Quillane2026");
    guitest::Click(guitest::FindControl(login, "登录按钮EX"));
    guitest::Pump();
    ASSERT_FALSE(LoginWindow().IsLoaded());
    // The saved tone is attached as the main window shows; menus take the fade-in's alpha
    // (255 - TM) at its end, and so do the windows opened from then on.
    EXPECT_EQ(Lines(TakeCalls()), "attach 20/30/40\nmenu 155\n");
    EXPECT_EQ(Globals().CurrentAlpha, 155);
    BYTE alpha = 0;
    GetLayeredWindowAttributes((HWND)MainWindow().Handle(), nullptr, &alpha, nullptr);
    EXPECT_EQ(alpha, 155);
}

}  // namespace
