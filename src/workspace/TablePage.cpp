/*
 * Describes the controls of the table page and binds their events. TablePageControls fills one
 * vector whose order sets the stacking: the loan-details pop-up and the statistics panel go in
 * first so they lie above the search controls and the list 超级列表框, which goes in last. Both list
 * views get the same icon pictures from ListIcons. BindTablePageHandlers takes the page's own
 * controls by name, so it needs a window built from these descriptions, and binds the navigation
 * controls only where the window holds them. The five count captions 提示框1 to 提示框5 become filter
 * links that pass their number to FilterMainList.
 */
#include "workspace/TablePage.h"

#include <functional>
#include <string>

#include "platform/gui/Gui.h"
#include "platform/picture/ProgramPictures.h"
#include "workspace/ListServices.h"
#include "workspace/LoanDetails.h"
#include "workspace/MainListMenus.h"
#include "workspace/MainListModes.h"
#include "workspace/MainListRowOpener.h"
#include "workspace/MainListSearch.h"
#include "workspace/TableList.h"

namespace {

using namespace gui::design;

// Turns each name of kListIconPictures into a program picture, keeping their order; the list and
// the details list both receive this same vector.
std::vector<std::string> ListIcons()
{
    std::vector<std::string> pictures;
    for (std::string_view name : platform::kListIconPictures)
        pictures.push_back(platform::ProgramPicture(std::string(name)));
    return pictures;
}

// The statistics panel: five counts, each number lying over the blank gap of its caption (the
// numbers come first so that they stay above the captions), and the ranking below.
void AddStatisticsPanel(std::vector<gui::ControlDescription>& controls)
{
    // The panel sits on page 1 at x 900, over the right part of the list, which spans x 0 to 1047.
    controls.push_back(GroupBox("统计框", {900, 28, 145, 415}).In("高级选择夹", 1));
    controls.push_back(Button("统计框缩放按钮", {0, 155, 7, 56}, "|").In("统计框").Tag("打开"));
    controls.push_back(GroupBox("分组框3", {10, 4, 132, 146}, "书刊信息：").In("统计框"));
    const char* captions[] = {"共有书刊：      本", "出借书刊：      本", "在库书刊：      本",
                              "丢失书刊：      本", "新    书：      本"};
    // The y of each count row: pair n uses rows[n - 1], so 标签3 and 提示框3 both sit at y 70. Each
    // number label (x 60 to 101) falls inside its caption's span (x 8 to 118).
    const int rows[] = {22, 46, 70, 94, 119};
    for (int n = 1; n <= 5; ++n) {
        controls.push_back(
            Label("标签" + std::to_string(n), {60, rows[n - 1], 41, 18}, "0").In("分组框3"));
        controls.push_back(
            Label("提示框" + std::to_string(n), {8, rows[n - 1], 110, 18}, captions[n - 1])
                .In("分组框3"));
    }
    controls.push_back(GroupBox("排行榜分组框", {10, 154, 132, 256}, "排行榜：").In("统计框"));
    // The first column has width 0, so only 编号 and 姓名 are visible.
    controls.push_back(ListView("排行榜列表框", {4, 18, 124, 232})
                           .In("排行榜分组框")
                           .Columns({{"", 0}, {"编号", 24}, {"姓名", 84}}));
}

// The loan-details pop-up, hidden until a returned loan is clicked.
void AddLoanDetails(std::vector<gui::ControlDescription>& controls)
{
    // The pop-up lies on page 1 like the list and starts hidden.
    controls.push_back(
        GroupBox("详细信息列表框", {200, 120, 659, 155}).In("高级选择夹", 1).Hidden());
    controls.push_back(Button("关闭详情按钮", {0, 0, 22, 22}, "X").In("详细信息列表框"));
    controls.push_back(
        ListView("详细信息超级列表框", {2, 6, 655, 147}).In("详细信息列表框").Icons(ListIcons()));
}

// Binds caption 提示框{link} so that a left-button release filters the main list by that number;
// releases of other buttons do nothing. The link is captured by value, so each of the five
// handlers keeps its own number.
void FilterOnLeftRelease(gui::Form& window, int link)
{
    window["提示框" + std::to_string(link)].onMouseReleased = [link](gui::MouseEvent& event) {
        if (event.button == gui::MouseButton::Left) FilterMainList(link);
    };
}

// Binds a handler on a control that the window may not hold yet (the shell's controls).
void WhenPresent(gui::Form& window, const std::string& name,
                 const std::function<void(gui::Control&)>& bind)
{
    // Find gives null for a missing control, and then nothing is bound and nothing is reported.
    if (gui::Control* control = window.Find(name)) bind(*control);
}

// Reacts to the press rather than the release, and only to the left button; the routine pointer is
// captured by value.
void OnLeftPress(gui::Form& window, const std::string& name, void (*routine)())
{
    WhenPresent(window, name, [routine](gui::Control& control) {
        control.onMousePressed = [routine](gui::MouseEvent& event) {
            if (event.button == gui::MouseButton::Left) routine();
        };
    });
}

// The routine becomes the click handler directly, with no button test.
void OnClick(gui::Form& window, const std::string& name, void (*routine)())
{
    WhenPresent(window, name, [routine](gui::Control& control) { control.onClicked = routine; });
}

}  // namespace

