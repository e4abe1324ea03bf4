// TIFF pictures written here byte by byte (both byte orders, uncompressed and deflated, grey,
// RGB and RGB with alpha, one strip or several), and damaged ones, which give no picture.
#include <gtest/gtest.h>

#include "platform/picture/Picture.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using platform::DecodedPicture;
using platform::DecodePicture;

namespace {

// How a test TIFF is written: 8-bit samples, chunky, in strips of `rowsPerStrip` rows.
struct TiffLayout {
    const char* what;
    bool bigEndian = false;
    bool deflated = false;
    int samples = 3;  // 1 grey (black is zero), 3 RGB, 4 RGB and unassociated alpha
    int rowsPerStrip = 1 << 30;
};

class TiffWriter {
public:
    explicit TiffWriter(bool bigEndian) : bigEndian_(bigEndian) {}

    void Put(std::string& bytes, std::uint32_t value, int size) const
    {
        for (int i = 0; i < size; ++i) {
            const int shift = bigEndian_ ? 8 * (size - 1 - i) : 8 * i;
            bytes.push_back((char)((value >> shift) & 0xFF));
        }
    }

    // One directory entry; SHORT (3) or LONG (4) values, written in the entry when they fit.
    void Tag(std::uint16_t tag, std::uint16_t type, std::vector<std::uint32_t> values)
    {
        entries_.push_back({tag, type, std::move(values)});
    }

    // Header, strip data, then the one directory and the values that did not fit in it.
    std::string Write(const std::vector<std::string>& strips)
    {
        std::string bytes = bigEndian_ ? "MM" : "II";
        Put(bytes, 42, 2);
        std::uint32_t offset = 8;
        std::vector<std::uint32_t> offsets, counts;
        for (const std::string& strip : strips) {
            offsets.push_back(offset);
            counts.push_back((std::uint32_t)strip.size());
            offset += (std::uint32_t)strip.size();
        }
        Tag(273, 4, offsets);
        Tag(279, 4, counts);
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
        Put(bytes, offset, 4);
        for (const std::string& strip : strips)
            bytes += strip;

        std::string outside;
        const std::uint32_t outsideAt = offset + 2 + 12 * (std::uint32_t)entries_.size() + 4;
        Put(bytes, (std::uint32_t)entries_.size(), 2);
        for (const Entry& entry : entries_) {
            const int size = entry.type == 3 ? 2 : 4;
            Put(bytes, entry.tag, 2);
            Put(bytes, entry.type, 2);
            Put(bytes, (std::uint32_t)entry.values.size(), 4);
            std::string values;
            for (std::uint32_t value : entry.values)
                Put(values, value, size);
            if (values.size() <= 4) {
                values.resize(4, '\0');
                bytes += values;
            } else {
                Put(bytes, outsideAt + (std::uint32_t)outside.size(), 4);
                outside += values;
            }
        }
        Put(bytes, 0, 4);  // no next directory
        return bytes + outside;
    }

private:
    struct Entry {
        std::uint16_t tag;
        std::uint16_t type;
        std::vector<std::uint32_t> values;
    };
    bool bigEndian_;
    std::vector<Entry> entries_;
};

std::string Deflated(const std::string& data)
{
    uLongf size = compressBound((uLong)data.size());
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                        reinterpret_cast<const Bytef*>(data.data()), (uLong)data.size(), 9),
              Z_OK);
    out.resize(size);
    return out;
}

// Pixels given top-down as 0xAARRGGBB; a grey picture takes each pixel's blue byte.
std::string EncodeTiff(const TiffLayout& layout, int width, int height,
                       const std::vector<std::uint32_t>& pixels)
{
    std::vector<std::string> strips;
    for (int top = 0; top < height; top += layout.rowsPerStrip) {
        std::string strip;
        for (int y = top; y < height && y < top + layout.rowsPerStrip; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t pixel = pixels[y * width + x];
                const int shifts[4] = {16, 8, 0, 24};  // red, green, blue, alpha
                for (int s = 0; s < layout.samples; ++s)
                    strip.push_back((char)(pixel >> (layout.samples == 1 ? 0 : shifts[s])));
            }
        }
        strips.push_back(layout.deflated ? Deflated(strip) : strip);
    }
    TiffWriter tiff(layout.bigEndian);
    tiff.Tag(256, 4, {(std::uint32_t)width});
    tiff.Tag(257, 4, {(std::uint32_t)height});
    tiff.Tag(258, 3, std::vector<std::uint32_t>(layout.samples, 8));
    tiff.Tag(259, 3, {layout.deflated ? 8u : 1u});
    tiff.Tag(262, 3, {layout.samples == 1 ? 1u : 2u});
    tiff.Tag(277, 3, {(std::uint32_t)layout.samples});
    tiff.Tag(278, 4, {(std::uint32_t)std::min(layout.rowsPerStrip, height)});
    tiff.Tag(284, 3, {1});
    if (layout.samples == 4)
        tiff.Tag(338, 3, {2});
    return tiff.Write(strips);
}

