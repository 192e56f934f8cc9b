#include "menu/browser/pictures/jpeg_cell_decode.h"

#include <csetjmp>
#include <cstring>
#include <vector>

#include "menu/browser/pictures/exif_orientation.h"
#include "menu/browser/pictures/picture_fit.h"
#include "menu/browser/pictures/texture_loader.h"

extern "C" {
#include <jpeglib.h>
}

namespace {

// libjpeg's error manager with the place its error exit jumps back to.
struct JpegFault {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

extern "C" void JumpOnFault(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegFault*>(info->err)->jump, 1);
}

// A warning (level -1) tells of damaged data that libjpeg would fill with grey: the
// platform decides such a file. Trace messages (level 0 and up) are ignored.
extern "C" void JumpOnWarning(j_common_ptr info, int level)
{
    if (level < 0) JumpOnFault(info);
}

extern "C" void LimitScans(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > jpegCellMostScans) JumpOnFault(info);
}

// Bytes a decoded pixel: red, green, blue and a filler, or cyan, magenta, yellow and black.
constexpr size_t scaledChannels = 4;

// The decoded picture, rows top-down as libjpeg gives them.
struct ScaledPicture {
    int32_t imageWidth = 0;  // the frame's, at its own scale
    int32_t imageHeight = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool cmyk = false;
    std::vector<uint8_t> pixels;
};

