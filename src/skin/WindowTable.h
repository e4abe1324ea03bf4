#pragma once

// The windows that the engine has subclassed, by handle: an open-addressing hash table in the
// process heap (the engine has no C run time). Entries are copied out before a window procedure
// is called, so a table that grows or loses an entry meanwhile does no harm.

#include <windows.h>

namespace skin_engine {

// What the engine does for a window beyond answering its children's colour requests.
enum class WindowKind : unsigned char {
    kParent,      // only the colours its children ask for (windows, pages, group boxes, boxes)
    kPushButton,  // painted by the engine
    kListView,    // field colours given to the control
    kStatusBar,   // its background given to the control
    kMenu,        // a pop-up menu: alpha and background
};

struct SkinnedWindow {
    HWND window;
    WNDPROC original;
    WindowKind kind;
};

class WindowTable {
public:
    // The entry of the window, or null. The pointer is valid until the next Insert or Remove.
    const SkinnedWindow* Find(HWND window) const;
    // Adds the entry or replaces the one of the same window (a handle can be reused).
    bool Insert(const SkinnedWindow& entry);
    void Remove(HWND window);
    // Calls visit(entry) for every entry; visit must not insert or remove.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (unsigned i = 0; i < capacity_; ++i)
            if (IsLive(slots_[i].window))
                visit(slots_[i]);
    }
    void Clear();

private:
    static bool IsLive(HWND window) { return window && window != Removed(); }
    static HWND Removed() { return (HWND)(LONG_PTR)-1; }
    unsigned SlotOf(HWND window) const;
    bool Grow();

    SkinnedWindow* slots_ = nullptr;
    unsigned capacity_ = 0;  // a power of two
    unsigned used_ = 0;      // live and removed slots
};

}  // namespace skin_engine
