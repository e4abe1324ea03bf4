#pragma once

// The account form's submission: the submit button, and Enter in the confirmation, answer or
// captcha box. By the login window's tag it registers a new operator ("登录") or changes or
// resets a password ("修改密码", "重置密码"), on a worker thread of its own: the worker checks
// the typed security answer against the stored one, makes the salted hashes (the slow part) and
// runs the statement on a connection of its own, while every reading and writing of the form
// and every message happens on the windows' thread, so that a control is only ever touched
// there. The checks come first, in a fixed order; the first that fails shows its message, marks
// its row and puts the focus on the box concerned. A registration then asks for the super
// administrator's password: without it nothing is written; a password change of a user without
// a security question asks for the user's current password likewise. A wrong answer to a reset
// or a change draws a new captcha, and after five of them for one user both are refused for the
// rest of the run. The worker's connection holds the database file's guard
// (store/DatabaseFileGuard.h) while it is open. The window's steps after a box go on only while
// the submission's login window is still open (a re-login may have closed it).

// Starts the submission and returns at once; refused (nothing happens) while one runs.
void SubmitAccountForm();

// True from a submission's start until its worker has finished.
bool AccountSubmissionRunning();
