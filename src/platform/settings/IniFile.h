#pragma once

#include <cstddef>
#include <string>

// INI files read and written key by key, as the Win32 profile functions do, on GBK files and
// GBK names whatever the system's code page: a section starts with its name in square
// brackets, each key is a line "name=value". Names compare without regard to the case of
// ASCII letters. Safe to call from several threads.
namespace platform {

// Values longer than this are cut (never inside a two-byte character).
constexpr size_t kIniValueLimit = 10240;

// The value of key in section, or defaultValue when the file, the section or the key is
// missing. Blanks before the file name and around the section and key names are skipped; an
// empty name gives an empty text.
std::string ReadIniText(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& defaultValue = {});

// Sets key in section to value, creating the file, the section or the key as needed; every
// other line of the file stays as it was. False when nothing was written: an empty name, a
// name or value with a line break, or a file that cannot be written (read-only folder).
bool WriteIniText(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value);

}  // namespace platform
