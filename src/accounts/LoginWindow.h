#pragma once

#include "platform/gui/Form.h"

#include <functional>
#include <string>
#include <vector>

// The login window: the program's first window and the gate to the main window. Its creation
// sets the paths, opens the login connection and fills the remembered accounts; on a fresh
// start it also runs the single-instance guard and loads the main window hidden. A login
// checks the account and password, reveals and fades in the main window, saves the remember
// flags and destroys the login window.
gui::Form& LoginWindow();

// One opening of the login window in one mode (its tag). The window object stays the same from
// one load to the next (a re-login loads it again), so the count of its creations tells one
// opening from another.
struct LoginWindowOpening {
    unsigned creation = 0;  // 0: not loaded
    std::string mode;
};
LoginWindowOpening CurrentLoginWindowOpening();
// True while that opening is still loaded and in its mode. A routine that waited (a box, a
// prompt, the hide effect) acts on the window afterwards only then: the main window stays
// clickable meanwhile, and its re-login closes the window and opens another.
bool StillOpen(const LoginWindowOpening& opening);

// Opens the login window's own connection, before the window when the main window opens it (a
// re-login, a password change). A file in use by another program is said, with a retry; false
// when the operator gave up then. A file that does not open for another reason is the main
// connection's opening's to handle (true).
bool OpenLoginConnection();

// The login page's look-up of the account box's text: its hint mark and avatar, then its
// remembered password.
void LookUpLoginAccount();

// The main window's re-login tool: closes every window of the last operator (a password change
// included, unsaved typing dropped), hides the main window and opens the login window with the
// tag "重新登录" (no guard, no main-window load, no reminder). Clicked while a login still hands
// over, it hides the main window at once and opens the login page once the hand-over has ended.
// A file in use that the operator gives up leaves the main window as it is.
void OpenRelogin();

// Runs a main-window tool whose work the end of a login's hand-over would undo (the password
// change, which opens the login window; the colour-tone window, whose transparency the fade-in
// would override): at once, or, while a login still hands over (its fade-in processes events, so
// the main window takes clicks), once that login's window is gone.
void AfterLoginHandOver(std::function<void()> tool);

// The alphas of the main window's fade-in after a login, for the transparency TM of
// User.ini: 5, 10, ... up to the largest multiple of 5 not above 255 - TM.
std::vector<int> FadeInAlphas(int transparency);
