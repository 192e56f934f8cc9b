// A JPEG's grid cell, and its picture seen whole, decoded by libjpeg-turbo at reduced
// scale: a camera photo fills a cell of 140 pixels from an eighth of its size, and a
// canvas from a quarter or so, and most of the inverse DCT is skipped. The file is
// outside input: any fault or warning libjpeg reports refuses the file (its error exit
// is caught here), and the caller then decodes it through the platform as any other
// picture.
#pragma once
#include <cstdint>
#include <cstdio>

#include "menu/browser/pictures/cell_picture.h"
#include "menu/browser/pictures/exif_orientation.h"
#include "menu/browser/pictures/texture_loader.h"

// The most scans a progressive file may have: real ones have a dozen or so, and a
// hostile one can make each of thousands of scans pass over the whole picture.
constexpr int32_t jpegCellMostScans = 64;

enum class JpegCellDecode {
    decoded,
    platformDecides,  // refused: not a JPEG, damaged, too many scans, too small to scale, or no room
    unfit,            // its frame states a picture that would not fit imagePool
};

// Both decode the JPEG that `file` holds, from its start, at the smallest scale M/8
// (M from 1 to 7) whose decoded picture, turned by the file's Exif orientation, is on
// each side at least the picture fitted into a box (FitSize): for a cell, a square of
// cellSize, so that its longer side reaches the cell's; for the single image, the canvas.
// A picture that fits its box at its own size is the platform's to decode.

// Takes the decoded picture's samples into `cell` as SampleCell does, turned by the
// file's Exif orientation. Red, green and blue as libjpeg-turbo gives them (a CMYK file's
// converted as its djpeg converts them), the fourth byte 255. platformDecides, with
// `cell` left as it was, when libjpeg refuses the file or warns of damage, when it has
// more than jpegCellMostScans scans, or when the picture is too small for any scale
// below its own size. unfit when it would not fit imagePool: the platform refuses such
// a picture too, and Wine's codec may crash on its frame's size before it does.
JpegCellDecode DecodeJpegCell(std::FILE* file, int32_t cellSize, CellPicture& cell);

// The picture seen whole on a canvasWidth x canvasHeight canvas, decoded at its scale.
struct ReducedJpeg {
    PictureSize shown;    // the picture's size as shown, at its own scale
    PictureSize reduced;  // the decoded picture's, as shown: at least the fitted size
};

// Stores the decoded picture into `pool` as it is shown, turned, in imagePool's layout
// (red, green, blue and 255, rows bottom-up). platformDecides as DecodeJpegCell, with
// `pool` untouched, and also when the decoded picture would not fit the pool.
JpegCellDecode DecodeJpegReduced(std::FILE* file, int32_t canvasWidth, int32_t canvasHeight, PicturePool pool,
                                 ReducedJpeg& reduced);
