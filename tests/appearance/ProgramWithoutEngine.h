#pragma once

#include <filesystem>

// A copy of the built Quillane.exe in the folder whose skin engine cannot be mapped: its data
// renamed so that the program finds no engine, or its DLL image damaged so that the load fails.
enum class EngineDamage { kMissing, kUnloadable };
std::filesystem::path CopyProgramWithoutEngine(const std::filesystem::path& folder,
                                               EngineDamage damage);
