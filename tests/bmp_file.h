// BMP files written by the tests, byte for byte as a paint program would write
// them, so that the system's own picture loader reads real files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
    uint8_t red, green, blue;
};

// A BMP file of bitsPerPixel 8, 24 or 32, bottom-up or top-down, whose pixel (x, y),
// y = 0 the bottom row, is colour(x, y). 8-bit files get a palette of the colours used.
template <typename Colour>
std::vector<uint8_t> MakeBmp(int32_t width, int32_t height, int32_t bitsPerPixel, bool topDown, Colour colour)
{
    std::vector<Rgb> palette;
    std::vector<uint8_t> rows;
    const size_t stride = (size_t(width) * bitsPerPixel / 8 + 3) / 4 * 4;
    rows.resize(stride * height);
    for (int32_t fileRow = 0; fileRow < height; ++fileRow) {
        const int32_t y = topDown ? height - 1 - fileRow : fileRow;
        uint8_t* out = rows.data() + stride * fileRow;
        for (int32_t x = 0; x < width; ++x) {
            const Rgb c = colour(x, y);
            if (bitsPerPixel == 8) {
                size_t index = 0;
                while (index < palette.size() &&
                       !(palette[index].red == c.red && palette[index].green == c.green && palette[index].blue == c.blue))
                    ++index;
                if (index == palette.size()) palette.push_back(c);
                out[x] = uint8_t(index);
            } else {
                uint8_t* p = out + size_t(x) * bitsPerPixel / 8;
                p[0] = c.blue;
                p[1] = c.green;
                p[2] = c.red;
                if (bitsPerPixel == 32) p[3] = 0;
            }
        }
    }
    const uint32_t paletteBytes = bitsPerPixel == 8 ? 256 * 4 : 0;
    const uint32_t offset = 14 + 40 + paletteBytes;
    std::vector<uint8_t> file(offset);
    auto put32 = [&file](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, offset + uint32_t(rows.size()));
    put32(10, offset);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(topDown ? -height : height));
    file[26] = 1;
    file[28] = uint8_t(bitsPerPixel);
    put32(34, uint32_t(rows.size()));
    for (size_t i = 0; i < palette.size(); ++i) {
        file[54 + 4 * i] = palette[i].blue;
        file[54 + 4 * i + 1] = palette[i].green;
        file[54 + 4 * i + 2] = palette[i].red;
    }
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

// The header fields of a BMP file whose headers a test chooses. headerSize 12 is
// the core header (16-bit width and height, no compression); any other size is an
// info header of that size, with masks written inside it from byte 40 when it is
// long enough to hold them.
struct BmpHeaders {
    uint32_t headerSize = 40;
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bitsPerPixel = 24;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    uint32_t colorsUsed = 0;
    uint32_t masks[4] = {};  // red, green, blue, alpha
    uint32_t dataOffset = 0;  // 0: right after the table
};

// The headers, then `table` (colour table, or masks after a 40-byte header), then `data`.
inline std::vector<uint8_t> MakeBmpWithHeaders(const BmpHeaders& h, const std::vector<uint8_t>& table,
                                               const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> file(14 + h.headerSize, 0);
    auto put16 = [&file](size_t at, uint32_t value) {
        file[at] = uint8_t(value);
        file[at + 1] = uint8_t(value >> 8);
    };
    auto put32 = [&put16](size_t at, uint32_t value) {
        put16(at, value);
        put16(at + 2, value >> 16);
    };
    const uint32_t offset = h.dataOffset ? h.dataOffset : uint32_t(file.size() + table.size());
    file[0] = 'B';
    file[1] = 'M';
    put32(2, uint32_t(file.size() + table.size() + data.size()));
    put32(10, offset);
    put32(14, h.headerSize);
    if (h.headerSize == 12) {
        put16(18, uint32_t(h.width));
        put16(20, uint32_t(h.height));
        put16(22, 1);
        put16(24, h.bitsPerPixel);
    } else {
        put32(18, uint32_t(h.width));
        put32(22, uint32_t(h.height));
        put16(26, 1);
        put16(28, h.bitsPerPixel);
        put32(30, h.compression);
        put32(34, h.imageSize);
        put32(46, h.colorsUsed);
        for (uint32_t i = 0; i < 4 && 40 + 4 * (i + 1) <= h.headerSize; ++i) put32(54 + 4 * i, h.masks[i]);
        if (h.headerSize >= 108) put32(70, 0x73524742);  // colour space: sRGB
    }
    file.insert(file.end(), table.begin(), table.end());
    file.insert(file.end(), data.begin(), data.end());
    return file;
}
