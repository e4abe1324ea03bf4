/*
 * Writes a fixed set of readers, copies and loans through the main connection, and reads the three
 * loan tables back as one text. AddSmallLibrary runs the inserts in array order.
 * LoanTablesSnapshot reads each table in id order, so a test can compare snapshots taken before
 * and after an operation.
 */
#include "circulation/SmallLibrary.h"

#include "store/Connections.h"

namespace {

// One statement per row, run in this order; columns left out of a statement take the table's
// defaults, and all three loans belong to R002.
const char* const kFixtureRows[] = {
    "insert into [读者库] (证卡编码,姓名,输入码,性别,班级,读者类别) values "
    "('R001','张三','ZS','男','一班','普通读者')",
    "insert into [读者库] (证卡编码,姓名,输入码,性别,班级,读者类别,借书次数,未还本数) values "
    "('R002','李四','LS','女','二班','高级读者',3,2)",
    "insert into [读者库] (证卡编码,姓名,输入码,性别,班级,读者类别) values "
    "('R003','王五','WW','男','三班','进修生')",
    "insert into [读者库] (证卡编码,姓名,输入码,性别,班级,读者类别) values "
    "('R004','赵六','ZL','男','四班','')",
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,书刊作者,书架位置,状态,"
    "ISBN,备注) values ('TS001','数据结构','SJJG','B001','计算机','严蔚敏','A-1','在库','9787111',"
    "'完好')",
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,书刊作者,书架位置,状态,"
    "被借次数) values ('TS002','算法导论','SFDL','B002','计算机','科尔曼','A-2','出借',1)",
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,书刊作者,书架位置,状态) "
    "values ('TS003','旧课本','JKB','B003','教材','佚名','C-9','丢失')",
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,书刊作者,书架位置,状态,"
    "ISBN) values ('TS004','编译原理','BYYL','B004','计算机','阿霍','A-3','在库','B005')",
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,书刊作者,书架位置,状态) "
    "values ('TS005','计算机网络','JSJWL','B005','计算机','谢希仁','A-4','在库')",
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,书刊作者,书架位置,状态,"
    "被借次数) values ('TS006','离散数学','LSSX','B006','数学','左孝凌','B-1','在库',1)",
    "insert into [书刊库] (书刊编码,书刊名称,输入码,书刊条码,书刊类别,书刊作者,书架位置,状态,"
    "被借次数) values ('TS007','线性代数','XXDS','B007','数学','同济','B-2','出借',1)",
    "insert into [借还表] (证卡编码,姓名,书刊编码,书刊名称,书刊条码,借书日期,应还日期,借书操作员,"
    "续借次数,备注) values ('R002','李四','TS002','算法导论','B002','2017/12/01','2018/01/19',"
    "'管理员',1,'封面有折痕')",
    "insert into [借还表] (证卡编码,姓名,书刊编码,书刊名称,书刊条码,借书日期,应还日期,借书操作员) "
    "values ('R002','李四','TS007','线性代数','B007','2017/11/21','2018/01/20','超级管理员')",
    "insert into [借还表] (证卡编码,姓名,书刊编码,书刊名称,书刊条码,借书日期,应还日期,还书日期,"
    "还否,借书操作员,还书操作员) values ('R002','李四','TS006','离散数学','B006','2017/10/01',"
    "'2017/11/30','2017/11/02','已还','老王','超级管理员')",
};


}  // namespace

bool AddSmallLibrary()
{
    // Stops at the first statement that fails. Rows already written stay, since nothing here wraps
    // the inserts in a transaction.
    for (const char* row : kFixtureRows)
        if (!MainConnection().Execute(row))
            return false;
    return true;
}

std::string LoanTablesSnapshot()
{
    std::string all;
    for (const char* table : {"借还表", "书刊库", "读者库"}) {
        int rows = 0;
        // A table that cannot be read replaces the whole snapshot with a message naming it,
        // dropping the text gathered from earlier tables.
        if (!MainConnection().Query(std::string("select * from [") + table + "] order by id",
                                    rows))
            return "(" + std::string(table) + " could not be read)";
        for (; !MainConnection().End(rows); MainConnection().Next(rows)) {
            // Every row gives 21 cells, each followed by "|", whatever the table's width, and each
            // row ends with a newline.
            for (int column = 1; column <= 21; ++column)
                all += MainConnection().Read(rows, column).AsText() + "|";
            all += "\n";
        }
        MainConnection().CloseRecordSet(rows);
    }
    return all;
}
