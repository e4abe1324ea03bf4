#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

// A folder of this test process's own, so parallel tests never share files or names.
std::filesystem::path OwnFolder();

// A copy of the instance probe under a name that no other test uses (the guard and the
// process search go by the executable's name). Returns the copy's full path.
std::filesystem::path ProbeCopy(const std::string& fileName);

// A started probe; the handle is closed with the object.
struct Probe {
    PROCESS_INFORMATION info = {};
    Probe() = default;
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    ~Probe();
    // Exit code, or -1 when the process is still running after the wait.
    int WaitForExit(DWORD ms) const;
};

// Starts the probe with the arguments (a command line tail); false when it cannot start.
bool StartProbe(const std::filesystem::path& exe, const std::string& arguments, Probe& probe);

std::string ReadWholeFile(const std::filesystem::path& file);
