#pragma once

#include <filesystem>
#include <string>

// Files for tests. Tests run in parallel: each takes folders of its own process.

// An empty folder of this test process's own for the named test.
std::filesystem::path FreshTestFolder(const std::string& name);
// The delivered Library.mdb of the build, and the built Quillane.exe.
std::filesystem::path DeliveredDatabase();
std::filesystem::path BuiltProgram();
// The path as the program's GBK text.
std::string GbkPath(const std::filesystem::path& path);

void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& file);
