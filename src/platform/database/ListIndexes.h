#pragma once

struct sqlite3;

namespace platform {

// The indexes that keep the program's long lists cheap (see OrderedRead.h): one that lists
// each full list's ordered columns, the id (rows alike in those come by id) and the column of
// its icons; for each code column that a
// list orders by, a partial index of its texts beyond ASCII (mostly none), which tells at once
// that its NOCASE order is its GBK order; and those of the panel's new-books count and of the
// book and reader rankings, so that showing a list reads no whole table. data/schema.sql creates
// them in the delivered file; a file made before them gets them when it is opened.
void CreateMissingListIndexes(sqlite3* db);

}  // namespace platform
