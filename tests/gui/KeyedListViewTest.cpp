// Keyed rows whose source cannot be read for a while (the database busy): what the list
// shows and keeps, how often it asks the source and reports, and the rows once the source
// answers again.
#include "gui/DemoWindow.h"
#include "platform/gui/Gui.h"
#include "support/GuiDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace guitest;

namespace {

// Rows with the keys 1 to `count`: cell 1 "C<key>", cell 2 "T<key>". Every read fails while
// `failing` is set; `reads` counts the reads asked for, failed or not.
class RowsOfASource final : public gui::ListRowSource {
public:
    explicit RowsOfASource(int count) : count_(count) {}

    bool failing = false;
    int reads = 0;

    std::string ItemText(std::int64_t key) const override { return "  " + std::to_string(key); }

    bool ReadRows(const std::vector<std::int64_t>& keys, RowTexts& rows) override
    {
        if (!Answers()) return false;
        for (std::int64_t key : keys) rows[key] = {Text("C", key), Text("T", key)};
        return true;
    }
    bool ReadColumn(const std::vector<std::int64_t>& keys, int column,
                    std::vector<std::string>& texts) override
    {
        if (!Answers()) return false;
        texts.clear();
        for (std::int64_t key : keys) texts.push_back(Text(column == 1 ? "C" : "T", key));
        return true;
    }
    bool ReadPage(int first, int count, gui::KeyedPage& page) override
    {
        if (!Answers()) return false;
        for (int key = first + 1; key <= first + count && key <= count_; ++key) {
            page.rows.push_back({key, 0, 0});
            page.cells.push_back({Text("C", key), Text("T", key)});
        }
        return true;
    }
    bool ReadKeys(std::vector<gui::KeyedRow>& rows) override
    {
        if (!Answers()) return false;
        for (int key = 1; key <= count_; ++key) rows.push_back({key, 0, 0});
        return true;
    }

    static std::string Text(const char* prefix, std::int64_t key)
    {
        return prefix + std::to_string(key);
    }

private:
    bool Answers()
    {
        ++reads;
        return !failing;
    }
    int count_;
};

std::vector<gui::KeyedRow> Keys(int count)
{
    std::vector<gui::KeyedRow> keys;
    for (int key = 1; key <= count; ++key) keys.push_back({key, 0, 0});
    return keys;
}

class KeyedRowsUnread : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.Load();
        list.onReadFailed = [this] { ++reports; };
    }
    void TearDown() override { window.Unload(); }

    HWND native() { return (HWND)list.Handle(); }
    // The cells 1 and 2 of the first rows, as the native list asks for them when it paints.
    std::vector<std::string> ShownCells(int rows)
    {
        std::vector<std::string> cells;
        for (int row = 0; row < rows; ++row)
            for (int column = 1; column <= 2; ++column)
                cells.push_back(ListCell(native(), row, column));
        return cells;
    }
    static std::vector<std::string> CellsOfKeys(int rows)
    {
        std::vector<std::string> cells;
        for (int key = 1; key <= rows; ++key) {
            cells.push_back(RowsOfASource::Text("C", key));
            cells.push_back(RowsOfASource::Text("T", key));
        }
        return cells;
    }

    gui::Form window{demo::DemoWindow()};
    gui::ListView& list = window.Get<gui::ListView>("借书情况列表框");
    std::shared_ptr<RowsOfASource> source = std::make_shared<RowsOfASource>(300);
    int reports = 0;
};

}  // namespace

