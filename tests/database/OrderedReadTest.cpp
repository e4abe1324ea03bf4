// The lists' reads of the object (ReadRowKeys, PlanRowRanges, ReadRowRange) give the rows of
// a select in the order a record set gives them, whose ORDER BY SQLite sorts in the GBK
// collation: on code columns of ASCII texts (the index's order kept) and of texts beyond
// ASCII (the order restored), with NULLs, letter case, ties, a descending term, a condition,
// and for every range of rows.
#include <string>
#include <vector>

#include "LibraryFileFixture.h"
#include "support/TestQueries.h"

using platform::RowKeys;
using platform::RowRangePlan;
using platform::SqlText;

namespace {

// A small deterministic stream of choices.
class Choices {
public:
    template <class T>
    const T& Of(const std::vector<T>& values)
    {
        state_ = state_ * 1103515245u + 12345u;
        return values[(state_ >> 8) % values.size()];
    }

private:
    unsigned state_ = 7;
};

// NULL or a quoted text.
std::string Value(const char* text)
{
    return text ? SqlText(text) : std::string("null");
}

using Texts = std::vector<const char*>;

// Copies, readers and loans whose ordered columns repeat, differ in letter case and hold NULLs;
// with `beyondAscii` the codes hold Chinese characters among the ASCII ones. As the editors
// keep them, the copies' barcodes and the readers' card codes are each used once.
void FillLibrary(platform::ExternalDatabase& db, bool beyondAscii)
{
    Choices pick;
    Texts codes = {"A-1", "a-1", "A-2", "B-10", "B-9", nullptr};
    Texts barcodes = {"B001", "b001", "B002", "B010", "B1", nullptr};
    if (beyondAscii) {
        codes.insert(codes.end(), {"甲-1", "乙-1", "阿-1"});
        barcodes.insert(barcodes.end(), {"甲1", "乙", "阿"});
    }
    const char* const prefixes[] = {"B", "b", "乙", "甲"};
    auto unique = [&](const char* prefix, int n) {
        const bool ascii = (unsigned char)prefix[0] < 0x80;
        return SqlText((beyondAscii || ascii ? prefix : "C") + std::to_string(n));
    };
    const Texts titles = {"红楼梦", "西游记", "围城", "阿Q正传", "Zoo", "zoo", "活着", nullptr};
    const Texts states = {"在库", "出借", "丢失", "修补"};
    for (int n = 0; n < 150; ++n)
        ASSERT_TRUE(
            db.Execute("insert into [书刊库] ([书刊编码],[书刊名称],[书刊条码],[状态]) values (" +
                       Value(pick.Of(codes)) + "," + Value(pick.Of(titles)) + "," +
                       unique(prefixes[n % 4], n) + "," + Value(pick.Of(states)) + ")"));
    const Texts categories = {"普通读者", "高级读者", "管理员", "访客", nullptr};
    for (int n = 0; n < 80; ++n)
        ASSERT_TRUE(db.Execute("insert into [读者库] ([证卡编码],[读者类别]) values (" +
                               unique(prefixes[n % 4], n) + "," + Value(pick.Of(categories)) +
                               ")"));
    const Texts returned = {"未还", "已还", "已还", "X", "x", nullptr};
    const Texts days = {"2018/05/12", "2018/05/13", "2018/06/01", nullptr};
    for (int n = 0; n < 300; ++n)
        ASSERT_TRUE(db.Execute(
            "insert into [借还表] ([还否],[应还日期],[借书日期],[书刊条码],[证卡编码],"
            "[书刊编码],[书刊名称]) values (" +
            Value(pick.Of(returned)) + "," + Value(pick.Of(days)) + "," + Value(pick.Of(days)) +
            "," + Value(pick.Of(barcodes)) + "," + Value(pick.Of(codes)) + "," +
            Value(pick.Of(codes)) + "," + SqlText("书" + std::to_string(n % 90)) + ")"));
}

// A list's select: the id, the field of its icons, a condition and an order.
struct ListSelect {
    const char* table;
    const char* field;
    const char* condition;
    const char* order;
    std::vector<const char*> terms;  // the ordered columns

