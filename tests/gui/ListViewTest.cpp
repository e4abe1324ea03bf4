// The report list view: rows held by the run time shown through the native virtual list,
// icons, item data, selection, and its click, column-click and activation events.
#include "gui/DemoWindow.h"
#include "platform/gui/Gui.h"
#include "support/GuiDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

using namespace guitest;

namespace {

// Loads the demo window with five rows: row i has icon i % 3, item data 100 + i, code "B00i" in
// cell 1, a volume title in cell 2 and day i + 1 in cell 3, while cell 4 is never written;
// TearDown unloads the window after each test.
class ListViewEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.Load();
        for (int i = 0; i < 5; ++i) {
            int row = list.AddRow("", i % 3, 100 + i);
            list.SetCell(row, 1, "B00" + std::to_string(i));
            list.SetCell(row, 2, "红楼梦 第" + std::to_string(i) + "卷");
            list.SetCell(row, 3, "2018年10月" + std::to_string(i + 1) + "日");
        }
        Pump();
    }
    void TearDown() override { window.Unload(); }

    gui::Form window{demo::DemoWindow()};
    gui::ListView& list = window.Get<gui::ListView>("借书情况列表框");
    // The run time's handle cast to HWND so the Win32 messages and the guitest helpers can reach
    // the native list.
    HWND native() { return (HWND)list.Handle(); }
};

}  // namespace

TEST_F(ListViewEvents, NativeListShowsTheRunTimeRowsIconsAndColumns)
{
    ASSERT_EQ(ListRowCount(native()), 5);
    EXPECT_EQ(ListColumnCount(native()), 5);
    EXPECT_EQ(ListCell(native(), 3, 1), "B003");
    EXPECT_EQ(ListCell(native(), 3, 2), "红楼梦 第3卷");
    EXPECT_EQ(ListCell(native(), 4, 4), "") << "a cell never written reads empty";
    // Row 4 was added with icon 4 % 3 = 1.
    EXPECT_EQ(ListIcon(native(), 4), 1);
    // Row 2 was added with item data 100 + 2.
    EXPECT_EQ(list.ItemData(2), 102);
    EXPECT_EQ(list.Column(3).alignment, gui::Alignment::Centre);

    // The header is a separate native control, so its item 2 is read through HDM_GETITEMW with a
    // mask asking for the format and the image.
    HWND header = (HWND)SendMessageW(native(), LVM_GETHEADER, 0, 0);
    HDITEMW item = {};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    SendMessageW(header, HDM_GETITEMW, 2, (LPARAM)&item);
    EXPECT_TRUE(item.fmt & HDF_IMAGE) << "the column with a header picture shows it";
    EXPECT_EQ(item.iImage, 0);
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    SendMessageW(native(), LVM_GETCOLUMNW, 4, (LPARAM)&column);
    // LVCFMT_JUSTIFYMASK keeps only the alignment bits, so other format flags on column 4 do not
    // affect the comparison.
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
    EXPECT_EQ(column.cx, 60);
}

