#pragma once

#include <string>

namespace platform {

// The program's texts are GBK; Win32's W functions take UTF-16. A character that GBK cannot
// hold comes back as '?'.
std::wstring WideFromGbk(const std::string& text);
std::string GbkFromWide(const std::wstring& text);

}  // namespace platform
