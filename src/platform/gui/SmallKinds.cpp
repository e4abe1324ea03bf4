/*
 * Implements four small kinds. DateBox keeps a date in state_ and in the native date picker, and
 * shows today for an empty date. ShapeBox paints a rectangle with a black frame and a
 * face-coloured fill. Timer runs a system timer on its form's window, identified by the Timer's
 * own address, and fires onTick on WM_TIMER. Component only stores string settings by name.
 * Writers that can be called off the UI thread post themselves there first.
 */
#include "platform/gui/SmallKinds.h"

#include "platform/gui/Form.h"
#include "platform/gui/Native.h"
#include "platform/gui/UiThread.h"

namespace gui {

platform::CalendarDate DateBox::Date() const
{
    // Before a window exists, an empty date reads as today, matching what the picker shows.
    if (!handle_)
        return state_.date.IsEmpty() ? platform::Today() : state_.date;
    SYSTEMTIME time = {};
    SendMessageW((HWND)handle_, DTM_GETSYSTEMTIME, 0, (LPARAM)&time);
    // Only the day is kept from the picker's SYSTEMTIME; the time fields are dropped.
    return {time.wYear, time.wMonth, time.wDay};
}

void DateBox::SetDate(const platform::CalendarDate& date)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetDate(date); });
    state_.date = date;
    if (!handle_)
        return;
    // The empty date is stored as empty but shown as today. GDT_VALID makes the picker hold a date
    // rather than none.
    platform::CalendarDate shown = date.IsEmpty() ? platform::Today() : date;
    SYSTEMTIME time = {};
    time.wYear = (WORD)shown.year;
    time.wMonth = (WORD)shown.month;
    time.wDay = (WORD)shown.day;
    SendMessageW((HWND)handle_, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&time);
}

void DateBox::Create(void* parent)
{
    CreateNative(DATETIMEPICK_CLASSW, WS_TABSTOP | DTS_SHORTDATEFORMAT, 0, parent);
    // The program's own date order, whatever the system's locale would show.
    if (handle_)
        SendMessageW((HWND)handle_, DTM_SETFORMATW, 0, (LPARAM)L"yyyy/MM/dd");
    // A date written before creation is sent now, after the fixed format is set.
    if (handle_ && !state_.date.IsEmpty())
        SetDate(state_.date);
}

bool DateBox::OnNotify(void* header, std::intptr_t&)
{
    if (((NMHDR*)header)->code != DTN_DATETIMECHANGE)
        return false;
    Fire(onChanged);
    return true;
}

void ShapeBox::Create(void* parent)
{
    CreateNative(kShapeClass, 0, WS_EX_CONTROLPARENT, parent);
}

bool ShapeBox::OnMessage(unsigned message, std::uintptr_t, std::intptr_t, std::intptr_t& result)
{
    if (message != WM_PAINT)
        return false;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint((HWND)handle_, &paint);
    RECT area;
    GetClientRect((HWND)handle_, &area);
    HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, area.left, area.top, area.right, area.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    EndPaint((HWND)handle_, &paint);
    result = 0;
    return true;
}

void Timer::SetPeriod(int milliseconds)
{
    if (!OnUiThread())
        return PostToUiThread([=, this] { SetPeriod(milliseconds); });
    // Negative periods are stored as 0, which Apply treats as stopped.
    state_.period = milliseconds < 0 ? 0 : milliseconds;
    Apply();
}

void Timer::Apply()
{
    if (!form_ || !form_->Handle())
        return;
    HWND window = (HWND)form_->Handle();
    // Another thread does not touch the form's timer itself; it posts kApplyTimerMessage carrying
    // this Timer to the window's thread.
    if (OnOtherThread(window)) {
        PostMessageW(window, kApplyTimerMessage, (WPARAM)this, 0);
        return;
    }
    // The Timer's address is the timer id, so each Timer on a form gets its own. Killing first
    // means period 0 leaves no timer running.
    KillTimer(window, (UINT_PTR)this);
    if (state_.period > 0)
        SetTimer(window, (UINT_PTR)this, state_.period, nullptr);
}

bool Timer::OnMessage(unsigned message, std::uintptr_t, std::intptr_t, std::intptr_t& result)
{
    if (message != WM_TIMER)
        return false;
    Fire(onTick);
    result = 0;
    return true;
}

std::string Component::Setting(const std::string& name) const
{
    auto found = settings_.find(name);
    // An unknown name reads as an empty string, the same as a setting written empty.
    return found == settings_.end() ? std::string() : found->second;
}

void Component::SetSetting(const std::string& name, const std::string& value)
{
    settings_[name] = value;
}

}  // namespace gui
