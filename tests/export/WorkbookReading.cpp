/*
 * Reads a saved workbook back as a plain map of cell texts. The ZIP is unpacked into a temporary
 * folder, the workbook, first-sheet and shared-string parts are read into memory, and the folder
 * is removed before any parsing. The XML is then scanned with string searches rather than a
 * parser. Texts are unescaped and then converted from UTF-8 to GBK.
 */
#include "export/WorkbookReading.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/archive/ZipArchive.h"
#include "platform/database/GbkText.h"
#include "platform/files/FileOperations.h"
#include "platform/text/WideText.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Handles the five named entities and numeric references. For example, "&#x41;" gives the entity
// "#x41", read as hex 41 = 65, which is 'A'. An unknown named entity adds nothing.
std::string Unescape(std::string_view xml)
{
    std::string text;
    for (std::size_t at = 0; at < xml.size();) {
        if (xml[at] != '&') {
            text += xml[at++];
            continue;
        }
        const std::size_t end = xml.find(';', at);
        const std::string_view entity = xml.substr(at + 1, end - at - 1);
        at = end + 1;
        if (entity == "amp")
            text += '&';
        else if (entity == "lt")
            text += '<';
        else if (entity == "gt")
            text += '>';
        else if (entity == "quot")
            text += '"';
        else if (entity == "apos")
            text += '\'';
        else if (!entity.empty() && entity[0] == '#') {
            const bool hex = entity.size() > 1 && entity[1] == 'x';
            const unsigned long code = std::strtoul(std::string(entity.substr(hex ? 2 : 1)).c_str(),
                                                    nullptr, hex ? 16 : 10);
            if (code < 0x80)
                text += (char)code;
            else
                text += "?";  // the program never writes other characters this way
        }
    }
    return text;
}

// The format's own escape of a control character in a text: _x000D_ for a carriage return.
std::string UnescapeControls(const std::string& text)
{
    std::string plain;
    for (std::size_t at = 0; at < text.size();) {
        // The escape is seven characters: "_x", four hex digits and "_" at at+6.
        if (text.compare(at, 2, "_x") == 0 && at + 7 <= text.size() && text[at + 6] == '_') {
            char* end = nullptr;
            const std::string hex = text.substr(at + 2, 4);
            const unsigned long code = std::strtoul(hex.c_str(), &end, 16);
            // For example, "_x000D_" gives hex "000D" = 13, a carriage return. Anything that is
            // not four hex digits below 0x20 is copied as it stands, one character at a time.
            if (end == hex.c_str() + 4 && code < 0x20) {
                plain += (char)code;
                at += 7;
                continue;
            }
        }
        plain += text[at++];
    }
    return plain;
}

// The value of an attribute of the element that starts at `at` ("" when it has none).
std::string Attribute(std::string_view xml, std::size_t at, const std::string& name)
{
    // The search stops at this element's '>', so an attribute of a later element is never taken.
    const std::size_t close = xml.find('>', at);
    const std::string_view element = xml.substr(at, close - at);
    // The leading space keeps a longer name that merely ends in `name` from matching.
    const std::size_t found = element.find(" " + name + "=\"");
    if (found == std::string_view::npos) return {};
    // The start skips the space, the name and `="`.
    const std::size_t start = found + name.size() + 3;
    return std::string(element.substr(start, element.find('"', start) - start));
}

// The texts of every <t> element in the piece, joined (rich text has several runs).
std::string Texts(std::string_view piece)
{
    std::string text;
    for (std::size_t at = piece.find("<t"); at != std::string_view::npos;
         at = piece.find("<t", at + 1)) {
        // Skips elements whose names only begin with 't'; only <t> and <t ...> count.
        if (piece[at + 2] != '>' && piece[at + 2] != ' ') continue;
        const std::size_t start = piece.find('>', at) + 1;
        if (piece[start - 2] == '/') continue;  // <t/>
        text += UnescapeControls(Unescape(piece.substr(start, piece.find("</t>", start) - start)));
    }
    return text;
}

