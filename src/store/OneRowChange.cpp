#include "store/OneRowChange.h"

#include <functional>

namespace {

RowChange ChangeInTransaction(platform::ExternalDatabase& connection,
                              const std::function<bool()>& execute)
{
    if (!connection.BeginTransaction()) return RowChange::Failed;
    RowChange change = RowChange::Failed;
    if (execute()) {
        const int rows = connection.ChangedRows();
        change = rows == 1   ? RowChange::Done
                 : rows == 0 ? RowChange::NoRow
                             : RowChange::SeveralRows;
    }
    if (change == RowChange::Done && connection.CommitTransaction()) return RowChange::Done;
    connection.RollbackTransaction();
    return change == RowChange::Done ? RowChange::Failed : change;
}

}  // namespace

RowChange ChangeOneRow(platform::ExternalDatabase& connection, const std::string& statement)
{
    return ChangeInTransaction(connection, [&] { return connection.Execute(statement); });
}

RowChange ChangeOneRow(platform::ExternalDatabase& connection, const std::string& statement,
                       const std::string& bytes)
{
    return ChangeInTransaction(connection, [&] { return connection.Execute(statement, bytes); });
}
