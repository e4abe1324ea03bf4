#pragma once

#include "app/GlobalState.h"
#include "platform/gui/Form.h"
#include "platform/gui/services/ServiceScript.h"
#include "support/FixtureGuards.h"
#include "support/GuiDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A program folder of the test's own with a fresh copy of the delivered Library.mdb, the main
// connection open on it, today set to 20 January 2018 (B002 of R002 is then overdue, B007 due
// today), the operator "超级管理员", and the small library of SmallLibrary.h.
// Every box is answered from the script; a box without an answer, an answer left unused, a
// window given steps but never shown and an end of the program fail the test.
class CirculationFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void SetToday(int year, int month, int day);
    void Exec(const std::string& statement);
    // The first column of a query's first row as text ("" when there is none).
    std::string FirstText(const std::string& statement);
    // A copy's 状态 and 被借次数, a reader's 借书次数 and 未还本数, as "a/b".
    std::string CopyState(const std::string& barcode);
    std::string ReaderCounts(const std::string& card);
    // Every row of the three tables that a commit changes, as text: equal before and after
    // an operation that wrote nothing.
    std::string LoanTablesSnapshot();
    // Boxes shown so far, as "title|text|style" lines; forgets them.
    std::string TakeBoxes();
    // Clicks the commit button, answering the one box it shows; the boxes shown, as above.
    std::string CommitAnsweringOneBox();

    // The circulation desk opened as the main window opens it, and its controls.
    gui::Form& OpenDesk(const std::string& tag);
    HWND Control(const std::string& name);
    std::string TextOf(const std::string& name);
    // Types into a search box and presses the key there.
    void TypeAndPress(const std::string& box, const std::string& text, int key = VK_RETURN);
    std::string FocusedName();
    // Clicks a row of the reader's loan list once the list shows its rows.
    void ClickLoanRow(int row);
    // The loan list as "cell1|...|cell8" lines.
    std::string LoanRows();

    std::filesystem::path folder;
    platform::ServiceScript script;
    ProgramEndGuard programEnd{&script};
};
