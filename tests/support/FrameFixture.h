#pragma once

#include "app/GlobalState.h"
#include "platform/gui/services/ServiceScript.h"
#include "store/Connections.h"
#include "support/FixtureGuards.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A program folder of the test's own: a fresh copy of the delivered Library.mdb and User.ini
// paths in it, the main connection open on it, and a script that answers every box. The test
// fails when the program ends inside it, a box finds no answer or an answer is left unused.
class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The text of the first column of a query's first row ("" when there is none).
    std::string FirstText(const std::string& statement);
    int RowCount(const std::string& table);
    // Boxes shown so far, as "title|text|style" lines.
    std::string ShownBoxes() const;

    std::filesystem::path folder;
    std::filesystem::path databaseFile;
    platform::ServiceScript script;
    ProgramEndGuard programEnd{&script};
};