    std::string Statement(const std::string& fields) const
    {
        return std::string("select ") + fields + " from " + table +
               (*condition ? std::string(" where ") + condition : "") +
               (*order ? std::string(" order by ") + order : "");
    }
};

const ListSelect kSelects[] = {
    {"[书刊库]",
     "[状态]",
     "",
     "[书刊编码],[书刊名称],[书刊条码]",
     {"书刊编码", "书刊名称", "书刊条码"}},
    {"[书刊库]",
     "[状态]",
     "[状态]='在库'",
     "[书刊编码],[书刊名称],[书刊条码]",
     {"书刊编码", "书刊名称", "书刊条码"}},
    {"[书刊库]",
     "[状态]",
     "[书刊名称] like '%o%'",
     "[书刊编码],[书刊名称],[书刊条码]",
     {"书刊编码", "书刊名称", "书刊条码"}},
    {"[书刊库]", "[状态]", "", "[书刊名称],[书刊编码]", {"书刊名称", "书刊编码"}},
    {"[读者库]", "[读者类别]", "", "[证卡编码]", {"证卡编码"}},
    {"[借还表]",
     "[还否]",
     "",
     "[还否] ,[应还日期],[借书日期],[书刊条码],[证卡编码]",
     {"还否", "应还日期", "借书日期", "书刊条码", "证卡编码"}},
    {"[借还表]",
     "[还否]",
     "[还否]='未还'",
     "[应还日期],[借书日期],[书刊编码],[书刊条码]",
     {"应还日期", "借书日期", "书刊编码", "书刊条码"}},
    {"[借还表]",
     "[还否]",
     "",
     "[还否] desc,[书刊条码] desc,[应还日期]",
     {"还否", "书刊条码", "应还日期"}},
    {"[借还表]", "[还否]", "", "[书刊名称],[还否]", {"书刊名称", "还否"}},
    {"[借还表]", "[还否]", "[还否]='已还'", "", {}},
    // Titles that SQLite already gives in their order.
    {"[借还表]", "[还否]", "[书刊名称] like '书1%'", "[书刊名称]", {"书刊名称"}},
};

class OrderedReads : public LibraryFileFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        LibraryFileFixture::SetUp();
        ASSERT_TRUE(db.BeginTransaction());
        FillLibrary(db, GetParam());
        ASSERT_TRUE(db.CommitTransaction());
    }

    // The rows of a record set of the list's select, in its order: each row's id, its field's
    // text and its ordered values (ASCII letters folded: rows that tie may come either way).
    struct Row {
        std::int64_t id;
        std::string field;
        std::string terms;
    };
    std::vector<Row> ReadThroughRecordSet(const ListSelect& list)
    {
        std::string fields = std::string("id,") + list.field;
        for (const char* term : list.terms) fields += std::string(",[") + term + "]";
        std::vector<Row> rows;
        int set = QueryHandle(db, list.Statement(fields));
        EXPECT_NE(set, 0) << list.Statement(fields);
        for (db.First(set); !db.End(set); db.Next(set)) {
            Row row{db.Read(set, 1).integer, db.Read(set, 2).AsText(), ""};
            for (std::size_t t = 0; t < list.terms.size(); ++t)
                row.terms += db.Read(set, (int)t + 3).AsText() + "|";
            for (char& c : row.terms) c = (char)std::tolower((unsigned char)c);
            rows.push_back(row);
        }
        db.CloseRecordSet(set);
        return rows;
    }

    // The ordered values of these ids, row by row.
    static std::vector<std::string> TermsOf(const std::vector<Row>& rows,
                                            const std::vector<std::int64_t>& ids)
    {
        std::vector<std::string> terms;
        for (std::int64_t id : ids) {
            for (const Row& row : rows) {
                if (row.id == id) terms.push_back(row.terms);
            }
        }
        return terms;
    }

    static std::vector<std::string> TermsOf(const std::vector<Row>& rows)
    {
        std::vector<std::string> terms;
        for (const Row& row : rows) terms.push_back(row.terms);
        return terms;
    }
};

}  // namespace

TEST_P(OrderedReads, KeysComeInTheOrderOfARecordSetWithTheirFieldsTexts)
{
    for (const ListSelect& list : kSelects) {
        const std::string select = list.Statement(std::string("id,") + list.field);
        const std::vector<Row> rows = ReadThroughRecordSet(list);
        ASSERT_GT(rows.size(), 1u) << select;
        RowKeys keys;
        ASSERT_TRUE(db.ReadRowKeys(select, keys)) << select;
        ASSERT_EQ(keys.ids.size(), rows.size()) << select;
        EXPECT_EQ(TermsOf(rows, keys.ids), TermsOf(rows)) << select;
        ASSERT_EQ(keys.fields, 1) << select;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (const Row& row : rows) {
                if (row.id == keys.ids[r]) {
                    EXPECT_EQ(keys.texts[0][keys.values[r]], row.field) << select << " row " << r;
                }
            }
        }
    }
}

