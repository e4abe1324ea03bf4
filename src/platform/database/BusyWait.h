#pragma once

#include <sqlite3.h>

namespace platform {

// How long a connection of the program waits for another connection (or program) to release
// the file before its statement fails busy.
constexpr int kBusyWaitMilliseconds = 5000;

// The engine's answer when another connection held the file past that wait.
inline bool IsBusyResult(int result)
{
    return (result & 0xFF) == SQLITE_BUSY || (result & 0xFF) == SQLITE_LOCKED;
}

}  // namespace platform
