#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/database/DatabasePassword.h"
#include "platform/database/ExternalDatabase.h"
#include "support/TestQueries.h"

// A fresh copy of the delivered Library.mdb in a folder of the test's own (tests run in
// parallel), opened as the main connection.
class LibraryFileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("quillane-db-" + std::to_string(GetCurrentProcessId()) + "-" +
                   info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        file_ = (folder_ / "Library.mdb").string();
        std::filesystem::copy_file(DeliveredFile(), file_);
        ASSERT_TRUE(db.Open(file_, platform::kDefaultDatabasePassword));
    }

    void TearDown() override
    {
        db.Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // The build's Library.mdb, a Linux path reached through Wine's drive Z:.
    static std::string DeliveredFile() { return std::string("Z:") + QUILLANE_LIBRARY_DATABASE; }

    // The value of one column of the first row of a query ("" when there is none).
    std::string FirstText(const std::string& statement, int position = 1)
    {
        int set = QueryHandle(db, statement);
        std::string text = db.Read(set, position).AsText();
        db.CloseRecordSet(set);
        return text;
    }

    int RowCount(const std::string& statement)
    {
        int set = QueryHandle(db, statement);
        if (set == 0) return -1;
        int rows = 0;
        for (db.First(set); !db.End(set); db.Next(set)) ++rows;
        db.CloseRecordSet(set);
        return rows;
    }

    std::filesystem::path folder_;
    std::string file_;
    platform::ExternalDatabase db;
};
