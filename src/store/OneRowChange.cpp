/*
 * Runs a write inside one transaction and turns its outcome into a RowChange. ChangeOneRow and
 * ChangeRows hand WriteAfterChecks a write with no check; OneRowChanged turns a statement's result
 * into that write's answer; RefusedWhenCounted can serve as a check. A busy or unreadable outcome
 * is rolled back before the operator is asked to retry.
 */
#include "store/OneRowChange.h"

#include "store/BusyFile.h"

RowChange WriteAfterChecks(platform::ExternalDatabase& connection,
                           const std::function<CheckVerdict()>& checks,
                           const std::function<RowChange()>& write)
{
    for (;;) {
        // Unread stays when BeginTransaction fails, so a transaction that cannot begin also leads
        // to the retry question.
        RowChange change = RowChange::Unread;
        if (connection.BeginTransaction()) {
            const CheckVerdict verdict = checks ? checks() : CheckVerdict::Passed;
            // NoRow, SeveralRows and Refused pass the busy test untouched: they are rolled back
            // and returned without any question.
            change = verdict == CheckVerdict::Passed   ? write()
                     : verdict == CheckVerdict::Refused ? RowChange::Refused
                                                        : RowChange::Unread;
            if (change == RowChange::Done && connection.CommitTransaction()) return change;
            // A write or commit that ran out on the busy wait (another program reading the file
            // through the commit) is refused as a check that could not be read.
            if (change == RowChange::Done || change == RowChange::Failed)
                change = connection.LastWriteBusy() ? RowChange::Unread : RowChange::Failed;
            connection.RollbackTransaction();
        }
        // The box comes after the rollback: nothing may write into the transaction meanwhile.
        if (change != RowChange::Unread) return change;
        if (!OperatorRetriesRefusedWrite(connection)) return RowChange::Unread;
    }
}

RowChange OneRowChanged(const platform::ExternalDatabase& connection, bool executed)
{
    if (!executed) return RowChange::Failed;
    const int rows = connection.ChangedRows();
    // For example, 0 rows gives NoRow and 2 gives SeveralRows.
    return rows == 1 ? RowChange::Done : rows == 0 ? RowChange::NoRow : RowChange::SeveralRows;
}

CheckVerdict RefusedWhenCounted(const platform::ExternalDatabase& connection,
                                const std::string& count, bool& found)
{
    platform::DbValue rows;
    found = false;
    if (!connection.ReadValue(count, rows)) return CheckVerdict::Unread;
    // Comparing with 0.5 reads the value as a whole count: a count of 1 or more refuses, and 0
    // passes.
    found = rows.AsNumber() > 0.5;
    return found ? CheckVerdict::Refused : CheckVerdict::Passed;
}

RowChange ChangeOneRow(platform::ExternalDatabase& connection, const std::string& statement)
{
    return WriteAfterChecks(connection, nullptr, [&] {
        return OneRowChanged(connection, connection.Execute(statement));
    });
}

RowChange ChangeRows(platform::ExternalDatabase& connection,
                     std::initializer_list<std::string> statements)
{
    return WriteAfterChecks(connection, nullptr, [&] {
        // The first failing statement ends the loop, and WriteAfterChecks then rolls back the
        // statements that ran before it.
        for (const std::string& statement : statements)
            if (!connection.Execute(statement)) return RowChange::Failed;
        return RowChange::Done;
    });
}
