#pragma once

#include "platform/picture/Picture.h"

namespace platform {

// Stretches a picture over a box of exactly boxWidth x boxHeight pixels, as the program's
// picture boxes show their pictures (the aspect ratio follows the box). Shrinking averages
// every source pixel that a box pixel covers; enlarging blends the nearest source pixels.
// Colours are weighted by their alpha, so transparent pixels leave no dark fringe.
// An empty picture or a box without area gives an empty picture.
DecodedPicture ScalePictureToBox(const DecodedPicture& picture, int boxWidth, int boxHeight);

}  // namespace platform
