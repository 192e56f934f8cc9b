#include "menu/browser/pictures/exif_orientation.h"

#include <cstring>

namespace {

constexpr uint16_t orientationTag = 274;
constexpr uint16_t shortType = 3;

// A TIFF block (a TIFF file, or the body of a JPEG's Exif segment after "Exif\0\0"):
// its offsets count from its first byte, and nothing outside it is read.
struct TiffBlock {
    const uint8_t* data;
    uint64_t size;
    bool bigEndian;

    uint32_t Read16(uint64_t at) const
    {
        const uint8_t* p = data + at;
        return bigEndian ? uint32_t(p[0]) << 8 | p[1] : uint32_t(p[1]) << 8 | p[0];
    }

    uint32_t Read32(uint64_t at) const
    {
        return bigEndian ? Read16(at) << 16 | Read16(at + 2) : Read16(at + 2) << 16 | Read16(at);
    }
};

int32_t TiffOrientation(const uint8_t* data, uint64_t size)
{
    if (size < 8) return 1;
    TiffBlock tiff{data, size, false};
    if (std::memcmp(data, "MM\0*", 4) == 0)
        tiff.bigEndian = true;
    else if (std::memcmp(data, "II*\0", 4) != 0)
        return 1;
    // 64-bit sums: offsets near 4 GB plus an entry cannot wrap.
    const uint64_t directory = tiff.Read32(4);
    if (directory < 8 || directory + 2 > size) return 1;
    // A directory that says it holds more entries than the block does is not read.
    const uint64_t entries = tiff.Read16(directory);
    if (directory + 2 + 12 * entries > size) return 1;
    for (uint64_t i = 0; i < entries; ++i) {
        const uint64_t entry = directory + 2 + 12 * i;
        if (tiff.Read16(entry) != orientationTag) continue;
        // One SHORT sits in the first two bytes of the value field.
        if (tiff.Read16(entry + 2) != shortType || tiff.Read32(entry + 4) != 1) return 1;
        const uint32_t value = tiff.Read16(entry + 8);
        return value >= 1 && value <= 8 ? int32_t(value) : 1;
    }
    return 1;
}

// Walks a JPEG's segments from after its start marker up to its scan: visit(marker,
// body, end) for each segment with a length, end being where that length ends it (it
// may lie beyond size). The walk ends when visit returns true, or at anything that does
// not add up.
template <typename Visit>
void VisitJpegSegments(const uint8_t* data, size_t size, const Visit& visit)
{
    size_t at = 2;  // after the start marker
    while (at < size) {
        if (data[at] != 0xFF) return;
        // A marker may be preceded by any number of fill bytes 0xFF.
        while (at < size && data[at] == 0xFF) ++at;
        if (at >= size) return;
        const uint8_t marker = data[at++];
        // The scan starts or the picture ends, so no header segment follows; or a
        // stuffed 0xFF 0x00, which is no marker.
        if (marker == 0xDA || marker == 0xD9 || marker == 0x00) return;
        // Markers without a length: temporary use and the restart markers.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (at + 2 > size) return;
        const size_t length = size_t(data[at]) << 8 | data[at + 1];  // counts itself, not the marker
        if (length < 2) return;
        if (visit(marker, at + 2, at + length)) return;
        at += length;
    }
}

int32_t JpegOrientation(const uint8_t* data, size_t size)
{
    int32_t orientation = 1;
    VisitJpegSegments(data, size, [&](uint8_t marker, size_t body, size_t end) {
        if (marker != 0xE1 || end < body + 6 || body + 6 > size || std::memcmp(data + body, "Exif\0\0", 6) != 0)
            return false;
        // The first Exif segment decides, read within its own length and within the
        // bytes at hand.
        const size_t available = end < size ? end : size;
        orientation = TiffOrientation(data + body + 6, available - (body + 6));
        return true;
    });
    return orientation;
}

}  // namespace

bool IsJpegStart(const uint8_t* data, size_t size)
{
    return size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
}

int32_t ReadExifOrientation(const uint8_t* data, size_t size)
{
    if (IsJpegStart(data, size)) return JpegOrientation(data, size);
    return TiffOrientation(data, size);
}

