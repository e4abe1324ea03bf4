#pragma once

#include "platform/gui/Design.h"

// The login window's form: its three pages (the login page, the agreement page and the
// account form) with their places and design texts, the header labels, the image buttons,
// the window layer and the login connection's component.
gui::FormDescription LoginWindowForm();
