/*
 * Converts between GBK and UTF-8 through two lookup tables built once, on first use, from Windows'
 * own conversion of code page 936: each valid two-byte code, ASCII as itself, and the single byte
 * 0x80. NextUtf8Character decodes the UTF-8 side and AppendUtf8 encodes it. GbkOrderOf reuses the
 * Unicode-to-GBK table to give the collation a sort number. A byte or character that the tables
 * lack becomes '?'.
 */
#include "platform/database/GbkText.h"

#include <windows.h>

#include <array>
#include <memory>

namespace platform {
namespace {

constexpr unsigned kCodePage = 936;

// Both directions of code page 936, filled once from the system's own conversion.
struct GbkTables {
    std::array<std::uint16_t, 0x10000> unicodeOfDoubleByte{};  // GBK code -> UTF-16, 0 none
    std::array<std::uint16_t, 0x10000> gbkOfUnicode{};         // UTF-16 -> GBK code, 0 none

    GbkTables()
    {
        // Every lead and trail byte in GBK's two-byte range is tried, with 0x7F never a trail.
        // MB_ERR_INVALID_CHARS makes an unassigned pair fail, and a pair that does not give
        // exactly one UTF-16 unit is skipped.
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F) continue;
                char bytes[2] = {(char)lead, (char)trail};
                wchar_t wide[2] = {};
                int n = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, 2, wide, 2);
                if (n != 1) continue;
                unsigned code = lead << 8 | trail;
                unicodeOfDoubleByte[code] = wide[0];
                // When two codes give the same character, the lower code, met first, is kept, so
                // converting back always picks one code.
                if (gbkOfUnicode[wide[0]] == 0) gbkOfUnicode[wide[0]] = (std::uint16_t)code;
            }
        }
        // ASCII maps to itself. Utf8ToGbk copies ASCII directly, so the 0 that marks "none" is
        // never confused with U+0000.
        for (unsigned byte = 0; byte < 0x80; ++byte) gbkOfUnicode[byte] = (std::uint16_t)byte;
        // The euro sign is the single byte 0x80 in code page 936.
        wchar_t euro = 0;
        char single = (char)0x80;
        if (MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, &single, 1, &euro, 1) == 1 &&
            gbkOfUnicode[euro] == 0)
            gbkOfUnicode[euro] = 0x80;
        // Stays 0 when the system gives no character for 0x80; GbkToUtf8 then finds no entry for
        // that byte and writes '?'.
        singleByte80 = euro;
    }
    wchar_t singleByte80 = 0;
};

const GbkTables& Tables()
{
    // A function-local static is built on the first call only, and C++ makes that first
    // construction thread-safe.
    static const std::unique_ptr<GbkTables> tables = std::make_unique<GbkTables>();
    return *tables;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += (char)c;
    } else if (c < 0x800) {
        out += (char)(0xC0 | c >> 6);
        out += (char)(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += (char)(0xE0 | c >> 12);
        out += (char)(0x80 | (c >> 6 & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    } else {
        out += (char)(0xF0 | c >> 18);
        out += (char)(0x80 | (c >> 12 & 0x3F));
        out += (char)(0x80 | (c >> 6 & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    }
}

}  // namespace

char32_t NextUtf8Character(const char* text, std::size_t size, std::size_t& at)
{
    auto byte = [&](std::size_t i) { return (unsigned char)text[i]; };
    unsigned char first = byte(at);
    int length = first < 0x80         ? 1
                 : (first >> 5) == 6  ? 2
                 : (first >> 4) == 14 ? 3
                 : (first >> 3) == 30 ? 4
                                      : 0;
    // A lone continuation byte, a lead byte of 0xF8 or above, or a sequence cut off by the end
    // moves on by one byte only, so the bytes after it are read afresh.
    if (length == 1 || length == 0 || at + length > size) {
        ++at;
        return first;
    }
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. Example: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    char32_t c = first & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return first;
        }
        c = c << 6 | (byte(at + i) & 0x3F);
    }
    at += length;
    return c;
}

std::string GbkToUtf8(const std::string& gbk)
{
    const GbkTables& tables = Tables();
    std::string out;
    // Each two-byte GBK character becomes at most three UTF-8 bytes, hence half as much again.
    out.reserve(gbk.size() * 3 / 2);
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        unsigned char b = (unsigned char)gbk[i];
        if (b < 0x80) {
            out += (char)b;
        } else if (b == 0x80 && tables.singleByte80) {
            AppendUtf8(out, tables.singleByte80);
        } else if (i + 1 < gbk.size() &&
                   tables.unicodeOfDoubleByte[b << 8 | (unsigned char)gbk[i + 1]]) {
            AppendUtf8(out, tables.unicodeOfDoubleByte[b << 8 | (unsigned char)gbk[i + 1]]);
            ++i;
        } else {
            // A lead byte with no valid pair gives one '?' and uses up only itself; the byte after
            // it is read on the next turn as a byte of its own.
            out += '?';
        }
    }
    return out;
}

std::string Utf8ToGbk(std::string_view utf8)
{
    const GbkTables& tables = Tables();
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        // Runs of ASCII are copied with one append each.
        if ((unsigned char)utf8[at] < 0x80) {
            std::size_t end = at + 1;
            while (end < utf8.size() && (unsigned char)utf8[end] < 0x80) ++end;
            out.append(utf8.data() + at, end - at);
            at = end;
            continue;
        }
        char32_t c = NextUtf8Character(utf8.data(), utf8.size(), at);
        // Characters beyond U+FFFF have no table entry and so give '?'.
        std::uint16_t code = c < 0x10000 ? tables.gbkOfUnicode[c] : 0;
        if (code >= 0x100) {
            out += (char)(code >> 8);
            out += (char)(code & 0xFF);
        } else if (code != 0) {
            out += (char)code;
        } else {
            out += '?';
        }
    }
    return out;
}

std::uint32_t GbkOrderOf(char32_t character)
{
    if (character < 0x80) return character;
    std::uint16_t code = character < 0x10000 ? Tables().gbkOfUnicode[character] : 0;
    // Every GBK code is at most 0xFFFF, so 0x10000 + character sorts after all of them, while
    // characters that GBK lacks still order among themselves by code point.
    return code ? code : 0x10000 + character;
}

}  // namespace platform
