#pragma once

// A read that the database file did not answer (another program holds it past the busy wait)
// is said as such, never taken for "no such row", "no rows" or "0": the operator is told that
// the file is busy and offered to try again.

#include <functional>
#include <string>

#include "platform/database/ExternalDatabase.h"

// A look-up or a list of `connection` that could not be read: true when the operator asks to
// read again. False at once while the connection is closed (a restore or a shut-down replaces
// the file: there is nothing to retry).
bool OperatorRetriesBusyRead(const platform::ExternalDatabase& connection);

// A check that guards a write could not be read: the write was refused and nothing was
// written. True when the operator asks to try the save again; false at once while the
// connection is closed.
bool OperatorRetriesRefusedWrite(const platform::ExternalDatabase& connection);

// Runs a read of `connection` until it answers true, asking OperatorRetriesBusyRead after each
// failure; false once the operator gives it up.
[[nodiscard]] bool ReadWhileOperatorRetries(const platform::ExternalDatabase& connection,
                                            const std::function<bool()>& read);

// The same for a query into a handle kept by its user (QueryIntoSharedRecordSet).
[[nodiscard]] bool QueryWhileOperatorRetries(platform::ExternalDatabase& connection, int& handle,
                                             const std::string& statement);