bool ReadJpegFrameSize(const uint8_t* data, size_t size, int32_t& width, int32_t& height)
{
    if (!IsJpegStart(data, size)) return false;
    bool found = false;
    VisitJpegSegments(data, size, [&](uint8_t marker, size_t body, size_t end) {
        // The start-of-frame markers C0 to CF, but for the tables DHT (C4) and DAC (CC)
        // and the reserved JPG (C8).
        if (marker < 0xC0 || marker > 0xCF || marker == 0xC4 || marker == 0xC8 || marker == 0xCC) return false;
        // Precision, then height and width, big-endian. A height of 0 comes later, in
        // a DNL segment after the scan: no size is known then.
        if (end >= body + 5 && body + 5 <= size) {
            height = int32_t(data[body + 1]) << 8 | data[body + 2];
            width = int32_t(data[body + 3]) << 8 | data[body + 4];
            found = width > 0 && height > 0;
        }
        return true;
    });
    return found;
}

// The eight values name where the stored picture's top row (row 0 in the file's
// top-down order) and left column go when it is seen:
//   1 top row at the top, left column at the left: as stored
//   2 top row at the top, left column at the right: mirrored left to right
//   3 top row at the bottom, left column at the right: turned 180 degrees
//   4 top row at the bottom, left column at the left: mirrored top to bottom
//   5 top row at the left, left column at the top: transposed (mirrored, turned 270)
//   6 top row at the right, left column at the top: turned 90 degrees clockwise
//   7 top row at the right, left column at the bottom: transverse (mirrored, turned 90)
//   8 top row at the left, left column at the bottom: turned 270 (90 anticlockwise)
// In the file's top-down terms, with W x H the stored size, the shown pixel (sx, sy)
// is the stored pixel (cx, cy):
//   1: cx = sx,          cy = sy              5: cx = sy,          cy = sx
//   2: cx = W - 1 - sx,  cy = sy              6: cx = sy,          cy = H - 1 - sx
//   3: cx = W - 1 - sx,  cy = H - 1 - sy      7: cx = W - 1 - sy,  cy = H - 1 - sx
//   4: cx = sx,          cy = H - 1 - sy      8: cx = W - 1 - sy,  cy = sx
// (6: the stored top row, cy = 0, lands in the last shown column, sx = H - 1; the left
// column, cx = 0, in the top shown row.) The menu's rows run bottom-up: stored
// y = H - 1 - cy, and shown y = shownHeight - 1 - sy, where shownHeight is H for 1 to 4
// and W for 5 to 8. Put in, with (x, y) the shown pixel bottom-up:
//   1: (x, y)                   5: (W - 1 - y, H - 1 - x)
//   2: (W - 1 - x, y)           6: (W - 1 - y, x)
//   3: (W - 1 - x, H - 1 - y)   7: (y, x)
//   4: (x, H - 1 - y)           8: (y, H - 1 - x)
// so in bottom-up memory 7 is the plain transpose and 5 the one across the other
// diagonal, the other way round from the top-down view.
OrientationMap MapShownToStored(int32_t orientation, int32_t storedWidth, int32_t storedHeight)
{
    const int32_t right = storedWidth - 1;
    const int32_t top = storedHeight - 1;
    switch (orientation) {
    case 2: return {right, 0, -1, 0, 0, 1};
    case 3: return {right, top, -1, 0, 0, -1};
    case 4: return {0, top, 1, 0, 0, -1};
    case 5: return {right, top, 0, -1, -1, 0};
    case 6: return {right, 0, 0, 1, -1, 0};
    case 7: return {0, 0, 0, 1, 1, 0};
    case 8: return {0, top, 0, -1, 1, 0};
    default: return {0, 0, 1, 0, 0, 1};
    }
}

PictureSize ShownSize(int32_t orientation, int32_t storedWidth, int32_t storedHeight)
{
    if (orientation >= 5 && orientation <= 8) return {storedHeight, storedWidth};
    return {storedWidth, storedHeight};
}
