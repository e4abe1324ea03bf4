/*
 * Reads and writes one value at a time in INI-style settings files named by GBK path. Each call
 * reads the whole file and splits it into lines that keep their own endings. FindSection and
 * FindKey then take the first section, and the first key in it, whose name matches through
 * UpperAscii. A read answers the value, cut to kIniValueLimit bytes, or else the default. A write
 * changes one line or inserts the missing key and section, then replaces the whole file through a
 * temporary one; it holds one mutex from reading to replacing, and other lines keep their text.
 */
#include "platform/settings/IniFile.h"

#include <windows.h>

#include <mutex>
#include <optional>
#include <vector>

#include "platform/text/GbkText.h"
#include "platform/text/WideText.h"

namespace platform {
namespace {

// One write at a time: the settings are saved from worker threads too, and a write reads,
// changes and replaces the whole file.
std::mutex iniMutex;

bool IsIniBlank(char byte)
{
    return byte == ' ' || byte == '\t';
}

// Blanks are ASCII, which no GBK trail byte is, so the ends can be cut byte by byte.
std::string TrimIniBlanks(const std::string& text)
{
    size_t first = 0;
    size_t end = text.size();
    while (first < end && IsIniBlank(text[first]))
        ++first;
    while (end > first && IsIniBlank(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

bool SameName(const std::string& a, const std::string& b)
{
    return UpperAscii(a) == UpperAscii(b);
}

bool HasLineBreak(const std::string& text)
{
    // A line break inside a name or value would split it into separate lines when the file is read
    // back.
    return text.find_first_of("\r\n") != std::string::npos;
}

struct IniLine {
    std::string text;    // without its line ending
    std::string ending;  // "\r\n", "\n", "\r" or empty on the last line
};

std::vector<IniLine> SplitLines(const std::string& content)
{
    std::vector<IniLine> lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back({content.substr(start), ""});
            break;
        }
        // "\r\n" counts as one ending and a lone "\r" or "\n" as one each: "a\r\nb\n" gives ("a",
        // "\r\n") and ("b", "\n"), and empty content gives no lines at all.
        size_t endingSize = content.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back({content.substr(start, end - start), content.substr(end, endingSize)});
        start = end + endingSize;
    }
    return lines;
}

// The name of a section line "[name]" (up to its last "]"), nothing for other lines.
std::optional<std::string> SectionName(const std::string& line)
{
    std::string text = TrimIniBlanks(line);
    if (text.empty() || text[0] != '[')
        return std::nullopt;
    int close = 0;
    // Each search starts past the previous find, and an answer of 0 ends it, so close ends at the
    // last "]".
    for (int found = 0; (found = FindText(text, "]", close + 1)) != 0;)
        close = found;
    if (close == 0)
        return std::nullopt;
    // Taking close as the 1-based position the loop gives, the name runs from after "[" to before
    // that "]": "[ ab ]x" gives close 6 and the name "ab".
    return TrimIniBlanks(text.substr(1, close - 2));
}

struct KeyLine {
    std::string name;
    std::string value;
};

// The name and value of a key line "name=value" ("=" is ASCII, never a trail byte).
std::optional<KeyLine> ParseKeyLine(const std::string& line)
{
    size_t equals = line.find('=');
    // The first "=" splits the line, so a value may hold more of them; a section line with an "="
    // in it stays a section.
    if (equals == std::string::npos || SectionName(line))
        return std::nullopt;
    KeyLine key{TrimIniBlanks(line.substr(0, equals)), TrimIniBlanks(line.substr(equals + 1))};
    const std::string& value = key.value;
    // One matching pair of quotes around the value is dropped: 'x' gives x, while a lone " stays
    // as it is.
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        key.value = value.substr(1, value.size() - 2);
    return key;
}

// Where a section's lines lie: its header line and the line after its last line.
struct SectionPlace {
    size_t header;
    size_t end;
};

std::optional<SectionPlace> FindSection(const std::vector<IniLine>& lines,
                                        const std::string& section)
{
    // Only the first section of a name counts; its lines end at the next section header or at the
    // end of the file.
    for (size_t header = 0; header < lines.size(); ++header) {
        std::optional<std::string> name = SectionName(lines[header].text);
        if (!name || !SameName(*name, section))
            continue;
        size_t end = header + 1;
        while (end < lines.size() && !SectionName(lines[end].text))
            ++end;
        return SectionPlace{header, end};
    }
    return std::nullopt;
}

std::optional<size_t> FindKey(const std::vector<IniLine>& lines, SectionPlace place,
                              const std::string& key)
{
    for (size_t index = place.header + 1; index < place.end; ++index) {
        std::optional<KeyLine> line = ParseKeyLine(lines[index].text);
        if (line && SameName(line->name, key))
            return index;
    }
    return std::nullopt;
}

std::optional<std::string> ReadWholeFile(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string content;
    char buffer[16384];
    DWORD read = 0;
    bool ok = true;
    // ReadFile succeeds with 0 bytes read at the end of the file, which ends the loop.
    while ((ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr)) && read > 0)
        content.append(buffer, read);
    CloseHandle(file);
    if (!ok)
        return std::nullopt;
    return content;
}

// Writes a new file beside the old one and then puts it in the old one's place, so that a
// failed write never leaves a half-written settings file.
bool ReplaceWholeFile(const std::wstring& path, const std::string& content)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    // A read-only file is left as it is and the write is reported as failed.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return false;
    std::wstring temporary = path + L".new";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(file, content.data(), (DWORD)content.size(), &written, nullptr) &&
              written == content.size();
    ok = CloseHandle(file) && ok;
    // The move is tried only when every byte was written and the handle closed; write-through
    // makes it return only after the move is on disk.
    ok = ok && MoveFileExW(temporary.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
        DeleteFileW(temporary.c_str());
    return ok;
}

std::string CutValue(const std::string& value)
{
    if (value.size() <= kIniValueLimit)
        return value;
    // Step through the characters so that the cut never leaves half of one.
    size_t end = 0;
    while (end < kIniValueLimit) {
        // With a limit of 5, "ab" followed by two GBK characters (6 bytes) stops at 4, because the
        // second character would end past 5.
        size_t size = IsGbkLeadByte(value[end]) ? 2 : 1;
        if (end + size > kIniValueLimit)
            break;
        end += size;
    }
    return value.substr(0, end);
}

std::string JoinLines(const std::vector<IniLine>& lines)
{
    std::string content;
    for (const IniLine& line : lines)
        content += line.text + line.ending;
    return content;
}

}  // namespace

std::string ReadIniText(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& defaultValue)
{
    std::string path = TrimIniBlanks(file);
    std::string sectionName = TrimIniBlanks(section);
    std::string keyName = TrimIniBlanks(key);
    // A blank path, section or key gives empty text, not the default.
    if (path.empty() || sectionName.empty() || keyName.empty())
        return {};
    std::optional<std::string> content;
    {
        // The read takes the writers' lock, so it never overlaps a write from this process.
        std::lock_guard lock(iniMutex);
        content = ReadWholeFile(WideFromGbk(path));
    }
    if (!content)
        return CutValue(defaultValue);
    std::vector<IniLine> lines = SplitLines(*content);
    std::optional<SectionPlace> place = FindSection(lines, sectionName);
    std::optional<size_t> index = place ? FindKey(lines, *place, keyName) : std::nullopt;
    if (!index)
        return CutValue(defaultValue);
    // FindKey only answers lines that ParseKeyLine accepts.
    return CutValue(ParseKeyLine(lines[*index].text)->value);
}

bool WriteIniText(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value)
{
    std::string path = TrimIniBlanks(file);
    std::string sectionName = TrimIniBlanks(section);
    std::string keyName = TrimIniBlanks(key);
    if (path.empty() || sectionName.empty() || keyName.empty() || HasLineBreak(sectionName) ||
        HasLineBreak(keyName) || HasLineBreak(value))
        return false;

    // The lock is held from the read to the replace, so two writers never both start from the same
    // old content.
    std::lock_guard lock(iniMutex);
    std::wstring widePath = WideFromGbk(path);
    // A missing file starts as no lines and is created by the replace.
    std::vector<IniLine> lines = SplitLines(ReadWholeFile(widePath).value_or(std::string()));
    // New lines take the file's first line ending, or "\r\n" for an empty file or one whose only
    // line has no ending.
    std::string ending = lines.empty() || lines[0].ending.empty() ? "\r\n" : lines[0].ending;

    std::optional<SectionPlace> place = FindSection(lines, sectionName);
    std::optional<size_t> index = place ? FindKey(lines, *place, keyName) : std::nullopt;
    // An existing key is rewritten in place, without quotes or blanks around "=".
    if (index) {
        // The key keeps the name as the file spells it.
        lines[*index].text = ParseKeyLine(lines[*index].text)->name + "=" + value;
    } else {
        size_t insertAt = lines.size();
        std::vector<IniLine> added;
        if (place) {
            // The key goes after the section's last non-blank line, so blank lines before the next
            // section stay there: with "[A]", "x=1", "", "[B]" it goes in at index 2.
            insertAt = place->end;
            while (insertAt > place->header + 1 && TrimIniBlanks(lines[insertAt - 1].text).empty())
                --insertAt;
        } else {
            // A new section goes at the end, after a blank line unless the file already ends with
            // one.
            if (!lines.empty() && !TrimIniBlanks(lines.back().text).empty())
                added.push_back({"", ending});
            added.push_back({"[" + sectionName + "]", ending});
        }
        added.push_back({keyName + "=" + value, ending});
        // A last line without an ending gets one, so the added line does not run onto it.
        if (insertAt > 0 && lines[insertAt - 1].ending.empty())
            lines[insertAt - 1].ending = ending;
        lines.insert(lines.begin() + insertAt, added.begin(), added.end());
    }
    return ReplaceWholeFile(widePath, JoinLines(lines));
}

}  // namespace platform
