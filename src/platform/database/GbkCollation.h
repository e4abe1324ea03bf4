#pragma once

struct sqlite3;

namespace platform {

// The collation that orders the library's texts as Chinese users expect: by GBK bytes,
// which puts the common characters in pinyin order, with ASCII letters compared without
// regard to case (so it agrees with the NOCASE equality of the schema's text columns).
// The file's schema never names it, so the sqlite3 shell still reads the file; the
// external-database object registers it on each connection and applies it in its own
// ORDER BY clauses.
inline constexpr const char* kGbkCollationName = "GBK";

bool RegisterGbkCollation(sqlite3* db);

// The collation's comparison of two UTF-8 texts: negative, zero or positive.
int CompareGbkOrder(const char* a, int aSize, const char* b, int bSize);

}  // namespace platform
