/*
 * Pins how Jet SQL becomes SQLite SQL. Date literals and date texts become ISO dates, bracketed
 * names become double-quoted names and true becomes 1. A like without wildcards becomes an
 * equality, text comparisons gain NOCASE, and text order terms gain the GBK collation. Quoted
 * values are never rewritten, and text that is no valid date is left as written. OrderOfSelect
 * breaks a select of a single table into its table, result columns and order terms, and two
 * helpers rebuild such a select with extra columns, a condition, a tail or another result list.
 */
#include <gtest/gtest.h>

#include "platform/database/JetSqlTranslator.h"

namespace {

// Passes the u8 literal's UTF-8 bytes to the translator as a plain char string.
std::string Translate(const char8_t* jet)
{
    return platform::TranslateJetSql((const char*)jet);
}

}  // namespace

TEST(JetSqlTranslator, TurnsEachJetFormIntoItsSqliteForm)
{
    struct Case {
        const char8_t* jet;
        const char8_t* sqlite;
    };
    // Month and day are padded to two digits and the year to four, so 999/1/2 becomes 0999-01-02.
    // A time inside a date literal is dropped, and '2018年5月12日' compared by like with a date
    // column becomes = '2018-05-12'. The '2018/05/12' inserted into 证卡编码 stays, since only date
    // columns take dates. Comparisons with dates gain no NOCASE, but text comparisons do. A not
    // like, or a like holding % or _, stays a like.
    const Case cases[] = {
        // date literals, and texts compared with, set into or inserted into date columns
        {u8"select * from t where [应还日期]<#2018/5/12#",
         u8"select * from t where \"应还日期\"<'2018-05-12'"},
        {u8"update t set 还书日期='2018/05/12',还否='已还'",
         u8"update t set 还书日期='2018-05-12',还否='已还' COLLATE NOCASE "},
        {u8"select * from t where [借书日期] like'2018年5月12日'",
         u8"select * from t where \"借书日期\" ='2018-05-12'"},
        {u8"insert into [借还表] (证卡编码,借书日期,应还日期) values ('2018/05/12','999/1/2','x')",
         u8"insert into \"借还表\" (证卡编码,借书日期,应还日期) values "
         u8"('2018/05/12','0999-01-02','x')"},
        {u8"select * from t where 入库日期>#2018/05/12 10:30:00#",
         u8"select * from t where 入库日期>'2018-05-12'"},
        // yes/no, names, like and = on text
        {u8"select * from t where [显示否]=true AND [类型]=1",
         u8"select * from t where \"显示否\"=1 AND \"类型\"=1"},
        {u8"select * from t where [a b] like 'x'",
         u8"select * from t where \"a b\" = 'x' COLLATE NOCASE "},
        {u8"select * from t where n not like 'x'", u8"select * from t where n not like 'x'"},
        {u8"select * from t where n like '%x%' and m like 'a_c'",
         u8"select * from t where n like '%x%' and m like 'a_c'"},
        {u8"select * from t where 还否='未还'and 书刊条码 like'B1'",
         u8"select * from t where 还否='未还' COLLATE NOCASE and 书刊条码 ='B1' COLLATE NOCASE "},
        {u8"select * from t where id=5 and ID like '5'",
         u8"select * from t where id=5 and ID = '5' COLLATE NOCASE "},
        // order terms
        {u8"select * from t order by [还否] ,[应还日期],c desc",
         u8"select * from t order by \"还否\" COLLATE GBK  ,\"应还日期\",c COLLATE GBK  desc"},
        // a date column alone keeps its stored order (and its index)
        {u8"select * from t order by 借书日期 desc,应还日期",
         u8"select * from t order by 借书日期 desc,应还日期"},
        {u8"select a from t order by 借还表.借书日期",
         u8"select a from t order by 借还表.借书日期"},
        // and so does a number column alone
        {u8"select a from t order by [被借次数] desc,ID,n",
         u8"select a from t order by \"被借次数\" desc,ID,n COLLATE GBK "},
        {u8"select a from t order by 借还表.书刊条码, [借还表].[应还日期] desc",
         u8"select a from t order by 借还表.书刊条码 COLLATE GBK , \"借还表\".\"应还日期\" desc"},
    };
    // All cases share one expectation, so a failure streams its Jet statement to name the case.
    for (const Case& c : cases)
        EXPECT_EQ(Translate(c.jet), (const char*)c.sqlite) << (const char*)c.jet;
}

TEST(JetSqlTranslator, LeavesQuotedValuesAsTheyStand)
{
    // Hash marks, brackets, true, like and order by inside quotes are left alone, as are doubled
    // quotes. '%O''Neil%' keeps its wildcards, so it stays a like. The slash date inserted into 备注
    // stays, because that column takes no date.
    const char8_t* untouched[] = {
        u8"insert into t (a,b) values ('#2018/05/12#','[x] true like order by')",
        u8"select * from t where a like '%O''Neil%'",
        u8"insert into 借还表 (备注) values ('2018/05/12')",
        u8"select * from t where a like '%'' or ''1''=''1%'",
    };
    for (const char8_t* jet : untouched) EXPECT_EQ(Translate(jet), (const char*)jet);
    // A quoted value stays whole even when it looks like a statement of its own.
    EXPECT_EQ(Translate(u8"delete from t where a=''';drop table t;--'"),
              "delete from t where a=''';drop table t;--' COLLATE NOCASE ");
}

