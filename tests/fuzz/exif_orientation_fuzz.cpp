// Arbitrary bytes as a JPEG or TIFF file through the Exif orientation reader, in a
// buffer of exactly their size, so that any read past the file is seen; libFuzzer's
// -timeout sees a walk that does not end. The orientation read must be 1 to 8; a cut
// of the file must give the same or 1 (never another turn), and the same frame size or
// none; and the orientation's mapping must send every shown pixel of a small picture
// to a distinct stored one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "menu/browser/pictures/exif_orientation.h"

namespace {

void CheckMapping(int32_t orientation, int32_t width, int32_t height)
{
    const PictureSize shown = ShownSize(orientation, width, height);
    if (int64_t(shown.width) * shown.height != int64_t(width) * height) std::abort();
    const OrientationMap map = MapShownToStored(orientation, width, height);
    std::vector<bool> seen(size_t(width) * size_t(height));
    for (int32_t y = 0; y < shown.height; ++y)
        for (int32_t x = 0; x < shown.width; ++x) {
            const PixelPlace p = StoredPixel(map, x, y);
            if (p.x < 0 || p.x >= width || p.y < 0 || p.y >= height) std::abort();
            const size_t at = size_t(p.y) * size_t(width) + size_t(p.x);
            if (seen[at]) std::abort();
            seen[at] = true;
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int32_t orientation = ReadExifOrientation(data, size);
    if (orientation < 1 || orientation > 8) std::abort();
    if (size == 0) return 0;
    // The cut, too, in a buffer of exactly its size; where it falls, the last byte says.
    const std::vector<uint8_t> cut(data, data + size_t(data[size - 1]) * size / 256);
    const int32_t fromCut = ReadExifOrientation(cut.data(), cut.size());
    if (fromCut != orientation && fromCut != 1) std::abort();
    // The frame header's size is 1 to 65535 a side, and a cut gives the same or none.
    int32_t width = 0, height = 0, cutWidth = 0, cutHeight = 0;
    const bool framed = ReadJpegFrameSize(data, size, width, height);
    if (framed && (width < 1 || height < 1 || width > 65535 || height > 65535)) std::abort();
    if (ReadJpegFrameSize(cut.data(), cut.size(), cutWidth, cutHeight) &&
        (!framed || cutWidth != width || cutHeight != height))
        std::abort();
    // A small picture whose sides the bytes before it say.
    CheckMapping(orientation, size > 1 ? 1 + data[size - 2] % 16 : 1, size > 2 ? 1 + data[size - 3] % 16 : 1);
    return 0;
}
