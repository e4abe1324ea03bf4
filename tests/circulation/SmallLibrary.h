#pragma once

#include <string>

// The small library of the circulation tests, written through the main connection:
//   readers R001 张三 普通读者 (30 days, 1 renewal), R002 李四 高级读者 (60 days, 2),
//           R003 王五 of a category without a row, R004 赵六 without a category;
//   copies  B001 数据结构 在库 (ISBN 9787111), B002 算法导论 出借 to R002, B003 旧课本 丢失,
//           B004 编译原理 在库 (ISBN B005), B005 计算机网络 在库, B006 离散数学 在库,
//           B007 线性代数 出借 to R002;
//   loans   of R002: B002 borrowed 2017/12/01 due 2018/01/19 renewed once, B007 due
//           2018/01/20, B006 returned.
// False when a row cannot be written.
bool AddSmallLibrary();

// Every row of the three tables that a loan changes (借还表, 书刊库, 读者库), as text through the
// main connection: equal before and after an operation that wrote nothing.
std::string LoanTablesSnapshot();
