/*
 * Exercises ShowFileDialog in two ways. With a ServiceScript alive, each call takes the next
 * queued answer and the settings are recorded as a shown box. Without one, the real dialog opens,
 * and a PersonAtScreen finds it by class "#32770" and title and posts OK or Cancel to it. A script
 * with no answers left gives "" and reports RanDry.
 */
#include <gtest/gtest.h>

#include "ScreenHelpers.h"
#include "platform/gui/services/FileDialog.h"
#include "platform/gui/services/GbkWide.h"
#include "platform/gui/services/ServiceScript.h"

using namespace platform;

namespace {

FileDialogSettings SaveAvatarSettings()
{
    FileDialogSettings settings;
    // Kind 1 is the save dialog; the open dialog test leaves kind at its default.
    settings.kind = 1;
    settings.title = "请选择保存位置";
    settings.filter = "PNG图片(*.png)|*.png";
    settings.fileName = "张三";
    settings.initialFolder = "C:\\备份";
    return settings;
}

}  // namespace

TEST(FileDialog, ScriptChoosesOrCancelsAndTheDialogIsRecorded)
{
    ServiceScript script;
    script.ChooseFile("C:\\图片\\头像.png").CancelFileDialog();
    // Answers are used in queue order: the first call gets the path, the second the cancel, which
    // gives "".
    EXPECT_EQ(ShowFileDialog(SaveAvatarSettings()), "C:\\图片\\头像.png");
    EXPECT_EQ(ShowFileDialog(SaveAvatarSettings()), "");
    EXPECT_FALSE(script.RanDry());

    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].type, BoxType::FileDialog);
    EXPECT_EQ(shown[0].kind, 1);
    EXPECT_EQ(shown[0].title, "请选择保存位置");
    EXPECT_EQ(shown[0].filter, "PNG图片(*.png)|*.png");
    // The proposed file name is recorded as the box's text.
    EXPECT_EQ(shown[0].text, "张三");
    EXPECT_EQ(shown[0].initialFolder, "C:\\备份");
}

TEST(FileDialog, AnEmptyScriptGivesNoFileAndIsReported)
{
    ServiceScript script;
    EXPECT_EQ(ShowFileDialog(SaveAvatarSettings()), "");
    EXPECT_TRUE(script.RanDry());
}

// The real save dialog: a name typed without suffix gets the default suffix, in the folder
// the dialog opened in.
TEST(FileDialog, RealSaveDialogReturnsTheFullPathWithTheDefaultSuffix)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // The process id in the name keeps concurrent runs in separate folders.
    std::wstring folder = std::wstring(temp) + L"services-dialog-" +
                          std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);

    FileDialogSettings settings = SaveAvatarSettings();
    settings.title = "保存测试";
    settings.fileName = "读者照片";
    settings.defaultSuffix = "png";
    settings.initialFolder = GbkFromWide(folder);

    // The callback may be given a null handle, hence the check. OK accepts the proposed "读者照片",
    // and the default suffix turns it into "读者照片.png" in the initial folder.
    testing_screen::PersonAtScreen person(L"#32770", L"保存测试", [](HWND dialog) {
        if (dialog)
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    std::string chosen = ShowFileDialog(settings);
    EXPECT_TRUE(person.SawWindow());
    EXPECT_EQ(chosen, settings.initialFolder + "\\读者照片.png");
    RemoveDirectoryW(folder.c_str());
}

TEST(FileDialog, RealOpenDialogCancelledGivesEmpty)
{
    FileDialogSettings settings;
    settings.title = "请选择要导入的图片";
    settings.filter = "图片文件(*.bmp;*.jpg;*.gif;*.png;*.tif)|*.bmp;*.jpg;*.gif;*.png;*.tif";
    testing_screen::PersonAtScreen person(L"#32770", L"请选择要导入的图片", [](HWND dialog) {
        if (dialog)
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    // A cancel gives the empty string, the same as a scripted cancel.
    EXPECT_EQ(ShowFileDialog(settings), "");
    EXPECT_TRUE(person.SawWindow());
}
