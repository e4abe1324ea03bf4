#pragma once

// The home page's background: a picture of the operator's choice or the built-in one, chosen
// with the main window's labels over the thumbnail 更换背景图片 and kept in User.ini (Config
// 背景 "1" custom or "0" built-in, 图片 the custom picture's path).

#include <string>

// A picture file larger than this is never read as the background.
constexpr long long kLargestBackgroundBytes = 2 * 1024 * 1024;

// Left press on 更换背景标签: while no custom picture is held, asks for a picture file. A
// chosen picture becomes the background and the thumbnail; a chosen file larger than
// kLargestBackgroundBytes (refused before it is read) or that is not a picture this program
// shows is refused with a message and the built-in background stays. A cancel empties 图片 and
// leaves 背景 as it was.
void ChooseBackgroundPicture();

// Whether the file is larger than kLargestBackgroundBytes (a missing file is not). Any thread.
bool IsBackgroundFileTooLarge(const std::string& path);

// Left press on 更换背景标签2 ("X"): back to the built-in background.
void RemoveBackgroundPicture();

// The labels follow the thumbnail: the "X" shows and the caption "更换背景" hides while it
// holds a picture.
void ShowBackgroundLabels();
