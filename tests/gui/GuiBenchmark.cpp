// Benchmark of the GUI run time: filling the report list with 100,000 rows of 11 columns,
// scrolling it, and opening a window of 60 controls. Prints the figures.
#include "platform/gui/Gui.h"
#include "platform/gui/services/UiFont.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Wall time in milliseconds, as a double, from start to now on the steady clock.
double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Dispatches every message now queued, then returns. It runs after destroying or filling windows
// so that paint and destroy work left in the queue is not counted in the next timing.
void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// One-window form whose only control is an 11-column report list, each column 105 pixels wide;
// main fills it with 100,000 rows.
gui::FormDescription ListWindow()
{
    gui::FormDescription form;
    form.name = "MainWindow";
    form.caption = "书刊列表";
    form.place = {0, 0, 1250, 700};
    auto list = gui::design::ListView("超级列表框", {0, 0, 1230, 640});
    const char* titles[] = {"ID",   "书刊编码", "书刊名称", "输入码", "书刊条码", "书刊类别",
                            "书刊作者", "书架位置", "状态",   "入库日期", "备注"};
    for (const char* title : titles)
        list.columns.push_back({title, 105});
    form.controls = {list};
    return form;
}

// An editor window of 62 control descriptions: one group box, 20 label and edit box pairs, 6 combo
// boxes, 6 buttons, 4 check boxes, and a list, status bar, date box, picture box and label.
gui::FormDescription SixtyControls()
{
    using namespace gui::design;
    gui::FormDescription form;
    form.name = "BookEditorWindow";
    form.caption = "添加书刊信息";
    form.place = {50, 50, 900, 700};
    form.controls.push_back(GroupBox("基本信息分组框", {10, 10, 860, 600}, "基本信息："));
    for (int i = 0; i < 20; ++i) {
        // Four pairs per row, 210 pixels apart, with rows 60 apart: i = 5 gives x = 220, y = 85,
        // and i = 19 sits on the last row at y = 265.
        int x = 10 + (i % 4) * 210, y = 25 + (i / 4) * 60;
        form.controls.push_back(
            Label("标签" + std::to_string(i), {x, y, 60, 18}, "书刊名称：").In("基本信息分组框"));
        form.controls.push_back(
            EditBox("编辑框" + std::to_string(i), {x + 62, y, 135, 19}).In("基本信息分组框"));
    }
    for (int i = 0; i < 6; ++i)
        form.controls.push_back(ComboBox("组合框" + std::to_string(i), {10 + i * 140, 340, 130, 19})
                                    .Items({"简体中文", "繁体中文", "English"})
                                    .Current(0)
                                    .In("基本信息分组框"));
    for (int i = 0; i < 6; ++i)
        form.controls.push_back(
            Button("按钮" + std::to_string(i), {10 + i * 140, 400, 100, 26}, "添加"));
    for (int i = 0; i < 4; ++i)
        form.controls.push_back(
            CheckBox("清除" + std::to_string(i), {10 + i * 140, 450, 100, 20}, "清除"));
    form.controls.push_back(ListView("列表", {10, 480, 500, 100})
                                .Columns({{"编码", 80}, {"类型", 120}}));
    form.controls.push_back(StatusBar("状态条", {200, -1}));
    form.controls.push_back(DateBox("日期框", {600, 480, 120, 20}));
    form.controls.push_back(PictureBox("照片框", {600, 510, 80, 80}));
    form.controls.push_back(TransparentLabel("提示标签", {0, 0, 80, 20}, "照片").In("照片框"));
    return form;
}

// Registers the plain class that both bare measures use for their top windows; main calls it once
// before either of them.
void RegisterBareClass()
{
    WNDCLASSW bareClass = {};
    bareClass.lpfnWndProc = DefWindowProcW;
    bareClass.hInstance = GetModuleHandleW(nullptr);
    bareClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    bareClass.lpszClassName = L"BareBenchmarkWindow";
    RegisterClassW(&bareClass);
}

