#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/TestFiles.h"

// The bytes of a ZIP archive holding the entries (name, data) as given.
std::string ZipWith(const std::vector<std::pair<std::string, std::string>>& entries);
// The entry names of an archive, each followed by ";".
std::string ZipEntryNames(const std::filesystem::path& archive);
