#pragma once

#include "platform/gui/services/ServiceScript.h"

#include <string>

// Borrow and return cycles at the circulation desk on the small library (SmallLibrary.h): in
// cycle i reader R001 or R002 (in turn) borrows copy B001, B004 or B006 (in turn) and returns
// it, each through the desk's own look-ups and commit with the success message answered from
// the script. Every 100 cycles the returned loans are deleted, as the clearing of returned
// loans does, so that the lists that each commit refreshes stay the size they have in use.
struct LoanCyclesOutcome {
    int cycles = 0;
    double seconds = 0;
    int freeRecordSets = 0;     // of the main connection's 30 afterwards
    bool handlesClear = false;  // every shared record-set handle 0 afterwards
    std::string counters;       // each copy's status and counter, each reader's counters
    std::string expectedCounters;
    std::string problem;  // the first thing that did not go as an operator would expect
};

// The desk must be open in borrow mode; it is left so.
LoanCyclesOutcome RunLoanCycles(int cycles, platform::ServiceScript& script);