// The same controls made with bare Win32 calls, without the run time: the floor that Wine
// itself sets for opening such a window.
double OpenBareWindow(const gui::FormDescription& form, HFONT font)
{
    // Timing starts before the top window is made and stops after the first paint, matching the
    // run time's measure of Load followed by UpdateWindow.
    auto start = Clock::now();
    HWND top = CreateWindowExW(0, L"BareBenchmarkWindow", L"bare", WS_OVERLAPPEDWINDOW, 50, 50, 900, 700,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND group = nullptr;
    for (const auto& control : form.controls) {
        // Kinds without a case here, such as labels and picture boxes, become STATIC; every child
        // gets the same text 书刊名称.
        const wchar_t* className = L"STATIC";
        DWORD style = WS_CHILD | WS_VISIBLE;
        switch (control.kind) {
        case gui::ControlKind::EditBox: className = L"EDIT"; break;
        case gui::ControlKind::Button: className = L"BUTTON"; break;
        case gui::ControlKind::CheckBox: className = L"BUTTON"; style |= BS_AUTOCHECKBOX; break;
        case gui::ControlKind::GroupBox: className = L"BUTTON"; style |= BS_GROUPBOX; break;
        case gui::ControlKind::ComboBox: className = L"COMBOBOX"; style |= CBS_DROPDOWNLIST; break;
        case gui::ControlKind::ListView: className = WC_LISTVIEWW; style |= LVS_REPORT; break;
        case gui::ControlKind::StatusBar: className = STATUSCLASSNAMEW; break;
        case gui::ControlKind::DateBox: className = DATETIMEPICK_CLASSW; break;
        default: break;
        }
        // A control with a parent name is put under the group box made most recently; its place is
        // passed unchanged.
        HWND parent = control.parent.empty() ? top : group;
        HWND made = CreateWindowExW(0, className, L"书刊名称", style, control.place.left,
                                    control.place.top, control.place.width, control.place.height,
                                    parent, nullptr, GetModuleHandleW(nullptr), nullptr);
        // The children get the font that main passes in, so their text uses the same face as the
        // run time's UI font; with a null font they keep the default.
        if (font)
            SendMessageW(made, WM_SETFONT, (WPARAM)font, FALSE);
        if (control.kind == gui::ControlKind::GroupBox)
            group = made;
    }
    ShowWindow(top, SW_SHOWNORMAL);
    UpdateWindow(top);
    // Destroying and pumping come after the reading, so they are not part of the figure.
    double ms = MillisecondsSince(start);
    DestroyWindow(top);
    Pump();
    return ms;
}

// Mean time of a page down on a plain (not virtual) report list of 2,000 rows filled
// through Win32 with the same texts and font: the floor that Wine's drawing sets.
double BarePageDown(HFONT font)
{
    HWND top = CreateWindowExW(0, L"BareBenchmarkWindow", L"bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               0, 0, 1250, 700, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 1230, 640, top, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    SendMessageW(list, WM_SETFONT, (WPARAM)font, FALSE);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int c = 0; c < 11; ++c) {
        LVCOLUMNW column = {LVCF_WIDTH | LVCF_TEXT, 0, 105, (wchar_t*)L"书刊名称"};
        SendMessageW(list, LVM_INSERTCOLUMNW, c, (LPARAM)&column);
    }
    for (int r = 0; r < 2000; ++r) {
        // Each row is inserted with its first cell, then cells 1 to 10 are set one by one with the
        // same text.
        LVITEMW item = {LVIF_TEXT, r, 0, 0, 0, (wchar_t*)L"  1234"};
        SendMessageW(list, LVM_INSERTITEMW, 0, (LPARAM)&item);
        for (int c = 1; c < 11; ++c) {
            item.iSubItem = c;
            item.pszText = (wchar_t*)L"红楼梦 第12回";
            SendMessageW(list, LVM_SETITEMTEXTW, r, (LPARAM)&item);
        }
    }
    UpdateWindow(list);
    double total = 0;
    // The result is the mean of 40 timed page downs, each followed by UpdateWindow so the repaint
    // falls inside the timing.
    for (int i = 0; i < 40; ++i) {
        auto step = Clock::now();
        SendMessageW(list, WM_VSCROLL, SB_PAGEDOWN, 0);
        UpdateWindow(list);
        total += MillisecondsSince(step);
    }
    DestroyWindow(top);
    Pump();
    return total / 40;
}

}  // namespace

