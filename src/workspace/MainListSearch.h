#pragma once

// The search of the shared list 超级列表框 (the button 查找会员): the rows of the current mode
// whose chosen field contains the text of 查找内容框. The field is the item data of the current
// item of 查找组合框1, as the mode routines fill it:
//   books   1 书刊名称, 2 输入码, 3 书刊编码, 4 书刊类别
//   readers 11 证卡编码, 12 姓名, 13 输入码
//   loans   21 证卡编码, 22 书刊编码, 23 姓名, 24 书刊名称
// It is a pattern search: the text is matched anywhere in the field, without regard to ASCII
// letter case, and a typed % or _ keeps its meaning of any text or any one character; a quote
// is only a quote. The rows come in the mode's order with its icons; the columns, the panel and
// the ranking stay. A field number that is not the mode's empties the list; a list of no mode
// is left alone. The loan-details pop-up is hidden first.
//
// The book search reads 被借次数 before 备注, so column 10 of the book list then shows the loan
// counts where the other book views show the remarks.
void SearchMainList();
