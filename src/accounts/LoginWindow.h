#pragma once

#include "platform/gui/Form.h"

#include <vector>

// The login window: the program's first window and the gate to the main window. Its creation
// sets the paths, opens the login connection and fills the remembered accounts; on a fresh
// start it also runs the single-instance guard and loads the main window hidden. A login
// checks the account and password, reveals and fades in the main window, saves the remember
// flags and destroys the login window.
gui::Form& LoginWindow();

// The login page's look-up of the account box's text: its hint mark and avatar, then its
// remembered password.
void LookUpLoginAccount();

// The main window's re-login tool: hides the main window and opens the login window with the
// tag "重新登录" (no guard, no main-window load, no reminder).
void OpenRelogin();

// The alphas of the main window's fade-in after a login, for the transparency TM of
// User.ini: 5, 10, ... up to the largest multiple of 5 not above 255 - TM.
std::vector<int> FadeInAlphas(int transparency);
