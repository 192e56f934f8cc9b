// djpeg's decode of a JPEG at a scale M/8 (Debian's libjpeg-turbo-progs, run by the
// build: tests/browser/pictures/make-djpeg-references.sh), the reference for the
// photos' grid cells and their pictures seen whole, and the scale each is decoded at,
// worked out here.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "turned_picture.h"

// The smallest M from 1 to 7 whose M/8 scale of the picture (each side M/8 of its
// own, rounded up, as libjpeg scales) is at least cellSize on its longer side; 8 when
// none is.
inline int32_t CellScaleEighths(int32_t width, int32_t height, int32_t cellSize)
{
    const int64_t longer = width > height ? width : height;
    for (int32_t m = 1; m < 8; ++m)
        if ((longer * m + 7) / 8 >= cellSize) return m;
    return 8;
}

// The smallest M from 1 to 7 whose M/8 scale of the picture as shown (each side
// rounded up) is at least the fitted size on both sides; 8 when none is.
inline int32_t FitScaleEighths(int32_t width, int32_t height, int32_t fitWidth, int32_t fitHeight)
{
    for (int32_t m = 1; m < 8; ++m)
        if ((int64_t(width) * m + 7) / 8 >= fitWidth && (int64_t(height) * m + 7) / 8 >= fitHeight) return m;
    return 8;
}

// A binary PGM (grey, spread into red, green and blue) or PPM file of 8-bit samples,
// as djpeg writes it, packed as red << 16 | green << 8 | blue; false when it is not one.
inline bool ReadPnm(const std::string& path, TurnedPicture& picture)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char kind = 0;
    int width = 0, height = 0, maximum = 0;
    bool read = std::fscanf(file, "P%c %d %d %d", &kind, &width, &height, &maximum) == 4 &&
                (kind == '5' || kind == '6') && maximum == 255 && width > 0 && height > 0 && std::fgetc(file) != EOF;
    const int channels = kind == '6' ? 3 : 1;
    picture = TurnedPicture{width, height, {}};
    for (int64_t i = 0; read && i < int64_t(width) * height; ++i) {
        uint8_t sample[3];
        read = std::fread(sample, 1, size_t(channels), file) == size_t(channels);
        if (channels == 1) sample[1] = sample[2] = sample[0];
        picture.pixels.push_back(uint32_t(sample[0]) << 16 | uint32_t(sample[1]) << 8 | sample[2]);
    }
    std::fclose(file);
    return read;
}

// djpeg's picture of the file named `name` at scale eighths/8, in the folder `references`.
inline bool ReadDjpegReference(const std::string& references, const std::string& name, int32_t eighths,
                               TurnedPicture& picture)
{
    return ReadPnm(references + "/" + name + "." + std::to_string(eighths) + ".pnm", picture);
}
