#pragma once

// The circulation desk's commit button: records a loan (borrow mode), closes the copy's open
// loan (return mode) or pushes its due date back by seven days (renew mode), from the fields
// that the look-ups filled. Each operation writes its rows in one transaction: the loan, the
// copy and the reader change together or not at all.
void CommitLoanOperation();

// Enter on the commit button commits; other keys do nothing.
void OnCommitButtonKey(int key);
