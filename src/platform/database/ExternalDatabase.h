#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/database/DbValue.h"

namespace platform {

// One row handed by ExternalDatabase::ReadRows: its fields by 1-based position, as Read gives
// them (Empty beyond the fields).
class RowValues {
public:
    virtual ~RowValues() = default;
    virtual int FieldCount() const = 0;
    virtual DbValue Field(int position) const = 0;
};

// The keys of a list's rows in the order of its select (ExternalDatabase::ReadRowKeys): field
// 1 of each row as a number (the record's id), and the other fields as texts, as Read would
// give them, each field's texts kept once per distinct value.
struct RowKeys {
    std::vector<std::int64_t> ids;
    int fields = 0;                               // the fields after the first
    std::vector<std::uint32_t> values;            // row r's field f at r * fields + f:
    std::vector<std::vector<std::string>> texts;  // the index of its text in texts[f]
};

// A select planned to be read a range of rows at a time, in the order of its ORDER BY
// (ExternalDatabase::PlanRowRanges). Its parts are the object's own business.
struct RowRangePlan {
    bool ranged = false;  // false: the order comes only from reading every row (ReadRowKeys)
    std::size_t rowCount = 0;
    std::string statement;                     // UTF-8
    std::vector<std::string> groupConditions;  // the groups of rows, in order
    // Order terms whose order is restored among the rows that agree on the first
    // `exactTerms` of them (which SQLite orders exactly).
    std::vector<std::string> restoredTerms;
    std::vector<bool> restoredAsText, restoredDescending;
    std::size_t exactTerms = 0;
};

// The external-database object: one connection to the library's database file, which it
// reaches through SQLite. It accepts the Jet (Access) SQL that the program writes and
// translates it (date literals #2018/05/12#, true, [names], like, case-insensitive text).
// Texts cross this interface as GBK; the file holds UTF-8.
//
// Failures never throw and never surface error text: a query or a read answers false, an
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
    // Why the last Open failed: InUse when the file was held by another program, at any step
    // of the opening (past the busy wait); None after an Open that succeeded.
    enum class OpenFailure { None, Missing, InUse, ReadOnly, NotOurDatabase };
    OpenFailure LastOpenFailure() const;
    // Ends the connection; its open record sets are lost.
    void Close();
    bool IsOpen() const;

    // Runs a query into `recordSet`, the record set standing on its first row. False when the
    // statement fails (the file held by another program past the busy wait, for one) or 30
    // record sets are open already; `recordSet` is 0 then. A failed query is not an empty
    // record set: the answer is tested before the record set is read.
    [[nodiscard]] bool Query(const std::string& statement, int& recordSet);
    // The first field of the statement's first row (Empty when it gives no row), read without
    // a record set; false when the statement fails.
    [[nodiscard]] bool ReadValue(const std::string& statement, DbValue& value) const;
    bool First(int recordSet);
    bool Next(int recordSet);
    // True after the last row, for an empty record set and for a handle naming none.
    bool End(int recordSet) const;
    // By exact column name (letter case included), or by 1-based position.
    DbValue Read(int recordSet, const std::string& column) const;
    DbValue Read(int recordSet, int position) const;
    // Frees the slot; an unknown handle does nothing; handle 0 closes every record set.
    void CloseRecordSet(int recordSet);

    // The lists' own reading, which keeps no record set (it takes none of the 30). ReadRows
    // runs a query and hands its rows one by one, in the statement's order, to `row`; false
    // when the statement fails (then no row is handed).
    [[nodiscard]] bool ReadRows(const std::string& statement,
                  const std::function<void(const RowValues&)>& row) const;
    // The same for a long read whose rows are used at once: each row is handed as SQLite reads
    // it, the connection held meanwhile, so `row` must not use this object (it would wait for
    // itself). False when the statement fails (the rows handed before stand).
    [[nodiscard]] bool StreamRows(const std::string& statement,
                    const std::function<void(const RowValues&)>& row) const;
    // The keys of every row of a select whose field 1 is a record's id, in the order of its
    // ORDER BY, which an index of the ordered columns serves (see OrderedRead.h); false when
    // the statement fails.
    [[nodiscard]] bool ReadRowKeys(const std::string& statement, RowKeys& keys) const;
    // A select of one table read a range of rows at a time in that order, for a list that
    // shows its first rows before it has read the others: PlanRowRanges counts its rows,
    // ReadRowRange hands the rows [first, first + count) as ReadRows does, at the cost of
    // reading the rows before them too (it serves the first rows). A plan that is not
    // `ranged` (its order needs every row read) reads only through ReadRowKeys. False when a
    // statement fails.
    [[nodiscard]] bool PlanRowRanges(const std::string& statement, RowRangePlan& plan) const;
    [[nodiscard]] bool ReadRowRange(const RowRangePlan& plan, std::size_t first, std::size_t count,
                      const std::function<void(const RowValues&)>& row) const;

    // Runs a statement; true on success.
    bool Execute(const std::string& statement);
    // Runs a statement whose only `?` is bound to the bytes (a picture).
    bool Execute(const std::string& statement, const std::string& bytes);
    // The rows that the last Execute of this connection inserted, changed or deleted; 0 after
    // a failed one. An update or delete that must change a row checks it.
    int ChangedRows() const;
    // Whether the last Execute, BeginTransaction, CommitTransaction or RollbackTransaction
    // failed because another program held the file past the busy wait (a commit that waits for
    // another program's readers, for one): the write may well succeed when tried again.
    bool LastWriteBusy() const;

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

// Runs a query into a handle kept by its user, closing the record set that the handle still
// named first: a handler that runs while another waits in a message box (a hot key) never
// leaves the other's record set open behind an overwritten handle. False when the query
// failed (the handle is 0 then), as ExternalDatabase::Query.
[[nodiscard]] bool QueryIntoSharedRecordSet(ExternalDatabase& connection, int& handle,
                                            const std::string& statement);

// A text value for a statement: the text between single quotes, every quote inside doubled,
// so that typed text never changes the statement. "O'Neil" gives "'O''Neil'".
std::string SqlText(const std::string& value);

}  // namespace platform
