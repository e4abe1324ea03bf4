#include <gtest/gtest.h>

#include "platform/database/JetSqlTranslator.h"

namespace {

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
         u8"select a from t order by 借还表.借书日期 COLLATE GBK "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Translate(c.jet), (const char*)c.sqlite) << (const char*)c.jet;
}

TEST(JetSqlTranslator, LeavesQuotedValuesAsTheyStand)
{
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
    EXPECT_EQ(Translate(u8"update t set [应还日期]='soon'"),
              (const char*)u8"update t set \"应还日期\"='soon'");
    EXPECT_EQ(Translate(u8"select * from t where 借书日期=#2018/02/30#"),
              (const char*)u8"select * from t where 借书日期=#2018/02/30#");
}
