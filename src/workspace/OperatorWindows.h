#pragma once

// The windows that an operator opens from the main window: the editors, the category window,
// the circulation desk and its search, the overdue reminder, user administration, the
// colour-tone window and the quick guide. They belong to the operator who opened them; a change
// of operator closes them all.

// Closes every one of them that is open, as its close does: what was typed in an editor and not
// saved is dropped, and nothing asks. A window opened over another goes first.
void CloseOperatorWindows();