int main()
{
    RegisterBareClass();
    gui::Form listWindow(ListWindow());
    listWindow.Load();
    // The window is loaded and pumped before timing starts, so the fill figure holds only the
    // AddRow and SetCell calls.
    Pump();
    auto& list = listWindow.Get<gui::ListView>("超级列表框");

    auto start = Clock::now();
    for (int i = 0; i < 100000; ++i) {
        // The cells hold book-list texts: cell 2 cycles through 120 chapter numbers, cell 8 is 在库
        // unless i is a multiple of 7 (so rows 0, 7 and 14 read 出借), and cell 4 is built from a
        // long long because 978710000000 does not fit in 32 bits.
        int row = list.AddRow("  " + std::to_string(i + 1), i % 4, i + 1);
        list.SetCell(row, 1, "TS" + std::to_string(100000 + i));
        list.SetCell(row, 2, "红楼梦 第" + std::to_string(i % 120) + "回");
        list.SetCell(row, 3, "HLM");
        list.SetCell(row, 4, std::to_string(978710000000LL + i));
        list.SetCell(row, 5, "文学");
        list.SetCell(row, 6, "曹雪芹");
        list.SetCell(row, 7, "A-" + std::to_string(i % 30));
        list.SetCell(row, 8, i % 7 ? "在库" : "出借");
        list.SetCell(row, 9, "2018年10月1日");
        list.SetCell(row, 10, "图书完好！");
    }
    double fill = MillisecondsSince(start);
    start = Clock::now();
    // The pump and paint that follow the fill are timed apart, as the first paint.
    Pump();
    UpdateWindow((HWND)list.Handle());
    double shown = MillisecondsSince(start);

    HWND native = (HWND)list.Handle();
    double slowestPage = 0, totalPages = 0;
    const int pages = 200;
    // Page downs are sent straight to the native list, each with its repaint, giving the mean and
    // the slowest of 200.
    for (int i = 0; i < pages; ++i) {
        auto step = Clock::now();
        SendMessageW(native, WM_VSCROLL, SB_PAGEDOWN, 0);
        UpdateWindow(native);
        double ms = MillisecondsSince(step);
        totalPages += ms;
        if (ms > slowestPage)
            slowestPage = ms;
    }
    auto jump = Clock::now();
    // Index 99999 is the last of the 100,000 rows.
    list.ScrollTo(99999);
    UpdateWindow(native);
    double toEnd = MillisecondsSince(jump);

    auto sortStart = Clock::now();
    // The row vector that Rows returns by reference is sorted in place by cell 2 in std::string's
    // byte order, so 红楼梦 第10回 comes before 红楼梦 第2回. RowsChanged then tells the list, and the timed
    // pump lets it show the new order.
    auto& rows = list.Rows();
    std::sort(rows.begin(), rows.end(), [](const gui::ListRow& a, const gui::ListRow& b) {
        return a.cells[2] < b.cells[2];
    });
    list.RowsChanged();
    Pump();
    double sorted = MillisecondsSince(sortStart);

    std::printf("list fill, 100000 rows x 11 columns: %.1f ms (first paint after: %.1f ms)\n",
                fill, shown);
    std::printf("list scroll, %d pages down: mean %.2f ms, slowest %.2f ms; jump to the end %.2f ms\n",
                pages, totalPages / pages, slowestPage, toEnd);
    std::printf("list sort of the run time's rows by one column: %.1f ms\n", sorted);
    listWindow.Unload();

    // The run time's UI font, given to both bare measures so their figures use the same face.
    HFONT uiFont = (HFONT)platform::UiFontHandle();
    std::printf("plain Win32 report list of 2000 rows, page down: mean %.2f ms\n",
                BarePageDown(uiFont));

    // Combo boxes are measured apart: Wine makes each one's drop-down list as a window of
    // the X server, some milliseconds per combo box whoever creates it.
    for (bool withCombos : {true, false}) {
        // The first pass keeps the 6 combo boxes (62 controls); the second erases them with
        // C++20's std::erase_if, leaving 56.
        gui::FormDescription description = SixtyControls();
        if (!withCombos)
            std::erase_if(description.controls, [](const gui::ControlDescription& control) {
                return control.kind == gui::ControlKind::ComboBox;
            });
        // One Form is loaded and unloaded five times. Each time spans Load and the first paint,
        // and the pump after Unload keeps destruction out of the next open.
        gui::Form editor(description);
        double best = 1e9, worst = 0;
        for (int i = 0; i < 5; ++i) {
            auto open = Clock::now();
            editor.Load();
            UpdateWindow((HWND)editor.Handle());
            double ms = MillisecondsSince(open);
            best = ms < best ? ms : best;
            worst = ms > worst ? ms : worst;
            editor.Unload();
            Pump();
        }
        double bare = 1e9;
        // The bare figure is the best of five opens of the same description.
        for (int i = 0; i < 5; ++i)
            bare = std::min(bare, OpenBareWindow(description, uiFont));
        std::printf("window of %zu controls (%s combo boxes): open (load and first paint) best "
                    "%.1f ms, worst %.1f ms over 5 opens; the same made with bare Win32 calls "
                    "best %.1f ms\n",
                    description.controls.size(), withCombos ? "6" : "no", best, worst, bare);
    }
    return 0;
}
