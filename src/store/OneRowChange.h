#pragma once

// A write guarded by checks that read the file (a code not yet used, no copy out), and a
// modify or delete of the one row that a code (or an id) finds. The checks and the write run
// in one transaction, so that nothing changes the file between them. A code is meant to be
// unique, but a file written by other means may hold it twice, or the row may be gone by the
// time the statement runs: a keyed change is kept only when it changed exactly that one row.

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/database/ExternalDatabase.h"

// Done: written and committed. Failed: the write (or its commit) failed. NoRow, SeveralRows:
// the keyed write changed no row or more than one, and was undone. Refused: a check refused
// the write (its caller says why). Unread: a check could not be read, or the transaction could
// not begin, or the write or its commit ran out on the busy wait (the file held by another
// program); the operator was told that nothing was written and chose not to try again.
enum class RowChange { Done, Failed, NoRow, SeveralRows, Refused, Unread };

// What the checks before a write found.
enum class CheckVerdict { Passed, Refused, Unread };

// Runs the checks, then the write, in one transaction begun before the checks read (BEGIN
// IMMEDIATE: no other connection writes in between); commits only when the checks passed and
// the write answered Done, and otherwise rolls back. When a check's read fails, the
// transaction cannot begin or the write or commit finds the file busy, nothing is written
// (everything is rolled back): the operator is told and asked to try again,
// and Yes runs the checks and the write anew. Neither callback may show a box (a box's message
// loop could run other writes into the open transaction): a refusing check records why, for
// its caller to say once this returns. Not for use inside another transaction.
RowChange WriteAfterChecks(platform::ExternalDatabase& connection,
                           const std::function<CheckVerdict()>& checks,
                           const std::function<RowChange()>& write);

// The write of a WriteAfterChecks that must change exactly one row, by the rows that the
// connection's last statement changed: Done, NoRow or SeveralRows; Failed when `executed` is
// false.
RowChange OneRowChanged(const platform::ExternalDatabase& connection, bool executed);

// A check that refuses the write when the statement (a COUNT) counts any row: `found` tells
// which; Unread when the count could not be read.
CheckVerdict RefusedWhenCounted(const platform::ExternalDatabase& connection,
                                const std::string& count, bool& found);

// An UPDATE or DELETE with no check: WriteAfterChecks of OneRowChanged.
RowChange ChangeOneRow(platform::ExternalDatabase& connection, const std::string& statement);

// Statements with no check, whatever rows they change, in one transaction (WriteAfterChecks):
// Done when every one ran, Failed when one failed.
RowChange ChangeRows(platform::ExternalDatabase& connection,
                     std::initializer_list<std::string> statements);
