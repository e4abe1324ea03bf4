#pragma once

// A read that the database file did not answer (another program holds it past the busy wait)
// is said as such, never taken for "no such row", "no rows" or "0": the operator is told that
// the file is busy and offered to try again.

#include <functional>
#include <string>

#include "platform/database/ExternalDatabase.h"

// Asks the question of a read or write of `connection` that the file did not answer: true
// when the operator asks to try again. It is asked whatever the connection's state, so that
// one found closed is said too, never taken for the operator's No; for the retry, a closed
// connection is opened again (one whose opening the busy file refused, or that a backup or a
// restore closed while another box was up), but after the shut-down has closed them for good.
bool OperatorRetriesAfter(platform::ExternalDatabase& connection, const std::string& question);

// A look-up or a list of `connection` that could not be read: true when the operator asks to
// read again (OperatorRetriesAfter).
bool OperatorRetriesBusyRead(platform::ExternalDatabase& connection);

// A check that guards a write could not be read, or the write or its commit found the file
// busy: the write was refused and nothing was written. True when the operator asks to try the
// save again (OperatorRetriesAfter).
bool OperatorRetriesRefusedWrite(platform::ExternalDatabase& connection);

// Runs a read of `connection` until it answers true, asking OperatorRetriesBusyRead after each
// failure; false once the operator gives it up.
[[nodiscard]] bool ReadWhileOperatorRetries(platform::ExternalDatabase& connection,
                                            const std::function<bool()>& read);

// The same for a query into a handle kept by its user (QueryIntoSharedRecordSet).
[[nodiscard]] bool QueryWhileOperatorRetries(platform::ExternalDatabase& connection, int& handle,
                                             const std::string& statement);
