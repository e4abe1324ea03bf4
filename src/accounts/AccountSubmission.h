#pragma once

// The account form's submission: the submit button, and Enter in the confirmation, answer or
// captcha box. By the login window's tag it registers a new operator ("登录") or changes or
// resets a password ("修改密码", "重置密码"), on a worker thread of its own: the worker makes
// the password's salted hash (the slow part) and runs the statement, while every reading and
// writing of the form and every message happens on the windows' thread, so that a control is
// only ever touched there. The checks come first, in a fixed order; the first that fails
// shows its message, marks its row and puts the focus on the box concerned.

// Starts the submission and returns at once; refused (nothing happens) while one runs.
void SubmitAccountForm();

// True from a submission's start until its worker has finished.
bool AccountSubmissionRunning();
