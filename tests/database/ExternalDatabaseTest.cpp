// The external-database object on a copy of the delivered file: record sets, reads with
// their types, Jet's text and date semantics, defaults, safe values, transactions, two
// connections, a file held elsewhere and several threads.
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "HeldDatabaseFile.h"
#include "LibraryFileFixture.h"
#include "platform/database/DbValue.h"
#include "support/TestQueries.h"

using platform::DbValue;
using platform::ExternalDatabase;
using platform::SqlText;

namespace {

using DatabaseObject = LibraryFileFixture;

// Adds one open loan with a fixed name, title, book code and operator; the varying values go
// through SqlText. An ASSERT that fails here returns only from this helper, so the calling test
// goes on and fails at its own checks.
void InsertLoan(ExternalDatabase& db, const std::string& card, const std::string& barcode,
                const std::string& borrowed, const std::string& due)
{
    ASSERT_TRUE(
        db.Execute("insert into [借还表] (证卡编码,姓名,书刊名称,书刊条码,书刊编码,借书日期,"
                   "应还日期,借书操作员,备注) values (" +
                   SqlText(card) + ",'张三','红楼梦'," + SqlText(barcode) + ",'I24'," +
                   SqlText(borrowed) + "," + SqlText(due) + ",'超级管理员','')"));
}

}  // namespace

TEST_F(DatabaseObject, OpenRefusesAWrongPasswordAMissingFileAndAFileNotOurs)
{
    ExternalDatabase other;
    EXPECT_FALSE(other.Open(file_, "83052QL917460X"));
    EXPECT_FALSE(other.Open(file_, ""));
    EXPECT_FALSE(
        other.Open((folder_ / "missing.mdb").string(), platform::kDefaultDatabasePassword));
    // The failed open of a missing path leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing.mdb"));
    const std::string text = (folder_ / "notes.mdb").string();
    std::ofstream(text) << "not a database";
    EXPECT_FALSE(other.Open(text, platform::kDefaultDatabasePassword));
    // An SQLite file without the password's hash is not a library file.
    ASSERT_TRUE(db.Execute("drop table 数据库口令"));
    EXPECT_FALSE(other.Open(file_, platform::kDefaultDatabasePassword));
    EXPECT_FALSE(other.IsOpen());
}

