/*
 * Resizes a picture of 0xAARRGGBB pixels to an exact box by separable weighting. AxisTaps works
 * out once per axis which source columns and rows feed each target column and row, and with what
 * weight. ScalePictureToBox then multiplies a row tap by a column tap for every source pixel under
 * a target pixel. Colour sums are weighted by alpha and divided by the summed alpha afterwards,
 * and ToByte rounds and clamps each result to 0..255.
 */
#include "platform/picture/PictureScaling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

// One source pixel index along an axis and its share of one target pixel.
struct Tap {
    int source;
    float weight;
};

// The source pixels that make up each target pixel along one axis, with weights summing
// to 1: the covered share of each source pixel when shrinking, linear interpolation
// between the two nearest centres when enlarging.
std::vector<std::vector<Tap>> AxisTaps(int sourceLength, int targetLength)
{
    std::vector<std::vector<Tap>> taps(targetLength);
    double scale = (double)sourceLength / targetLength;
    for (int t = 0; t < targetLength; ++t) {
        // Shrinking 10 source pixels into 4 gives scale 2.5; target 1 spans 2.5..5.0, so pixels 2,
        // 3 and 4 are covered 0.5, 1 and 1, giving weights 0.2, 0.4 and 0.4.
        if (scale > 1.0) {
            double begin = t * scale;
            double end = begin + scale;
            for (int s = (int)begin; s < sourceLength && s < end; ++s) {
                double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
                if (covered > 0)
                    taps[t].push_back({s, (float)(covered / scale)});
            }
        } else {
            // Enlarging, and equal lengths, match pixel centres, and clamping makes edge targets
            // lean on the edge pixel: 2 into 4 gives target 0 a centre of -0.25, so both its taps
            // fall on pixel 0.
            double centre = (t + 0.5) * scale - 0.5;
            int left = (int)std::floor(centre);
            double fraction = centre - left;
            int first = std::clamp(left, 0, sourceLength - 1);
            int second = std::clamp(left + 1, 0, sourceLength - 1);
            taps[t].push_back({first, (float)(1.0 - fraction)});
            taps[t].push_back({second, (float)fraction});
        }
    }
    return taps;
}

std::uint32_t ToByte(float value)
{
    return (std::uint32_t)std::clamp((int)std::lround(value), 0, 255);
}

}  // namespace

DecodedPicture ScalePictureToBox(const DecodedPicture& picture, int boxWidth, int boxHeight)
{
    if (picture.IsEmpty() || boxWidth <= 0 || boxHeight <= 0)
        return {};
    if (boxWidth == picture.width && boxHeight == picture.height)
        return picture;
    auto columns = AxisTaps(picture.width, boxWidth);
    auto rows = AxisTaps(picture.height, boxHeight);

    DecodedPicture scaled;
    scaled.width = boxWidth;
    scaled.height = boxHeight;
    scaled.pixels.resize((std::size_t)boxWidth * boxHeight);
    for (int y = 0; y < boxHeight; ++y) {
        for (int x = 0; x < boxWidth; ++x) {
            float alpha = 0, red = 0, green = 0, blue = 0;
            for (const Tap& row : rows[y]) {
                const std::uint32_t* line = &picture.pixels[(std::size_t)row.source * picture.width];
                for (const Tap& column : columns[x]) {
                    std::uint32_t pixel = line[column.source];
                    float weight = row.weight * column.weight * (float)(pixel >> 24);
                    alpha += weight;
                    red += weight * (float)((pixel >> 16) & 0xFF);
                    green += weight * (float)((pixel >> 8) & 0xFF);
                    blue += weight * (float)(pixel & 0xFF);
                }
            }
            std::uint32_t result = 0;
            // A target that covers only fully transparent pixels stays 0; otherwise dividing by
            // alpha undoes the alpha weighting of the colour sums.
            if (alpha > 0) {
                result = ToByte(alpha) << 24 | ToByte(red / alpha) << 16
                         | ToByte(green / alpha) << 8 | ToByte(blue / alpha);
            }
            scaled.pixels[(std::size_t)y * boxWidth + x] = result;
        }
    }
    return scaled;
}

}  // namespace platform
