#pragma once

#include <string>

// Checks a typed password against a user's stored 用户密码 (a salted hash, or once the old
// reversible form) on the main connection. A match in the old form is replaced by its hash,
// so the old form is read at most once more. False when they differ.
bool CheckStoredPassword(const std::string& userName, const std::string& typed,
                         const std::string& stored);