// A file that is good but cannot be written now (held by another program, read-only) is told
// apart from one that is missing or not ours: the start-up offers a retry for the first kind
// and a restore for the second.
TEST_F(DatabaseObject, OpenSaysWhyAFileDoesNotOpen)
{
    using Failure = ExternalDatabase::OpenFailure;
    const std::string copy = (folder_ / "copy.mdb").string();
    // The checks run on a copy, so the handles and the read-only attribute taken below apply only
    // to it.
    std::filesystem::copy_file(file_, copy);
    const std::string text = (folder_ / "notes.mdb").string();
    std::ofstream(text) << "not a database";
    ExternalDatabase other;
    EXPECT_FALSE(other.Open((folder_ / "missing.mdb").string(), platform::kDefaultDatabasePassword));
    EXPECT_EQ(other.LastOpenFailure(), Failure::Missing);
    EXPECT_FALSE(other.Open(text, platform::kDefaultDatabasePassword));
    EXPECT_EQ(other.LastOpenFailure(), Failure::NotOurDatabase);
    // A wrong password on a good file is reported the same way as a file that is not a database at
    // all.
    EXPECT_FALSE(other.Open(copy, "wrong"));
    EXPECT_EQ(other.LastOpenFailure(), Failure::NotOurDatabase);

    // With sharing 0 no one else may open the file, and with FILE_SHARE_READ others may only read
    // it. Both count as in use, not as not ours.
    for (DWORD sharing : {DWORD(0), DWORD(FILE_SHARE_READ)}) {
        HANDLE held = CreateFileA(copy.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(other.Open(copy, platform::kDefaultDatabasePassword)) << sharing;
        EXPECT_EQ(other.LastOpenFailure(), Failure::InUse) << sharing;
        CloseHandle(held);
    }

    // The read-only attribute gives a failure of its own. It is cleared again before the last
    // open, which must then succeed.
    ASSERT_TRUE(SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(other.Open(copy, platform::kDefaultDatabasePassword));
    EXPECT_EQ(other.LastOpenFailure(), Failure::ReadOnly);
    EXPECT_FALSE(other.IsOpen());
    ASSERT_TRUE(SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL));

    EXPECT_TRUE(other.Open(copy, platform::kDefaultDatabasePassword));
    // A successful open resets the failure back to None.
    EXPECT_EQ(other.LastOpenFailure(), Failure::None);
}

// A file that another program holds past the busy wait is in use at whatever step of the
// opening the wait runs out (the first reads the schema), never "not ours"; one held only for
// reading opens.
TEST_F(DatabaseObject, AnOpeningOfAFileHeldElsewhereSaysInUse)
{
    using Failure = ExternalDatabase::OpenFailure;
    using Hold = HeldDatabaseFile::Hold;
    // A hold for writing keeps the open out, while a hold only for reading lets it through.
    const struct {
        Hold hold;
        bool opens;
        Failure failure;
    } cases[] = {{Hold::Writing, false, Failure::InUse}, {Hold::Reading, true, Failure::None}};
    ExternalDatabase other;
    for (const auto& c : cases) {
        HeldDatabaseFile held{std::filesystem::path(file_), c.hold};
        ASSERT_TRUE(held.Held());
        EXPECT_EQ(other.Open(file_, platform::kDefaultDatabasePassword), c.opens);
        EXPECT_EQ(other.LastOpenFailure(), c.failure);
        // Closed after each case, whether it opened or not, so the next case starts from a closed
        // object.
        other.Close();
    }
}

TEST_F(DatabaseObject, OpensAFileInAFolderWithAChineseName)
{
    // "数据备份" in GBK, and the same folder made through the wide-character API.
    const std::string gbkFolder = folder_.string() + "\\" + "数据备份";
    wchar_t wide[MAX_PATH] = {};
    // Code page 936 turns the GBK bytes into UTF-16, so the folder is made under its true name
    // while Open still gets the narrow GBK path.
    MultiByteToWideChar(936, 0, gbkFolder.c_str(), -1, wide, MAX_PATH);
    std::filesystem::create_directories(wide);
    std::filesystem::copy_file(file_, std::filesystem::path(wide) / "Library.mdb");
    ExternalDatabase other;
    EXPECT_TRUE(other.Open(gbkFolder + "\\Library.mdb", platform::kDefaultDatabasePassword));
}

TEST_F(DatabaseObject, ThirtyRecordSetsAtMostAndHandleZeroClosesThemAll)
{
    std::vector<int> sets;
    int unused = 0;
    for (int i = 0; i < 30; ++i) {
        // All thirty sets open; the query on the next line, the thirty-first, is refused.
        sets.push_back(QueryHandle(db, "select * from [经文库]"));
        ASSERT_NE(sets.back(), 0) << i;
    }
    EXPECT_FALSE(db.Query("select * from [经文库]", unused));
    db.CloseRecordSet(99);  // names none: nothing happens
    EXPECT_FALSE(db.Query("select * from [经文库]", unused));
    // Closing one set frees one slot: the next query succeeds, and the one after it is refused
    // again.
    db.CloseRecordSet(sets[7]);
    int again = QueryHandle(db, "select * from [经文库]");
    EXPECT_NE(again, 0);
    EXPECT_FALSE(db.Query("select * from [经文库]", unused));
    // Handle 0 closes every open set. The set just opened reads as ended, and thirty new ones open
    // again.
    db.CloseRecordSet(0);
    EXPECT_TRUE(db.End(again));
    for (int i = 0; i < 30; ++i) EXPECT_NE(QueryHandle(db, "select * from [经文库]"), 0);
}

TEST_F(DatabaseObject, ASharedHandleOfAFailedQueryClosesNoOtherRecordSet)
{
    int kept = QueryHandle(db, "select * from [经文库]");
    ASSERT_NE(kept, 0);
    // The handle starts at 5 to show that a failed query sets it to 0 rather than leaving it as it
    // was.
    int failed = 5;
    ASSERT_FALSE(db.Query("select * from [没有这张表]", failed));
    ASSERT_EQ(failed, 0);
    // With handle 0, the shared close leaves the other set open, unlike CloseRecordSet(0), which
    // closes them all. On a real handle it closes the set and sets the variable to 0.
    platform::CloseSharedRecordSet(db, failed);
    EXPECT_FALSE(db.End(kept));
    platform::CloseSharedRecordSet(db, kept);
    EXPECT_EQ(kept, 0);
}

TEST_F(DatabaseObject, WalksRowsAndReadsByExactNameAndByPosition)
{
    int set = QueryHandle(db, "select * from [经文库] where ID<4 order by ID");
    ASSERT_NE(set, 0);
    EXPECT_FALSE(db.End(set));
    EXPECT_EQ(db.Read(set, "ID").kind, DbValue::Kind::Integer);
    EXPECT_EQ(db.Read(set, "ID").integer, 1);
    EXPECT_TRUE(db.Read(set, "id").IsEmpty());  // names match letter case included
    EXPECT_EQ(db.Read(set, 2).AsText(), db.Read(set, "经文").AsText());
    EXPECT_EQ(db.Read(set, 2).kind, DbValue::Kind::Text);
    // Position 3 is past the two columns of the select and position 0 is before the first, so both
    // read empty.
    EXPECT_TRUE(db.Read(set, 3).IsEmpty());
    EXPECT_TRUE(db.Read(set, 0).IsEmpty());
    EXPECT_TRUE(db.Next(set));
    EXPECT_TRUE(db.Next(set));
    EXPECT_EQ(db.Read(set, 1).AsText(), "3");
    // IDs below 4 give three rows: two Next calls reach ID 3, and the third returns false.
    EXPECT_FALSE(db.Next(set));
    EXPECT_TRUE(db.End(set));
    EXPECT_TRUE(db.Read(set, 1).IsEmpty());  // past the last row
    // First moves an open set back to its first row.
    EXPECT_TRUE(db.First(set));
    EXPECT_EQ(db.Read(set, 1).AsText(), "1");
    db.CloseRecordSet(set);
    // After closing, the handle reads as ended and every read from it is empty.
    EXPECT_TRUE(db.End(set));
    EXPECT_TRUE(db.Read(set, 1).IsEmpty());

    int empty = QueryHandle(db, "select * from [经文库] where ID=99");
    ASSERT_NE(empty, 0);
    // A query that finds no row still gives a handle, already at its end, and First fails on it.
    EXPECT_TRUE(db.End(empty));
    EXPECT_FALSE(db.First(empty));
    int unused = 0;
    EXPECT_FALSE(db.Query("select * from [没有这个表]", unused));
    // An unknown table or column makes the query itself fail.
    EXPECT_FALSE(db.Query("select [没有这列] from [经文库]", unused));
}

// A long read streamed row by row hands what the read through a record set hands: every kind of
// value, rows whose texts need more room than the one before, and nothing for a bad statement.
TEST_F(DatabaseObject, StreamedRowsAreTheRowsReadThroughARecordSet)
{
    InsertLoan(db, "2018001", "B1", "2018-05-12", "2018-06-12");
    // A 3000-character barcode between two short ones makes a row need more room than the row
    // before it.
    InsertLoan(db, "2018002", std::string(3000, 'x'), "2018-05-13", "2018-06-13");
    InsertLoan(db, "2018003", "B3", "2018-05-14", "2018-06-14");
    auto kindsAndTexts = [](const platform::RowValues& row) {
        std::vector<std::string> cells;
        // The loop runs one field past FieldCount, so the empty read beyond the last field is
        // compared too. Each cell is the kind as a number, a colon and the text.
        for (int f = 1; f <= row.FieldCount() + 1; ++f)
            cells.push_back(std::to_string((int)row.Field(f).kind) + ":" + row.Field(f).AsText());
        return cells;
    };
    // The first select brings integers, text, dates and an empty return date for loans not yet
    // returned. The second brings yes/no values and column widths.
    for (const char* select :
         {"select id,[书刊条码],[借书日期],[还书日期],[姓名] from [借还表] order by id",
          "select [标题],[显示否],[列宽] from [窗口设置] order by [类型],[位置]"}) {
        std::vector<std::vector<std::string>> read, streamed;
        ASSERT_TRUE(db.ReadRows(select, [&](const platform::RowValues& row) {
            read.push_back(kindsAndTexts(row));
        })) << select;
        ASSERT_TRUE(db.StreamRows(select, [&](const platform::RowValues& row) {
            streamed.push_back(kindsAndTexts(row));
        })) << select;
        // At least three rows are needed so the comparison is not between two empty lists.
        ASSERT_GE(read.size(), 3u) << select;
        EXPECT_EQ(streamed, read) << select;
    }
    int handed = 0;
    // A bad column fails the call before any row is handed over.
    EXPECT_FALSE(db.StreamRows("select [没有这列] from [借还表]",
                               [&](const platform::RowValues&) { ++handed; }));
    EXPECT_EQ(handed, 0);
}

// A file that another program holds past the busy wait: the lists' reads say that they failed
// and hand no row, and read again once the file is free.
TEST_F(DatabaseObject, ListReadsOfAFileHeldElsewhereFailAndReadOnceItIsFree)
{
    const std::string select = "select [标题],[位置] from [窗口设置] where [类型]=1";
    int handed = 0;
    auto count = [&](const platform::RowValues&) { ++handed; };
    // The hold made with only a path keeps these reads out.
    HeldDatabaseFile held{std::filesystem::path(file_)};
    ASSERT_TRUE(held.Held());
    EXPECT_FALSE(db.ReadRows(select, count));
    EXPECT_EQ(handed, 0);
    // The same object reads once the hold is released, without reopening, and hands all 11 column
    // rows of type 1.
    held.Release();
    EXPECT_TRUE(db.ReadRows(select, count));
    EXPECT_EQ(handed, 11);
}

// A failed query is never an empty record set: its answer says it failed, the handle names
// nothing, and once the file is free the same query reads, also when it finds no row.
TEST_F(DatabaseObject, AQueryOrValueOfAFileHeldElsewhereFailsAndIsNeverEmpty)
{
    const std::string none = "select [证卡编码] from [读者库] where [证卡编码]='无此卡'";
    const std::string count = "select count(*) from [窗口设置] where [类型]=1";
    // The handle and the value start with stale contents to show that a failure clears them: the
    // handle to 0 and the value to empty.
    int set = 7;
    DbValue value;
    value.kind = DbValue::Kind::Text;
    value.text = "stale";
    HeldDatabaseFile held{std::filesystem::path(file_)};
    ASSERT_TRUE(held.Held());
    EXPECT_FALSE(db.Query(none, set));
    EXPECT_EQ(set, 0);
    EXPECT_FALSE(db.ReadValue(count, value));
    EXPECT_TRUE(value.IsEmpty());
    held.Release();
    // Once the hold is released, the same query succeeds with a handle already at its end, because
    // no card matches.
    ASSERT_TRUE(db.Query(none, set));
    EXPECT_NE(set, 0);
    EXPECT_TRUE(db.End(set));
    db.CloseRecordSet(set);
    ASSERT_TRUE(db.ReadValue(count, value));
    EXPECT_EQ(value.AsNumber(), 11);
    // A value query that finds no row succeeds and leaves the value empty; only the return value
    // tells it apart from a failure.
    ASSERT_TRUE(db.ReadValue(none, value));
    EXPECT_TRUE(value.IsEmpty());
}

TEST_F(DatabaseObject, NullColumnsReadAsEmptyTextOrZero)
{
    // Only the card code and the name are written, so the other columns are null.
    ASSERT_TRUE(db.Execute("insert into [读者库] (证卡编码,姓名) values ('2018001','李四')"));
    int set = QueryHandle(db, "select * from [读者库] where [证卡编码]='2018001'");
    ASSERT_NE(set, 0);
    // Null text and picture columns read as empty values whose text is "" and whose number is 0.
    for (const char* column : {"性别", "班级", "备注", "图片"}) {
        DbValue value = db.Read(set, column);
        EXPECT_TRUE(value.IsEmpty()) << column;
        EXPECT_EQ(value.AsText(), "");
        EXPECT_EQ(value.AsNumber(), 0);
    }
    db.CloseRecordSet(set);
    // A null that comes from a union, not from a stored column, also reads as empty.
    set = QueryHandle(db, "select 还书日期 from 借还表 where id=-1 union all select null");
    EXPECT_TRUE(db.Read(set, 1).IsEmpty());
    db.CloseRecordSet(set);
}

TEST_F(DatabaseObject, InsertsWithoutDefaultedColumnsReadTheDefaultsAndCountTheFirstLoan)
{
    // A copy and a reader are written without their state and count columns, and a loan without
    // its return columns.
    ASSERT_TRUE(
        db.Execute("Insert into [书刊库] (入库日期,书刊条码,书刊名称,书刊定价) values "
                   "('2018/05/12','B001','红楼梦','0.00')"));
    ASSERT_TRUE(db.Execute("insert into [读者库] (证卡编码,姓名) values ('R001','王五')"));
    InsertLoan(db, "R001", "B001", "2018/05/12", "2018/06/11");
    // The defaults: a new copy is 在库 and never lent, and a price written as '0.00' reads back as
    // "0".
    EXPECT_EQ(FirstText("select [状态] from [书刊库] where [书刊条码]='B001'"), "在库");
    EXPECT_EQ(FirstText("select [被借次数] from [书刊库] where [书刊条码]='B001'"), "0");
    EXPECT_EQ(FirstText("select [书刊定价] from [书刊库] where [书刊条码]='B001'"), "0");
    EXPECT_EQ(FirstText("select 借书次数, 未还本数 from 读者库 where 证卡编码='R001'", 1), "0");
    EXPECT_EQ(FirstText("select 借书次数, 未还本数 from 读者库 where 证卡编码='R001'", 2), "0");
    // A new loan is 未还 and not yet renewed.
    EXPECT_EQ(FirstText("select 还否, 续借次数 from 借还表 where 书刊条码='B001'", 1), "未还");
    EXPECT_EQ(FirstText("select 还否, 续借次数 from 借还表 where 书刊条码='B001'", 2), "0");

    // These increments start from the stored defaults of 0. A null there would stay null after +1,
    // so counts that read 1 show the defaults were written.
    EXPECT_TRUE(
        db.Execute("Update [书刊库] set 状态= '出借',被借次数=被借次数+1 where [书刊条码]='B001'"));
    EXPECT_TRUE(db.Execute(
        "update [读者库] set 借书次数=借书次数+1,未还本数=未还本数+1  where [证卡编码]='R001'"));
    EXPECT_EQ(FirstText("select [被借次数] from [书刊库] where [书刊条码]='B001'"), "1");
    EXPECT_EQ(FirstText("select 未还本数 from 读者库 where 证卡编码='R001'"), "1");
}

TEST_F(DatabaseObject, LikeWithoutWildcardsIsEqualityInAnyLetterCase)
{
    ASSERT_TRUE(db.Execute("insert into 用户库 (用户名,用户密码) values ('Reader_One','')"));
    ASSERT_TRUE(db.Execute("insert into 用户库 (用户名,用户密码) values ('ReaderXOne','')"));
    struct Case {
        const char* condition;
        int rows;
    };
    // Like without wildcards is equality that ignores case, and "_" still matches any one
    // character. "=" also ignores case. Of the two built-in users only one name holds 管理. "<>"
    // ignores case too, so ReaderXOne is left out and only Reader_One remains.
    const Case cases[] = {
        {"[用户名] like 'READER_ONE'", 2},  // "_" typed into the value is a wildcard
        {"[用户名] like 'readerxone'", 1},
        {"[用户名]='READERXONE'", 1},
        {"[用户名] like'reader'", 0},  // equality, not a prefix
        {"[用户名] like '%ONE%'", 2},
        {"[用户名] like '%管理%'", 1},
        {"[用户名] like '超级管理员'", 1},
        {"[用户名]<>'readerxone' and [用户名] like 'reader%'", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowCount(std::string("select * from [用户库] where ") + c.condition), c.rows)
            << c.condition;
}

TEST_F(DatabaseObject, DatesRoundTripAndCompareInEveryFormTheStatementsUse)
{
    InsertLoan(db, "R1", "B1", "2018/05/12", "2018/06/11");
    InsertLoan(db, "R2", "B2", "2018/12/03", "2019/01/02");
    InsertLoan(db, "R3", "B3", "999/01/01", "999/01/31");
    InsertLoan(db, "R4", "B4", "100/01/01", "100/01/01");  // the run time's empty date
    int set = QueryHandle(db, "select 借书日期, 应还日期, 还书日期 from 借还表 where 书刊条码='B1'");
    DbValue borrowed = db.Read(set, 1);
    // A date written as slash text reads back with the Date kind and prints in the 年月日 form
    // without leading zeros.
    EXPECT_EQ(borrowed.kind, DbValue::Kind::Date);
    EXPECT_EQ(borrowed.date, (platform::CalendarDate{2018, 5, 12}));
    EXPECT_EQ(borrowed.AsText(), "2018年5月12日");
    EXPECT_EQ(db.Read(set, 3).AsText(), "");  // not returned yet
    db.CloseRecordSet(set);
    // Years below 1000 keep their own digits here too.
    EXPECT_EQ(FirstText("select 借书日期 from 借还表 where 书刊条码='B3'"), "999年1月1日");
    EXPECT_EQ(FirstText("select 借书日期 from 借还表 where 书刊条码='B4'"), "100年1月1日");

    struct Case {
        const char* condition;
        const char* barcodes;
    };
    // Every way the statements write a date finds the same row: a # literal, quoted slash text
    // with or without leading zeros, and the 年月日 form. Text that is no date finds no row rather
    // than failing.
    const Case cases[] = {
        {"[借书日期]=#2018/05/12#", "B1"},     {"[借书日期]='2018/05/12'", "B1"},
        {"[借书日期] like'2018/5/12'", "B1"},  {"[借书日期] like'2018年5月12日'", "B1"},
        {"[借书日期]='2018年12月3日'", "B2"},  {"[应还日期]<#2018/06/11#", "B3B4"},
        {"[应还日期]<#2018/06/12#", "B1B3B4"}, {"[借书日期]>#2018/5/12#", "B2"},
        {"[借书日期]='not a date'", ""},
    };
    // A worked case: the due dates are 2018/06/11 for B1, 2019/01/02 for B2, 999/01/31 for B3 and
    // 100/01/01 for B4. So "<2018/06/11" leaves B1 out and gives "B3B4", while "<2018/06/12" takes
    // B1 in.
    for (const Case& c : cases) {
        int found = QueryHandle(db, std::string("select 书刊条码 from 借还表 where ") + c.condition +
                             " order by 书刊条码");
        // A nonzero handle, even for the case that finds nothing, shows the query ran.
        ASSERT_NE(found, 0) << c.condition;
        std::string barcodes;
        for (db.First(found); !db.End(found); db.Next(found))
            barcodes += db.Read(found, 1).AsText();
        db.CloseRecordSet(found);
        EXPECT_EQ(barcodes, c.barcodes) << c.condition;
    }
    // The due date is set from slash text, and 'B1'and without a space still parses; the date
    // reads back in the 年月日 form.
    EXPECT_TRUE(
        db.Execute("update [借还表] set 续借次数= 续借次数+1,[应还日期]='2018/06/18' "
                   "where [书刊条码]='B1'and [还否]='未还'"));
    EXPECT_EQ(FirstText("select 应还日期 from 借还表 where 书刊条码='B1'"), "2018年6月18日");
}

TEST_F(DatabaseObject, ColumnsOfNumberDateAndYesNoTypeRefuseOtherValuesButTakeNumericText)
{
    // Numeric text goes into integer columns: '30' is stored and read back as the integer 30.
    EXPECT_TRUE(
        db.Execute("Insert into [读者类别] (组名,可借天数,可续借次数) values('教师','30','2' )"));
    DbValue days;
    int set = QueryHandle(db, "select * from [读者类别] where [组名] like'教师'");
    days = db.Read(set, "可借天数");
    db.CloseRecordSet(set);
    EXPECT_EQ(days.kind, DbValue::Kind::Integer);
    EXPECT_EQ(days.integer, 30);

    // Text that is not a number, empty text included, is refused by an integer column, on insert
    // and on update alike.
    EXPECT_FALSE(
        db.Execute("Insert into [读者类别] (组名,可借天数,可续借次数) values('访客','abc','1' )"));
    EXPECT_FALSE(
        db.Execute("Insert into [读者类别] (组名,可借天数,可续借次数) values('访客','','1' )"));
    EXPECT_FALSE(db.Execute("Update [读者类别] set [可续借次数]='x' where [组名]='教师'"));
    // A month 13 with day 40, text that is no date, a price that is no number and a yes/no value
    // of 7 are each refused.
    EXPECT_FALSE(db.Execute("Insert into [书刊库] (入库日期,书刊条码) values ('2018/13/40','B9')"));
    EXPECT_FALSE(db.Execute("Insert into [书刊库] (入库日期,书刊条码) values ('soon','B9')"));
    EXPECT_FALSE(db.Execute("Insert into [书刊库] (书刊定价,书刊条码) values ('cheap','B9')"));
    EXPECT_FALSE(db.Execute("insert into [窗口设置] (标题,显示否,类型) values ('x',7,1)"));
    // The refused inserts left no row behind.
    EXPECT_EQ(RowCount("select * from [读者类别] where 组名='访客'"), 0);
    EXPECT_EQ(RowCount("select * from [书刊库] where 书刊条码='B9'"), 0);

    // Decimal text in the price column is stored as a real, and like'b8' finds B8 whatever the
    // letter case.
    EXPECT_TRUE(db.Execute("Insert into [书刊库] (书刊定价,书刊条码) values ('25.5','B8')"));
    set = QueryHandle(db, "select [书刊定价] from [书刊库] where [书刊条码] like'b8'");
    EXPECT_EQ(db.Read(set, 1).kind, DbValue::Kind::Real);
    EXPECT_EQ(db.Read(set, 1).AsText(), "25.5");
    db.CloseRecordSet(set);
}

TEST_F(DatabaseObject, YesNoColumnsCompareWithTrueAndReadAsYesNo)
{
    int set = QueryHandle(db, 
        "select [标题],[显示否] from [窗口设置] where [显示否]=true AND [类型]=5 order by [位置]");
    ASSERT_FALSE(db.End(set));
    // The yes/no column reads with its own kind and prints as "True".
    EXPECT_EQ(db.Read(set, 2).kind, DbValue::Kind::YesNo);
    EXPECT_EQ(db.Read(set, 2).AsText(), "True");
    db.CloseRecordSet(set);
    // No column row of the delivered file is hidden.
    EXPECT_EQ(RowCount("select * from [窗口设置] where [显示否]=false"), 0);
}

TEST_F(DatabaseObject, ChineseTextSortsInPinyinOrderAndLettersWithoutRegardToCase)
{
    // 北京 (bei), 安徽 (an), 长沙 (chang), 大连 (da), apple, Banana, cherry.
    for (const char* name : {"北京", "cherry", "大连", "安徽", "Banana", "长沙", "apple"})
        ASSERT_TRUE(db.Execute(std::string("insert into 书刊类别 (编码,类型) values ('X',") +
                               SqlText(name) + ")"));
    // "=" ignores case, so 编码='x' finds the rows inserted with the code 'X'.
    int set = QueryHandle(db, "select 类型 from 书刊类别 where 编码='x' order by 类型");
    std::string order;
    for (db.First(set); !db.End(set); db.Next(set)) order += db.Read(set, 1).AsText() + " ";
    db.CloseRecordSet(set);
    // Latin words come first, ignoring case (apple, Banana, cherry), then the Chinese ones by
    // pinyin: an, bei, chang, da.
    EXPECT_EQ(order, "apple Banana cherry 安徽 北京 长沙 大连 ");
}

TEST_F(DatabaseObject, QuotedValuesAreStoredAsTypedAndHostileTextChangesNoStatement)
{
    const std::string names[] = {"O'Neil", "' or '1'='1", "';drop table 读者库;--", "x''y",
                                 "[借书日期] like #2018/05/12# true order by"};
    // Each value is stored as typed and found again by like and by "=", since SqlText doubles the
    // quotes inside it.
    for (const std::string& name : names) {
        ASSERT_TRUE(
            db.Execute("insert into [读者库] (证卡编码,姓名) values (" + SqlText(name) + ",'n')"))
            << name;
        EXPECT_EQ(
            FirstText("select [证卡编码] from [读者库] where [证卡编码] like" + SqlText(name)),
            name);
        EXPECT_EQ(RowCount("select * from [读者库] where [证卡编码]=" + SqlText(name)), 1) << name;
    }
    // The reader table holds only the five rows just written.
    EXPECT_EQ(RowCount("select * from [读者库]"), 5);
    // The delete takes out exactly the one row whose card code is that text.
    EXPECT_TRUE(db.Execute("delete from [读者库] where  [证卡编码]=" + SqlText("' or '1'='1")));
    EXPECT_EQ(RowCount("select * from [读者库]"), 4);
    // Text pasted into a statement without doubling cannot add a second statement.
    EXPECT_FALSE(db.Execute("delete from [借还表] where 证卡编码='';drop table 读者库;--'"));
    int unused = 0;
    // Query refuses two statements the same way, so no user row is deleted.
    EXPECT_FALSE(db.Query("select * from 用户库; delete from 用户库", unused));
    EXPECT_EQ(RowCount("select * from [读者库]"), 4);
    // The two built-in users are still there.
    EXPECT_EQ(RowCount("select * from [用户库]"), 2);
}

TEST_F(DatabaseObject, PictureBytesAreBoundToTheOnlyParameter)
{
    // Twelve bytes with embedded zeros and 0xff, so their length, not a terminator, marks where
    // they end.
    std::string picture("\x89PNG\r\n\x1a\n\0\0\x01\xff", 12);
    ASSERT_TRUE(
        db.Execute("insert into 用户库 (用户名,用户密码,问题,答案,图片) values "
                   "('小明','','问','答',?)",
                   picture));
    int set = QueryHandle(db, "select * from [用户库] where [用户名] like '小明'");
    DbValue value = db.Read(set, "图片");
    db.CloseRecordSet(set);
    EXPECT_EQ(value.kind, DbValue::Kind::Bytes);
    // The picture reads back with the Bytes kind and is equal byte for byte.
    EXPECT_EQ(value.text, picture);
    // Empty bytes bind too and read back as empty text.
    EXPECT_TRUE(db.Execute("Update 用户库 set   用户名='小明',图片=?  where 用户名= '小明'", ""));
    EXPECT_EQ(FirstText("select 图片 from 用户库 where 用户名='小明'"), "");
    // A statement with one ? needs bytes, and one with two ? is refused even when bytes are given.
    EXPECT_FALSE(db.Execute("Update 用户库 set 图片=? where 用户名= '小明'"));  // no bytes given
    EXPECT_FALSE(db.Execute("Update 用户库 set 图片=?, 问题=? where 用户名= '小明'", picture));
}

TEST_F(DatabaseObject, RollbackUndoesAndCommitKeeps)
{
    ASSERT_TRUE(db.BeginTransaction());
    ASSERT_TRUE(db.Execute("insert into [读者库] (证卡编码) values ('T1')"));
    // The rollback removes the row inserted in the transaction.
    ASSERT_TRUE(db.RollbackTransaction());
    EXPECT_EQ(RowCount("select * from [读者库] where 证卡编码='T1'"), 0);
    ASSERT_TRUE(db.BeginTransaction());
    ASSERT_TRUE(db.Execute("insert into [读者库] (证卡编码) values ('T2')"));
    ASSERT_TRUE(db.CommitTransaction());
    EXPECT_FALSE(db.CommitTransaction());  // none open
    // Closing and reopening the file shows that the committed row was written to it.
    db.Close();
    ASSERT_TRUE(db.Open(file_, platform::kDefaultDatabasePassword));
    EXPECT_EQ(RowCount("select * from [读者库] where 证卡编码='T2'"), 1);
}

TEST_F(DatabaseObject, ChangedRowsCountsTheRowsOfTheLastExecuteAndNoneAfterAFailure)
{
    for (const char* card : {"T1", "T2", "T3"})
        ASSERT_TRUE(db.Execute(std::string("insert into [读者库] (证卡编码,班级) values ('") + card +
                               "','一班')"));
    // After three inserts, only the last one's single row counts.
    EXPECT_EQ(db.ChangedRows(), 1);
    ASSERT_TRUE(db.Execute("update [读者库] set [班级]='二班' where [班级]='一班'"));
    EXPECT_EQ(db.ChangedRows(), 3);
    ASSERT_TRUE(db.Execute("delete from [读者库] where [证卡编码]='T9'"));
    EXPECT_EQ(db.ChangedRows(), 0);  // a statement that matched no row still succeeds
    // A write with bound bytes counts its rows the same way.
    ASSERT_TRUE(db.Execute("update [读者库] set [图片]=? where [证卡编码]='T1'", "bytes"));
    EXPECT_EQ(db.ChangedRows(), 1);
    EXPECT_FALSE(db.Execute("update [读者库] set [借书次数]='many' where [班级]='二班'"));
    // A failed execute resets the count to 0, whether a value was refused or the table is unknown.
    EXPECT_EQ(db.ChangedRows(), 0);
    EXPECT_FALSE(db.Execute("delete from [没有的表]"));
    EXPECT_EQ(db.ChangedRows(), 0);
}

// A commit that another program's readers keep out past the busy wait fails as busy, and the
// rollback leaves nothing written; a write that fails for another reason is not busy.
TEST_F(DatabaseObject, ACommitThatReadersKeepOutFailsBusyAndIsRolledBack)
{
    ASSERT_TRUE(db.Execute("insert into [读者库] (证卡编码) values ('T1')"));
    EXPECT_FALSE(db.LastWriteBusy());
    {
        // Readers holding the file let the transaction's insert through but keep its commit out.
        HeldDatabaseFile held{std::filesystem::path(file_), HeldDatabaseFile::Hold::Reading};
        ASSERT_TRUE(held.Held());
        ASSERT_TRUE(db.BeginTransaction());
        ASSERT_TRUE(db.Execute("insert into [读者库] (证卡编码) values ('T2')"));
        EXPECT_FALSE(db.CommitTransaction());
        EXPECT_TRUE(db.LastWriteBusy());
        // The rollback after the busy commit succeeds and leaves T2 unwritten.
        EXPECT_TRUE(db.RollbackTransaction());
        EXPECT_FALSE(db.Execute("delete from [读者库] where 证卡编码='T1'"));  // its own commit
        EXPECT_TRUE(db.LastWriteBusy());
    }
    // Only T1 remains, so neither T2 nor the delete took effect.
    EXPECT_EQ(RowCount("select * from [读者库]"), 1);
    EXPECT_FALSE(db.Execute("insert into [没有的表] (a) values (1)"));
    // A failure on an unknown table clears the busy flag.
    EXPECT_FALSE(db.LastWriteBusy());
    HeldDatabaseFile held{std::filesystem::path(file_)};
    ASSERT_TRUE(held.Held());
    // The hold made with only a path keeps out even the start of a transaction, which then reports
    // busy.
    EXPECT_FALSE(db.BeginTransaction());
    EXPECT_TRUE(db.LastWriteBusy());
}

TEST_F(DatabaseObject, TwoConnectionsOnOneFileBothWork)
{
    ExternalDatabase login;
    ASSERT_TRUE(login.Open(file_, platform::kDefaultDatabasePassword));
    // This record set on the second object stays open while the update below commits.
    int remembered = QueryHandle(login, "select *  from 用户库 where 记住账号 ='否'");
    ASSERT_NE(remembered, 0);
    // The main connection writes while the login connection keeps its record set open.
    EXPECT_TRUE(db.Execute("Update [用户库] set [记住账号]='是' where [用户名]='游客'"));
    // The open set still reads its row, and the new query on the second object just below sees the
    // written value.
    EXPECT_EQ(login.Read(remembered, "用户名").AsText(), "超级管理员");
    EXPECT_EQ(RowCount("select * from 用户库 where 记住账号 ='是'"), 1);
    int seen = QueryHandle(login, "select [记住账号] from [用户库] where [用户名]='游客'");
    EXPECT_EQ(login.Read(seen, 1).AsText(), "是");
    // During a transaction of one, the other reads the last committed rows and its write
    // waits for the file rather than failing: it ends only after the commit, 300 ms on.
    ASSERT_TRUE(db.BeginTransaction());
    ASSERT_TRUE(db.Execute("insert into [读者库] (证卡编码) values ('M1')"));
    int during = QueryHandle(login, "select count(*) from [读者库]");
    // The uncommitted insert is not seen; the reader table starts empty, so the count is 0.
    EXPECT_EQ(login.Read(during, 1).integer, 0);
    const auto start = std::chrono::steady_clock::now();
    std::atomic<bool> committed = false;
    // The commit comes 300 ms after the thread starts, while the second object's update runs, and
    // that update must wait for it.
    std::thread committer([&] {
        Sleep(300);
        committed = db.CommitTransaction();
    });
    EXPECT_TRUE(login.Execute("Update [用户库] set [记住密码]='是' where [用户名]='游客'"));
    const auto waited = std::chrono::steady_clock::now() - start;
    committer.join();
    EXPECT_TRUE(committed);
    // The bound is 250 ms, below the 300 ms sleep, to leave room for timer precision.
    EXPECT_GE(waited, std::chrono::milliseconds(250)) << "the write did not wait for the commit";
    EXPECT_EQ(RowCount("select * from [读者库]"), 1);
    EXPECT_EQ(FirstText("select 记住密码 from 用户库 where 用户名='游客'"), "是");
}

TEST_F(DatabaseObject, ARecordSetReadOnOneThreadStaysCorrectWhileAnotherThreadQueries)
{
    // Card codes C1000 to C1199 get 借书次数 0 to 199, so the ordered set gives row k with the count
    // k.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(db.Execute("insert into [读者库] (证卡编码,借书次数) values ('C" +
                               std::to_string(1000 + i) + "'," + std::to_string(i) + ")"));
    int set = QueryHandle(db, "select 证卡编码, 借书次数 from 读者库 order by 借书次数");
    ASSERT_NE(set, 0);
    std::atomic<bool> done = false;
    std::atomic<int> failures = 0;
    // This thread queries and updates through the same object while the main thread walks the set.
    // It changes only 未还本数, so the order and the values read below stay fixed.
    std::thread other([&] {
        for (int i = 0; !done; ++i) {
            // A failed query, or a row whose count differs from the one asked for, adds a failure.
            int mine = QueryHandle(db, "select * from [读者库] where 借书次数=" + std::to_string(i % 200));
            if (mine == 0 || db.Read(mine, "借书次数").integer != i % 200) ++failures;
            db.CloseRecordSet(mine);
            db.Execute("update [读者库] set 未还本数=未还本数+1 where 借书次数=" +
                       std::to_string(i % 200));
        }
    });
    int expected = 0;
    for (db.First(set); !db.End(set); db.Next(set), ++expected) {
        EXPECT_EQ(db.Read(set, 2).integer, expected);
        EXPECT_EQ(db.Read(set, "证卡编码").AsText(), "C" + std::to_string(1000 + expected));
        // Yields at each row so the other thread runs between the reads.
        Sleep(0);
    }
    done = true;
    other.join();
    db.CloseRecordSet(set);
    // Exactly 200 rows, because the reader table held none before these.
    EXPECT_EQ(expected, 200);
    EXPECT_EQ(failures, 0);
}
