// PNG, GIF, TIFF and ICO files written by the tests from known pixels, small and
// uncompressed where the format allows (PNG in stored deflate blocks, GIF with a
// clear code before its code table could grow), so that the expected pixels of a
// decode come from the test, never from a decoder.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace picture_files {

inline void Put16Le(std::vector<uint8_t>& out, uint32_t v)
{
    out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)});
}

inline void Put32Le(std::vector<uint8_t>& out, uint32_t v)
{
    out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}

inline void Put32Be(std::vector<uint8_t>& out, uint32_t v)
{
    out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

inline uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return crc ^ 0xFFFFFFFF;
}

inline void PutPngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body)
{
    Put32Be(out, uint32_t(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    Put32Be(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace picture_files

// A PNG of the given depth and colour type (0 grey, 2 RGB, 3 palette, 6 RGBA) whose
// rows, top row first, are the bytes of `rows` (each row's packed samples, without the
// filter byte). palette: red, green, blue per entry; alphas: its tRNS entries.
inline std::vector<uint8_t> MakePng(int32_t width, int32_t height, uint8_t depth, uint8_t colourType,
                                    const std::vector<std::vector<uint8_t>>& rows,
                                    const std::vector<uint8_t>& palette = {}, const std::vector<uint8_t>& alphas = {})
{
    using namespace picture_files;
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32Be(header, uint32_t(width));
    Put32Be(header, uint32_t(height));
    header.insert(header.end(), {depth, colourType, 0, 0, 0});
    PutPngChunk(file, "IHDR", header);
    if (!palette.empty()) PutPngChunk(file, "PLTE", palette);
    if (!alphas.empty()) PutPngChunk(file, "tRNS", alphas);

    std::vector<uint8_t> raw;
    for (const std::vector<uint8_t>& row : rows) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), row.begin(), row.end());
    }
    // A zlib stream of stored blocks, with the Adler-32 of the raw bytes at its end.
    std::vector<uint8_t> zlib = {0x78, 0x01};
    size_t at = 0;
    do {
        const size_t count = std::min<size_t>(raw.size() - at, 65535);
        zlib.push_back(at + count == raw.size() ? 1 : 0);
        Put16Le(zlib, uint32_t(count));
        Put16Le(zlib, uint32_t(~count & 0xFFFF));
        zlib.insert(zlib.end(), raw.begin() + ptrdiff_t(at), raw.begin() + ptrdiff_t(at + count));
        at += count;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    Put32Be(zlib, b << 16 | a);
    PutPngChunk(file, "IDAT", zlib);
    PutPngChunk(file, "IEND", {});
    return file;
}

// A GIF with a 256-entry palette (red, green, blue per entry) whose first frame's
// indexes, top row first, are `indexes`; each further frame (of `frames`) holds the
// indexes 255 - i. transparentIndex 0 to 255 makes that entry transparent, -1 none.
inline std::vector<uint8_t> MakeGif(int32_t width, int32_t height, const std::vector<uint8_t>& palette,
                                    const std::vector<uint8_t>& indexes, int32_t transparentIndex = -1,
                                    int32_t frames = 1)
{
    using namespace picture_files;
    std::vector<uint8_t> file = {'G', 'I', 'F', '8', '9', 'a'};
    Put16Le(file, uint32_t(width));
    Put16Le(file, uint32_t(height));
    file.insert(file.end(), {0xF7, 0, 0});  // global table of 256 entries
    std::vector<uint8_t> table = palette;
    table.resize(768);
    file.insert(file.end(), table.begin(), table.end());
    for (int32_t frame = 0; frame < frames; ++frame) {
        if (transparentIndex >= 0) file.insert(file.end(), {0x21, 0xF9, 4, 1, 0, 0, uint8_t(transparentIndex), 0});
        file.push_back(0x2C);
        Put16Le(file, 0);
        Put16Le(file, 0);
        Put16Le(file, uint32_t(width));
        Put16Le(file, uint32_t(height));
        file.push_back(0);
        file.push_back(8);  // LZW minimum code size

        // Nine-bit codes, each index a code of its own: a clear code every 250 codes keeps
        // the decoder's table from growing into ten-bit codes.
        std::vector<uint8_t> packed;
        uint32_t bits = 0, bitCount = 0;
        auto put = [&](uint32_t code) {
            bits |= code << bitCount;
            bitCount += 9;
            while (bitCount >= 8) {
                packed.push_back(uint8_t(bits));
                bits >>= 8;
                bitCount -= 8;
            }
        };
        for (size_t i = 0; i < indexes.size(); ++i) {
            if (i % 250 == 0) put(256);
            put(frame == 0 ? indexes[i] : 255u - indexes[i]);
        }
        put(257);
        if (bitCount > 0) packed.push_back(uint8_t(bits));
        for (size_t at = 0; at < packed.size(); at += 255) {
            const size_t count = std::min<size_t>(255, packed.size() - at);
            file.push_back(uint8_t(count));
            file.insert(file.end(), packed.begin() + ptrdiff_t(at), packed.begin() + ptrdiff_t(at + count));
        }
        file.push_back(0);
    }
    file.push_back(0x3B);
    return file;
}

// A little-endian TIFF of samples of bitsPerSample 8 or 16 (`rgb` holds their bytes,
// top row first): RGB, or CMYK with 4 samples and photometric 5. In one uncompressed
// strip, its directory after the pixels (where libtiff writes it); orientation 0 writes
// no orientation tag.
inline std::vector<uint8_t> MakeTiff(int32_t width, int32_t height, const std::vector<uint8_t>& rgb,
                                     uint16_t orientation = 0, uint16_t bitsPerSample = 8,
                                     uint16_t samplesPerPixel = 3, uint16_t photometric = 2)
{
    using namespace picture_files;
    std::vector<uint8_t> file = {'I', 'I', 42, 0};
    const uint32_t pixelsAt = 8;
    const uint32_t bitsAt = pixelsAt + uint32_t(rgb.size());
    const uint32_t directoryAt = bitsAt + 2 * samplesPerPixel;
    Put32Le(file, directoryAt);
    file.insert(file.end(), rgb.begin(), rgb.end());
    for (int i = 0; i < samplesPerPixel; ++i) Put16Le(file, bitsPerSample);
    struct Entry {
        uint16_t tag, type;
        uint32_t count, value;
    };
    std::vector<Entry> entries = {
        {256, 4, 1, uint32_t(width)}, {257, 4, 1, uint32_t(height)}, {258, 3, samplesPerPixel, bitsAt},
        {259, 3, 1, 1},               {262, 3, 1, photometric},      {273, 4, 1, pixelsAt},
        {277, 3, 1, samplesPerPixel}, {278, 4, 1, uint32_t(height)},
        {279, 4, 1, uint32_t(rgb.size())},
    };
    if (orientation != 0) entries.insert(entries.begin() + 6, {274, 3, 1, orientation});
    Put16Le(file, uint32_t(entries.size()));
    for (const Entry& entry : entries) {
        Put16Le(file, entry.tag);
        Put16Le(file, entry.type);
        Put32Le(file, entry.count);
        if (entry.type == 3 && entry.count == 1) {
            Put16Le(file, entry.value);
            Put16Le(file, 0);
        } else {
            Put32Le(file, entry.value);
        }
    }
    Put32Le(file, 0);  // no next directory
    return file;
}

// An ICO holding one 32-bit picture: blue, green, red, alpha per pixel in `bgra`,
// bottom row first, and an AND mask that hides nothing.
inline std::vector<uint8_t> MakeIco(int32_t width, int32_t height, const std::vector<uint8_t>& bgra)
{
    using namespace picture_files;
    const size_t maskStride = (size_t(width) + 31) / 32 * 4;
    const uint32_t imageBytes = uint32_t(40 + bgra.size() + maskStride * size_t(height));
    std::vector<uint8_t> file;
    Put16Le(file, 0);
    Put16Le(file, 1);
    Put16Le(file, 1);
    file.insert(file.end(), {uint8_t(width), uint8_t(height), 0, 0});
    Put16Le(file, 1);
    Put16Le(file, 32);
    Put32Le(file, imageBytes);
    Put32Le(file, 22);
    Put32Le(file, 40);
    Put32Le(file, uint32_t(width));
    Put32Le(file, uint32_t(2 * height));  // the picture and its mask
    Put16Le(file, 1);
    Put16Le(file, 32);
    for (int i = 0; i < 6; ++i) Put32Le(file, 0);
    file.insert(file.end(), bgra.begin(), bgra.end());
    file.resize(file.size() + maskStride * size_t(height), 0);
    return file;
}
