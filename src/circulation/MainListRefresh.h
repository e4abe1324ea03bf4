#pragma once

// The circulation desk's calls into the main window's shared list, in one place.

// After a borrow, return or renewal: the main list shows all loans and the main window turns
// to its table page.
void ShowAllLoansOnTablePage();

// After returned loans are cleared: the main list shows the remaining loans, without turning
// the page.
void ShowAllLoansOnMainList();
