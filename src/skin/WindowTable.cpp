/*
 * Keeps the subclassed windows in an open-addressing table with linear probing. SlotOf picks a
 * home slot, and Find and Insert walk forward from it. Remove leaves a tombstone handle so later
 * probes keep going past it, and Grow rebuilds into a doubled array without tombstones. used_
 * counts live and tombstoned slots, and the table doubles before more than half of it is occupied.
 */
#include "skin/WindowTable.h"

namespace skin_engine {

unsigned WindowTable::SlotOf(HWND window) const
{
    // The mask works only because capacity_ is a power of two. With 256 slots it keeps the low 8
    // bits of the product, giving a slot in 0..255.
    return (unsigned)(((ULONG_PTR)window * 2654435761u) & (capacity_ - 1));
}

const SkinnedWindow* WindowTable::Find(HWND window) const
{
    if (!capacity_ || !IsLive(window))
        return nullptr;
    for (unsigned i = SlotOf(window), probes = 0; probes < capacity_;
         i = (i + 1) & (capacity_ - 1), ++probes) {
        if (slots_[i].window == window)
            return &slots_[i];
        // An empty slot ends the probe. A tombstone does not, since the sought entry may lie
        // beyond it.
        if (!slots_[i].window)
            return nullptr;
    }
    return nullptr;
}

bool WindowTable::Grow()
{
    const unsigned capacity = capacity_ ? capacity_ * 2 : 256;
    auto* slots = (SkinnedWindow*)HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY,
                                            capacity * sizeof(SkinnedWindow));
    if (!slots)
        return false;
    SkinnedWindow* old = slots_;
    const unsigned oldCapacity = capacity_;
    slots_ = slots;
    capacity_ = capacity;
    // Only live entries are reinserted, so tombstones are dropped. Insert cannot call Grow again
    // here, because the doubled table ends up at most a quarter full.
    used_ = 0;
    for (unsigned i = 0; i < oldCapacity; ++i)
        if (IsLive(old[i].window))
            Insert(old[i]);
    if (old)
        HeapFree(GetProcessHeap(), 0, old);
    return true;
}

bool WindowTable::Insert(const SkinnedWindow& entry)
{
    if (!IsLive(entry.window))
        return false;
    if (auto* found = const_cast<SkinnedWindow*>(Find(entry.window))) {
        *found = entry;
        return true;
    }
    // With 256 slots, the 129th occupied slot makes (128+1)*2 = 258 > 256, so the table doubles to
    // 512 first.
    if ((used_ + 1) * 2 > capacity_ && !Grow())
        return false;
    unsigned i = SlotOf(entry.window);
    // The entry takes the first empty or tombstoned slot. Only an empty slot raises used_, since a
    // tombstone was already counted.
    while (IsLive(slots_[i].window))
        i = (i + 1) & (capacity_ - 1);
    if (!slots_[i].window)
        ++used_;
    slots_[i] = entry;
    return true;
}

void WindowTable::Remove(HWND window)
{
    // A tombstone rather than an empty slot keeps intact the probe chains that pass through it.
    if (auto* found = const_cast<SkinnedWindow*>(Find(window)))
        found->window = Removed();
}

void WindowTable::Clear()
{
    if (slots_)
        HeapFree(GetProcessHeap(), 0, slots_);
    slots_ = nullptr;
    capacity_ = 0;
    used_ = 0;
}

}  // namespace skin_engine
