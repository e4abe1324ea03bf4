#pragma once

// A database file held as another program holds it: a connection of its own in an exclusive
// transaction, so that every read of the program's connections waits out its busy wait and
// fails, until Release (or the end of the object's life).

#include <sqlite3.h>

#include <filesystem>
#include <string>

class HeldDatabaseFile {
public:
    explicit HeldDatabaseFile(const std::filesystem::path& file)
    {
        const std::u8string name = file.u8string();
        if (sqlite3_open_v2((const char*)name.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK)
            held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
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
