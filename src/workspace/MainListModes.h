#pragma once

// The modes of MainWindow's shared list 超级列表框: books, readers or loans, the mode being the
// list's tag. Showing a mode rebuilds its columns, rows with status icons, the search-field
// choices, the statistics panel's captions and counts, and the top-ten ranking. The page
// routines show a mode and mark the navigation column; a filter link refills the rows of the
// current mode with one subset.

#include <string>
#include <vector>

#include "workspace/ListServices.h"

inline constexpr const char* kBookListTag = "书刊列表";
inline constexpr const char* kReaderListTag = "读者列表";
inline constexpr const char* kLoanListTag = "借还列表";

// When the list's rows could not be read and the operator gave them up (the busy box said so),
// no count and no ranking are shown, and no more reads are made.
void ShowBookList();
void ShowReaderList();

// Which loans the list shows; the panel always counts the whole loan table.
enum LoanListKind { kAllLoans = 0, kUnreturnedLoans = 1, kOverdueLoans = 2 };
void ShowLoanList(int kind);

// Shows the list's current mode (its tag) again from the database, without turning the page:
// for a list whose file was replaced. Its full list comes back, as at any mode change (all the
// loans, after the unreturned or overdue ones; every row of the mode, after a filter or a
// search). False when the list shows no mode yet.
bool ShowMainListModeAgain();

// The page of a mode's full list (kBookListTag, kReaderListTag or kLoanListTag: all the loans)
// with its navigation button marked; false when its rows were given up or the tag names no
// mode. The three page routines below show it.
bool ShowListPage(const std::string& modeTag);
void ShowBookListPage();
void ShowReaderListPage();
void ShowLoanListPage();
void ShowUnreturnedLoans();
// The overdue loans, as the home page's overdue count opens them.
void ShowOverdueLoansPage();

// Link 1 to 5 of the statistics panel: the rows of the current mode's subset (books: all,
// lent, in stock, lost, new; readers: all, then each built-in category; loans: all, returned,
// unreturned, returned, overdue). Hides the loan-details pop-up first.
void FilterMainList(int link);

// The day after which a copy counts as new: today minus the 新旧书 days of User.ini, as a
// statement writes a date ("2018/05/12").
std::string NewBookBoundaryDate();

// The default icon and the icon rules of a mode's full list, by the mode's tag (icon 0 and no
// rules for another tag); the search fills its rows with them.
struct ModeIcons {
    int defaultIcon = 0;
    std::vector<ListIconRule> rules;
};
ModeIcons IconsOfMode(const std::string& modeTag);
