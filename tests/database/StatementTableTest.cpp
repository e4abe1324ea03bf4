// Every statement that the program's windows write, as they write it (spacing included), with
// typical values, runs on a copy of the delivered file. Rows are added first, so that the
// look-ups, updates and deletes act on real rows, and each insert, update and delete must
// change the rows it is listed with: one that matches no row is a fault, not a success.
#include "LibraryFileFixture.h"
#include "support/TestQueries.h"

namespace {

// Chooses how a statement runs. Query opens a record set and closes it again. Execute and
// ExecuteWithPicture go to Write, and only ExecuteWithPicture hands the picture text to the
// database along with the statement's single "?".
enum class Run { Query, Execute, ExecuteWithPicture };

// One entry of the table. The picture bytes are not stored here: Write takes them as an argument,
// so each test passes its own bytes to every picture statement.
struct Statement {
    Run run;
    const char* sql;
    // Left at 0 for queries, whose count is never checked. For the final unfiltered deletes the
    // number is traced from earlier entries. [书刊库] still holds B0000 from SetUp and B0001, because
    // B0002 was deleted just before, so the count is 2. [读者库] keeps only 2017001 (1), and [借还表]
    // keeps only the other reader's open loan (1).
    int changedRows = 0;  // by an insert, update or delete
};

// Rows that no statement of the table writes but some act on: a copy of a category that is
// renamed later, a reader of a group renamed later, and a returned and an open loan of theirs.
const char* const kRowsOfAnotherReader[] = {
    "insert into [书刊库] (书刊条码,书刊名称,书刊类别,状态) values ('B0000','边城','小说','出借')",
    "insert into [读者库] (证卡编码,姓名,读者类别) values ('2017001','李四','教工')",
    "insert into [借还表] (证卡编码,书刊条码,借书日期,还否) values "
    "('2017001','B0000','2018/03/01','已还')",
    "insert into [借还表] (证卡编码,书刊条码,借书日期,还否) values "
    "('2017001','B0000','2018/04/01','未还')",
};

const std::string kToday = "2018/05/12";

// Entries run in array order, so each one acts on the rows left by those before it. The first of
// the loan updates is also where the second test stops. Moving an entry changes which rows the
// later counts find. For example, "delete from [借还表]  where  [还否]='已还'" expects 1 only because the
// reader 2018001's returned loan was deleted by the entry before it, leaving the other reader's
// returned loan.
const Statement kStatements[] = {
    // user accounts
    {Run::ExecuteWithPicture,
     "insert into 用户库 (用户名,用户密码,问题,答案,图片) values "
     "('操作员甲','pbkdf2-sha256$1$00$00','母校','一中',?)",
     1},
    {Run::Query, "select * from 用户库 where 用户名='超级管理员'"},
    {Run::Query, "select *  from 用户库 where 记住账号 ='是'"},
    {Run::Query, "select COUNT(用户名)  from [用户库]  where [用户名]='操作员甲'"},
    {Run::Query, "select * from [用户库] where [用户名] like'操作员甲'"},
    {Run::Query, "select * from [用户库] where [用户名] like '操作员甲'"},
    {Run::Execute, "Update [用户库] set [临时密码]='' where [用户名]='操作员甲'", 1},
    {Run::Execute, "Update [用户库] set [记住账号]='是' where [用户名]='操作员甲'", 1},
    {Run::Execute, "Update [用户库] set [记住密码]='是' where [用户名]='操作员甲'", 1},
    {Run::Execute, "Update [用户库] set [记住账号]='否' where [用户名]='操作员甲'", 1},
    {Run::Execute, "Update [用户库] set [记住密码]='否' where [用户名]='操作员甲'", 1},
    {Run::Query, "select * from 用户库 where 用户名 like '操作员甲'"},
    {Run::ExecuteWithPicture,
     "Update 用户库 set   用户名='操作员甲',  用户密码='pbkdf2-sha256$1$00$01',  问题='母校',  "
     "答案='二中',图片=?  where 用户名= '操作员甲'",
     1},
    {Run::Query, "select *  from [用户库]  "},
    {Run::Query, "select *  from [用户库] where [用户名] like'操作员甲'"},
    {Run::Query, "select id,[验证码图片],[验证码文字] from [内置验证码库] where id=17"},
    // catalogue and categories
    {Run::Query, "select * from [书刊类别] order by [编码]"},
    {Run::Query, "select COUNT(*)  from [书刊类别]  where [编码]='I24'"},
    {Run::Execute, "Insert into [书刊类别] (编码,类型) values('I24','小说' )", 1},
    {Run::Query, "select *  from [书刊类别] order by 编码"},
    {Run::Execute, "Update [书刊类别] set [编码]='I24',[类型]='长篇小说' where  id=  2", 1},
    {Run::Execute, "Update [书刊库] set [书刊类别]='长篇小说' where [书刊类别]='小说'", 1},
    {Run::Query, "select COUNT(*)  from [读者类别]  where [组名]='教师'"},
    {Run::Execute, "Insert into [读者类别] (组名,可借天数,可续借次数) values('教师','90','3' )", 1},
    {Run::Query, "select *  from [读者类别] order by id"},
    {Run::Query, "select *  from [读者类别] order by 组名"},
    {Run::Query, "select *  from [读者类别] order by [组名]"},
    {Run::Execute,
     "Update [读者类别] set [组名]='教师',[可借天数]='60',[可续借次数]='2' where  id=5", 1},
    {Run::Execute, "Update [读者库] set [读者类别]='教师' where [读者类别]='教工'", 1},
    {Run::Query, "select * from [读者类别] order by id"},
    {Run::Query, "select *  from [读者类别] where [组名] like'教师'"},
    {Run::Query, "select COUNT(*)  from [书刊库]  where [书刊条码]='B0001'"},
    {Run::Execute,
     "Insert into [书刊库] "
     "(入库日期,书刊条码,书刊名称,输入码,书刊编码,书刊作者,书架位置,出版单位,出版地区,出版日期,"
     "ISBN,出版版次,书刊定价,书刊语言,馆藏类型,书刊类别,备注) values "
     "('2018/05/12','B0001','红楼梦','HLM','I24-001','曹雪芹','A-1','人民文学出版社','北京','2010/"
     "10','9787020002207','第一版','59.70','简体中文','普通','长篇小说','图书完好！')",
     1},
    {Run::Execute,
     "Insert into [书刊库] "
     "(入库日期,书刊条码,书刊名称,输入码,书刊编码,书刊作者,书架位置,出版单位,出版地区,出版日期,"
     "ISBN,出版版次,书刊定价,书刊语言,馆藏类型,书刊类别,备注) values "
     "('2018/05/12','B0002','红楼梦','HLM','I24-002','曹雪芹','A-1','人民文学出版社','北京','2010/"
     "10','9787020002207','第一版','0.00','简体中文','普通','长篇小说','')",
     1},
    {Run::Execute,
     "Update [书刊库] set  [入库日期]='2018/05/13',  [书刊名称]='红楼梦',  [输入码]='HLM',  "
     "[书刊编码]='I24-002', [书刊作者]='曹雪芹',  [书架位置]='A-2',     "
     "[出版单位]='人民文学出版社',  [出版地区]='北京',  "
     "[出版日期]='2010/10',[ISBN]='9787020002207',  [出版版次]='第一版',[书刊定价]='59.70', "
     "[书刊语言]='简体中文', [馆藏类型]='普通',    [书刊类别]='长篇小说',  [备注]='',  "
     "[状态]='在库' where [书刊条码]='B0002'  ",
     1},
    {Run::Query, "select *  from [书刊库] where [书刊条码] like'B0001'"},
    {Run::Query, "select [状态] from [书刊库] where [书刊条码] like'B0001'"},
    {Run::Query, "select [状态] from [书刊库] where [书刊条码]='B0001'"},
    {Run::Query, "select *  from 书刊库 where 书刊名称 like'红楼梦'"},
    {Run::Query, "select *  from 书刊库 where 书刊类别 like'长篇小说'"},
    {Run::Query, "select COUNT(*)  from 书刊类别  where 编码 like '%I24%'"},
    {Run::Query, "select *  from 书刊类别 where 编码 like '%I2%' order by 编码"},
    {Run::Query,
     "select "
     "入库日期,书刊条码,书刊名称,输入码,书刊编码,书刊作者,书架位置,出版单位,出版地区,出版日期,ISBN,"
     "出版版次,书刊定价,书刊语言,馆藏类型,书刊类别,备注  from 书刊库 where 书刊名称 like '红楼梦'"},
    // readers
    {Run::Query, "select COUNT(证卡编码)  from [读者库]  where [证卡编码]='2018001'"},
    {Run::ExecuteWithPicture,
     "insert into [读者库] "
     "(证卡编码,姓名,输入码,性别,读者类别,班级,所在书室,工作电话,移动电话,电子邮箱,联系地址,备注,"
     "图片) values "
     "('2018001','张三','ZS','男','普通读者','高一(1)班','一号书室','','13800000000','','','',?)",
     1},
    {Run::ExecuteWithPicture,
     "Update [读者库] set  [证卡编码]='2018001',  [姓名]='张三',  [性别]='男',  [输入码]='ZS',  "
     "[读者类别]='普通读者',  [班级]='高一(1)班',  [所在书室]='一号书室', [借书次数]='0', "
     "[未还本数]='0',  [工作电话]='',  [移动电话]='13800000000',  [电子邮箱]='',  [联系地址]='',  "
     "[备注]='',[图片]=?  where [证卡编码]= '2018001'",
     1},
    {Run::Query, "select * from [读者库] where [证卡编码] like'2018001'"},
    {Run::Query,
     "select id,[证卡编码],[姓名],[性别],[输入码],[班级],[读者类别]  from [读者库] where "
     "[证卡编码] like '2018001'"},
    {Run::Query,
     "select id,[证卡编码],[姓名],[性别],[输入码],[班级],[读者类别]  from [读者库] where [姓名] "
     "like '张三'"},
    {Run::Query, "select [未还本数] from [读者库] where [证卡编码]='2018001'"},
    // circulation
    {Run::Query,
     "select "
     "[入库日期],[书刊条码],[书刊名称],[书刊编码],[书刊类别],[书刊作者],[书刊定价],[书架位置],["
     "备注],[状态]  from [书刊库] where [书刊条码] like'B0001'"},
    {Run::Query,
     "select "
     "[入库日期],[书刊条码],[书刊名称],[书刊编码],[书刊类别],[书刊作者],[书刊定价],[书架位置],["
     "备注],[状态]  from [书刊库] where 书刊条码 like'B0001'"},
    {Run::Query, "select * from [书刊库] where [ISBN] like'9787020002207'"},
    {Run::Query, "select * from [书刊库] where [书刊条码] like'B0001'"},
    {Run::Query, "select * from [书刊库] where [书刊名称] like'红楼梦'"},
    {Run::Execute,
     "insert into [借还表] "
     "(证卡编码,姓名,书刊名称,书刊条码,书刊编码,借书日期,应还日期,借书操作员,备注) values "
     "('2018001','张三','红楼梦','B0001','I24-001','2018/05/12','2018/06/11','超级管理员','')",
     1},
    {Run::Execute, "Update [书刊库] set 状态= '出借',被借次数=被借次数+1 where [书刊条码]='B0001'",
     1},
    {Run::Execute,
     "update [读者库] set 借书次数=借书次数+1,未还本数=未还本数+1  where [证卡编码]='2018001'", 1},
    {Run::Query,
     "select "
     "id,[证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],[应还日期],[续借次数],[还否]"
     ",[备注] from [借还表] where  [证卡编码] like'2018001' order by 还否 desc,应还日期,书刊条码"},
    {Run::Query,
     "select * from [借还表] where  [还否]='未还' and [书刊条码] like'B0001'and [借书日期] "
     "like'2018年5月12日' and [应还日期]<#2018/05/12#"},
    {Run::Query, "select *  from [借还表] where [还否]='未还' and [书刊条码] like'B0001'"},
    {Run::Query, "select *  from [借还表] where [书刊条码] like'B0001'"},
    {Run::Query, "select *  from [借还表] where 还否='未还'and 书刊条码 like'B0001'"},
    {Run::Execute,
     "update [借还表] set 续借次数= 续借次数+1,[应还日期]='2018/06/18' where [书刊条码]='B0001'and "
     "[还否]='未还'",
     1},
    {Run::Query,
     "select "
     "id,[证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],[应还日期],[续借次数],[还否]"
     ",[备注] from [借还表] where  [还否]='未还' and [应还日期]<#2018/05/12#"},
    {Run::Execute, "Update 书刊库 set 状态= '在库',备注='完好' where 书刊条码='B0001'", 1},
    {Run::Execute,
     "update [借还表] set "
     "还书日期='2018/05/12',还否='已还',还书操作员='超级管理员',借书备注=备注,备注='完好' where "
     "书刊条码='B0001'and 还否='未还'",
     1},
    {Run::Execute, "update [读者库] set 未还本数=未还本数-1 where 证卡编码='2018001'", 1},
    {Run::Query, "select *  from [借还表] where [证卡编码]='2018001' and [书刊条码] like'B0001'"},
    // search window
    {Run::Query,
     "select id,[书刊编码],[书刊名称],[书刊类别],[书架位置],[状态],[书刊条码]  from [书刊库]  "
     "where [输入码] like  '%HL%'  order by [书刊编码]"},
    {Run::Query,
     "select id,[书刊编码],[书刊名称],[书刊类别],[书架位置],[状态],[书刊条码]  from [书刊库]  "
     "where 书刊名称 like  '%楼%'  order by [书刊名称]"},
    {Run::Query,
     "select id,[证卡编码],[姓名],[输入码],[性别],[班级],[读者类别]  from [读者库]  where [输入码] "
     "like  '%%'  order by [证卡编码]"},
    {Run::Query,
     "select id,[证卡编码],[姓名],[输入码],[性别],[班级],[读者类别]  from [读者库]  where [姓名] "
     "like  '%张%'  order by [姓名]"},
    // main list, statistics, ranking, search, details
    {Run::Query,
     "select [标题],[列宽],[对齐],[图片索引],[位置] from [窗口设置] where [显示否]=true AND "
     "[类型]=1 order by [位置]"},
    {Run::Query,
     "select "
     "id,[书刊编码],[书刊名称],[输入码],[书刊条码],[书刊类别],[书刊作者],[书架位置],[状态],["
     "入库日期],[备注]  from [书刊库] order by [书刊编码],[书刊名称],[书刊条码]"},
    {Run::Query,
     "select id, [证卡编码],[姓名],[输入码],[性别],[班级],[读者类别],[借书次数],[未还本数] from "
     "[读者库] order by [证卡编码]"},
    {Run::Query,
     "select "
     "id,[证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],[还否],[应还日期],[备注] "
     "from [借还表] order by [还否] ,[应还日期],[借书日期],[书刊条码],[证卡编码] "},
    {Run::Query,
     "select "
     "id,[证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],[还否],[应还日期],[备注] "
     "from [借还表] where [还否]='未还' order by [应还日期],[借书日期],[书刊条码],[证卡编码] "},
    {Run::Query,
     "select "
     "id,[证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],[还否],[应还日期],[备注] "
     "from [借还表] where [还否]='未还' and [应还日期]<#2018/05/12# order by "
     "[应还日期],[借书日期],[书刊条码],[证卡编码] "},
    {Run::Query, "select count(*) from [书刊库] where [状态]='出借'"},
    {Run::Query, "select count(*) from [书刊库] where [状态]='在库'"},
    {Run::Query, "select count(*) from [书刊库] where [状态]='丢失'"},
    {Run::Query, "select count(*) from [书刊库] where 入库日期>#2018/05/05#"},
    {Run::Query, "select 读者类别,count(*) from 读者库 group by 读者类别"},
    {Run::Query, "select 还否, count(*) from [借还表] group by [还否]"},
    {Run::Query, "select count(*) from [借还表] where [还否]='未还' and [应还日期]<#2018/05/12#"},
    {Run::Query, "select id,[书刊名称],[被借次数] from [书刊库] order by [被借次数] desc"},
    {Run::Query, "select id,姓名,借书次数 from 读者库 order by 借书次数 desc"},
    {Run::Query,
     "select 借还表.id,书刊库.书刊名称 from 借还表,书刊库 where 借还表.书刊条码=书刊库.书刊条码  "
     "order by 借还表.借书日期"},
    {Run::Query,
     "select "
     "id,[书刊编码],[书刊名称],[输入码],[书刊条码],[书刊类别],[书刊作者],[书架位置],[状态],["
     "入库日期],[备注] from 书刊库  order by [书刊编码],[书刊名称],[书刊条码]"},
    {Run::Query,
     "select "
     "id,[书刊编码],[书刊名称],[输入码],[书刊条码],[书刊类别],[书刊作者],[书架位置],[状态],["
     "入库日期],[备注] from [书刊库] where [状态]='出借'  order by "
     "[书刊编码],[书刊名称],[书刊条码]"},
    {Run::Query,
     "select "
     "id,[书刊编码],[书刊名称],[输入码],[书刊条码],[书刊类别],[书刊作者],[书架位置],[状态],["
     "入库日期],[备注] from [书刊库] where [状态]='在库' order by "
     "[书刊编码],[书刊名称],[书刊条码]"},
    {Run::Query,
     "select "
     "id,[书刊编码],[书刊名称],[输入码],[书刊条码],[书刊类别],[书刊作者],[书架位置],[状态],["
     "入库日期],[备注] from [书刊库] where [状态]='丢失' order by "
     "[书刊编码],[书刊名称],[书刊条码]"},
    {Run::Query,
     "select "
     "id,[书刊编码],[书刊名称],[输入码],[书刊条码],[书刊类别],[书刊作者],[书架位置],[状态],["
     "入库日期],[备注] from [书刊库] where [入库日期]>#2018/05/05#"},
    {Run::Query,
     "select id, [证卡编码],[姓名],[输入码],[性别],[班级],[读者类别],[借书次数],[未还本数]  from "
     "[读者库]  order by [证卡编码]"},
    {Run::Query,
     "select id, [证卡编码],[姓名],[输入码],[性别],[班级],[读者类别],[借书次数],[未还本数]  from "
     "[读者库] where [读者类别]='普通读者' order by [证卡编码]"},
    {Run::Query,
     "select "
     "id,[证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],[还否],[应还日期],[备注] "
     "from [借还表] order by [还否],[应还日期],[借书日期],[书刊条码],[证卡编码]"},
    {Run::Query,
     "select "
     "id,[证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],[还否],[应还日期],[备注]  "
     "from [借还表] where [还否]='已还' order by [应还日期],[借书日期],[书刊条码],[证卡编码]"},
    {Run::Query,
     "select "
     "id,[证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],[还否],[应还日期],[备注]  "
     "from [借还表]  where   [还否]='未还'  order by [应还日期],[借书日期],[书刊编码],[书刊条码]"},
    {Run::Query,
     "select "
     "id,[证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],[还否],[应还日期],[备注]  "
     "from [借还表] where [还否]='已还' order by [应还日期],[借书日期],[书刊条码],[书刊编码]"},
    {Run::Query,
     "select "
     "id,[证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],[还否],[应还日期],[备注]  "
     "from [借还表] where [还否]='未还' and [应还日期]<#2018/05/12# order by "
     "[应还日期],[借书日期],[书刊编码],[书刊条码]"},
    {Run::Query, "select count(*) from [书刊库] "},
    {Run::Query, "select count(*) from [读者库] "},
    {Run::Query,
     "select "
     "id,[书刊编码],[书刊名称],[输入码],[书刊条码],[书刊类别],[书刊作者],[书架位置],[状态],["
     "入库日期],[被借次数],[备注] from [书刊库] where [书刊名称] like '%楼%' order by "
     "[书刊编码],[书刊名称],[书刊条码]"},
    {Run::Query,
     "select id, [证卡编码],[姓名],[输入码],[性别],[班级],[读者类别],[借书次数],[未还本数]  from "
     "[读者库] where [姓名] like '%张%' order by [证卡编码]"},
    {Run::Query,
     "select "
     "id,[证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],[还否],[应还日期],[备注]  "
     "from [借还表]  where  [证卡编码] like  '%2018%' order by "
     "[还否],[应还日期],[借书日期],[书刊条码],[证卡编码]"},
    {Run::Query,
     "select "
     "id,[证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],[还否],[应还日期],[备注]  "
     "from [借还表]  where  [书刊编码] like '%I24%'order by "
     "[还否],[应还日期],[借书日期],[书刊条码],[证卡编码]"},
    {Run::Query,
     "select "
     "id,[证卡编码],[姓名],[书刊编码],[书刊名称],[书刊条码],[借书日期],[还否],[还书日期],["
     "借书操作员],[还书操作员],[借书备注],[备注] from [借还表] where  [借书日期]='2018年5月12日' "
     "and [证卡编码]='2018001' and [书刊条码]='B0001' "},
    {Run::Query, "select * from [经文库] where ID like '12'"},
    // clearing
    {Run::Execute, "delete from [借还表]  where [证卡编码]='2018001' and [还否]='已还'", 1},
    {Run::Execute, "delete from [借还表]  where  [还否]='已还'", 1},
    {Run::Execute, "delete from [书刊库] where  书刊条码='B0002'", 1},
    {Run::Execute, "delete from [读者库] where  [证卡编码]='2018001'", 1},
    {Run::Execute, "delete from [书刊类别] where id=  2", 1},
    {Run::Execute, "delete from [读者类别] where id=5", 1},
    {Run::Execute, "delete from [用户库] where  [用户名]='操作员甲'", 1},
    {Run::Execute, "delete from [书刊库]", 2},
    {Run::Execute, "delete from [读者库]", 1},
    {Run::Execute, "delete from [借还表]", 1},
};

}  // namespace

