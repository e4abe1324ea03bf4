#include "ProgramWithoutEngine.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>

std::filesystem::path CopyProgramWithoutEngine(const std::filesystem::path& folder,
                                               EngineDamage damage)
{
    std::string program = ReadBytes(BuiltProgram());
    if (damage == EngineDamage::kMissing) {
        // The resource's name, as the resource directory holds it (UTF-16).
        const std::u16string name = u"SKINENGINE";
        const std::string bytes((const char*)name.data(), name.size() * 2);
        const std::size_t at = program.find(bytes);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            program[at + bytes.size() - 2] = 'X';
    } else {
        // The build's files are Linux paths, reached through Wine's drive Z:.
        const std::string engine = ReadBytes(std::string("Z:") + QUILLANE_SKIN_ENGINE_DLL);
        const std::size_t at = engine.empty() ? std::string::npos : program.find(engine);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            program[at + 1] = 'X';  // "MX": not an image
    }
    const auto copy = folder / "Quillane.exe";
    WriteBytes(copy, program);
    return copy;
}
