// Check (not a test of the suite, for its run time): borrow and return cycles at the desk on the
// small library, 10,000 unless a number is given, then prints the figures: time, record sets
// of the main connection still free, the shared handles, and each copy's and reader's counters
// beside the expected ones. Exit code 0 when all is as expected.
//
//     loan_cycles_check.exe <folder> [cycles]
//
// The folder receives a fresh copy of the delivered Library.mdb (run-loan-cycles.sh gives one
// in memory, /dev/shm, where the file system's flushes cost nothing).
#include "app/GlobalState.h"
#include "circulation/CirculationWindow.h"
#include "circulation/LoanCycles.h"
#include "circulation/SmallLibrary.h"
#include "platform/database/DatabasePassword.h"
#include "platform/gui/Gui.h"
#include "platform/text/CalendarDate.h"
#include "store/Connections.h"
#include "support/TestFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: loan_cycles_check <folder> [cycles]\n");
        return 2;
    }
    const std::filesystem::path database = std::filesystem::path(argv[1]) / "Library.mdb";
    std::filesystem::copy_file(DeliveredDatabase(), database,
                               std::filesystem::copy_options::overwrite_existing);
    const int cycles = argc > 2 ? std::atoi(argv[2]) : 10000;
    CreateGlobalState();
    Globals().DatabasePath = GbkPath(database);
    Globals().CurrentUserName = "超级管理员";
    platform::SetTodayForTesting([] { return platform::CalendarDate{2018, 1, 20}; });
    if (!MainConnection().Open(Globals().DatabasePath, platform::kDefaultDatabasePassword) ||
        !AddSmallLibrary()) {
        std::fprintf(stderr, "cannot set up the small library in %s\n", argv[1]);
        return 1;
    }
    platform::ServiceScript script;
    OpenCirculationDesk();
    const LoanCyclesOutcome outcome = RunLoanCycles(cycles, script);
    CirculationWindow().Unload();
    MainConnection().Close();

    std::printf("borrow and return cycles: %d in %.1f s (%.2f ms a cycle)\n", outcome.cycles,
                outcome.seconds, outcome.seconds * 1000 / std::max(outcome.cycles, 1));
    std::printf("record sets of the main connection free afterwards: %d of 30\n",
                outcome.freeRecordSets);
    std::printf("shared record-set handles all 0: %s\n", outcome.handlesClear ? "yes" : "no");
    std::printf("counters:  %s\nexpected:  %s\n", outcome.counters.c_str(),
                outcome.expectedCounters.c_str());
    if (!outcome.problem.empty())
        std::printf("problem: %s\n", outcome.problem.c_str());
    const bool good = outcome.cycles == cycles && outcome.freeRecordSets == 30 &&
                      outcome.handlesClear && outcome.counters == outcome.expectedCounters &&
                      outcome.problem.empty();
    std::printf("%s\n", good ? "as expected" : "NOT as expected");
    return good ? 0 : 1;
}
