/*
 * Checks typed values before an editor writes them, and turns the result of a keyed change into a
 * message. A failing check goes through RefuseBox, which shows a warning, puts the focus on the
 * box and selects its text. The checks stop at the first failing box, so the operator sees only
 * one message. The rest are layout and filling helpers that the editors share: a mode switch that
 * drops a window opened for another tag, combo boxes that show a stored text, and a combo list
 * filled through the shared CurrentRecordSet.
 */
#include "catalogue/EditorSupport.h"

#include "app/GlobalState.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/text/GbkText.h"
#include "store/BusyFile.h"
#include "store/Connections.h"
#include "workspace/ListServices.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

void RefuseBox(gui::Control& box, const std::string& message)
{
    platform::ShowMessageBox(message, platform::kBoxWarning, "提示信息：");
    box.SetFocus();
    // Only an edit box can select its text; any other control just gets the focus.
    if (auto* edit = dynamic_cast<gui::EditBox*>(&box)) edit->SelectAll();
}

void ApplyEditorRights(gui::Form& window, OperatorAction action)
{
    const bool allowed = CurrentUserMay(action);
    window["添加按钮"].SetEnabled(allowed);
    window["删除按钮"].SetEnabled(allowed);
}

bool TextsFitTheirColumns(gui::Form& window, const std::vector<TextLimit>& limits)
{
    for (const TextLimit& limit : limits) {
        gui::Control& box = window[limit.box];
        // Length and size are both counted in the column's bytes, so "张三" counts as 4 against a
        // limit of 50.
        if (platform::TextLength(box.Text()) <= limit.size) continue;
        RefuseBox(box, std::string(limit.caption) + "太长，最多可填 " + std::to_string(limit.size) +
                           " 个字节（一个汉字占两个字节），请删减后再保存！");
        return false;
    }
    return true;
}

bool IsNumberText(const std::string& text)
{
    const std::string number = platform::TrimBlanks(text);
    std::size_t at = 0;
    // Worked example: " -0.5 " trims to "-0.5"; the sign moves at to 1, "0" makes digits 1, the
    // '.' is skipped and "5" makes digits 2, and at 4 equals the size. "." or "+" has no digits,
    // and "1e3" stops at 'e', so all three fail.
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
    int digits = 0;
    for (; at < number.size() && IsDigit(number[at]); ++at) ++digits;
    if (at < number.size() && number[at] == '.') {
        for (++at; at < number.size() && IsDigit(number[at]); ++at) ++digits;
    }
    return digits > 0 && at == number.size();
}

bool NumbersInTheirRanges(gui::Form& window, const std::vector<NumberRange>& ranges)
{
    for (const NumberRange& range : ranges) {
        gui::Control& box = window[range.box];
        const std::string text = box.Text();
        // Wholeness is judged by a '.' in the typed text, so "12.0" fails a whole-number range
        // even though its value is whole.
        const bool whole = text.find('.') == std::string::npos;
        const double value = platform::TextToNumber(text);
        if (IsNumberText(text) && (whole || !range.whole) && value >= range.lowest &&
            value <= range.highest)
            continue;
        RefuseBox(box, range.message);
        return false;
    }
    return true;
}

std::string NumberText(const std::string& typed)
{
    // The round trip through a number gives the text a normal form: " 45 " becomes "45" and "+5"
    // becomes "5".
    return platform::NumberToText(platform::TextToNumber(typed));
}

bool KeptOrReported(RowChange change, const OneRowTexts& texts)
{
    switch (change) {
        case RowChange::Done:
            return true;
        case RowChange::NoRow:
            platform::ShowMessageBox(texts.vanished, platform::kBoxWarning, "提示信息");
            return false;
        case RowChange::SeveralRows:
            platform::ShowMessageBox(texts.severalRows, platform::kBoxWarning, "出错信息");
            return false;
        case RowChange::Refused:
        case RowChange::Unread:
            return false;
        case RowChange::Failed:
            // Only Failed reaches the shared failure message below; every other case returns
            // inside the switch.
            break;
    }
    platform::ShowMessageBox(texts.failed, platform::kBoxWarning, "出错信息");
    return false;
}

void PrepareEditorLoad(gui::Form& window, const std::string& tag)
{
    // A window loaded for the same tag stays loaded; only a change of mode unloads it.
    if (window.IsLoaded() && window.Tag() != tag) window.Unload();
    window.SetTag(tag);
    window.SetVisible(false);
}

void ShowComboText(gui::ComboBox& combo, const std::string& text)
{
    const int item = combo.FindItem(text);
    // FindItem gives a negative index when no item matches. Setting that index leaves no item
    // current, and the raw text is then written into the box.
    combo.SetCurrentItem(item);
    if (item < 0) combo.SetText(text);
}

gui::ControlDescription EditorLabel(const std::string& name, const std::string& group, int left,
                                    int top, const std::string& text)
{
    // The label sits 2 pixels lower than its box so that its 17-pixel text lines up inside the
    // 19-pixel box.
    return gui::design::Label(name, {left, top + 2, 60, 17}, text).In(group);
}

gui::ControlDescription EditorField(const std::string& name, const std::string& group, int left,
                                    int top, int width, const std::string& text)
{
    return gui::design::EditBox(name, {left, top, width, 19}, text).In(group);
}

void FillComboWithColumn(gui::ComboBox& combo, const std::string& query, const std::string& column)
{
    platform::ExternalDatabase& db = MainConnection();
    int& rows = Globals().CurrentRecordSet;
    // A failed query returns before ClearItems, so the old list stays.
    if (!QueryWhileOperatorRetries(db, rows, query)) return;
    combo.ClearItems();
    for (db.First(rows); !db.End(rows); db.Next(rows))
        combo.AddItem(db.Read(rows, column).AsText());
    CloseSharedRecordSet(rows);
}

