// The reader's photo: imported from a picture file, saved as a copy.
#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/picture/Picture.h"
#include "readers/ReaderEditorWindow.h"
#include "store/CommonDialog.h"

namespace {

// A photo larger than this is refused: it would be stored in every reader row that holds it.
constexpr long long kLargestPhotoBytes = 2 * 1024 * 1024;

gui::PictureControl& PhotoBox()
{
    return ReaderEditorWindow().Get<gui::PictureControl>("照片框");
}

void Tell(const std::string& message)
{
    platform::ShowMessageBox(message, platform::kBoxWarning, "提示信息：");
}

}  // namespace

void ImportReaderPhoto()
{
    if (!ShowFileDialog("图片文件(*.bmp;*.jpg;*.gif;*.png;*.tif)|*.bmp;*.jpg;*.gif;*.png;*.tif", "",
                        0, "请选择要导入的图片"))
        return;
    const std::string path = CommonDialogFileName();
    const long long size = platform::FileSize(path);
    if (size > kLargestPhotoBytes) {
        Tell("照片文件太大（超过 2 MB），请选择一张较小的图片！");
        return;
    }
    const std::string bytes = size > 0 ? platform::ReadFileBytes(path) : std::string();
    if (platform::DecodePicture(bytes).IsEmpty()) {
        Tell("所选文件不是可以显示的图片，请选择 BMP、JPG、GIF 或 PNG 图片！");
        return;
    }
    PhotoBox().SetPicture(bytes);
}

// The photo's bytes, unconverted, go to the file the dialog answered: the dialog has added
// ".png" to a name typed without a suffix and asked about replacing a file of that name.
void SaveReaderPhotoAsPng()
{
    if (!ShowPictureCopyDialog(ReaderEditorWindow()["姓名编辑框"].Text())) return;
    if (!platform::WriteFileBytes(CommonDialogFileName(), PhotoBox().Picture()))
        Tell("照片保存失败，请确认所选位置可以写入！");
}
