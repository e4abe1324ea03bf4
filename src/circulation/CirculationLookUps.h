#pragma once

#include <string>

// The two look-ups behind the circulation desk's search boxes. Both are key handlers of their
// boxes (LookUpReader acts on Tab, Enter and Space, LookUpBook on Enter and Space; other keys
// do nothing) and are called with Enter by the windows that write a search text first.

// Finds the reader by card code or name (the reader combo), fills the reader panel, takes the
// loan days and renewal limit of the reader's category and lists the reader's loans.
void LookUpReader(int key);

// Finds the copy by ISBN then barcode, or by title (the book combo), fills the book panel and
// acts by the desk's mode: borrow refuses a lent or lost copy, return and renew bring up the
// borrower of its open loan, query shows its borrower.
void LookUpBook(int key);

// Empties the reader search box and the reader fields; the reader found before is forgotten
// (no commit or clearing works for a card typed into the emptied panel).
void ClearReaderPanel();

// Empties the book search box and the nine book fields.
void ClearBookPanel();

// Copies the current row of CurrentRecordSet (a copy of 书刊库) into the book fields.
void ShowBookFields();

// The reader and the copy that the look-ups last found. The commit works for these and for no
// code typed into the panels since: the loan days and renewal limit on hand are this reader's.
struct DeskFinds {
    std::string card;  // the reader's card code and name
    std::string name;
    std::string barcode;  // the copy's
};
const DeskFinds& LastFinds();

// Shows the barcode of the copy found in 书刊条码框, the copy that a commit then works for.
void ShowFoundBarcode(const std::string& barcode);

// The card box (证卡编号框) still shows the reader that the last reader look-up found, the
// barcode box the copy; false after saying that the look-up is to be made again.
bool StillTheFoundReader();
bool StillTheFoundCopy();
