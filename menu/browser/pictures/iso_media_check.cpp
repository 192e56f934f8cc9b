#include "menu/browser/pictures/iso_media_check.h"

#include <cstring>

namespace {

// Far more top-level boxes than any camera or encoder writes.
constexpr int32_t mostBoxes = 100000;

uint64_t BigEndian(const uint8_t* bytes, size_t count)
{
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

}  // namespace

bool IsoMediaCut(uint64_t fileSize, const FileBytesReader& readAt)
{
    uint8_t header[16];
    if (fileSize < 8 || !readAt(0, header, 8) || std::memcmp(header + 4, "ftyp", 4) != 0) return false;
    uint64_t at = 0;
    for (int32_t boxes = 0; at < fileSize && boxes < mostBoxes; ++boxes) {
        if (fileSize - at < 8) return true;
        if (!readAt(at, header, 8)) return false;
        uint64_t size = BigEndian(header, 4);
        // 0: the box runs to the file's end; 1: its size follows in 64 bits.
        if (size == 0) return false;
        if (size == 1) {
            if (fileSize - at < 16) return true;
            if (!readAt(at + 8, header + 8, 8)) return false;
            size = BigEndian(header + 8, 8);
            if (size < 16) return true;
        } else if (size < 8) {
            return true;
        }
        if (size > fileSize - at) return true;
        at += size;
    }
    return false;
}
