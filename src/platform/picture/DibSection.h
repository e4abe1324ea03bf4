#pragma once

// A 32-bit top-down DIB section: the form in which the program hands pixels to GDI.

#include <windows.h>

namespace platform {

// A DIB section of this size, 32 bits a pixel, its first row at the top; its pixels in `bits`.
// Null when it cannot be made.
HBITMAP CreateTopDownDib(int width, int height, void*& bits);

}  // namespace platform
