#pragma once

// The small kinds: date box, shape box, timer and component.

#include "platform/gui/Control.h"
#include "platform/text/CalendarDate.h"

#include <functional>
#include <map>
#include <string>

namespace gui {

// Date box: a day picked from a calendar; it shows today until a date is written.
class DateBox : public Control {
public:
    using Control::Control;

    platform::CalendarDate Date() const;
    void SetDate(const platform::CalendarDate& date);

    std::function<void()> onChanged;

protected:
    void Create(void* parent) override;
    bool OnNotify(void* header, std::intptr_t& result) override;
};

// Shape box: a framed rectangle that may hold other controls.
class ShapeBox : public Control {
public:
    using Control::Control;

protected:
    void Create(void* parent) override;
    bool OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                   std::intptr_t& result) override;
};

// Timer: onTick every period milliseconds while its window is loaded; period 0 stops it.
// The period may be written from any thread; the ticks run on the window's thread.
class Timer : public Control {
public:
    using Control::Control;

    int Period() const { return state_.period; }
    void SetPeriod(int milliseconds);

    std::function<void()> onTick;

protected:
    void Apply() override;
    bool OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                   std::intptr_t& result) override;
};

// A named component of a window without a window of its own (the common file dialog, the
// database, the Excel and ZIP components): a place for its settings by name, which the
// service that does the component's work reads and writes.
class Component : public Control {
public:
    using Control::Control;

    std::string Setting(const std::string& name) const;
    void SetSetting(const std::string& name, const std::string& value);

private:
    std::map<std::string, std::string> settings_;
};

}  // namespace gui
