#pragma once

#include <functional>

// The account form's submission: the submit button, and Enter in the confirmation, answer or
// captcha box. By the login window's tag it registers a new operator ("登录") or changes or
// resets a password ("修改密码", "重置密码"), on a worker thread of its own: the worker reads the
// user's row itself (the name taken, the user's question), checks the typed security answer
// against the stored one, makes the salted hashes (the slow part) and runs the check and the
// statement in one transaction on a connection of its own, while every reading and writing of
// the form and every message happens on the windows' thread, so that a control is only ever
// touched there. A row that the busy file did not answer is never "no such user": the write
// is refused with the busy message and the offer to try again. The window's checks come first,
// in a fixed order; the first that fails shows its message, marks its row and puts the focus on
// the box concerned. A registration then asks for the super administrator's password: without
// it nothing is written; a password change of a user without a security question asks for the
// user's current password likewise. A wrong answer to a reset or a change counts against the
// user whether or not a window is left to show it; a user with one counted solves a captcha in
// every later submission, and after five of them both are refused for the rest of the run. The
// worker's connection holds the database file's guard (store/DatabaseFileGuard.h) while it is
// open. While its worker works the window ignores a close (Alt+F4, and the close button until
// the submission's end) and a re-login from the main window waits for the verdict; the
// window's steps after a box go on only while the submission's login window is still open.

// Starts the submission and returns at once; refused (nothing happens) while one runs.
void SubmitAccountForm();

// True from a submission's start until its worker has finished.
bool AccountSubmissionRunning();

// True from a submission's passing its checks until its worker's verdict is on the windows'
// thread: its window ignores a close meanwhile.
bool AccountSubmissionWorking();
// Runs the step at once when no submission is working, else once its verdict is in.
void AfterAccountSubmissionWork(std::function<void()> step);
