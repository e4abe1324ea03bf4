#pragma once

// The library's database file is worked on in two ways that must not interleave: a worker's
// statements through a connection of its own (an account submission opens it, reads, writes and
// closes it), and the maintenance's work on the file as a whole (the compaction's copy and the
// rename of the copy over the file, the backup's compression, the restore's extraction and
// rename). Each holds the guard for the whole of its work, so a write lands either before the
// maintenance reads the file or after the file has been replaced, never in a copy about to be
// thrown away. A thread holding the guard must not take it again.
namespace store {

class DatabaseFileGuard {
public:
    DatabaseFileGuard();  // waits while another thread holds the guard
    ~DatabaseFileGuard();
    DatabaseFileGuard(const DatabaseFileGuard&) = delete;
    DatabaseFileGuard& operator=(const DatabaseFileGuard&) = delete;
};

// The threads waiting for the guard at this moment.
int ThreadsWaitingForDatabaseFile();

}  // namespace store
