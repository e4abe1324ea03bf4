#pragma once

namespace platform {

// The hourglass for a long step that runs on the windows' thread without taking messages: the
// mouse pointer shows it from construction and gets its former shape back at destruction.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    void* previous_ = nullptr;
};

}  // namespace platform