// One entry per <si>, in file order, so a vector index equals the number a cell of type "s" holds.
std::vector<std::string> SharedStrings(const std::string& xml)
{
    std::vector<std::string> strings;
    for (std::size_t at = xml.find("<si>"); at != std::string::npos; at = xml.find("<si>", at + 1))
        strings.push_back(Texts(std::string_view(xml).substr(at, xml.find("</si>", at) - at)));
    return strings;
}

}  // namespace

SheetContents ReadWorkbook(const fs::path& file)
{
    SheetContents sheet;
    const std::string folder = platform::CreateTemporaryFolder();
    // On any failure the sheet comes back with read still false.
    if (folder.empty() ||
        platform::ExtractArchive(GbkPath(file), folder) != platform::kZipSucceeded) {
        platform::RemoveFolderTree(folder);
        return sheet;
    }
    const fs::path root = fs::path(platform::WideFromGbk(folder));
    const std::string workbook = ReadBytes(root / "xl" / "workbook.xml");
    const std::string xml = ReadBytes(root / "xl" / "worksheets" / "sheet1.xml");
    const std::vector<std::string> shared =
        fs::exists(root / "xl" / "sharedStrings.xml")
            ? SharedStrings(ReadBytes(root / "xl" / "sharedStrings.xml"))
            : std::vector<std::string>();
    platform::RemoveFolderTree(folder);
    // Only the first <sheet> element gives the name.
    const std::size_t sheetAt = workbook.find("<sheet ");
    if (sheetAt == std::string::npos || xml.empty()) return sheet;
    sheet.name = platform::Utf8ToGbk(Unescape(Attribute(workbook, sheetAt, "name")));

    // Each <col> gives its width to every column from min to max. For example, min="3" max="3"
    // width="9.5" sets widths[3] = 9.5.
    for (std::size_t at = xml.find("<col "); at != std::string::npos;
         at = xml.find("<col ", at + 1))
        for (int column = std::atoi(Attribute(xml, at, "min").c_str());
             column <= std::atoi(Attribute(xml, at, "max").c_str()); ++column)
            sheet.widths[column] = std::atof(Attribute(xml, at, "width").c_str());

    const std::string_view view = xml;
    for (std::size_t at = view.find("<c "); at != std::string_view::npos;
         at = view.find("<c ", at + 1)) {
        const std::string reference = Attribute(xml, at, "r");
        const std::string type = Attribute(xml, at, "t");
        const std::size_t open = view.find('>', at);
        // A self-closing <c .../> has no value.
        if (view[open - 1] == '/') continue;  // an empty cell
        const std::string_view body = view.substr(open + 1, view.find("</c>", open) - open - 1);
        std::string text;
        // An inline string keeps its text in <t> runs, with no <v>.
        if (type == "inlineStr") {
            text = Texts(body);
        } else {
            const std::size_t v = body.find("<v>");
            const std::string value =
                v == std::string_view::npos
                    ? std::string()
                    : Unescape(body.substr(v + 3, body.find("</v>", v) - v - 3));
            // The value is an index into the shared strings; an index past their end reads as "?".
            if (type == "s") {
                const std::size_t index = std::strtoul(value.c_str(), nullptr, 10);
                text = index < shared.size() ? shared[index] : "?";
            } else {
                text = value;
            }
        }
        // Empty texts are never stored, so CellText gives "" both for them and for absent cells.
        if (!text.empty()) sheet.cells[reference] = platform::Utf8ToGbk(text);
    }
    // Only set once both the sheet part and a sheet name were found.
    sheet.read = true;
    return sheet;
}

std::string CellText(const SheetContents& sheet, const std::string& cell)
{
    auto found = sheet.cells.find(cell);
    return found == sheet.cells.end() ? std::string() : found->second;
}
