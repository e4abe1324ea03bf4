// Borrow and return again and again at the desk: no record set is left open and every counter
// is exact afterwards. (The same cycles 10,000 times: loan_cycles_check.exe, a check that
// prints its figures.)
#include "circulation/CirculationFixture.h"

#include "circulation/CirculationWindow.h"
#include "circulation/LoanCycles.h"

using LoanCycles = CirculationFixture;

TEST_F(LoanCycles, TwoHundredBorrowsAndReturnsLeaveNoRecordSetOpenAndTheCountersExact)
{
    OpenDesk(kBorrowTag);
    const LoanCyclesOutcome outcome = RunLoanCycles(200, script);
    EXPECT_EQ(outcome.problem, "");
    EXPECT_EQ(outcome.cycles, 200);
    EXPECT_TRUE(outcome.handlesClear);
    EXPECT_EQ(outcome.freeRecordSets, 30);
    EXPECT_EQ(outcome.counters, outcome.expectedCounters);
    std::printf("%d cycles in %.1f s\n", outcome.cycles, outcome.seconds);
}
