#pragma once

// A program folder of the test's own (see FrameFixture) whose database holds a small library:
//
// copies (书刊编码, id, 状态, days since 入库日期, 被借次数), inserted in this id order:
//   A-003 1 在库 30 5 | A-001 2 出借 30 9 | A-002 3 丢失 30 1 | A-004 4 在库 1 3 |
//   A-005 5 出借 2 7  | A-006 6 丢失 3 0  | A-007 7 修补 0 2  | A-008 8 在库 7 4 |
//   A-009 9 在库 (no date) 6
// readers R001 to R012 (借书次数 12 down to 1): R001, R002 普通读者, R003 高级读者, R004 管理员,
//   R005 超级管理员, R006 访客 (no built-in category), R007 to R012 普通读者
// loans (id, reader, barcode, 还否, borrowed / due, in days from today):
//   1 R001 B001 已还 -40/-10 | 2 R002 B004 未还 -5/+25 | 3 R003 B005 未还 -30/0 (due today) |
//   4 R004 B007 未还 -31/-1 (overdue) | 5 R001 BX99 已还 -20/+10 (a barcode of no copy)

#include <string>
#include <vector>

#include "support/FrameFixture.h"
#include "platform/gui/ListView.h"

class LibraryFixture : public FrameFixture {
protected:
    void SetUp() override;

    void Run(const std::string& statement);
    // Today plus days, as a statement writes a date: #2018/05/12#.
    static std::string DateLiteral(int days);
    static std::string ShownDate(int days);  // as a list shows it: 2018年5月12日
    void WriteNewBookDays(const std::string& value);

    static gui::ListView& SharedList();
    static gui::ListView& Ranking();
    static std::string TextOf(const std::string& control);
    // The texts of 标签1 to 标签5.
    static std::vector<std::string> Numbers();
    static std::vector<std::string> Column(const gui::ListView& list, int column);
    static std::vector<int> Icons(const gui::ListView& list);
};

// Only the delivered file: every table of books, readers and loans empty.
class EmptyLibraryFixture : public LibraryFixture {
protected:
    void SetUp() override { FrameFixture::SetUp(); }
};
