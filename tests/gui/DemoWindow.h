#pragma once

// A window that holds every kind of control of the GUI run time, for the tests, the
// screenshot and the benchmark.

#include "platform/gui/Design.h"

namespace demo {

gui::FormDescription DemoWindow();

}  // namespace demo
