// The reader's photo: imported from a picture file (and refused when it is none, or too
// large), and copied to the file that the operator chooses, whatever the name typed.
#include <filesystem>
#include <set>

#include "catalogue/EditorFixture.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "readers/ReaderEditorWindow.h"
#include "support/TestPictures.h"

namespace fs = std::filesystem;
using namespace guitest;

class ReaderPhotoTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        LoadWithTag(ReaderEditorWindow(), kReaderRegisterTag);
    }
    gui::PictureControl& Photo() { return ReaderEditorWindow().Get<gui::PictureControl>("照片框"); }
    HWND PhotoBox() { return Control(ReaderEditorWindow(), "照片框"); }
    // Clicks the photo with the left button, choosing the file in the open dialog (and
    // answering the message that follows, when one is expected).
    std::string ImportAnswering(const fs::path& file, bool messageFollows = false)
    {
        script.ChooseFile(GbkPath(file));
        if (messageFollows) script.AnswerMessageBox(platform::kAnswerOk);
        Click(PhotoBox());
        return TakeBoxes();
    }
    // Every file under the folder, as paths relative to it.
    std::set<std::string> FilesUnder(const fs::path& root)
    {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
        return files;
    }
};

TEST_F(ReaderPhotoTest, APictureFileBecomesThePhotoThatTheRegisterStores)
{
    const std::string picture = SolidPng(40, 50, 0xFF3366CC);
    WriteBytes(folder / "photo.png", picture);
    EXPECT_EQ(ImportAnswering(folder / "photo.png"), "请选择要导入的图片||0\n");
    EXPECT_EQ(Photo().Picture(), picture);

    gui::Form& editor = ReaderEditorWindow();
    editor["证卡编码编辑框"].SetText("S9");
    editor["姓名编辑框"].SetText("照片读者");
    script.AnswerMessageBox(platform::kAnswerOk);
    Click(Control(editor, "添加按钮"));
    platform::DbValue photo;
    ASSERT_TRUE(
        MainConnection().ReadValue("select [图片] from [读者库] where [证卡编码]='S9'", photo));
    EXPECT_EQ(photo.text, picture);
}

TEST_F(ReaderPhotoTest, TheOpenDialogAsksForPictureFiles)
{
    script.CancelFileDialog();
    const std::string before = Photo().Picture();
    Click(PhotoBox());
    const auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type, platform::BoxType::FileDialog);
    EXPECT_EQ(shown[0].kind, 0);
    EXPECT_EQ(shown[0].title, "请选择要导入的图片");
    EXPECT_EQ(shown[0].filter,
              "图片文件(*.bmp;*.jpg;*.gif;*.png;*.tif)|*.bmp;*.jpg;*.gif;*.png;*.tif");
    EXPECT_EQ(Photo().Picture(), before);
    script.ClearRecord();
}

TEST_F(ReaderPhotoTest, AFileThatIsNoPictureOrTooLargeIsRefused)
{
    const std::string before = Photo().Picture();
    WriteBytes(folder / "notes.jpg", "这不是图片");
    std::string large = SolidPng(8, 8, 0xFF000000);
    large.resize(2 * 1024 * 1024 + 1, '\0');  // a picture followed by padding
    WriteBytes(folder / "large.png", large);
    WriteBytes(folder / "empty.png", "");
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"notes.jpg", "所选文件不是可以显示的图片，请选择 BMP、JPG、GIF 或 PNG 图片！"},
        {"empty.png", "所选文件不是可以显示的图片，请选择 BMP、JPG、GIF 或 PNG 图片！"},
        {"missing.png", "所选文件不是可以显示的图片，请选择 BMP、JPG、GIF 或 PNG 图片！"},
        {"large.png", "照片文件太大（超过 2 MB），请选择一张较小的图片！"},
    };
    for (const Case& c : cases) {
        const std::string boxes = ImportAnswering(folder / c.file, true);
        EXPECT_NE(boxes.find(std::string("提示信息：|") + c.message + "|48"), std::string::npos)
            << c.file << ": " << boxes;
        EXPECT_EQ(Photo().Picture(), before) << c.file;
    }
}

// The typed name only proposes the file's name: the copy lands at the chosen path and nowhere
// else (the current folder lies two levels below the test's folder, where a name
// "..\..\evil:x" would have put it). The dialog adds ".png" to a name typed without a suffix,
// before it asks about replacing a file of that name: nothing is added after it.
TEST_F(ReaderPhotoTest, TheCopyGoesToTheChosenPathWhateverTheNameTyped)
{
    const std::string picture = SolidPng(20, 20, 0xFF10A010);
    Photo().SetPicture(picture);
    const std::string hostile = "..\\..\\evil:x";
    ReaderEditorWindow()["姓名编辑框"].SetText(hostile);
    fs::create_directories(folder / "saved");
    fs::create_directories(folder / "a" / "b");
    const fs::path currentBefore = fs::current_path();
    fs::current_path(folder / "a" / "b");
    const std::set<std::string> before = FilesUnder(folder);

    script.ChooseFile(GbkPath(folder / "saved" / "photo.png"));
    RightClick(PhotoBox());
    fs::current_path(currentBefore);
    const auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, 1);
    EXPECT_EQ(shown[0].text, hostile);  // proposed in the dialog only
    EXPECT_EQ(shown[0].title, "请选择保存位置");
    EXPECT_EQ(shown[0].filter, "PNG图片(*.png)|*.png");
    EXPECT_EQ(shown[0].defaultSuffix, "png");
    EXPECT_EQ(ReadBytes(folder / "saved" / "photo.png"), picture);
    std::set<std::string> added = FilesUnder(folder);
    for (const std::string& file : before) added.erase(file);
    EXPECT_EQ(added, std::set<std::string>{(fs::path("saved") / "photo.png").string()});

    // The name the dialog answered is the file written, "photo.png" beside it left alone; a
    // cancel writes nothing.
    WriteBytes(folder / "saved" / "photo.png", "an older copy");
    script.ChooseFile(GbkPath(folder / "saved" / "photo"));
    RightClick(PhotoBox());
    EXPECT_EQ(ReadBytes(folder / "saved" / "photo"), picture);
    EXPECT_EQ(ReadBytes(folder / "saved" / "photo.png"), "an older copy");
    script.CancelFileDialog();
    RightClick(PhotoBox());
    EXPECT_EQ(FilesUnder(folder / "saved"), (std::set<std::string>{"photo", "photo.png"}));
    script.ClearRecord();
}
