#pragma once

#include "platform/gui/Form.h"

#include <string>

// The circulation desk: one window in which an operator borrows, returns and renews copies
// and looks up loans. Its mode is its tag text (and its caption): the opener sets the tag
// before loading it, the mode buttons and the system-wide hot keys F2 to F4 change it while
// it is open (never in query mode).
inline const std::string kBorrowTag = "借书登记";
inline const std::string kReturnTag = "还书登记";
inline const std::string kRenewTag = "续借登记";
inline const std::string kQueryTag = "借还查询";

gui::Form& CirculationWindow();

// The mode switches of the three mode buttons and hot keys.
void SwitchToBorrowMode();
void SwitchToReturnMode();
void SwitchToRenewMode();

// Empties every reader and book field and the reader's loan list (the loan days and the
// renewal limit of the last reader stay).
void ResetCirculationForm();

// Lists every loan of the reader on show (by the card code in 证卡编号框): unreturned ones
// first, each group by due date, then barcode; an unreturned loan past its due date is
// marked "逾期". False when the read was given up (the busy box said why): then no reader is
// on show, so that an empty list never passes for a reader without loans.
bool FillReaderLoans();

// A click on the reader's loan list: shows the clicked loan's copy, in return mode for the
// desk's working modes.
void SelectReaderLoan();

// Selects the rows of the reader's loan list one after the other from the first, stopping at
// the first loan of the copy (column 3 the barcode) that is not returned (column 7 not "已还");
// when none is, the last row stays selected.
void SelectOpenLoanOfCopy(const std::string& barcode);

// Deletes the returned loans of the reader on show, the one that the reader look-up found,
// after the operator's confirmation, which names the reader. Refused, with a message, while no
// reader is on show or the card box no longer holds the card that the look-up found.
void ClearReaderReturnedLoans();

// Runs a delete of returned loans; false after saying so when the database refuses it.
bool DeleteReturnedLoans(const std::string& statement);

// The operator's rights on the desk (清除记录按钮, 确定借还): written now and for every later
// opening of the desk in this run (an open desk in query mode keeps both disabled meanwhile).
void ApplyDeskRights(bool clearReturnedLoans, bool commitLoans);

// For the openers that put a loan on the desk before the operator sees it (the overdue
// reminder, the main list's double click and loan details): the desk loaded hidden in return
// mode, as a fresh one (a desk already open is closed and opened again). Loaded modal, the load
// returns at once and the wait begins at the first show.
gui::Form& LoadDeskForReturn(gui::LoadMode mode);
// The text into the desk's reader or book search box, looked up as Enter there does.
void SearchDeskForReader(const std::string& text);
void SearchDeskForCopy(const std::string& text);

// The main window's openers: the desk in borrow mode, or in query mode (look only).
void OpenCirculationDesk();
void OpenCirculationQuery();
