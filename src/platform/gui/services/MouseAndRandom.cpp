/*
 * Gives the mouse position and the run time's random numbers. A single generator is shared by
 * every thread behind one mutex. SeedRandomFromClock reseeds it, and RandomBetween draws from it.
 * Until the first seeding, the generator keeps its default seed.
 */
#include "platform/gui/services/MouseAndRandom.h"

#include <windows.h>

#include <chrono>
#include <mutex>
#include <random>
#include <utility>

namespace platform {
namespace {

std::mutex randomMutex;
std::mt19937 generator;

}  // namespace

ScreenPoint MousePosition()
{
    POINT point = {};
    // If the call fails, the point stays zeroed and (0, 0) is returned.
    GetCursorPos(&point);
    return {point.x, point.y};
}

void SeedRandomFromClock()
{
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // The seed mixes the low and high 32 bits of the clock count with the tick count.
    std::seed_seq seed{(unsigned)now, (unsigned)(now >> 32), (unsigned)GetTickCount()};
    std::lock_guard lock(randomMutex);
    generator.seed(seed);
}

int RandomBetween(int low, int high)
{
    // The bounds are swapped when reversed, so RandomBetween(6, 1) gives a number from 1 to 6.
    if (low > high)
        std::swap(low, high);
    std::lock_guard lock(randomMutex);
    return std::uniform_int_distribution<int>(low, high)(generator);
}

}  // namespace platform
