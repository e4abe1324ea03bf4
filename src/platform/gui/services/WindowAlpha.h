#pragma once

#include <cstdint>

namespace platform {

// Makes the window layered and sets its alpha (low byte of `alpha`, 0 clear to 255 opaque).
// Without click-through the extended style becomes WS_EX_LAYERED alone; with click-through
// WS_EX_LAYERED and WS_EX_TRANSPARENT are added to the old extended style. With colour key 0
// only the alpha applies; with a colour key, the key alone when the alpha's low byte is 0,
// else both. Returns the platform's success flag.
bool SetWindowAlpha(void* window, int alpha, std::uint32_t colourKey = 0,
                    bool clickThrough = false);

}  // namespace platform
