#pragma once

#include "platform/gui/Form.h"

// The circulation desk's search dialog: finds a reader ("读者查找") or a copy ("图书查找") by
// part of its input code or its name, and hands the picked row to the desk's search box and
// look-up. Opened modal by the desk's two "…" buttons.
gui::Form& SearchWindow();

void OpenReaderFinder();
void OpenBookFinder();

// Fills the match list from the search box and the combo (input code or name).
void RunSearch();

// Hands the list's current row to the circulation desk and closes the dialog.
void PickSearchResult();
