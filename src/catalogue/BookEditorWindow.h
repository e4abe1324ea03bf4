#pragma once

#include <string>

#include "platform/gui/Form.h"
#include "platform/gui/ListView.h"

// The book editor: enters new copies one after another (tag "添加"; after each add the barcode
// box is emptied and the other fields stay for the next copy of the same title), or changes,
// marks lost or deletes one copy (tag "修改"). Any tag but "修改" means add.
inline const std::string kBookAddTag = "添加";
inline const std::string kBookEditTag = "修改";

gui::Form& BookEditorWindow();

// The main window's opener (新书入库按钮, menu "新书入库"): the editor in add mode, modal; returns
// when the editor closes.
void OpenBookEditorForAdd();

// Opens the copy of the list's selected row (its barcode in column 4, as the book list shows
// it) in edit mode, non-modal. For the shared list's double-click and menu "书刊信息修改".
void OpenBookForEdit(gui::ListView& list);

// The editor's routines, bound to its controls (BookEditorSave.cpp holds the writes).
void SaveBook();
void DeleteBook();
// Puts back the form's defaults (an add with 清除 checked): the shelf "A-1", the publication
// date "2010/10", the edition "第一版", the price "0.00", the remark "图书完好！", the three
// editable combos at their first item, every other field box empty.
void RestoreBookFormDefaults();
// After a save: the shared list shows the copies of the same title (kind 1) or of the same
// book type (kind 2) as the editor's boxes.
void ShowBooksLikeEdited(int kind);
