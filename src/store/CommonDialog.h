#pragma once

#include <string>

// The common file dialog of the main window (its component 通用对话框), shared by every window;
// only one dialog is open at a time. Its settings stay from one use to the next.

// The filter of the dialogs that ask for a picture file.
inline const std::string kPictureFileFilter =
    "图片文件(*.bmp;*.jpg;*.gif;*.png;*.tif)|*.bmp;*.jpg;*.gif;*.png;*.tif";

// Sets the filter, proposed file name, kind (0 open, 1 save) and title, keeps the initial
// folder, and shows the dialog modally. True when the operator chose a file; its full path is
// then CommonDialogFileName().
bool ShowFileDialog(const std::string& filter, const std::string& fileName, int kind,
                    const std::string& title);

// Shows the dialog with its settings as they stand: true when a file was chosen. A cancel
// empties the file name.
bool ShowCommonDialog();

std::string CommonDialogFileName();
void SetCommonDialogFileName(const std::string& fileName);
void SetCommonDialogKind(int kind);
void SetCommonDialogFolder(const std::string& folder);
// The suffix added to a typed name that has none ("xlsx"); empty for none.
void SetCommonDialogSuffix(const std::string& suffix);
