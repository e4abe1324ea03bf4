#pragma once

// Fixture: the demonstration window, loaded for each test and unloaded after it.

#include "gui/DemoWindow.h"
#include "platform/gui/Gui.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

class DemoWindowTest : public ::testing::Test {
protected:
    void SetUp() override { window.Load(); }
    void TearDown() override { window.Unload(); }
    HWND Native(const std::string& name) { return (HWND)window[name].Handle(); }

    gui::Form window{demo::DemoWindow()};
};