// A screen of rows painted while the source fails asks it once and reports once, after the
// paint; later paints ask nothing until the list is told to read again, and then the rows,
// in their places, read as the source gives them.
TEST_F(KeyedRowsUnread, AFailedReadIsReportedOnceAndKeepsNothing)
{
    list.ShowKeyedRows(source, Keys(300));
    source->failing = true;
    EXPECT_EQ(ShownCells(10), std::vector<std::string>(20, ""));
    EXPECT_EQ(source->reads, 1) << "one read for the screen, not one per cell";
    EXPECT_EQ(reports, 0) << "never inside the paint";
    Pump();
    RedrawWindow(native(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(source->reads, 1) << "no paint after the report reads again by itself";

    source->failing = false;
    EXPECT_EQ(ShownCells(1), std::vector<std::string>(2, ""));
    list.ReadRowsWhenShown();
    EXPECT_EQ(list.RowCount(), 300);
    EXPECT_EQ(ShownCells(10), CellsOfKeys(10)) << "the failed read was not kept as empty rows";
    EXPECT_EQ(list.Cell(299, 2), "T300");
    Pump();
    EXPECT_EQ(reports, 1);
}

// The report's handler may read the rows shown again; until it has run, nothing is read (its
// message box repaints the list without a read per paint).
TEST_F(KeyedRowsUnread, TheReportCanReadTheShownRowsAgain)
{
    list.ShowKeyedRows(source, Keys(300));
    Pump();
    RedrawWindow(native(), nullptr, nullptr, RDW_UPDATENOW);
    source->failing = true;
    int readsAtReport = 0;
    list.onReadFailed = [&] {
        ++reports;
        const int reads = source->reads;
        EXPECT_EQ(ListCell(native(), 200, 1), "");
        EXPECT_EQ(source->reads, reads) << "no read before the report has run";
        source->failing = false;
        list.ReadShownRowsAgain();
        readsAtReport = source->reads;
    };
    // Rows further down come into view and are painted while the source fails.
    list.ScrollTo(200);
    RedrawWindow(native(), nullptr, nullptr, RDW_UPDATENOW);
    ASSERT_GE(source->reads, 1);
    Pump();
    ASSERT_EQ(reports, 1);
    RedrawWindow(native(), nullptr, nullptr, RDW_UPDATENOW);
    EXPECT_GT(source->reads, readsAtReport) << "the rows shown were painted and read again";
    source->failing = true;
    EXPECT_EQ(ListCell(native(), 200, 1), "C201") << "as the paint read it, kept";
    EXPECT_EQ(reports, 1);
}

// A list shown by its row count whose keys cannot be read keeps its rows: none is dropped,
// and every row reads once the source answers. New rows read without being told.
TEST_F(KeyedRowsUnread, KeysThatCannotBeReadLeaveTheRowsInPlace)
{
    list.ShowKeyedRows(source, 300);
    EXPECT_EQ(ListCell(native(), 0, 1), "C1") << "the first rows come with their keys";
    source->failing = true;
    EXPECT_EQ(list.Cell(299, 1), "") << "the keys further down cannot be read";
    Pump();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(list.RowCount(), 300);
    EXPECT_EQ(ListRowCount(native()), 300);
    EXPECT_EQ(ListCell(native(), 0, 1), "C1") << "a row read before stays";

    source->failing = false;
    list.ReadRowsWhenShown();
    EXPECT_EQ(list.Cell(299, 1), "C300");
    EXPECT_EQ(list.RowCount(), 300);

    source->failing = true;
    EXPECT_TRUE(list.ColumnTexts(1).empty());
    source->failing = false;
    list.ShowKeyedRows(source, Keys(300));
    EXPECT_EQ(ShownCells(2), CellsOfKeys(2));
    Pump();
    EXPECT_EQ(reports, 2);
}

// ReadCell tells its caller that a row could not be read, and leaves the report to it; a
// column that cannot be read gives no texts to sort by.
TEST_F(KeyedRowsUnread, ReadCellAndColumnTextsSayWhenTheRowsCouldNotBeRead)
{
    list.ShowKeyedRows(source, 300);
    ValidateRect(native(), nullptr);  // no paint: only the calls below read
    std::string text = "before";
    source->failing = true;
    EXPECT_FALSE(list.ReadCell(0, 1, text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(list.ReadCell(299, 0, text)) << "the key of a row further down is unknown too";
    Pump();
    EXPECT_EQ(reports, 0);

    source->failing = false;
    EXPECT_TRUE(list.ReadCell(0, 1, text));
    EXPECT_EQ(text, "C1");
    EXPECT_TRUE(list.ReadCell(299, 0, text));
    EXPECT_EQ(text, "  300");
    EXPECT_TRUE(list.ReadCell(300, 1, text)) << "a cell outside the rows is empty";
    EXPECT_EQ(text, "");

    source->failing = true;
    EXPECT_TRUE(list.ReadCell(0, 2, text)) << "a kept row needs no read";
    EXPECT_EQ(text, "T1");
    EXPECT_TRUE(list.ColumnTexts(2).empty());
    Pump();
    EXPECT_EQ(reports, 1);
    source->failing = false;
    list.ReadRowsWhenShown();
    const std::vector<std::string> titles = list.ColumnTexts(2);
    ASSERT_EQ(titles.size(), 300u);
    EXPECT_EQ(titles[299], "T300");
}
