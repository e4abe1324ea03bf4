#pragma once

#include <string>

#include "support/FrameFixture.h"
#include "platform/gui/Gui.h"
#include "workspace/MainWindow.h"

// The main window loaded on the test's own copy of the database (its creation opens the main
// connection and registers the hot keys), and unloaded after the test without the shut-down.
class MainWindowFixture : public FrameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    int CurrentPage() const;
    int MarkerTop() const;
    // Runs both set-up threads as the login starts them and waits until both have ended.
    void RunSetUpThreads(const std::string& avatar);

    gui::Form& window = MainWindow();
};