// 3 x 2 pixels. Where the alpha is neither 0 nor 255 the colour bytes are 0 or 255, which
// come back exactly through libtiff's premultiplied alpha.
const std::vector<std::uint32_t> kPixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                            0x80FFFFFF, 0xFF123456, 0x4000FF00};

std::uint32_t AsWritten(const TiffLayout& layout, std::uint32_t pixel)
{
    if (layout.samples == 1) {
        const std::uint32_t grey = pixel & 0xFF;
        return 0xFF000000 | grey << 16 | grey << 8 | grey;
    }
    if (layout.samples == 3)
        return pixel | 0xFF000000;
    return pixel >> 24 == 0 ? 0 : pixel;
}

const TiffLayout kLayouts[] = {
    {"little-endian RGB"},
    {"big-endian RGB", true},
    {"deflated RGB", false, true},
    {"RGB with alpha, deflated, big-endian", true, true, 4},
    {"RGB in one strip per row", false, false, 3, 1},
    {"grey", false, false, 1},
};

}  // namespace

TEST(TiffDecoding, EachLayoutGivesItsSizeAndEveryPixel)
{
    for (const TiffLayout& layout : kLayouts) {
        DecodedPicture picture = DecodePicture(EncodeTiff(layout, 3, 2, kPixels));
        ASSERT_EQ(picture.width, 3) << layout.what;
        ASSERT_EQ(picture.height, 2) << layout.what;
        std::vector<std::uint32_t> expected;
        for (std::uint32_t pixel : kPixels)
            expected.push_back(AsWritten(layout, pixel));
        EXPECT_EQ(picture.pixels, expected) << layout.what;
    }
}

TEST(TiffDecoding, ADamagedTiffGivesAnEmptyPicture)
{
    const std::string good = EncodeTiff(kLayouts[0], 3, 2, kPixels);
    ASSERT_FALSE(DecodePicture(good).IsEmpty());
    // Little-endian: the header, the 18 bytes of the one strip, then the directory, whose
    // entries are in the order of their tags: 0 width, 1 height, 2 bits per sample (its three
    // values after the directory), ..., 5 the strip's offset, ..., 8 the strip's length.
    const std::uint32_t directory = 8 + 3 * 2 * 3;
    auto valueOf = [&](int entry) { return directory + 2 + 12 * entry + 8; };
    struct Patch {
        std::uint32_t at, value;
        int size = 4;
    };
    auto patched = [&](std::initializer_list<Patch> patches) {
        std::string bytes = good;
        for (const Patch& patch : patches)
            for (int i = 0; i < patch.size; ++i)
                bytes[patch.at + i] = (char)(patch.value >> (8 * i));
        return bytes;
    };
    std::uint32_t bitsPerSample = 0;  // where the three values lie
    for (int i = 3; i >= 0; --i)
        bitsPerSample = bitsPerSample << 8 | (std::uint8_t)good[valueOf(2) + i];
    std::string deflated = EncodeTiff(kLayouts[2], 3, 2, kPixels);
    deflated[9] = (char)~deflated[9];  // the compressed strip's header (it starts at 8)
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"the byte-order mark alone", good.substr(0, 4)},
        {"the header alone", good.substr(0, 8)},
        {"the directory beyond the end", patched({{4, 0x7FFFFFF0}})},
        {"cut inside the directory", good.substr(0, directory + 20)},
        {"100,000 by 100,000 pixels", patched({{valueOf(0), 100000}, {valueOf(1), 100000}})},
        {"the strip beyond the end", patched({{valueOf(5), 0x7FFFFFF0}})},
        {"the strip running past the end",
         patched({{valueOf(5), (std::uint32_t)good.size() - 5}})},
        {"12 bits per sample, which is not read",
         patched({{bitsPerSample, 12, 2}, {bitsPerSample + 2, 12, 2},
                  {bitsPerSample + 4, 12, 2}})},
        {"the compressed strip damaged", deflated},
        {"the order mark of one byte order, the rest of the other", "MM" + good.substr(2)},
        {"the signature and nothing readable",
         std::string("II*\0", 4) + std::string(400, '\xEE')},
    };
    for (const auto& damaged : cases) {
        DecodedPicture picture = DecodePicture(damaged.bytes);
        EXPECT_TRUE(picture.IsEmpty()) << damaged.what;
        EXPECT_TRUE(picture.pixels.empty()) << damaged.what;
    }
}