// The one frame that libjpeg's error exit jumps back to: it holds no object with a
// destructor, and the picture it fills lives in the caller's frame. `info` is created
// and its error manager set by the caller, who destroys it afterwards.
JpegCellDecode DecodeScaled(jpeg_decompress_struct& info, JpegFault& fault, std::FILE* file, int32_t orientation,
                            PictureSize box, ScaledPicture& picture)
{
    if (setjmp(fault.jump)) return JpegCellDecode::platformDecides;
    jpeg_stdio_src(&info, file);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return JpegCellDecode::platformDecides;
    // libjpeg's sizes are at most 65500.
    if (!FitsImagePool(int32_t(info.image_width), int32_t(info.image_height))) return JpegCellDecode::unfit;
    picture.cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = picture.cmyk ? JCS_CMYK : JCS_EXT_RGBX;
    const PictureSize shown = ShownSize(orientation, int32_t(info.image_width), int32_t(info.image_height));
    const PictureSize target = FitSize(shown.width, shown.height, box.width, box.height);
    // At its own size the decode is the platform's.
    if (target.width == shown.width && target.height == shown.height) return JpegCellDecode::platformDecides;
    // The smallest scale that covers the target, compared as shown; none below the
    // picture's own size: that decode is the platform's.
    info.scale_denom = 8;
    for (info.scale_num = 1; info.scale_num < 8; ++info.scale_num) {
        jpeg_calc_output_dimensions(&info);
        const PictureSize scaled = ShownSize(orientation, int32_t(info.output_width), int32_t(info.output_height));
        if (scaled.width >= target.width && scaled.height >= target.height) break;
    }
    if (info.scale_num == 8) return JpegCellDecode::platformDecides;
    jpeg_start_decompress(&info);
    picture.imageWidth = int32_t(info.image_width);
    picture.imageHeight = int32_t(info.image_height);
    picture.width = int32_t(info.output_width);
    picture.height = int32_t(info.output_height);
    const size_t stride = size_t(picture.width) * scaledChannels;
    picture.pixels.resize(stride * size_t(picture.height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return JpegCellDecode::decoded;
}

// The file's Exif orientation, and its picture decoded at the scale its box asks for.
JpegCellDecode DecodeScaledFile(std::FILE* file, int32_t boxWidth, int32_t boxHeight, int32_t& orientation,
                                ScaledPicture& picture)
{
    std::vector<uint8_t> head(exifOrientationHeadBytes);
    head.resize(std::fread(head.data(), 1, head.size(), file));
    orientation = ReadExifOrientation(head.data(), head.size());
    if (std::fseek(file, 0, SEEK_SET) != 0) return JpegCellDecode::platformDecides;

    jpeg_decompress_struct info;
    JpegFault fault;
    info.err = jpeg_std_error(&fault.manager);
    fault.manager.error_exit = JumpOnFault;
    fault.manager.emit_message = JumpOnWarning;
    jpeg_create_decompress(&info);
    // libjpeg's own buffers (a progressive file's coefficients) bounded as a decode
    // into imagePool is.
    info.mem->max_memory_to_use = long(imagePoolPixels * 4);
    jpeg_progress_mgr progress = {};
    progress.progress_monitor = LimitScans;
    info.progress = &progress;
    JpegCellDecode decoded = JpegCellDecode::platformDecides;
    try {
        decoded = DecodeScaled(info, fault, file, orientation, {boxWidth, boxHeight}, picture);
    } catch (...) {
        jpeg_destroy_decompress(&info);
        throw;
    }
    jpeg_destroy_decompress(&info);
    return decoded;
}

// A CMYK pixel as djpeg writes it to a PPM file: each of cyan, magenta and yellow
// times black, over 255, rounded (Adobe's files store the inks inverted).
uint8_t InkTimesBlack(uint8_t ink, uint8_t black)
{
    return uint8_t(double(ink) * double(black) / 255.0 + 0.5);
}

// Row `row` counted from the bottom, as the menu counts.
const uint8_t* ScaledRow(const ScaledPicture& picture, int32_t row)
{
    return picture.pixels.data() + size_t(picture.height - 1 - row) * size_t(picture.width) * scaledChannels;
}

void CopyScaledPixel(const ScaledPicture& picture, const uint8_t* pixel, uint8_t* rgbx)
{
    if (picture.cmyk) {
        for (int32_t c = 0; c < 3; ++c) rgbx[c] = InkTimesBlack(pixel[c], pixel[3]);
    } else {
        std::memcpy(rgbx, pixel, 3);
    }
    rgbx[3] = 255;  // a JPEG's fourth byte, as the platform's loaders give it
}

}  // namespace

JpegCellDecode DecodeJpegCell(std::FILE* file, int32_t cellSize, CellPicture& cell)
{
    int32_t orientation = 1;
    ScaledPicture picture;
    const JpegCellDecode decoded = DecodeScaledFile(file, cellSize, cellSize, orientation, picture);
    if (decoded != JpegCellDecode::decoded) return decoded;

    // The cell's rows run bottom-up; the reads cannot fail.
    SampleCell(picture.width, picture.height, orientation, cellSize,
               [&picture](int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx) {
                   const uint8_t* rowStart = ScaledRow(picture, row);
                   for (const int32_t column : columns) {
                       CopyScaledPixel(picture, rowStart + size_t(column) * scaledChannels, rgbx);
                       rgbx += 4;
                   }
                   return true;
               },
               cell);
    return JpegCellDecode::decoded;
}

JpegCellDecode DecodeJpegReduced(std::FILE* file, int32_t canvasWidth, int32_t canvasHeight, PicturePool pool,
                                 ReducedJpeg& reduced)
{
    int32_t orientation = 1;
    ScaledPicture picture;
    const JpegCellDecode decoded = DecodeScaledFile(file, canvasWidth, canvasHeight, orientation, picture);
    if (decoded != JpegCellDecode::decoded) return decoded;
    if (int64_t(picture.width) * picture.height > pool.capacity) return JpegCellDecode::platformDecides;
    // Its own size is the frame's, which the decode has read.
    reduced.shown = ShownSize(orientation, picture.imageWidth, picture.imageHeight);
    reduced.reduced = ShownSize(orientation, picture.width, picture.height);
    // The reads cannot fail.
    StoreShownPicture(picture.width, picture.height, orientation,
                      [&picture](int32_t row, uint8_t* rgbx) {
                          const uint8_t* pixel = ScaledRow(picture, row);
                          for (int32_t x = 0; x < picture.width; ++x, pixel += scaledChannels, rgbx += 4)
                              CopyScaledPixel(picture, pixel, rgbx);
                          return true;
                      },
                      pool.pixels);
    return JpegCellDecode::decoded;
}
