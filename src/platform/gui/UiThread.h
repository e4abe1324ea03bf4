#pragma once

// The windows' thread. Every window and control of the program lives on the thread that
// loaded the first window; a worker thread that writes a control has the write carried out
// there, so that a control's settings are only ever touched by one thread.
//
// The run time's setters of single settings (text, tag, visible, enabled, place, font, focus,
// pictures, ranges, periods, status parts, pages, checks, dates), called on another thread,
// hand the write over and return at once; its readings of text and tag wait for the answer.
// Hand-overs run in the order they were made, so a worker reads back what it wrote. List rows
// and combo items are for the windows' thread only. A routine that must read and write several
// settings as one step (with no timer tick or handler in between) runs through RunOnUiThread.

#include <functional>

namespace gui {

// True on the windows' thread, and on any thread while no window has been loaded yet.
bool OnUiThread();

// Hands the routine to the windows' thread, which runs it when it next processes messages (its
// message loop, a modal loop, a message box or a delay); on that thread it runs at once. When
// it cannot be handed over (the windows' thread is gone) it is dropped: it never runs on the
// calling thread.
void PostToUiThread(std::function<void()> routine);

// The same, but returns only when the routine has run: true then. However long the windows'
// thread is busy (a restore or backup of a large file), the routine arrives and the caller
// waits for it, so the windows' thread must never wait for a worker without processing
// messages. False, with the routine never run, when it cannot be handed over or the windows'
// thread ends before it starts it.
bool RunOnUiThread(const std::function<void()>& routine);

// The value that `read` gives when run on the windows' thread; the type's empty value when
// RunOnUiThread fails.
template <class Read>
auto ReadOnUiThread(const Read& read) -> decltype(read())
{
    if (OnUiThread()) return read();
    decltype(read()) value{};
    RunOnUiThread([&] { value = read(); });
    return value;
}

}  // namespace gui
