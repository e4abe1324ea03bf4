#pragma once

#include <string>

#include "platform/gui/Form.h"
#include "support/FrameFixture.h"
#include "support/GuiDriver.h"

// The catalogue's and the register's windows on a program folder of the test's own: a fresh
// copy of the delivered Library.mdb with the small library of the circulation tests
// (circulation/SmallLibrary.h), the operator "超级管理员", today 20 January 2018. Every box is
// answered from the script; a box without an answer, or an answer left over, fails the test.
class EditorFixture : public FrameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    void Exec(const std::string& statement);
    // Every row of the four tables that the editors write, as text: equal before and after
    // anything that wrote nothing.
    std::string TablesSnapshot();
    // Boxes shown since the last call, as "title|text|style" lines.
    std::string TakeBoxes();

    // A window loaded with the tag, non-modal (the openers' own loading is tested apart).
    gui::Form& LoadWithTag(gui::Form& window, const std::string& tag);
    HWND Control(gui::Form& window, const std::string& name);
    std::string FocusedName();
    // Types the text into the box (replacing what it held), then moves the focus to the
    // other box, as the operator's Tab does.
    void TypeAndLeave(gui::Form& window, const std::string& box, const std::string& text,
                      const std::string& next);
    // Clicks the control, answering the one message box that the click shows; the boxes.
    std::string ClickAnsweringOneBox(gui::Form& window, const std::string& name, int answer = 0);

    // The main window's shared list in book or reader mode with the row of that key (barcode
    // or card code) selected, as the double-click finds it.
    void SelectBookRow(const std::string& barcode);
    void SelectReaderRow(const std::string& card);
};
