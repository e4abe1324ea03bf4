#pragma once

#include "platform/gui/Form.h"

// The operator's workspace for the whole run: loaded at start-up, its creation opens the main
// database connection; closing it shuts the program down.
gui::Form& MainWindow();
