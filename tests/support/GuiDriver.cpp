/*
 * Drives the program's windows from a test by sending Win32 messages straight to controls.
 * Controls are found by the name each window keeps as an atom in its QuillaneName property, and
 * text is converted between the program's code page 936 strings and the wide API. Clicks, keys and
 * list, header or tab presses are synthesised at computed client points, and reads go through each
 * control's own query messages. WhenShown queues steps that a 10 ms thread timer runs once the
 * named visible top-level window of this process exists. Those steps run only while the thread
 * dispatches messages, for example in a modal loop or in Pump.
 */
#include "support/GuiDriver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

namespace guitest {
namespace {

// Converts in two passes: the first call, with no buffer, returns the wide length and the second
// fills the string. Empty text returns early because a zero length would make the call fail.
std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return {};
    int n = MultiByteToWideChar(936, 0, text.data(), (int)text.size(), nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(936, 0, text.data(), (int)text.size(), wide.data(), n);
    return wide;
}

// Uses the same two passes toward code page 936. Characters the code page cannot hold become its
// default character.
std::string Narrow(const std::wstring& text)
{
    if (text.empty())
        return {};
    int n = WideCharToMultiByte(936, 0, text.data(), (int)text.size(), nullptr, 0, nullptr,
                                nullptr);
    std::string narrow(n, '\0');
    WideCharToMultiByte(936, 0, text.data(), (int)text.size(), narrow.data(), n, nullptr,
                        nullptr);
    return narrow;
}

struct Search {
    std::string name;
    HWND found = nullptr;
};

// Returning FALSE stops the enumeration at the first match, so when names are duplicated the first
// window in enumeration order wins.
BOOL CALLBACK MatchWindow(HWND window, LPARAM data)
{
    auto* search = (Search*)data;
    if (NameOf(window) == search->name) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// EnumWindows lists the top-level windows of every process on the desktop, so windows of other
// processes are skipped before their names are read.
BOOL CALLBACK MatchTopWindow(HWND window, LPARAM data)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId())
        return TRUE;
    return MatchWindow(window, data);
}

// Keys of an editable combo box go to its edit field.
HWND KeyTarget(HWND control)
{
    // For a combo box, hwndItem is its edit field. Any other control, or a combo box that reports
    // no edit field, takes the keys itself.
    COMBOBOXINFO info = {sizeof info};
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    if (lstrcmpiW(className, L"ComboBox") == 0 && GetComboBoxInfo(control, &info) &&
        info.hwndItem)
        return info.hwndItem;
    return control;
}

LPARAM Point(int x, int y)
{
    return MAKELPARAM(x, y);
}

// Returns the centre of the client area in client coordinates, which is the form mouse messages
// carry. For a 100×40 control that is (50, 20).
LPARAM Centre(HWND control)
{
    RECT area;
    GetClientRect(control, &area);
    return Point(area.right / 2, area.bottom / 2);
}

// Scrolls the row into view first so that its rectangle lies in the client area. Setting left to
// LVIR_LABEL asks for the label part, and the point is 4 pixels inside it at half height.
LPARAM RowPoint(HWND list, int row)
{
    SendMessageW(list, LVM_ENSUREVISIBLE, row, FALSE);
    RECT rect = {};
    rect.left = LVIR_LABEL;
    SendMessageW(list, LVM_GETITEMRECT, row, (LPARAM)&rect);
    return Point(rect.left + 4, (rect.top + rect.bottom) / 2);
}

struct PendingSteps {
    std::string window;
    std::function<void()> steps;
};

std::vector<PendingSteps>& Pending()
{
    static std::vector<PendingSteps> pending;
    return pending;
}

// Holds the id that SetTimer returned for the thread timer, or 0 while no timer runs.
UINT_PTR stepTimer = 0;

// Runs at most one set of steps per tick. The entry leaves the list before its steps run, so steps
// that queue more steps or pump messages see the list without it. The loop returns straight after,
// because the vector may have changed. The timer stops as soon as nothing is pending.
void CALLBACK CheckPending(HWND, UINT, UINT_PTR, DWORD)
{
    auto& pending = Pending();
    for (std::size_t i = 0; i < pending.size(); ++i) {
        HWND window = FindWindowNamed(pending[i].window);
        if (window && IsWindowVisible(window)) {
            auto steps = std::move(pending[i].steps);
            const std::string name = std::move(pending[i].window);
            pending.erase(pending.begin() + i);
            if (pending.empty()) {
                KillTimer(nullptr, stepTimer);
                stepTimer = 0;
            }
            steps();
            // A fatal failure (an ASSERT) left the steps before they closed the window: it is
            // closed here, or its modal loop would hold the test until its time-out.
            HWND still = FindWindowNamed(name);
            if (::testing::Test::HasFatalFailure() && still && IsWindowVisible(still))
                Close(still);
            return;
        }
    }
}

}  // namespace

