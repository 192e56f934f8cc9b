// A JPEG's grid cell decoded by libjpeg-turbo at reduced scale: a camera photo fills a
// cell of 140 pixels from an eighth of its size, and most of the inverse DCT is
// skipped. The file is outside input: any fault or warning libjpeg reports refuses
// the file (its error exit is caught here), and the caller then decodes it through
// the platform as any other picture.
#pragma once
#include <cstdint>
#include <cstdio>

#include "menu/browser/pictures/cell_picture.h"

// The most scans a progressive file may have: real ones have a dozen or so, and a
// hostile one can make each of thousands of scans pass over the whole picture.
constexpr int32_t jpegCellMostScans = 64;

enum class JpegCellDecode {
    decoded,
    platformDecides,  // refused: not a JPEG, damaged, too many scans, or too small to scale
    unfit,            // its frame states a picture that would not fit imagePool
};

// Decodes the JPEG that `file` holds, from its start, at the smallest scale M/8
// (M from 1 to 7) whose decoded picture is at least cellSize on its longer side, and
// takes its samples into `cell` as SampleCell does, turned by the file's Exif
// orientation. Red, green and blue as libjpeg-turbo gives them (a CMYK file's
// converted as its djpeg converts them), the fourth byte 255. platformDecides, with
// `cell` left as it was, when libjpeg refuses the file or warns of damage, when it has
// more than jpegCellMostScans scans, or when the picture is too small for any scale
// below its own size. unfit when it would not fit imagePool: the platform refuses such
// a picture too, and Wine's codec may crash on its frame's size before it does.
JpegCellDecode DecodeJpegCell(std::FILE* file, int32_t cellSize, CellPicture& cell);
