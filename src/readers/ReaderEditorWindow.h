#pragma once

#include <string>

#include "platform/gui/Form.h"

// The reader editor: registers a new reader (any tag but "修改"; the opener sets "注册"), or
// changes (counters and photo included) or deletes the reader of the main list's selected row
// (tag "修改"). Both modes are non-modal. The photo on show is written by the next save.
inline const std::string kReaderRegisterTag = "注册";
inline const std::string kReaderEditTag = "修改";

gui::Form& ReaderEditorWindow();

// The main window's opener (读者注册按钮, menu "读者信息注册"): the editor in register mode.
void OpenReaderEditorForAdd();

// Opens the reader of 超级列表框's selected row (the card code in column 1, as the reader list
// shows it) in edit mode. For the shared list's double-click and menu "读者信息修改".
void OpenReaderForEdit();

// The editor's routines, bound to its controls (ReaderEditorSave.cpp and ReaderPhoto.cpp).
// A register stores the card without its blanks and refuses a card that a reader holds,
// blanks aside. A modify writes a loan counter only when the operator changed it (a whole
// number of 0 or more; the copies out no fewer than the reader's open loans), and only while
// the stored value is still the one read at opening, which the counter box's tag holds. A
// delete is refused while the counter or the loan table shows a copy out.
void SaveReader();
void DeleteReader();
// The left button on 照片框: a picture file chosen in the open dialog becomes the photo on
// show; a file that is no picture or larger than 2 MB is refused and nothing changes.
void ImportReaderPhoto();
// The right button on 照片框: the photo's bytes, unchanged, to the file chosen in the save
// dialog (".png" added when the name lacks it); the typed name is only the name proposed.
void SaveReaderPhotoAsPng();
