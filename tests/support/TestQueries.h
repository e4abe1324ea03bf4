#pragma once

// Reading the database in a test's own checks: a query that fails fails the test, so that a
// check of "no such row" or "0" can never pass on a read that did not happen.

#include <gtest/gtest.h>

#include <string>

#include "platform/database/ExternalDatabase.h"

// The record set of a query that must succeed; 0 (and a failure of the test) when it fails.
inline int QueryHandle(platform::ExternalDatabase& db, const std::string& statement)
{
    int set = 0;
    if (!db.Query(statement, set)) ADD_FAILURE() << "the query failed: " << statement;
    return set;
}
