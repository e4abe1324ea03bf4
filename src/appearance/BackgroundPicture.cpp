/*
 * Switches the home page background between a chosen picture file and the built-in one, keeping
 * the thumbnail, its two labels and User.ini in step. A choice is checked for size before it is
 * read and for decodability before it is shown. Every refusal goes through
 * RemoveBackgroundPicture, so it leaves the same state as the "X" label.
 */
#include "appearance/BackgroundPicture.h"

#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/picture/Picture.h"
#include "platform/picture/ProgramPictures.h"
#include "store/CommonDialog.h"
#include "store/Settings.h"
#include "workspace/MainWindow.h"

namespace {

gui::PictureControl& Thumbnail()
{
    return MainWindow().Get<gui::PictureControl>("更换背景图片");
}

gui::PictureControl& Background()
{
    return MainWindow().Get<gui::PictureControl>("背景图片框");
}

// A refused file: the built-in background, as when none is chosen (storing the file would leave
// the home page blank, or read it whole, at every login).
void RefuseBackgroundPicture(const std::string& message)
{
    RemoveBackgroundPicture();
    platform::ShowMessageBox(message, platform::kBoxWarning, "提示");
}

}  // namespace

bool IsBackgroundFileTooLarge(const std::string& path)
{
    // The comparison is strict: a file of exactly 2 × 1024 × 1024 = 2,097,152 bytes is still
    // accepted.
    return platform::FileSize(path) > kLargestBackgroundBytes;
}

void ShowBackgroundLabels()
{
    gui::Form& window = MainWindow();
    // The thumbnail holding a picture is the only mark of a custom background; both labels are
    // derived from it.
    const bool custom = Thumbnail().HasPicture();
    window["更换背景标签2"].SetVisible(custom);
    window["更换背景标签"].SetText(custom ? "" : "更换背景");
}

void ChooseBackgroundPicture()
{
    // While a custom picture is held, a press does nothing; the "X" must remove it first.
    if (Thumbnail().HasPicture()) return;
    const bool chosen = ShowFileDialog(kPictureFileFilter, "", 0, "请选择图片");
    const std::string path = CommonDialogFileName();
    if (chosen && IsBackgroundFileTooLarge(path)) {
        RefuseBackgroundPicture("所选图片文件太大（超过 2 MB），仍使用内置背景。");
        return;
    }
    const std::string picture = platform::ReadFileBytes(path);
    if (chosen && platform::DecodePicture(picture).IsEmpty()) {
        RefuseBackgroundPicture(
            "所选文件不是本程序能显示的图片（BMP、JPG、GIF、PNG），仍使用内置背景。");
        return;
    }
    // Without a choice, only the thumbnail and 图片 are rewritten; 背景 and the background itself stay
    // as they were.
    if (chosen) {
        Background().SetPicture(picture);
        WriteBackgroundChoice("1");
    }
    Thumbnail().SetPicture(picture);
    ShowBackgroundLabels();
    WriteBackgroundPicture(path);
}

void RemoveBackgroundPicture()
{
    // The thumbnail is emptied before the labels are updated, so the "X" hides and the caption
    // returns.
    Thumbnail().SetPicture("");
    ShowBackgroundLabels();
    Background().SetPicture(platform::ProgramPicture("BuiltInBackground"));
    WriteBackgroundChoice("0");
    WriteBackgroundPicture("");
}
