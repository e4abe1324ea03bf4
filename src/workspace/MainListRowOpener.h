#pragma once

// A double click on the shared list 超级列表框 opens its selected row: a copy in the book editor
// and a reader in the reader editor (both in edit mode, non-modal), a loan in the circulation
// desk in return mode, modal (the call returns when the desk closes). An unreturned loan's copy
// is looked up and that loan's row selected in the reader's loans; for a returned loan the
// reader is looked up. Nothing opens without a selected row (column 1 empty) or in a list of
// no mode.
void OpenMainListRow();
