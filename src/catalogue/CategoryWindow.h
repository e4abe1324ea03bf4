#pragma once

#include <string>

#include "platform/gui/Form.h"

// One window for the two small look-up tables: the book types of 书刊类别 (tag "书刊类型管理")
// and the reader categories of 读者类别 (any other tag; the main window uses "读者类别管理").
// It adds rows, renames a category everywhere (the copies or readers that carry its name, in
// one transaction with the row) and deletes rows other than the built-in ones. No two rows
// share a book-type code, a book-type name or a reader category's name, blanks and letter case
// aside (a rename onto another row's name would merge the two for good); a code is stored
// without its blanks. The edit boxes show the current row, however the selection moves.
inline const std::string kBookTypeTag = "书刊类型管理";
inline const std::string kReaderCategoryTag = "读者类别管理";

gui::Form& CategoryWindow();

// Opens the window in the mode of the tag: non-modal from the main window's two buttons, modal
// from the book editor. A window already open non-modal turns to the new mode (its caption,
// boxes, columns and rows) and comes to the front; a modal opening closes it first, so that
// the opener waits on a fresh window.
void OpenCategoryWindow(const std::string& tag, gui::LoadMode mode);

// The main window's 书刊类别管理按钮 and 读者类别管理按钮.
void OpenBookTypeManagement();
void OpenReaderCategoryManagement();

// The window's routines, bound to its controls.
void ShowCategoryRow();
void AddCategory();
void ModifyCategory();
void DeleteCategory();
