#pragma once

// The account form's hints while the operator moves between its boxes: each box's focus
// handler shows the hint pictures of the other rows, re-checks the rows above it (a taken
// name, an empty password, a confirmation that differs), marks them and shows or hides the
// placeholders laid over the boxes; Tab moves the focus down the form and Enter in the
// confirmation, answer or captcha box submits it; a mouse press on a box gives it the focus.
// Nothing is refused here: refusing is the submission's work.

#include "platform/gui/Form.h"

void BindAccountFormHints(gui::Form& window);
