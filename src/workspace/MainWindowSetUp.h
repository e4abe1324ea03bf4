#pragma once

// The main window's set-up after each login, on two worker threads that the login starts:
// the fill (background, current user and avatar, rights by user name, the enhanced-features
// switch, the quote of the day, the home counts) and the layout (sizes and places, the clock
// timer, the statistics panel's slide). The workers read settings, files and the database
// themselves; every control they touch is written on the windows' thread (UiThread.h).

#include <string>

#include "accounts/OperatorRights.h"

// The login's hand-over, on the windows' thread: keeps a copy of the avatar that the login
// window shows, then starts MainWindowFillThread and MainWindowLayoutThread, their handles in
// FillThreadHandle and LayoutThreadHandle. Each thread closes its own handle at its end and
// clears the global that still holds it.
void StartMainWindowSetUp(const std::string& avatarPicture);

// The two routines that the threads run (MainWindowFillThread, MainWindowLayoutThread); the
// fill's reads happen on the calling thread, the layout runs whole on the windows' thread.
void FillMainWindowAfterLogin(const std::string& avatarPicture);
void LayoutMainWindow();

// Writes the rights into those windows' buttons as lasting states: they take effect in an open
// window now and hold at every later opening in the run (an editor not made yet included).
void ApplyOperatorRights(const OperatorRights& rights);

// The quote of the day for that day of the month, "" when 经文库 has no row for it; read
// without a record set. False when it could not be read.
[[nodiscard]] bool QuoteOfTheDay(int dayOfMonth, std::string& quote);
