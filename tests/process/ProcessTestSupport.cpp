/*
 * Helpers shared by the process tests: a scratch folder named after this test process's id,
 * created empty once per run, copies of the probe executable placed in it under a name the caller
 * chooses, and a reader that returns a report file's bytes exactly. ProbeCopy relies on OwnFolder
 * to create the folder first.
 */
#include "ProcessTestSupport.h"

#include <fstream>
#include <sstream>

std::filesystem::path OwnFolder()
{
    // Emptied once per run: Wine reuses process ids, and the probes append to their reports.
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("quillane-process-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::filesystem::path ProbeCopy(const std::string& fileName)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    auto original = std::filesystem::path(self).parent_path() / "instance_probe.exe";
    auto copy = OwnFolder() / fileName;
    std::filesystem::copy_file(original, copy,
                               std::filesystem::copy_options::overwrite_existing);
    return copy;
}

std::string ReadWholeFile(const std::filesystem::path& file)
{
    // Binary mode keeps each report line's bare "\n", so the text compares exactly with the
    // expected strings.
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}
