#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// An empty folder of this test process's own for the named test.
std::filesystem::path FreshTestFolder(const std::string& name);
// The delivered Library.mdb of the build.
std::filesystem::path DeliveredDatabase();
// The path as the program's GBK text.
std::string GbkPath(const std::filesystem::path& path);

void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& file);

// The bytes of a ZIP archive holding the entries (name, data) as given.
std::string ZipWith(const std::vector<std::pair<std::string, std::string>>& entries);
// The entry names of an archive, each followed by ";".
std::string ZipEntryNames(const std::filesystem::path& archive);
