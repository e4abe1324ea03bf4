#pragma once

#include <string>

// The circulation desk reads through the main connection into the shared record-set handles
// of the global state (closed with CloseSharedRecordSet of workspace/ListServices.h). These
// helpers keep each read in one line.

// Runs the query on the main connection into the handle and moves it to its first row. A
// record set that the handle still named is closed first. False when the query failed (the
// file held by another program): the handle is 0 then, which is no empty record set.
[[nodiscard]] bool QueryInto(int& handle, const std::string& statement);

// QueryInto for a look-up or a list: while the query fails the operator is told that the file
// is busy and asked whether to read again. False when the read was given up.
[[nodiscard]] bool ReadInto(int& handle, const std::string& statement);

// A column of the current row as the program shows it ("" for an empty or missing column).
std::string FieldText(int handle, const std::string& column);
std::string FieldText(int handle, int position);
