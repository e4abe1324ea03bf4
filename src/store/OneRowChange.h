#pragma once

// A modify or delete of the one row that a code (or an id) finds. The code is meant to be
// unique, but a file written by other means may hold it twice, or the row may be gone by the
// time the statement runs: the change is kept only when it changed exactly that one row.

#include <string>

#include "platform/database/ExternalDatabase.h"

enum class RowChange { Done, Failed, NoRow, SeveralRows };

// Runs the UPDATE or DELETE in a transaction of its own and commits it only when it changed
// exactly one row (Done); otherwise rolls it back and answers why. The second form binds the
// bytes to the statement's only `?`. Not for use inside another transaction.
RowChange ChangeOneRow(platform::ExternalDatabase& connection, const std::string& statement);
RowChange ChangeOneRow(platform::ExternalDatabase& connection, const std::string& statement,
                       const std::string& bytes);