std::string NameOf(HWND window)
{
    // The atom is stored as the property's handle value. A window without the property gives 0 and
    // an empty name, so a search for "" matches the first unnamed window.
    ATOM atom = (ATOM)(ULONG_PTR)GetPropW(window, L"QuillaneName");
    if (!atom)
        return {};
    wchar_t name[256] = {};
    UINT length = GlobalGetAtomNameW(atom, name, 256);
    return Narrow(std::wstring(name, length));
}

HWND FindWindowNamed(const std::string& name)
{
    Search search{name};
    EnumWindows(MatchTopWindow, (LPARAM)&search);
    return search.found;
}

// EnumChildWindows visits all descendants, not only direct children, so a control inside a group
// box or on a tab page is found too.
HWND FindControl(HWND window, const std::string& name)
{
    if (!window)
        return nullptr;
    Search search{name};
    EnumChildWindows(window, MatchWindow, (LPARAM)&search);
    return search.found;
}

HWND FindControl(const std::string& windowName, const std::string& controlName)
{
    return FindControl(FindWindowNamed(windowName), controlName);
}

// Returns false for a missing, disabled or hidden control, or for one whose top-level window is
// disabled, as it is under a modal box. Buttons get BM_CLICK, which notifies their parent. Other
// controls get a press and a release at their centre.
bool Click(HWND control)
{
    HWND top = GetAncestor(control, GA_ROOT);
    if (!control || !IsWindowEnabled(control) || !IsWindowVisible(control) ||
        !IsWindowEnabled(top))
        return false;
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    if (lstrcmpiW(className, L"Button") == 0) {
        SendMessageW(control, BM_CLICK, 0, 0);
        return true;
    }
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, Centre(control));
    SendMessageW(control, WM_LBUTTONUP, 0, Centre(control));
    return true;
}

// Follows the order Windows produces for a double click: down, up, double-click, up.
void DoubleClick(HWND control)
{
    LPARAM at = Centre(control);
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(control, WM_LBUTTONUP, 0, at);
    SendMessageW(control, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(control, WM_LBUTTONUP, 0, at);
}

void RightClick(HWND control)
{
    SendMessageW(control, WM_RBUTTONDOWN, MK_RBUTTON, Centre(control));
    SendMessageW(control, WM_RBUTTONUP, 0, Centre(control));
}

void MoveFocus(HWND control)
{
    SetFocus(control);
}

void TypeText(HWND control, const std::string& text)
{
    HWND target = KeyTarget(control);
    SetFocus(target);
    // Each UTF-16 unit goes as one WM_CHAR with repeat count 1. No key-down or key-up is sent.
    for (wchar_t c : Wide(text))
        SendMessageW(target, WM_CHAR, c, 1);
}

void PressKey(HWND control, int virtualKey)
{
    HWND target = KeyTarget(control);
    // Keys that produce a character also get the WM_CHAR that TranslateMessage would have posted,
    // with Return as a carriage return. The key-up's 0xC0000001 is repeat count 1 with the
    // previous-state and transition bits set.
    SendMessageW(target, WM_KEYDOWN, virtualKey, 1);
    if (virtualKey == VK_TAB || virtualKey == VK_RETURN || virtualKey == VK_SPACE ||
        virtualKey == VK_ESCAPE || virtualKey == VK_BACK)
        SendMessageW(target, WM_CHAR, virtualKey == VK_RETURN ? L'\r' : virtualKey, 1);
    // The key-up goes to whichever window holds the focus now (Tab may have moved it).
    HWND focus = GetFocus();
    SendMessageW(focus ? focus : target, WM_KEYUP, virtualKey, 0xC0000001);
}

void ChooseComboItem(HWND combo, int index)
{
    // CB_SETCURSEL raises no notification, so CBN_SELCHANGE is sent to the parent by hand, as a
    // choice made by a user would.
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    SendMessageW(GetParent(combo), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), (LPARAM)combo);
}

void ClickListRow(HWND list, int row)
{
    LPARAM at = RowPoint(list, row);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
}

void DoubleClickListRow(HWND list, int row)
{
    LPARAM at = RowPoint(list, row);
    ClickListRow(list, row);
    SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
}

void RightClickListRow(HWND list, int row)
{
    LPARAM at = RowPoint(list, row);
    // The list follows a right press with its own loop until the button is released.
    PostMessageW(list, WM_RBUTTONUP, 0, at);
    // Because the release was posted first, it is already queued when the press starts the list's
    // loop. Pump then dispatches whatever is left queued.
    SendMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, at);
    Pump();
}

