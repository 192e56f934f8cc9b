#include "menu/browser/pictures/bmp_header_check.h"

#include <cstdint>

namespace {

constexpr uint64_t fileHeaderBytes = 14;
constexpr uint32_t coreHeaderBytes = 12;

// Compression values of the info headers.
constexpr uint32_t uncompressed = 0;
constexpr uint32_t bitFields = 3;
constexpr uint32_t alphaBitFields = 6;

uint32_t Read16(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8;
}

uint32_t Read32(const uint8_t* at)
{
    return Read16(at) | Read16(at + 2) << 16;
}

// The header sizes that the platform's loaders know: the core header, the info
// header and its longer forms (with masks, with alpha mask, OS/2 2, version 4 and 5).
bool KnownHeaderSize(uint32_t size)
{
    return size == coreHeaderBytes || size == 40 || size == 52 || size == 56 || size == 64 || size == 108 ||
           size == 124;
}

struct BmpFields {
    uint64_t width = 0;
    uint64_t height = 0;  // rows, whichever way they run
    uint32_t bitsPerPixel = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;   // 0 when the header states none
    uint32_t colorsUsed = 0;  // 0: as many as the bit count allows
};

// The fields the check needs; false for a picture with no pixels.
bool ReadFields(const uint8_t* header, uint32_t headerSize, BmpFields& fields)
{
    fields = {};
    if (headerSize == coreHeaderBytes) {
        fields.width = Read16(header + 4);
        fields.height = Read16(header + 6);
        fields.bitsPerPixel = Read16(header + 10);
        fields.compression = uncompressed;
    } else {
        const int32_t width = int32_t(Read32(header + 4));
        const int32_t height = int32_t(Read32(header + 8));  // negative: rows run top-down
        if (width <= 0 || height == INT32_MIN) return false;
        fields.width = uint64_t(width);
        fields.height = uint64_t(height < 0 ? -height : height);
        fields.bitsPerPixel = Read16(header + 14);
        fields.compression = Read32(header + 16);
        fields.imageSize = Read32(header + 20);
        fields.colorsUsed = Read32(header + 32);
    }
    return fields.width != 0 && fields.height != 0;
}

bool KnownBitCount(uint32_t bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Bytes of the colour table and the masks that follow the header.
uint64_t TableBytes(uint32_t headerSize, const BmpFields& fields)
{
    if (headerSize == coreHeaderBytes)
        return fields.bitsPerPixel >= 1 && fields.bitsPerPixel <= 8 ? 3u << fields.bitsPerPixel : 0;
    uint64_t bytes = 0;
    if (fields.bitsPerPixel >= 1 && fields.bitsPerPixel <= 8) {
        const uint64_t most = uint64_t(1) << fields.bitsPerPixel;
        const uint64_t colours = fields.colorsUsed == 0 || fields.colorsUsed > most ? most : fields.colorsUsed;
        bytes += 4 * colours;
    }
    // The short info header keeps its masks after itself; the longer ones hold them.
    if (headerSize == 40 && fields.compression == bitFields) bytes += 12;
    if (headerSize == 40 && fields.compression == alphaBitFields) bytes += 16;
    return bytes;
}

}  // namespace

bool BmpHeaderFitsFile(const uint8_t* head, size_t headBytes, uint64_t fileBytes)
{
    if (headBytes < 2 || head[0] != 'B' || head[1] != 'M') return true;
    if (headBytes > fileBytes || headBytes < fileHeaderBytes + 4) return false;

    const uint32_t headerSize = Read32(head + 14);
    if (!KnownHeaderSize(headerSize)) return false;
    const uint64_t headersEnd = fileHeaderBytes + headerSize;
    if (headersEnd > fileBytes || headBytes < fileHeaderBytes + (headerSize == coreHeaderBytes ? 12 : 40))
        return false;

    BmpFields fields;
    if (!ReadFields(head + fileHeaderBytes, headerSize, fields)) return false;

    const uint64_t tableEnd = headersEnd + TableBytes(headerSize, fields);
    if (tableEnd > fileBytes) return false;

    const uint64_t dataOffset = Read32(head + 10);
    if (dataOffset < headersEnd || dataOffset >= fileBytes) return false;
    const uint64_t dataBytes = fileBytes - dataOffset;

    const bool rowsOfPixels = fields.compression == uncompressed || fields.compression == bitFields ||
                              fields.compression == alphaBitFields;
    // Run-length or otherwise compressed data: its size follows from the data, not
    // from the dimensions, so only a size that the header states is checked.
    if (!rowsOfPixels) return fields.imageSize <= dataBytes;
    if (!KnownBitCount(fields.bitsPerPixel)) return false;
    // Rows are padded to whole 32-bit words; compared by division, which cannot overflow.
    const uint64_t stride = (fields.width * fields.bitsPerPixel + 31) / 32 * 4;
    return fields.height <= dataBytes / stride;
}