TEST(JetSqlTranslator, LeavesTextThatIsNoDateForTheColumnToRefuse)
{
    // 'soon' is no date, so setting it into a date column stays as written, for the column to
    // refuse.
    EXPECT_EQ(Translate(u8"update t set [应还日期]='soon'"),
              (const char*)u8"update t set \"应还日期\"='soon'");
    // February has no 30th, so the literal keeps even its hash marks.
    EXPECT_EQ(Translate(u8"select * from t where 借书日期=#2018/02/30#"),
              (const char*)u8"select * from t where 借书日期=#2018/02/30#");
}

// What the object reads of a select whose order it keeps itself: its table, its result
// columns and its ORDER BY terms; nothing for a select that reads more than one table alone.
TEST(JetSqlTranslator, FindsTheOrderOfASelectOfOneTable)
{
    // A text column and the lower(x) expression count as text; the date and number columns do not.
    // The column is left empty for a qualified term such as 书刊库.[应还日期] and for an expression.
    // Bracketed names come back quoted in the expressions and the result columns, but bare in the
    // column.
    const platform::SelectOrder books = platform::OrderOfSelect(
        (const char*)u8"select id,[状态] from [书刊库] where [状态]='在库' order by "
                       u8"[书刊编码], 借书日期 desc,书刊库.[应还日期],[被借次数],lower(x) asc");
    EXPECT_EQ(books.table, (const char*)u8"书刊库");
    EXPECT_EQ(books.columns, (std::vector<std::string>{"id", (const char*)u8"\"状态\""}));
    // Stops the test before the five-entry arrays are indexed past the terms found.
    ASSERT_EQ(books.terms.size(), 5u);
    const bool asText[] = {true, false, false, false, true};
    const bool descending[] = {false, true, false, false, false};
    const char8_t* columns[] = {u8"书刊编码", u8"借书日期", u8"", u8"被借次数", u8""};
    const char8_t* expressions[] = {u8"\"书刊编码\"", u8"借书日期", u8"书刊库.\"应还日期\"",
                                    u8"\"被借次数\"", u8"lower(x)"};
    for (std::size_t t = 0; t < books.terms.size(); ++t) {
        EXPECT_EQ(books.terms[t].asText, asText[t]) << t;
        EXPECT_EQ(books.terms[t].descending, descending[t]) << t;
        EXPECT_EQ(books.terms[t].column, (const char*)columns[t]) << t;
        EXPECT_EQ(books.terms[t].expression, (const char*)expressions[t]) << t;
    }
    // None of these yields terms. They cover no order, distinct, two tables, an alias, a join,
    // grouping, a limit, a union and a statement that is no select.
    const char* others[] = {
        "select id from t",
        "select distinct a from t order by a",
        "select a from t, u order by a",
        "select a from t x order by a",
        "select a from t join u on t.a=u.a order by a",
        "select a, count(*) from t group by a order by a",
        "select a from t order by a limit 10",
        "select a from t union select a from u order by a",
        "update t set a=1",
    };
    for (const char* statement : others)
        EXPECT_TRUE(platform::OrderOfSelect(statement).terms.empty()) << statement;
}

TEST(JetSqlTranslator, TurnsASelectToItsColumnsOrderWithConditionAndTail)
{
    struct Case {
        const char8_t* jet;
        std::vector<std::string> extra;
        const char* condition;
        const char* tail;
        const char8_t* sqlite;
    };
    // Here text order terms gain NOCASE rather than GBK, and rowid ends the order so that ties
    // come in a fixed order. A date term such as [入库日期] desc keeps no collation. Extra columns
    // join the result list. A condition is ANDed with the where, each side in parentheses, or
    // becomes the WHERE when there is none. The tail follows the order.
    const Case cases[] = {
        {u8"select id from [书刊库] order by [书刊编码],[入库日期] desc",
         {},
         "",
         "",
         u8"select id from \"书刊库\" order by \"书刊编码\" COLLATE NOCASE ,\"入库日期\" desc, rowid"},
        {u8"select id from t where [还否]='未还' order by a desc",
         {"a", "b"},
         "a = 'x'",
         "limit 5 offset 2",
         u8"select id, a, b from t where ( \"还否\"='未还' COLLATE NOCASE ) AND (a = 'x')  "
         u8"order by a COLLATE NOCASE  desc, rowid limit 5 offset 2"},
        {u8"select id from t order by a", {}, "a IS NULL", "", u8"select id from t WHERE a IS NULL  "
                                                                u8"order by a COLLATE NOCASE , rowid"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::TranslateJetSqlInColumnOrder((const char*)c.jet, c.extra, c.condition,
                                                          c.tail),
                  (const char*)c.sqlite)
            << (const char*)c.jet;
    // The result list is replaced and the order by dropped, with the condition ANDed as above.
    // Without a condition no where is written and a trailing space remains, as in 'select min(a)
    // from t '.
    EXPECT_EQ(platform::TranslateJetSqlSelecting(
                  (const char*)u8"select id,[状态] from [书刊库] where [状态]='在库' order by a",
                  "count(*)", "a > 'x'"),
              (const char*)u8"select count(*) from \"书刊库\" where ( \"状态\"='在库' COLLATE NOCASE "
                             u8") AND (a > 'x')  ");
    EXPECT_EQ(platform::TranslateJetSqlSelecting("select id from t order by a", "min(a)"),
              "select min(a) from t ");
}
