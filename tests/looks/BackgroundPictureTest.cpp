// The home page's background chosen and removed with the main window's labels over the
// thumbnail: the dialog, the settings written, the labels, a refused file that is no picture,
// and the next login showing the choice.
#include <filesystem>
#include <string>

#include "MainWindowFixture.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/picture/ProgramPictures.h"
#include "platform/settings/IniFile.h"
#include "store/Settings.h"
#include "support/BoxLines.h"
#include "support/GuiDriver.h"
#include "support/TestPictures.h"

namespace fs = std::filesystem;

class BackgroundPictureTest : public MainWindowFixture {
protected:
    void PressChoose()
    {
        EXPECT_TRUE(guitest::Click(guitest::FindControl("MainWindow", "更换背景标签")));
    }
    void PressRemove()
    {
        EXPECT_TRUE(guitest::Click(guitest::FindControl("MainWindow", "更换背景标签2")));
    }
    std::string Background() { return window.Get<gui::PictureControl>("背景图片框").Picture(); }
    std::string Thumbnail() { return window.Get<gui::PictureControl>("更换背景图片").Picture(); }
    bool RemoveLabelShown()
    {
        return guitest::IsShown(guitest::FindControl("MainWindow", "更换背景标签2"));
    }
    std::string Setting(const char* key)
    {
        return platform::ReadIniText(Globals().SettingsPath, "Config", key, "(missing)");
    }
    // The built-in background, no custom picture held and none in the settings.
    void ExpectBuiltInBackground()
    {
        EXPECT_EQ(Background(), builtIn);
        EXPECT_EQ(Thumbnail(), "");
        EXPECT_FALSE(RemoveLabelShown());
        EXPECT_EQ(window["更换背景标签"].Text(), "更换背景");
        EXPECT_EQ(Setting("背景"), "0");
        EXPECT_EQ(Setting("图片"), "");
    }
    // Writes the picture file and chooses it in the dialog.
    std::string Choose(const fs::path& file, const std::string& bytes)
    {
        WriteBytes(file, bytes);
        script.ChooseFile(GbkPath(file));
        PressChoose();
        return GbkPath(file);
    }

    const std::string builtIn = platform::ProgramPicture("BuiltInBackground");
    const std::string picture = guitest::SolidPng(40, 30, 0xFF336699);
};

TEST_F(BackgroundPictureTest, AChosenPictureBecomesTheBackgroundUntilItIsRemoved)
{
    WriteBackgroundChoice("0");
    const std::string path = Choose(folder / L"我的背景.png", picture);
    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type, platform::BoxType::FileDialog);
    EXPECT_EQ(shown[0].kind, 0);
    EXPECT_EQ(shown[0].title, "请选择图片");
    EXPECT_EQ(shown[0].text, "");
    EXPECT_EQ(shown[0].filter,
              "图片文件(*.bmp;*.jpg;*.gif;*.png;*.tif)|*.bmp;*.jpg;*.gif;*.png;*.tif");
    EXPECT_EQ(Background(), picture);
    EXPECT_EQ(Thumbnail(), picture);
    EXPECT_TRUE(RemoveLabelShown());
    EXPECT_EQ(window["更换背景标签"].Text(), "");
    EXPECT_EQ(Setting("背景"), "1");
    EXPECT_EQ(Setting("图片"), path);

    // While a custom picture is held the label asks for nothing.
    script.ClearRecord();
    PressChoose();
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_EQ(Background(), picture);

    // The next login shows the same choice.
    window.Get<gui::PictureControl>("背景图片框").SetPicture("");
    RunSetUpThreads("");
    EXPECT_EQ(Background(), picture);
    EXPECT_TRUE(RemoveLabelShown());

    PressRemove();
    ExpectBuiltInBackground();
    RunSetUpThreads("");
    EXPECT_EQ(Background(), builtIn);
}

TEST_F(BackgroundPictureTest, ACancelEmptiesThePathAndKeepsTheChoice)
{
    for (const char* choice : {"0", "1"}) {
        WriteBackgroundChoice(choice);
        WriteBackgroundPicture("C:\\old.png");
        script.CancelFileDialog();
        PressChoose();
        EXPECT_EQ(Setting("背景"), choice);
        EXPECT_EQ(Setting("图片"), "");
        EXPECT_EQ(Thumbnail(), "");
        EXPECT_EQ(Background(), builtIn);
        EXPECT_FALSE(RemoveLabelShown());
    }
}

TEST_F(BackgroundPictureTest, AFileThatIsNoPictureIsRefusedAndTheBuiltInBackgroundStays)
{
    const std::string damagedPng = picture.substr(0, 40);
    const std::pair<const wchar_t*, std::string> files[] = {
        {L"说明.png", "这不是图片"},
        {L"空.jpg", ""},
        {L"坏.png", damagedPng},
    };
    for (const auto& [name, bytes] : files) {
        WriteBackgroundChoice("1");
        script.ClearRecord();
        WriteBytes(folder / name, bytes);
        script.ChooseFile(GbkPath(folder / name)).AnswerMessageBox(platform::kAnswerOk);
        PressChoose();
        auto shown = script.Shown();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(
            BoxLine(shown[1]),
            MessageBoxLine("提示",
                           "所选文件不是本程序能显示的图片（BMP、JPG、GIF、PNG），仍使用内置背景。",
                           48));
        ExpectBuiltInBackground();
    }
    // The next login keeps the built-in background.
    RunSetUpThreads("");
    EXPECT_EQ(Background(), builtIn);
}

// A picture file over 2 MB is refused before it is read, with the built-in background kept; one
// of 2 MB exactly is taken. (The pictures are real ones, padded after their end.)
TEST_F(BackgroundPictureTest, APictureFileOver2MBIsRefusedAndOneOf2MBIsTaken)
{
    const std::size_t twoMegabytes = 2 * 1024 * 1024;
    const std::string largest = picture + std::string(twoMegabytes - picture.size(), '\0');
    const std::string tooLarge = largest + '\0';

    WriteBackgroundChoice("1");
    WriteBytes(folder / L"太大.png", tooLarge);
    script.ChooseFile(GbkPath(folder / L"太大.png")).AnswerMessageBox(platform::kAnswerOk);
    PressChoose();
    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(BoxLine(shown[1]),
              MessageBoxLine("提示", "所选图片文件太大（超过 2 MB），仍使用内置背景。", 48));
    ExpectBuiltInBackground();

    script.ClearRecord();
    const std::string path = Choose(folder / L"刚好.png", largest);
    EXPECT_EQ(script.Shown().size(), 1u);  // the dialog only
    EXPECT_TRUE(Background() == largest);
    EXPECT_EQ(Setting("图片"), path);
}

// A stored background that has grown over 2 MB since it was chosen is not read at the next
// login: the home page shows the built-in background.
TEST_F(BackgroundPictureTest, AStoredPictureNowOver2MBGivesTheBuiltInBackgroundAtLogin)
{
    const fs::path file = folder / L"长大了.png";
    WriteBytes(file, picture + std::string(2 * 1024 * 1024, '\0'));
    WriteBackgroundPicture(GbkPath(file));
    WriteBackgroundChoice("1");
    window.Get<gui::PictureControl>("背景图片框").SetPicture(picture);
    RunSetUpThreads("");
    EXPECT_TRUE(Background() == builtIn);
    EXPECT_TRUE(Thumbnail().empty());
    EXPECT_FALSE(RemoveLabelShown());
    EXPECT_EQ(window["更换背景标签"].Text(), "更换背景");
}
