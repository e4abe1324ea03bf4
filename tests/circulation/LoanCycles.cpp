/*
 * Runs borrow-and-return cycles through the circulation desk's own look-up and commit functions
 * and reports how they went. Counts reads each copy's status and times lent and each reader's loan
 * and unreturned counts from the database. RunLoanCycles reads them once before the loop, adds the
 * loans each cycle should make, and at the end compares that text with a fresh read. Each cycle
 * fills a box and calls its look-up with Enter, commits, switches the tag to return mode, looks up
 * the copy again and commits, with one script answer queued per commit. Afterwards it checks the
 * shared record-set handles and counts how many of 30 record sets can still be opened.
 */
#include "circulation/LoanCycles.h"

#include "app/GlobalState.h"
#include "circulation/CirculationLookUps.h"
#include "circulation/CirculationWindow.h"
#include "circulation/LoanCommit.h"
#include "platform/gui/Gui.h"
#include "store/Connections.h"

#include <chrono>
#include <map>

namespace {

// Cycle i takes reader i % 2 and copy i % 3, so the pairs repeat every 6 cycles; cycle 4, for
// example, lends B004 to R001.
const char* const kReaders[] = {"R001", "R002"};
const char* const kCopies[] = {"B001", "B004", "B006"};

// A failed read yields a marker text in place of a value, so the failure shows up in the counters
// rather than going unnoticed.
std::string FirstText(const std::string& statement)
{
    platform::DbValue value;
    return MainConnection().ReadValue(statement, value) ? value.AsText() : "(query failed)";
}

// Each copy's status and times lent, each reader's loans and unreturned loans: as the file
// holds them, or as given.
struct Counts {
    std::map<std::string, std::string> copyStatus;
    std::map<std::string, int> copyLoans, readerLoans, readerOpen;

    static Counts Read()
    {
        Counts counts;
        for (const char* copy : kCopies) {
            const std::string where = std::string(" from [书刊库] where [书刊条码]='") + copy + "'";
            counts.copyStatus[copy] = FirstText("select [状态]" + where);
            counts.copyLoans[copy] = std::stoi(FirstText("select [被借次数]" + where));
        }
        for (const char* reader : kReaders) {
            const std::string where =
                std::string(" from [读者库] where [证卡编码]='") + reader + "'";
            counts.readerLoans[reader] = std::stoi(FirstText("select [借书次数]" + where));
            counts.readerOpen[reader] = std::stoi(FirstText("select [未还本数]" + where));
        }
        return counts;
    }

    // std::map iterates in key order, so two Counts with equal values always give the same text
    // and can be compared as strings.
    std::string Text() const
    {
        std::string text;
        for (const auto& [copy, loans] : copyLoans)
            text += copy + (copyStatus.at(copy) == "在库" ? " on the shelf, lent " : " away, lent ") +
                    std::to_string(loans) + "; ";
        for (const auto& [reader, loans] : readerLoans)
            text += reader + " borrowed " + std::to_string(loans) + ", unreturned " +
                    std::to_string(readerOpen.at(reader)) + "; ";
        return text;
    }
};

// Looks up with the key Enter, as the box's key handler does.
void LookUp(const char* box, const std::string& text, void (*lookUp)(int))
{
    // Fills the box and then calls the look-up with Enter, just as pressing Enter in that box
    // would.
    CirculationWindow()[box].SetText(text);
    lookUp(gui::key::Enter);
}

}  // namespace

LoanCyclesOutcome RunLoanCycles(int cycles, platform::ServiceScript& script)
{
    LoanCyclesOutcome outcome;
    gui::Form& desk = CirculationWindow();
    Counts expected = Counts::Read();

    const auto start = std::chrono::steady_clock::now();
    // The loop stops after the first cycle that sets a problem, so the problem always names the
    // first failure.
    for (int i = 0; i < cycles && outcome.problem.empty(); ++i) {
        const std::string reader = kReaders[i % 2];
        const std::string copy = kCopies[i % 3];
        LookUp("读者查找条件编辑框", reader, LookUpReader);
        LookUp("书刊查找条件编辑框", copy, LookUpBook);
        // One answer for the success box of the borrow; the return below queues its own.
        script.AnswerMessageBox(0);
        CommitLoanOperation();
        // Setting the tag switches the desk to return mode without clicking the button.
        desk.SetTag(kReturnTag);
        LookUp("书刊查找条件编辑框", copy, LookUpBook);
        // In return mode the look-up shows who holds the copy, which must be the reader who has
        // just borrowed it.
        if (desk["证卡编号框"].Text() != reader)
            outcome.problem = "cycle " + std::to_string(i) + ": " + copy + " not lent to " + reader;
        script.AnswerMessageBox(0);
        CommitLoanOperation();
        desk.SetTag(kBorrowTag);
        // Only the loan counts rise; each copy is returned in the same cycle, so its status and
        // the reader's unreturned count should end as they were read.
        ++expected.copyLoans[copy];
        ++expected.readerLoans[reader];
        // An answer left unused, or a box that found none, means a box other than the two success
        // messages was shown or expected.
        if (script.RanDry() || script.RemainingAnswers() != 0)
            outcome.problem = "cycle " + std::to_string(i) + ": a box other than the two "
                              "success messages";
        // After cycles 100, 200 and so on, the returned loans are deleted and the script's record
        // is cleared, so the loan table and the record stay small.
        if (i % 100 == 99) {
            MainConnection().Execute("delete from [借还表] where [还否]='已还'");
            script.ClearRecord();
        }
        // Counts the cycle even when it set a problem, so cycles shows how far the run got.
        outcome.cycles = i + 1;
    }
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const GlobalState& g = Globals();
    outcome.handlesClear = g.CurrentRecordSet == 0 && g.SecondRecordSet == 0 &&
                           g.ThirdRecordSet == 0 && g.FourthRecordSet == 0 &&
                           g.FifthRecordSet == 0;
    // Query returns whether a set could be opened; opening into all 30 slots and then closing each
    // gives 30 only when no set was still held.
    int sets[30] = {};
    for (int& set : sets)
        outcome.freeRecordSets += MainConnection().Query("select * from [读者库]", set);
    for (int set : sets)
        MainConnection().CloseRecordSet(set);
    outcome.counters = Counts::Read().Text();
    outcome.expectedCounters = expected.Text();
    return outcome;
}