TEST_P(OrderedReads, EveryRangeOfRowsComesAsTheRecordSetHasIt)
{
    for (const ListSelect& list : kSelects) {
        const std::string select = list.Statement(std::string("id,") + list.field);
        const std::vector<Row> rows = ReadThroughRecordSet(list);
        RowRangePlan plan;
        ASSERT_TRUE(db.PlanRowRanges(select, plan)) << select;
        if (!plan.ranged) continue;
        EXPECT_EQ(plan.rowCount, rows.size()) << select;
        RowKeys keys;
        ASSERT_TRUE(db.ReadRowKeys(select, keys)) << select;
        for (std::size_t count : {1u, 7u, 64u}) {
            std::vector<std::int64_t> ranged;
            for (std::size_t first = 0; first < rows.size(); first += count)
                ASSERT_TRUE(db.ReadRowRange(plan, first, count,
                                            [&](const platform::RowValues& row) {
                                                ranged.push_back(row.Field(1).integer);
                                                EXPECT_EQ(row.FieldCount(), 2) << select;
                                            }))
                    << select;
            EXPECT_EQ(ranged, keys.ids) << select << " in ranges of " << count;
        }
        std::size_t past = 0;
        ASSERT_TRUE(
            db.ReadRowRange(plan, rows.size(), 5, [&](const platform::RowValues&) { ++past; }));
        EXPECT_EQ(past, 0u) << select << ": nothing after the last row";
    }
}

INSTANTIATE_TEST_SUITE_P(CodesOfAsciiAlone, OrderedReads, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(CodesBeyondAscii, OrderedReads, ::testing::Values(true));

using ListReads = LibraryFileFixture;

// Loans alike in every ordered column come by id, as the rows of a record set of the loans'
// own select.
TEST_F(ListReads, LoansThatTieComeById)
{
    for (int n = 0; n < 6; ++n)
        ASSERT_TRUE(db.Execute("insert into [借还表] ([还否],[应还日期],[书刊条码]) values ('" +
                               std::string(n % 2 ? "已还" : "未还") + "',#2018/5/12#,'B1')"));
    const std::string select =
        "select id,[还否] from [借还表] order by [还否] ,[应还日期],"
        "[借书日期],[书刊条码],[证卡编码]";
    RowKeys keys;
    ASSERT_TRUE(db.ReadRowKeys(select, keys));
    EXPECT_EQ(keys.ids, (std::vector<std::int64_t>{1, 3, 5, 2, 4, 6}));
    RowRangePlan plan;
    ASSERT_TRUE(db.PlanRowRanges(select, plan));
    ASSERT_TRUE(plan.ranged);
    std::vector<std::int64_t> ranged;
    ASSERT_TRUE(db.ReadRowRange(plan, 2, 3, [&](const platform::RowValues& row) {
        ranged.push_back(row.Field(1).integer);
    }));
    EXPECT_EQ(ranged, (std::vector<std::int64_t>{5, 2, 4}));
}

// Which lists show their first rows before reading all: those whose order SQLite keeps, or
// whose order is restored by few groups of a first term beyond ASCII, or within the runs of a
// first term of ASCII texts. Codes beyond ASCII in a later term need their order restored too:
// such a list is read whole unless its first term is of ASCII texts. The range test above
// checks the ranged lists only; this pins which they are for each kind of codes.
TEST_P(OrderedReads, ListsThatReadTheirFirstRowsAlone)
{
    struct Case {
        const ListSelect& list;
        bool rangedWithAsciiCodes;
        bool rangedWithCodesBeyondAscii;
    };
    const Case cases[] = {
        // Codes first: the titles restored within the runs of ASCII codes; codes beyond ASCII
        // need their own order restored.
        {kSelects[0], true, false},
        {kSelects[1], true, false},
        {kSelects[2], true, false},
        // The groups of the titles, each in the order of the codes (restored too beyond ASCII).
        {kSelects[3], true, false},
        // Card codes in the index's order; beyond ASCII, 80 of them: too many groups.
        {kSelects[4], true, false},
        // The groups of 还否, each in the index's order of the dates and the codes.
        {kSelects[5], true, false},
        // Dates first: the codes after them are restored within the runs of the dates.
        {kSelects[6], true, true},
        {kSelects[7], true, false},
        {kSelects[8], false, false},  // 书刊名称 of 90 values first: every row read
        {kSelects[9], false, false},  // no order of its own
        {kSelects[10], true, true},   // titles that SQLite gives in their order
    };
    ASSERT_EQ(std::size(cases), std::size(kSelects));
    for (const Case& c : cases) {
        const std::string select = c.list.Statement(std::string("id,") + c.list.field);
        RowRangePlan plan;
        ASSERT_TRUE(db.PlanRowRanges(select, plan)) << select;
        EXPECT_EQ(plan.ranged,
                  GetParam() ? c.rangedWithCodesBeyondAscii : c.rangedWithAsciiCodes)
            << select;
    }
}

TEST_F(ListReads, AnOrderByAColumnThatIsNotThereIsRefused)
{
    RowRangePlan plan;
    EXPECT_FALSE(db.PlanRowRanges("select id from [书刊库] order by [没有这列]", plan));
    RowKeys keys;
    EXPECT_FALSE(db.ReadRowKeys("select id from [书刊库] order by [没有这列]", keys));
}