// The icons are painted by the list's owner, not by the native list; what is on the screen
// must still be each row's own picture, in its row, and the list must still report it.
TEST_F(ListViewEvents, EachRowsIconIsPaintedInItsRow)
{
    list.SetIcon(3, 2);
    list.SetIcon(4, 0);
    Pump();
    RedrawWindow(native(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The colour sampled for each icon index; after the two SetIcon calls rows 0 to 2 keep i % 3,
    // row 3 has 2 and row 4 has 0, as listed in icons.
    const COLORREF pictures[] = {RGB(0x20, 0x60, 0xC0), RGB(0x20, 0xA0, 0x40),
                                 RGB(0xC0, 0x30, 0x30)};
    const int icons[] = {0, 1, 2, 2, 0};
    HDC screen = GetDC(native());
    for (int row = 0; row < 5; ++row) {
        RECT place = {};
        // LVM_GETITEMRECT takes the part of the item to measure from rect.left, so LVIR_ICON must
        // be placed there before the call.
        place.left = LVIR_ICON;
        ASSERT_TRUE(SendMessageW(native(), LVM_GETITEMRECT, row, (LPARAM)&place));
        const COLORREF painted =
            GetPixel(screen, place.left + 8, place.top + 8) & 0xFFFFFF;
        EXPECT_EQ(painted, pictures[icons[row]]) << "row " << row;
        EXPECT_EQ(ListIcon(native(), row), icons[row]) << "row " << row;
    }
    ReleaseDC(native(), screen);
}

TEST_F(ListViewEvents, ClickingARowSelectsItAndRaisesTheClick)
{
    // -2 differs from -1, the value meaning no selection, so a click handler that never ran shows
    // up as a failure.
    int clicks = 0, selectedAtClick = -2;
    list.onClicked = [&] {
        ++clicks;
        selectedAtClick = list.CurrentRow();
    };
    EXPECT_EQ(list.CurrentRow(), -1);
    ClickListRow(native(), 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(selectedAtClick, 2);
    EXPECT_EQ(list.Cell(list.CurrentRow(), 1), "B002");
    // -1 clears the selection in the native list as well.
    list.SetCurrentRow(-1);
    EXPECT_EQ(ListSelection(native()), -1);
    list.SetCurrentRow(4);
    EXPECT_EQ(ListSelection(native()), 4);
}

TEST_F(ListViewEvents, DoubleClickRaisesDoubleClickAndActivation)
{
    std::vector<std::string> events;
    list.onDoubleClicked = [&] { events.push_back("double " + std::to_string(list.CurrentRow())); };
    list.onItemActivated = [&] { events.push_back("activated"); };
    DoubleClickListRow(native(), 1);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "double 1");
    // Only the double click is required to come first; activation just has to be raised somewhere
    // in the sequence.
    EXPECT_NE(std::find(events.begin(), events.end(), "activated"), events.end());
}

TEST_F(ListViewEvents, EnterOnTheSelectedRowActivatesIt)
{
    int activated = 0, keys = 0;
    list.onItemActivated = [&] { ++activated; };
    // Adds 1 only when the key is Enter, so other keys sent by the click are not counted.
    list.onKeyPressed = [&](gui::KeyEvent& event) { keys += event.key == gui::key::Enter; };
    ClickListRow(native(), 3);
    PressKey(native(), VK_RETURN);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(list.CurrentRow(), 3);
}

TEST_F(ListViewEvents, RightClickAndColumnClickCarryTheirData)
{
    int rightClicks = 0;
    std::vector<int> columns;
    list.onRightClicked = [&] { ++rightClicks; };
    list.onColumnClicked = [&](int column) { columns.push_back(column); };
    RightClickListRow(native(), 3);
    ClickListColumn(native(), 2);
    ClickListColumn(native(), 4);
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(columns, (std::vector<int>{2, 4}));
}

TEST_F(ListViewEvents, LostFocusIsRaised)
{
    int lost = 0;
    list.onFocusLost = [&] { ++lost; };
    list.SetFocus();
    window["姓名编辑框"].SetFocus();
    EXPECT_EQ(lost, 1);
}

TEST_F(ListViewEvents, RowsRemovedClearedAndSortedInPlaceReachTheNativeList)
{
    list.RemoveRow(0);
    EXPECT_EQ(ListRowCount(native()), 4);
    EXPECT_EQ(ListCell(native(), 0, 1), "B001");

    // Rows() is changed in place, so RowsChanged must follow before the native list shows the new
    // order.
    auto& rows = list.Rows();
    std::sort(rows.begin(), rows.end(),
              [](const gui::ListRow& a, const gui::ListRow& b) { return a.cells[1] > b.cells[1]; });
    list.RowsChanged();
    Pump();
    // Sorted descending by cell 1 after row 0 was removed, B004 comes first and keeps its data 104
    // and icon 4 % 3 = 1.
    EXPECT_EQ(ListCell(native(), 0, 1), "B004");
    EXPECT_EQ(list.ItemData(0), 104) << "item data moves with its row";
    EXPECT_EQ(ListIcon(native(), 0), 1);

    list.ClearRows();
    EXPECT_EQ(ListRowCount(native()), 0);
    EXPECT_EQ(list.CurrentRow(), -1);
    EXPECT_EQ(list.Cell(0, 1), "");
}

TEST_F(ListViewEvents, ReorderingMovesTheTextsAndKeepsIconsAndDataInPlace)
{
    // A cycle of three rows and one of two: row k takes the texts of row order[k].
    list.ReorderRows({2, 0, 1, 4, 3});
    Pump();
    // Here only the texts move: row 0 takes row 2's "B002", while icons stay row % 3 and data
    // stays 100 + row, unlike the sort above where whole rows move.
    const char* codes[] = {"B002", "B000", "B001", "B004", "B003"};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(ListCell(native(), row, 1), codes[row]) << "row " << row;
        EXPECT_EQ(ListIcon(native(), row), row % 3) << "row " << row;
        EXPECT_EQ(list.ItemData(row), 100 + row) << "row " << row;
    }
    // An order that does not hold every row once changes nothing.
    for (const std::vector<int>& wrong : {std::vector<int>{0, 0, 1, 2, 3},
                                          std::vector<int>{0, 1, 2, 3, 5},
                                          std::vector<int>{0, 1, 2, 3}}) {
        // A duplicate 0, an out-of-range 5 and a short order of four each leave the texts as the
        // first reorder left them.
        list.ReorderRows(wrong);
        EXPECT_EQ(list.Cell(0, 1), "B002");
        EXPECT_EQ(list.Cell(4, 1), "B003");
    }
}

TEST_F(ListViewEvents, ColumnsRebuiltWhileLoaded)
{
    // Columns cleared and added while loaded reach the native list straight away.
    list.ClearColumns();
    EXPECT_EQ(ListColumnCount(native()), 0);
    list.AddColumn({"证卡编码", 65});
    list.AddColumn({"读者姓名", 75, gui::Alignment::Centre});
    EXPECT_EQ(ListColumnCount(native()), 2);
    EXPECT_EQ(list.Column(1).title, "读者姓名");
}

TEST(ListViewClosed, RowsWrittenBeforeLoadAreShownAtLoad)
{
    gui::Form window(demo::DemoWindow());
    auto& list = window.Get<gui::ListView>("借书情况列表框");
    // Rows added before Load are held by the run time; cell 0 is the item text "  17", icon 2 and
    // data 17.
    int row = list.AddRow("  17", 2, 17);
    list.SetCell(row, 1, "逾期");
    window.Load();
    HWND native = (HWND)list.Handle();
    EXPECT_EQ(ListRowCount(native), 1);
    EXPECT_EQ(ListCell(native, 0, 0), "  17");
    EXPECT_EQ(ListCell(native, 0, 1), "逾期");
    EXPECT_EQ(ListIcon(native, 0), 2);
    window.Unload();
}