void ClickListColumn(HWND list, int column)
{
    // The click goes to the header control, not the list, at the middle of that column's header
    // item.
    HWND header = (HWND)SendMessageW(list, LVM_GETHEADER, 0, 0);
    RECT rect = {};
    SendMessageW(header, HDM_GETITEMRECT, column, (LPARAM)&rect);
    LPARAM at = Point((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(header, WM_LBUTTONUP, 0, at);
}

void ClickTab(HWND tabs, int page)
{
    RECT rect = {};
    SendMessageW(tabs, TCM_GETITEMRECT, page, (LPARAM)&rect);
    LPARAM at = Point((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(tabs, WM_LBUTTONUP, 0, at);
}

void Close(HWND window)
{
    SendMessageW(window, WM_CLOSE, 0, 0);
}

// The buffer is one longer to leave room for the terminator. The length GetWindowTextW returns
// trims the string, and it can be shorter than the first estimate.
std::string ReadText(HWND control)
{
    int length = GetWindowTextLengthW(control);
    std::wstring text(length + 1, L'\0');
    length = GetWindowTextW(control, text.data(), length + 1);
    text.resize(length);
    return Narrow(text);
}

bool IsChecked(HWND control)
{
    return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool IsEnabled(HWND control)
{
    return IsWindowEnabled(control);
}

bool IsShown(HWND control)
{
    return IsWindowVisible(control);
}

int ComboCurrent(HWND combo)
{
    return (int)SendMessageW(combo, CB_GETCURSEL, 0, 0);
}

int ComboCount(HWND combo)
{
    return (int)SendMessageW(combo, CB_GETCOUNT, 0, 0);
}

// CB_GETLBTEXTLEN returns CB_ERR, which is −1, for an index out of range, and that gives an empty
// text.
std::string ComboItemText(HWND combo, int index)
{
    int length = (int)SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    if (length < 0)
        return {};
    std::wstring text(length + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, index, (LPARAM)text.data());
    text.resize(length);
    return Narrow(text);
}

int ListRowCount(HWND list)
{
    return (int)SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
}

int ListColumnCount(HWND list)
{
    HWND header = (HWND)SendMessageW(list, LVM_GETHEADER, 0, 0);
    return (int)SendMessageW(header, HDM_GETITEMCOUNT, 0, 0);
}

// LVM_GETITEMTEXTW returns the number of characters copied. Longer texts are cut to fit the
// 512-character buffer.
std::string ListCell(HWND list, int row, int column)
{
    wchar_t buffer[512] = {};
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 512;
    int length = (int)SendMessageW(list, LVM_GETITEMTEXTW, row, (LPARAM)&item);
    return Narrow(std::wstring(buffer, length));
}

int ListIcon(HWND list, int row)
{
    LVITEMW item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, (LPARAM)&item);
    return item.iImage;
}

// Searching from −1 finds the first selected row. The result is −1 when no row is selected.
int ListSelection(HWND list)
{
    return (int)SendMessageW(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
}

// Gives an empty name when WM_GETFONT returns null, meaning the system font is in use, or when the
// font cannot be described.
std::string FontFaceOf(HWND control)
{
    HFONT font = (HFONT)SendMessageW(control, WM_GETFONT, 0, 0);
    LOGFONTW description = {};
    if (!font || !GetObjectW(font, sizeof description, &description))
        return {};
    return Narrow(description.lfFaceName);
}

// One timer serves every queued entry, so a call while the timer runs only adds to the list.
// Entries for the same window name run in queue order, one per tick.
void WhenShown(const std::string& windowName, std::function<void()> steps)
{
    Pending().push_back({windowName, std::move(steps)});
    if (!stepTimer)
        stepTimer = SetTimer(nullptr, 0, 10, CheckPending);
}

std::vector<std::string> ForgetStepsNotRun()
{
    std::vector<std::string> windows;
    for (const auto& pending : Pending())
        windows.push_back(pending.window);
    Pending().clear();
    if (stepTimer) {
        KillTimer(nullptr, stepTimer);
        stepTimer = 0;
    }
    return windows;
}

// Dispatches every queued message at least once. With a positive time it repeats, sleeping 5 ms
// between rounds, until the tick count passes end. With 0 it runs a single round. The signed
// difference keeps the comparison right when GetTickCount wraps around.
void Pump(int milliseconds)
{
    DWORD end = GetTickCount() + milliseconds;
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (milliseconds > 0)
            Sleep(5);
    } while ((int)(GetTickCount() - end) < 0);
}

}  // namespace guitest
