#pragma once

#include <string>

namespace platform {

// Adds a font file (full path, GBK) as a font of this session (AddFontResourceA); returns
// the number of fonts added, 0 on failure. A path beyond ASCII goes through the UTF-16 call,
// so it works whatever the system's code page.
int AddPrivateFont(const std::string& fullPath);

// Removes a font added with AddPrivateFont (RemoveFontResourceA); returns a success flag.
bool RemovePrivateFont(const std::string& fullPath);

}  // namespace platform