// Every test starts from the fixture's database plus the four rows of kRowsOfAnotherReader.
// Several counts rely on those rows: the rename of '小说' changes B0000, and the rename of '教工'
// changes reader 2017001.
class StatementTable : public LibraryFileFixture {
protected:
    // Adds the extra rows once per test, so each test sees the same starting rows.
    void SetUp() override
    {
        // Runs first, so db is ready before the extra rows are written into it.
        LibraryFileFixture::SetUp();
        // ASSERT_TRUE stops SetUp at the first row that fails, and the streamed text names that
        // row. The test bodies then do not run on a half-built starting state.
        for (const char* row : kRowsOfAnotherReader) ASSERT_TRUE(db.Execute(row)) << row;
    }

    // Runs an insert, update or delete and checks the rows it changed.
    void Write(const Statement& statement, const std::string& picture)
    {
        // The ternary picks the two-argument Execute only for picture statements. The other writes
        // have no "?" to fill.
        const bool ran = statement.run == Run::ExecuteWithPicture
                             ? db.Execute(statement.sql, picture)
                             : db.Execute(statement.sql);
        // EXPECT rather than ASSERT: a statement that fails is reported and the loop goes on with
        // the rest of the table.
        EXPECT_TRUE(ran) << statement.sql;
        // changes() is SQLite's count of rows changed by the most recent insert, update or delete
        // on this connection. FirstText returns it as text, so the expected number is converted
        // with std::to_string. An update that matches no row gives "0" and fails against its
        // listed 1.
        EXPECT_EQ(FirstText("select changes()"), std::to_string(statement.changedRows))
            << statement.sql;
    }
};

