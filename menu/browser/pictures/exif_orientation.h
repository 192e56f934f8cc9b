// The Exif orientation (tag 274) of JPEG and TIFF files, and how a picture stored one
// way maps onto the picture as it is meant to be seen. Phone cameras store portrait
// photos lying on their side and tag them "rotate 90 degrees clockwise to view".
//
// The file is outside input: every offset and count in it is held against the bytes
// at hand, and anything that does not add up gives orientation 1, the picture as
// stored.
#pragma once
#include <cstddef>
#include <cstdint>

// How many of a JPEG's opening bytes hold its Exif orientation: the start marker and
// four segments of the longest length (65535 bytes after the marker), so that the
// Exif segment is found behind a JFIF segment, a JFIF extension with its thumbnail and
// an XMP segment. The Exif standard puts it right after the start marker.
constexpr size_t exifOrientationHeadBytes = 2 + 4 * (2 + 65535);

// The orientation, 1 to 8, that the file's bytes data[0 .. size) state: for a JPEG,
// tag 274 in the first directory (IFD0) of its first "Exif\0\0" APP1 segment, looking
// only at the segments before the scan starts (SOS); for a TIFF ("II*\0" or "MM\0*"),
// tag 274 in its IFD0. The tag counts only in its defined form, one SHORT; another
// type (a LONG, say) is a writer's error and the picture shows as stored.
// 1 when the tag is missing, of another form, not 1 to 8, or any offset, length or
// count lies. Only IFD0 is read, so a chain of directories that loops costs nothing.
// data may be a prefix of the file: exifOrientationHeadBytes serve a JPEG, but a TIFF's
// IFD0 may lie anywhere (libtiff writes it after the pixels), so give a TIFF whole
// (a mapped view of the file reads only the pages touched).
int32_t ReadExifOrientation(const uint8_t* data, size_t size);

// True when the bytes start as a JPEG does (the start marker FF D8).
bool IsJpegStart(const uint8_t* data, size_t size);

// A JPEG's size as stored, from the first start-of-frame segment before its scan
// among the bytes data[0 .. size) (exifOrientationHeadBytes serve nearly every file);
// false when there is none, it lies, or its height is 0 (given after the scan).
bool ReadJpegFrameSize(const uint8_t* data, size_t size, int32_t& width, int32_t& height);

struct PictureSize {
    int32_t width;
    int32_t height;
};

// The size of the picture as shown: orientations 5 to 8 turn it a quarter, so width
// and height change places. Values outside 1 to 8 count as 1.
PictureSize ShownSize(int32_t orientation, int32_t storedWidth, int32_t storedHeight);

// Where the shown pixel (x, y) lies in the stored picture: stored x = originX +
// x * xStepX + y * xStepY, stored y = originY + x * yStepX + y * yStepY. Rows run
// bottom-up in both, as everywhere in the menu (y = 0 is the bottom row), so a
// sampler steps through the stored pixels as it steps through the shown ones, with no
// turned copy of the picture.
struct OrientationMap {
    int32_t originX;
    int32_t originY;
    int32_t xStepX;  // stored x and y per step right along a shown row
    int32_t yStepX;
    int32_t xStepY;  // stored x and y per step up a shown column
    int32_t yStepY;
};

OrientationMap MapShownToStored(int32_t orientation, int32_t storedWidth, int32_t storedHeight);

struct PixelPlace {
    int32_t x;
    int32_t y;
};

inline PixelPlace StoredPixel(const OrientationMap& map, int32_t x, int32_t y)
{
    return {map.originX + x * map.xStepX + y * map.xStepY, map.originY + x * map.yStepX + y * map.yStepY};
}
