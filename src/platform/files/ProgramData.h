#pragma once

#include <string>

namespace platform {

// Data that the program carries inside its executable (pictures, the skin engine and its skin),
// asked for by a plain ASCII name (letters, digits, "_"): the bytes unchanged, or empty bytes
// when nothing has that name.
std::string ProgramData(const std::string& name);

}  // namespace platform
