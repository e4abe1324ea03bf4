/*
 * Compares two UTF-8 texts for SQLite's collation. ASCII letters A to Z fold to lower case and
 * compare by byte; any other character compares by its GBK order number. When one text is a prefix
 * of the other, the shorter one sorts first. RegisterGbkCollation installs the comparison on a
 * connection under kGbkCollationName.
 */
#include "platform/database/GbkCollation.h"

#include <sqlite3.h>

#include "platform/database/GbkText.h"

namespace platform {
namespace {

char32_t FoldAscii(char32_t c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

int CollationCallback(void*, int aSize, const void* a, int bSize, const void* b)
{
    return CompareGbkOrder((const char*)a, aSize, (const char*)b, bSize);
}

}  // namespace

int CompareGbkOrder(const char* a, int aSize, const char* b, int bSize)
{
    std::size_t i = 0, j = 0;
    const std::size_t m = (std::size_t)aSize, n = (std::size_t)bSize;
    while (i < m && j < n) {
        unsigned char x = (unsigned char)a[i], y = (unsigned char)b[j];
        // When both bytes are ASCII they compare at once; otherwise each side decodes a whole
        // character, and every non-ASCII order number is above every ASCII byte.
        if (x < 0x80 && y < 0x80) {
            char32_t fx = FoldAscii(x), fy = FoldAscii(y);
            if (fx != fy) return fx < fy ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        std::uint32_t ox = GbkOrderOf(FoldAscii(NextUtf8Character(a, m, i)));
        std::uint32_t oy = GbkOrderOf(FoldAscii(NextUtf8Character(b, n, j)));
        if (ox != oy) return ox < oy ? -1 : 1;
    }
    // Texts equal up to the shorter one's end: "ab" against "abc" gives -1.
    return i < m ? 1 : j < n ? -1 : 0;
}

bool RegisterGbkCollation(sqlite3* db)
{
    return sqlite3_create_collation(db, kGbkCollationName, SQLITE_UTF8, nullptr,
                                    CollationCallback) == SQLITE_OK;
}

}  // namespace platform
