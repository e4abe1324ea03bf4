#pragma once

// The loan-details pop-up of the shared list in loan mode: the group 详细信息列表框 on the table
// page with its list 详细信息超级列表框 (the columns of list type 4) and the button 关闭详情按钮.
// A left click on a returned loan shows its record in two rows, the borrowing ("借书", the
// green book, the borrowing operator and 借书备注) and the return ("还书", the blue book, the
// returning operator and 备注), each with the loan's id as item data, next to the mouse pointer.

// Left click on 超级列表框 (loan mode only): the selected loan's record when it is returned;
// for any other row, or none, and for a loan the database no longer holds, the pop-up hides.
// The loan is found by its card code, its barcode and its borrow date, which the list shows
// as 2018年5月12日 and the statement compares as the stored date.
void ShowLoanDetails();

// Double click on 详细信息超级列表框: hides the pop-up and, on a row, opens the circulation desk
// in return mode (non-modal) on the loan's reader.
void OpenReturnFromDetails();

// 关闭详情按钮: hides the pop-up.
void CloseLoanDetails();

// 超级列表框 lost the focus: the pop-up hides unless a row of its list is selected.
void OnMainListLostFocus();
