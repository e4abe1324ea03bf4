#pragma once

#include "platform/database/ExternalDatabase.h"

#include <string>

// The two connections to the library's database. MainConnection belongs to the main window
// (its component 外部数据库) and is open from the main window's creation to the shut-down;
// LoginConnection belongs to the login window while it exists.
platform::ExternalDatabase& MainConnection();
platform::ExternalDatabase& LoginConnection();

// Opens the connection on the library's database file with the database password; false as
// ExternalDatabase::Open (its LastOpenFailure says why).
bool OpenOnDatabaseFile(platform::ExternalDatabase& connection);

// Closes every connection the program holds to the database file (the two above; an account
// worker's own connection is waited out through DatabaseFileGuard.h instead). Work on the file
// as a whole needs it: a connection left open keeps the file, and a rename over it fails.
void CloseEveryConnection();
// The shut-down's: every connection closed, and none opened again by a retry
// (OperatorRetriesAfter) for the rest of the run.
void CloseEveryConnectionForGood();
bool EveryConnectionClosedForGood();

// The database password: a setting whose default is the program's built-in value.
std::string DatabasePassword();
