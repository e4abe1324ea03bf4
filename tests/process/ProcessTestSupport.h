#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

// A folder of this test process's own, so parallel tests never share files or names.
std::filesystem::path OwnFolder();

// A copy of the instance probe under a name that no other test uses (the guard and the
// process search go by the executable's name). Returns the copy's full path.
std::filesystem::path ProbeCopy(const std::string& fileName);

std::string ReadWholeFile(const std::filesystem::path& file);
