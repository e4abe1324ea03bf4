#pragma once

#include <string>

// The circulation desk reads through the main connection into the shared record-set handles
// of the global state (closed with CloseSharedRecordSet of workspace/ListServices.h). These
// helpers keep each read in one line.

// Runs the query on the main connection into the handle (0 when it failed: a failed query
// reads as an empty record set) and moves it to its first row. A record set that the handle
// still named is closed first.
void QueryInto(int& handle, const std::string& statement);

// A column of the current row as the program shows it ("" for an empty or missing column).
std::string FieldText(int handle, const std::string& column);
std::string FieldText(int handle, int position);
