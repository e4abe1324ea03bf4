#pragma once

#include "platform/database/DbValue.h"

#include <memory>
#include <string>

namespace platform {

// The external-database object: one connection to the library's database file, which it
// reaches through SQLite. It accepts the Jet (Access) SQL that the program writes and
// translates it (date literals #2018/05/12#, true, [names], like, case-insensitive text).
// Texts cross this interface as GBK; the file holds UTF-8.
//
// Failures never throw and never surface error text: a query gives the handle 0, an
// execution false. The object is safe to use from several threads (calls are serialised).
class ExternalDatabase {
public:
    ExternalDatabase();
    ~ExternalDatabase();
    ExternalDatabase(const ExternalDatabase&) = delete;
    ExternalDatabase& operator=(const ExternalDatabase&) = delete;

    // Opens the file for reading and writing with the database password; false when the
    // file is missing, cannot be written (read-only, or held by another program), is not a
    // database of ours, or the password does not match.
    bool Open(const std::string& file, const std::string& password);
    // Why the last Open failed (None after one that succeeded).
    enum class OpenFailure { None, Missing, InUse, ReadOnly, NotOurDatabase };
    OpenFailure LastOpenFailure() const;
    // Ends the connection; its open record sets are lost.
    void Close();
    bool IsOpen() const;

    // Runs a query; the record set stands on its first row. At most 30 record sets may be
    // open at once: a query beyond that gives 0, as does a statement that fails.
    int Query(const std::string& statement);
    bool First(int recordSet);
    bool Next(int recordSet);
    // True after the last row, for an empty record set and for a handle naming none.
    bool End(int recordSet) const;
    // By exact column name (letter case included), or by 1-based position.
    DbValue Read(int recordSet, const std::string& column) const;
    DbValue Read(int recordSet, int position) const;
    // Frees the slot; an unknown handle does nothing; handle 0 closes every record set.
    void CloseRecordSet(int recordSet);

    // Runs a statement; true on success.
    bool Execute(const std::string& statement);
    // Runs a statement whose only `?` is bound to the bytes (a picture).
    bool Execute(const std::string& statement, const std::string& bytes);
    // The rows that the last Execute of this connection inserted, changed or deleted; 0 after
    // a failed one. An update or delete that must change a row checks it.
    int ChangedRows() const;

    bool BeginTransaction();
    bool CommitTransaction();
    bool RollbackTransaction();

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

// Closes the record set of a handle kept by its user and clears the handle. A handle of 0 (a
// query that failed) closes nothing, where CloseRecordSet(0) would close every record set of
// the connection, also those of other handlers and threads.
void CloseSharedRecordSet(ExternalDatabase& connection, int& handle);

// Runs a query into a handle kept by its user (0 when it failed), closing the record set that
// the handle still named first: a handler that runs while another waits in a message box
// (a hot key) never leaves the other's record set open behind an overwritten handle.
void QueryIntoSharedRecordSet(ExternalDatabase& connection, int& handle,
                              const std::string& statement);

// A text value for a statement: the text between single quotes, every quote inside doubled,
// so that typed text never changes the statement. "O'Neil" gives "'O''Neil'".
std::string SqlText(const std::string& value);

}  // namespace platform
