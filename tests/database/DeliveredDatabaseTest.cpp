// The built-in rows that the delivered Library.mdb must bring.
#include <map>

#include "LibraryFileFixture.h"
#include "platform/crypto/PasswordHash.h"
#include "support/TestQueries.h"

using platform::DbValue;

using DeliveredDatabase = LibraryFileFixture;

TEST_F(DeliveredDatabase, HoldsTheTwoBuiltInUsers)
{
    int set = QueryHandle(db, "select * from 用户库 where 用户名='超级管理员'");
    ASSERT_FALSE(db.End(set));
    const std::string hash = db.Read(set, "用户密码").AsText();
    // rfind with position 0 looks for the prefix only at the start, so 0 means the hash text
    // begins with the scheme name and the count of 100000 rounds.
    EXPECT_EQ(hash.rfind("pbkdf2-sha256$100000$", 0), 0u) << hash;
    EXPECT_TRUE(platform::VerifyPasswordHash("Quillane2026", hash));
    // The same password with a lower-case first letter fails, so the check is case-sensitive.
    EXPECT_FALSE(platform::VerifyPasswordHash("quillane2026", hash));
    EXPECT_EQ(db.Read(set, "ID").integer, 1);
    db.CloseRecordSet(set);

    set = QueryHandle(db, "select * from [用户库] where [用户名] like '游客'");
    ASSERT_FALSE(db.End(set));
    // Kind Text with empty content means the guest's password is stored as empty text, not as
    // null, which would read as an empty value.
    EXPECT_EQ(db.Read(set, "用户密码").kind, DbValue::Kind::Text);
    EXPECT_EQ(db.Read(set, "用户密码").AsText(), "");
    db.CloseRecordSet(set);
}

TEST_F(DeliveredDatabase, HoldsTheBuiltInCategoriesInTheirColumnOrder)
{
    // The name is read at position 2 and the days and renewals at positions 3 and 4; both must be
    // positive integers.
    int set = QueryHandle(db, "select * from [读者类别] order by id");
    std::vector<std::string> names;
    for (db.First(set); !db.End(set); db.Next(set)) {
        names.push_back(db.Read(set, 2).AsText());
        EXPECT_EQ(db.Read(set, 3).kind, DbValue::Kind::Integer);
        EXPECT_GT(db.Read(set, "可借天数").integer, 0);
        EXPECT_GT(db.Read(set, 4).integer, 0);
    }
    db.CloseRecordSet(set);
    EXPECT_EQ(names, (std::vector<std::string>{"普通读者", "高级读者", "管理员", "超级管理员"}));
    EXPECT_EQ(FirstText("select * from [书刊类别] order by [编码]", 3), "未分类");
}

TEST_F(DeliveredDatabase, HoldsTheColumnLayoutsOfTheEightListTypes)
{
    // Keyed by the 类型 column of 窗口设置. Each list holds the titles of the shown columns in 位置 order,
    // and type 4 starts with an empty title.
    const std::map<int, std::vector<std::string>> titles = {
        {1,
         {"编号", "书刊编码", "书刊名称", "输入码", "书刊条码", "书刊类别", "书刊作者", "书架位置",
          "状态", "入库日期", "备注"}},
        {2,
         {"编号", "证卡编码", "姓名", "输入码", "性别", "班级", "读者类别", "借书次数",
          "未还本数"}},
        {3,
         {"编号", "证卡编码", "姓名", "书刊编码", "书刊名称", "书刊条码", "借书日期", "还否",
          "应还日期", "备注"}},
        {4, {"", "姓名", "书刊编码", "书刊名称", "操作", "借书日期", "还书日期", "操作员", "备注"}},
        {5, {"编号", "编码", "类型"}},
        {6, {"编号", "组名", "可借天数", "可续借次数"}},
        {7, {"编号", "书刊编码", "书刊名称", "书刊类别", "书架位置", "状态", "书刊条码"}},
        {8, {"编号", "证卡编码", "姓名", "输入码", "性别", "班级", "读者类别"}},
    };
    for (const auto& [type, expected] : titles) {
        int set = QueryHandle(db, 
            "select [标题],[列宽],[对齐],[图片索引],[位置] from [窗口设置] where "
            "[显示否]=true AND [类型]=" +
            std::to_string(type) + " order by [位置]");
        // A failed query leaves the handle at 0, so a nonzero handle means the select ran.
        ASSERT_NE(set, 0);
        std::vector<std::string> read;
        for (db.First(set); !db.End(set); db.Next(set)) {
            read.push_back(db.Read(set, 1).AsText());
            EXPECT_EQ(db.Read(set, 2).kind, DbValue::Kind::Integer);
            EXPECT_GT(db.Read(set, 2).integer, 0);
            // The column width must be a positive integer, and the alignment code no more than 2.
            EXPECT_LE(db.Read(set, 3).integer, 2);
        }
        db.CloseRecordSet(set);
        EXPECT_EQ(read, expected) << "type " << type;
    }
}

TEST_F(DeliveredDatabase, HoldsAQuoteForEveryDayAndFiftyCaptchas)
{
    // Each day from 1 to 31 must have a non-empty quote in column 2, and the table holds exactly
    // those 31 rows.
    for (int day = 1; day <= 31; ++day)
        EXPECT_NE(
            FirstText("select * from [经文库] where ID like '" + std::to_string(day) + "'", 2), "")
            << day;
    EXPECT_EQ(RowCount("select * from [经文库]"), 31);
    for (int id = 1; id <= 50; ++id) {
        int set = QueryHandle(db, "select id,[验证码图片],[验证码文字] from [内置验证码库] where id=" +
                           std::to_string(id));
        ASSERT_FALSE(db.End(set)) << id;
        const std::string text = db.Read(set, 3).AsText();
        // Each captcha text is four capital letters, and the image column starts with the
        // eight-byte PNG signature, read from the raw bytes.
        EXPECT_EQ(text.size(), 4u);
        for (char c : text) EXPECT_TRUE(c >= 'A' && c <= 'Z') << text;
        EXPECT_EQ(db.Read(set, 2).text.substr(0, 8), "\x89PNG\r\n\x1a\n");
        db.CloseRecordSet(set);
    }
    EXPECT_EQ(RowCount("select * from [内置验证码库]"), 50);
}

TEST_F(DeliveredDatabase, ListsTheFixedColumnsFirstInTheirOrder)
{
    struct Case {
        const char* table;
        std::vector<std::string> columns;
    };
    const Case cases[] = {
        {"书刊库",
         {"id", "书刊编码", "书刊名称", "输入码", "书刊条码", "书刊类别", "书刊作者", "书架位置",
          "状态", "入库日期", "备注"}},
        {"书刊类别", {"id", "编码", "类型"}},
        {"读者类别", {"id", "组名", "可借天数", "可续借次数"}},
        {"借还表", {"id", "证卡编码"}},
    };
    for (const Case& c : cases) {
        int set = QueryHandle(db, std::string("pragma table_info([") + c.table + "])");
        std::vector<std::string> columns;
        for (db.First(set); !db.End(set) && columns.size() < c.columns.size(); db.Next(set))
            columns.push_back(db.Read(set, "name").AsText());
        db.CloseRecordSet(set);
        EXPECT_EQ(columns, c.columns) << c.table;
    }
}