std::vector<gui::ControlDescription> TablePageControls()
{
    // Controls created first lie above those created later: the pop-up and the panel float
    // over the list.
    std::vector<gui::ControlDescription> controls;
    AddLoanDetails(controls);
    AddStatisticsPanel(controls);
    controls.push_back(ComboBox("查找组合框1", {770, 2, 125, 22}).In("高级选择夹", 1));
    controls.push_back(EditBox("查找内容框", {900, 2, 100, 22}).In("高级选择夹", 1));
    controls.push_back(Button("查找会员", {1005, 1, 40, 24}, "查找").In("高级选择夹", 1));
    // Created last, the list lies below the pop-up and the panel added before it.
    controls.push_back(
        ListView("超级列表框", {0, 28, 1047, 420}).In("高级选择夹", 1).Icons(ListIcons()));
    return controls;
}

void BindTablePageHandlers(gui::Form& window)
{
    // The list, the details list and the buttons are fetched directly because TablePageControls
    // always creates them; only the navigation controls, which the window may lack, go through
    // WhenPresent.
    auto& list = window.Get<gui::ListView>("超级列表框");
    list.onColumnClicked = SortMainListByColumn;
    list.onClicked = ShowLoanDetails;
    list.onRightClicked = ShowListContextMenu;
    list.onDoubleClicked = OpenMainListRow;
    list.onFocusLost = OnMainListLostFocus;
    // The lambda captures the list by reference, and the handler is stored on that same list, so
    // ReportUnreadTableRows always receives the list whose read failed.
    list.onReadFailed = [&list] { ReportUnreadTableRows(list); };
    window.Get<gui::ListView>("详细信息超级列表框").onDoubleClicked = OpenReturnFromDetails;
    window["关闭详情按钮"].onClicked = CloseLoanDetails;
    window["查找会员"].onClicked = SearchMainList;
    // Links 1 to 5 match the five caption labels that AddStatisticsPanel creates.
    for (int link = 1; link <= 5; ++link) FilterOnLeftRelease(window, link);
    OnClick(window, "书刊信息维护按钮", ShowBookListPage);
    OnClick(window, "读者信息维护按钮", ShowReaderListPage);
    OnClick(window, "借阅管理按钮", ShowLoanListPage);
    OnClick(window, "未还查询按钮", ShowUnreturnedLoans);
    // The home-page labels react to a left press, while the navigation buttons above react to a
    // click.
    OnLeftPress(window, "藏书统计标签", ShowBookListPage);
    OnLeftPress(window, "读者统计标签", ShowReaderListPage);
    OnLeftPress(window, "逾期统计标签", ShowOverdueLoansPage);
}
