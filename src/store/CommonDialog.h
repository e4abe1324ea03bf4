#pragma once

#include <string>

// The common file dialog of the main window (its component 通用对话框), shared by every window;
// only one dialog is open at a time. Its settings stay from one use to the next, so each use
// sets every setting it relies on (ShowFileDialog sets all but the initial folder).

// The filter of the dialogs that ask for a picture file.
inline const std::string kPictureFileFilter =
    "图片文件(*.bmp;*.jpg;*.gif;*.png;*.tif)|*.bmp;*.jpg;*.gif;*.png;*.tif";

// Sets the filter, proposed file name, kind (0 open, 1 save), title and default suffix
// ("xlsx", empty for none: the dialog adds it to a name typed without one, before it asks about
// replacing a file of that name), keeps the initial folder, and shows the dialog modally. True
// when the operator chose a file; its full path, final as the dialog gave it, is then
// CommonDialogFileName().
bool ShowFileDialog(const std::string& filter, const std::string& fileName, int kind,
                    const std::string& title, const std::string& defaultSuffix = "");

// The save dialog of a copy of a stored picture (a reader's photo, an operator's avatar),
// proposing the name given; a name typed without a suffix gets ".png".
bool ShowPictureCopyDialog(const std::string& proposedName);

std::string CommonDialogFileName();
void SetCommonDialogFileName(const std::string& fileName);
void SetCommonDialogFolder(const std::string& folder);
