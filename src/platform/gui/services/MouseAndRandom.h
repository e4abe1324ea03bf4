#pragma once

namespace platform {

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// The mouse pointer's position in screen coordinates.
ScreenPoint MousePosition();

// The run time's random generator: seeded from the clock on request, then whole numbers
// from `low` to `high`, both included. Safe to use from any thread.
void SeedRandomFromClock();
int RandomBetween(int low, int high);

}  // namespace platform
