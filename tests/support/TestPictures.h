#pragma once

// Pictures made for tests, as file bytes.

#include <cstdint>
#include <string>

namespace guitest {

// A PNG of one colour, 0xAARRGGBB.
std::string SolidPng(int width, int height, std::uint32_t colour);

}  // namespace guitest
