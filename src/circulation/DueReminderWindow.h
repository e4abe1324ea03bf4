#pragma once

#include "platform/gui/Form.h"

#include <string>

// The reminder of overdue loans ("到期书刊提醒"). Its opener runs OverdueLoansStatement() into
// Globals().CurrentRecordSet and loads the window modal when the first row holds a card code;
// the window's creation lists that record set and closes it.
gui::Form& DueReminderWindow();

// The overdue query: every unreturned loan due before today (a loan due today is not overdue).
std::string OverdueLoansStatement();

// Runs the overdue query and, when a loan is overdue, shows the reminder modal (the call
// returns when it closes). The login calls this after a successful login.
void CheckOverdueLoans();

// A click on the reminder's list: the circulation desk in return mode on that loan, modal.
void OpenReturnFromReminder();

// The loan menu's "清除全部记录": after the super administrator's password, deletes every
// returned loan and shows the remaining loans on the main list.
void ClearAllReturnedLoans();