// Walks the whole table, from the account inserts through to the final deletes.
TEST_F(StatementTable, EveryStatementOfTheProgramRunsAndChangesItsRows)
{
    // Array order matters here: the look-ups in the middle of the table find the rows that earlier
    // inserts wrote.
    for (const Statement& statement : kStatements) {
        if (statement.run == Run::Query) {
            // A handle of 0 is taken as a failed query, and the streamed sql names it.
            int set = QueryHandle(db, statement.sql);
            EXPECT_NE(set, 0) << statement.sql;
            // Each record set is closed before the next statement runs, so no query's handle is
            // still open during a later write or delete.
            db.CloseRecordSet(set);
        } else {
            // The same picture bytes go to the account, the account update, the reader and the
            // reader update in this run.
            Write(statement, "\xFF\xD8\xFF\xE0 a picture");
        }
    }
}

// Replays only the writes, and stops before the renewal. The loan of B0001 is then still '未还',
// with due date '2018/06/11', and the return statements have not run.
TEST_F(StatementTable, TheLoanStatementsFindTheRowsTheyWrote)
{
    // Queries are skipped because they change no rows, and the checks below read the state
    // directly.
    for (const Statement& statement : kStatements) {
        // find(...) == 0 is a prefix test; it matches the renewal update, the first entry whose
        // text starts with this string. Breaking there keeps the due date at '2018/06/11' rather
        // than the renewed '2018/06/18'.
        if (std::string(statement.sql).find("update [借还表] set 续借次数") == 0) break;
        // Different picture bytes from the first test; this test only checks the rows the writes
        // left, not the pictures.
        if (statement.run != Run::Query) Write(statement, "\x89PNG");
    }
    // The overdue mark's question and the details look-up, with the date as the list shows it.
    EXPECT_EQ(RowCount("select * from [借还表] where  [还否]='未还' and [书刊条码] like'B0001'and "
                       "[借书日期] like'2018年5月12日' and [应还日期]<#2018/06/12#"),
              1);
    // 借书日期 was written as '2018/05/12' yet equals the text '2018年5月12日' here. Exactly one row
    // matches, because the other reader's loans are of B0000 under 2017001.
    EXPECT_EQ(RowCount("select * from [借还表] where  [借书日期]='2018年5月12日' and "
                       "[证卡编码]='2018001' and [书刊条码]='B0001' "),
              1);
    // The borrow update's 被借次数=被借次数+1 ran once for B0001 before the break, and the expected text
    // is "1".
    EXPECT_EQ(FirstText("select [被借次数] from [书刊库] where [书刊条码]='B0001'"), "1");
    // The barcode is given as lower-case 'b0001' and still finds the B0001 row, so the comparison
    // on [书刊条码] ignores case here. The '出借' comes from the borrow update, since the return's '在库'
    // runs after the break.
    EXPECT_EQ(FirstText("select [状态] from [书刊库] where [书刊条码]='b0001'"), "出借");
    // Traced: the reader update set [未还本数]='0', then the borrow update added 1. The return's
    // 未还本数-1 comes after the break, so the value is "1".
    EXPECT_EQ(FirstText("select 未还本数 from 读者库 where 证卡编码='2018001'"), "1");
    // B0002 was inserted with '0.00' and then updated with '59.70'. It reads back as "59.7", so
    // the column keeps a number rather than the text as written, and the update's value is the one
    // kept.
    EXPECT_EQ(FirstText("select 书刊定价 from 书刊库 where 书刊条码='B0002'"), "59.7");
    // The update replaced the insert's '2018/05/12' with '2018/05/13'. It reads back in the
    // year-month-day form that the lists show, the same form the loan look-ups above match
    // against.
    EXPECT_EQ(FirstText("select 入库日期 from 书刊库 where 书刊条码='B0002'"), "2018年5月13日");
}
