#pragma once

#include <string>
#include <vector>

#include "catalogue/EditorFixture.h"
#include "platform/gui/ListView.h"

// The main window loaded on the small library of the circulation tests (EditorFixture: today
// 20 January 2018, the operator "超级管理员") with these rows besides:
//   copies  B008 O'Neil传 (TS008, 输入码 ONZ, 入库日期 2018/01/15), B009 100%纯棉 (TS009, 备注
//           含,逗号与"引号"), B010 A_B手册 (TS010), all 在库 and 未分类;
//   loans   of R001 张三 and B001 数据结构, both returned: borrowed 2017/12/05, back 2017/12/20
//           (借书操作员 管理员, 还书操作员 超级管理员, 借书备注 借时完好, 备注 还时有笔记), and
//           borrowed 2017/11/01, back 2017/11/10 (老王 both ways, 第一次, 第一次还).
// The main window is unloaded at the end without the shut-down, with every window it opened.
class ListActionsFixture : public EditorFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static gui::ListView& SharedList();
    static HWND MainControl(const std::string& name);
    // Selects the first row whose column holds the text (fails the test when none does).
    static int SelectRowWith(int column, const std::string& text);
    static std::vector<std::string> Column(const gui::ListView& list, int column);
    // The shared list's rows as "cell|cell|..." lines of the given columns.
    static std::string Rows(const std::vector<int>& columns);
};
