#pragma once

// A database file held as another program holds it, through a connection of its own, until
// Release (or the end of the object's life):
// - Writing: an exclusive transaction, so that every read and write of the program's
//   connections waits out its busy wait and fails;
// - Reading: a read transaction, so that the program's connections read, and may begin a
//   write, but no commit gets past the busy wait (it waits for every reader to finish).

#include <sqlite3.h>

#include <filesystem>
#include <string>

class HeldDatabaseFile {
public:
    enum class Hold { Writing, Reading };

    explicit HeldDatabaseFile(const std::filesystem::path& file, Hold hold = Hold::Writing)
    {
        const std::u8string name = file.u8string();
        if (sqlite3_open_v2((const char*)name.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            return;
        held_ = hold == Hold::Writing
                    ? sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK
                    : sqlite3_exec(db_, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr,
                                   nullptr, nullptr) == SQLITE_OK;
    }
    ~HeldDatabaseFile() { Release(); }
    HeldDatabaseFile(const HeldDatabaseFile&) = delete;
    HeldDatabaseFile& operator=(const HeldDatabaseFile&) = delete;

    bool Held() const { return held_; }

    void Release()
    {
        if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        held_ = false;
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};
