/*
 * Runs a fixed list of SQLite CREATE INDEX IF NOT EXISTS statements, in order, on an open
 * connection, so a file that already has some or all of these indexes keeps them and gains only
 * the missing ones. The partial indexes keep only rows whose code text has more bytes than
 * characters, which under UTF-8 means it holds a character beyond ASCII.
 */
#include "platform/database/ListIndexes.h"

#include <sqlite3.h>

namespace platform {
namespace {

// As data/schema.sql writes them (UTF-8).
const char8_t* const kListIndexes[] = {
    u8"CREATE INDEX IF NOT EXISTS 书刊库_书刊列表 ON 书刊库 (书刊编码, 书刊名称, 书刊条码, id, "
    u8"状态)",
    u8"CREATE INDEX IF NOT EXISTS 读者库_读者列表 ON 读者库 (证卡编码, id, 读者类别)",
    u8"CREATE INDEX IF NOT EXISTS 借还表_借还列表 ON 借还表 (还否, 应还日期, 借书日期, 书刊条码, "
    u8"证卡编码)",
    u8"CREATE INDEX IF NOT EXISTS 书刊库_入库日期 ON 书刊库 (入库日期)",
    u8"CREATE INDEX IF NOT EXISTS 书刊库_被借次数 ON 书刊库 (被借次数)",
    u8"CREATE INDEX IF NOT EXISTS 读者库_借书次数 ON 读者库 (借书次数)",
    u8"CREATE INDEX IF NOT EXISTS 书刊库_书刊编码_非ASCII ON 书刊库 (书刊编码) "
    u8"WHERE length(CAST(书刊编码 AS BLOB)) > length(书刊编码)",
    u8"CREATE INDEX IF NOT EXISTS 书刊库_书刊条码_非ASCII ON 书刊库 (书刊条码) "
    u8"WHERE length(CAST(书刊条码 AS BLOB)) > length(书刊条码)",
    u8"CREATE INDEX IF NOT EXISTS 读者库_证卡编码_非ASCII ON 读者库 (证卡编码) "
    u8"WHERE length(CAST(证卡编码 AS BLOB)) > length(证卡编码)",
    u8"CREATE INDEX IF NOT EXISTS 借还表_书刊条码_非ASCII ON 借还表 (书刊条码) "
    u8"WHERE length(CAST(书刊条码 AS BLOB)) > length(书刊条码)",
    u8"CREATE INDEX IF NOT EXISTS 借还表_证卡编码_非ASCII ON 借还表 (证卡编码) "
    u8"WHERE length(CAST(证卡编码 AS BLOB)) > length(证卡编码)",
    u8"CREATE INDEX IF NOT EXISTS 借还表_书刊编码_非ASCII ON 借还表 (书刊编码) "
    u8"WHERE length(CAST(书刊编码 AS BLOB)) > length(书刊编码)",
};

}  // namespace

// Each statement's result is ignored, so one that fails does not stop the ones after it. For
// example, a file holding only the first three indexes gets the other nine, and calling this on
// every open creates nothing twice.
void CreateMissingListIndexes(sqlite3* db)
{
    // A file that cannot take them (another program writing, no room) is read without them:
    // slower, never otherwise.
    for (const char8_t* statement : kListIndexes)
        sqlite3_exec(db, (const char*)statement, nullptr, nullptr, nullptr);
}

}  // namespace platform
