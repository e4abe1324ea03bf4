#pragma once

#include <string>

namespace platform {

// Asks the shell to open a program or document (GBK name, such as "calc"), without
// parameters, in the given working folder. True when the shell started it.
bool OpenWithShell(const std::string& file, const std::string& workingFolder);

}  // namespace platform
