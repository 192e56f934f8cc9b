// BMP headers held against the file's length: whole files of every layout pass,
// headers that ask for more than the file holds do not.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "menu/browser/pictures/bmp_header_check.h"

namespace {

bool Fits(const std::vector<uint8_t>& file)
{
    const size_t headBytes = file.size() < bmpCheckedHeadBytes ? file.size() : bmpCheckedHeadBytes;
    return BmpHeaderFitsFile(file.data(), headBytes, file.size());
}

std::vector<uint8_t> Bytes(size_t count)
{
    return std::vector<uint8_t>(count, 0x11);
}

BmpHeaders Headers(int32_t width, int32_t height, uint16_t bitsPerPixel)
{
    BmpHeaders h;
    h.width = width;
    h.height = height;
    h.bitsPerPixel = bitsPerPixel;
    return h;
}

// A 64 x 64 picture of 24 bits: rows of 192 bytes.
const BmpHeaders square = Headers(64, 64, 24);

// Run-length data for 4 x 2 pixels: one run per row, end of line, end of picture.
const std::vector<uint8_t> runs = {4, 1, 0, 0, 4, 2, 0, 0, 0, 1};

// The file with the 32-bit field at byte `at` set to value.
std::vector<uint8_t> Patched(std::vector<uint8_t> file, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(value >> (8 * i));
    return file;
}

BmpHeaders With(BmpHeaders h, void (*change)(BmpHeaders&))
{
    change(h);
    return h;
}

struct FileCase {
    const char* name;
    std::vector<uint8_t> file;
};

std::vector<FileCase> WholeFiles()
{
    BmpHeaders rle = With(Headers(4, 2, 8), [](BmpHeaders& h) { h.compression = 1; h.imageSize = 10; });
    BmpHeaders rleNoSize = With(rle, [](BmpHeaders& h) { h.imageSize = 0; });
    BmpHeaders rle4 = With(Headers(4, 2, 4), [](BmpHeaders& h) { h.compression = 2; h.imageSize = 10; });
    BmpHeaders fields16 = With(Headers(3, 2, 16), [](BmpHeaders& h) { h.compression = 3; });
    BmpHeaders v5 = With(Headers(3, 2, 32), [](BmpHeaders& h) {
        h.headerSize = 124;
        h.compression = 3;
    });
    return {
        {"24 bits", MakeBmpWithHeaders(square, {}, Bytes(64 * 192))},
        {"24 bits, rows padded", MakeBmpWithHeaders(Headers(5, 3, 24), {}, Bytes(3 * 16))},
        {"32 bits", MakeBmpWithHeaders(Headers(7, 3, 32), {}, Bytes(7 * 3 * 4))},
        {"top-down", MakeBmpWithHeaders(Headers(64, -64, 24), {}, Bytes(64 * 192))},
        {"8-bit palette", MakeBmpWithHeaders(Headers(5, 3, 8), Bytes(1024), Bytes(3 * 8))},
        {"8-bit, 2 colours used", MakeBmpWithHeaders(With(Headers(5, 3, 8), [](BmpHeaders& h) { h.colorsUsed = 2; }),
                                                     Bytes(8), Bytes(3 * 8))},
        {"4-bit palette", MakeBmpWithHeaders(Headers(9, 2, 4), Bytes(64), Bytes(2 * 8))},
        {"1-bit palette", MakeBmpWithHeaders(Headers(33, 2, 1), Bytes(8), Bytes(2 * 8))},
        {"run-length 8", MakeBmpWithHeaders(rle, Bytes(1024), runs)},
        {"run-length 8 without a stated size", MakeBmpWithHeaders(rleNoSize, Bytes(1024), runs)},
        {"run-length 4", MakeBmpWithHeaders(rle4, Bytes(64), runs)},
        {"16-bit fields after the header", MakeBmpWithHeaders(fields16, Bytes(12), Bytes(2 * 8))},
        {"version 4 header", MakeBmpWithHeaders(With(Headers(3, 2, 24), [](BmpHeaders& h) { h.headerSize = 108; }),
                                                {}, Bytes(2 * 12))},
        {"version 5 header with fields", MakeBmpWithHeaders(v5, {}, Bytes(2 * 12))},
        {"core header, 24 bits", MakeBmpWithHeaders(With(Headers(5, 3, 24), [](BmpHeaders& h) { h.headerSize = 12; }),
                                                    {}, Bytes(3 * 16))},
        {"core header, 8-bit palette",
         MakeBmpWithHeaders(With(Headers(5, 3, 8), [](BmpHeaders& h) { h.headerSize = 12; }), Bytes(768),
                            Bytes(3 * 8))},
        {"bytes after the pixels", MakeBmpWithHeaders(square, {}, Bytes(64 * 192 + 100))},
        {"a gap before the pixels",
         MakeBmpWithHeaders(With(square, [](BmpHeaders& h) { h.dataOffset = 14 + 40 + 16; }), Bytes(16),
                            Bytes(64 * 192))},
        {"no BMP: a JPEG's start", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16}},
        {"no BMP: empty", {}},
        {"no BMP: one byte", {'B'}},
    };
}

std::vector<FileCase> LyingFiles()
{
    const std::vector<uint8_t> shortFile = {'B', 'M', 0, 0, 0, 0};
    // 16 colours written where the header's bit count asks for 256.
    const std::vector<uint8_t> palette8 = MakeBmpWithHeaders(Headers(5, 3, 8), Bytes(64), Bytes(3 * 8));
    // One mask of the three.
    const std::vector<uint8_t> fieldsCut =
        MakeBmpWithHeaders(With(Headers(1, 1, 16), [](BmpHeaders& h) { h.compression = 3; }), Bytes(4), Bytes(4));
    std::vector<uint8_t> v5Cut =
        MakeBmpWithHeaders(With(Headers(1, 1, 24), [](BmpHeaders& h) { h.headerSize = 124; }), {}, Bytes(4));
    v5Cut.resize(100);
    return {
        {"64 x 64 with 10 rows", MakeBmpWithHeaders(square, {}, Bytes(10 * 192))},
        {"64 x 64 one byte short", MakeBmpWithHeaders(square, {}, Bytes(64 * 192 - 1))},
        {"top-down with 10 rows", MakeBmpWithHeaders(Headers(64, -64, 24), {}, Bytes(10 * 192))},
        {"widest picture, one row", MakeBmpWithHeaders(Headers(INT32_MAX, 1, 32), {}, Bytes(4096))},
        {"tallest picture", MakeBmpWithHeaders(Headers(1, INT32_MAX, 32), {}, Bytes(4096))},
        {"rows and width that overflow", MakeBmpWithHeaders(Headers(INT32_MAX, INT32_MAX, 32), {}, Bytes(4096))},
        {"most negative height", MakeBmpWithHeaders(Headers(1, INT32_MIN, 32), {}, Bytes(4096))},
        {"negative width", MakeBmpWithHeaders(Headers(-4, 4, 24), {}, Bytes(4096))},
        {"zero width", MakeBmpWithHeaders(Headers(0, 4, 24), {}, Bytes(4096))},
        {"zero height", MakeBmpWithHeaders(Headers(4, 0, 24), {}, Bytes(4096))},
        {"pixels past the end", MakeBmpWithHeaders(With(square, [](BmpHeaders& h) { h.dataOffset = 1u << 30; }), {},
                                                   Bytes(64 * 192))},
        {"pixels at the very end",
         MakeBmpWithHeaders(With(Headers(1, 1, 24), [](BmpHeaders& h) { h.dataOffset = 14 + 40 + 4; }), {}, Bytes(4))},
        {"pixels at the file's start", Patched(MakeBmpWithHeaders(Headers(4, 4, 24), {}, Bytes(4096)), 10, 0)},
        {"pixels inside the header", Patched(MakeBmpWithHeaders(Headers(4, 4, 24), {}, Bytes(4096)), 10, 30)},
        {"header size 0", Patched(MakeBmpWithHeaders(square, {}, Bytes(64 * 192)), 14, 0)},
        {"header size 41", Patched(MakeBmpWithHeaders(square, {}, Bytes(64 * 192)), 14, 41)},
        {"header size 4 GB", Patched(MakeBmpWithHeaders(square, {}, Bytes(64 * 192)), 14, UINT32_MAX)},
        {"version 5 header cut short", v5Cut},
        {"file header only", shortFile},
        {"palette cut short", palette8},
        {"masks cut short", fieldsCut},
        {"run-length data shorter than stated",
         MakeBmpWithHeaders(With(Headers(4, 2, 8), [](BmpHeaders& h) { h.compression = 1; h.imageSize = 4000; }),
                            Bytes(1024), runs)},
        {"bit count 0 uncompressed", MakeBmpWithHeaders(Headers(4, 4, 0), {}, Bytes(4096))},
        {"bit count 7", MakeBmpWithHeaders(Headers(4, 4, 7), {}, Bytes(4096))},
        {"core header with 10 of 64 rows",
         MakeBmpWithHeaders(With(square, [](BmpHeaders& h) { h.headerSize = 12; }), {}, Bytes(10 * 192))},
        {"core header, palette cut short",
         MakeBmpWithHeaders(With(Headers(1, 1, 8), [](BmpHeaders& h) { h.headerSize = 12; }), Bytes(300), Bytes(4))},
    };
}

TEST(BmpHeaderCheck, WholeFilesAndOtherFilesPass)
{
    for (const FileCase& row : WholeFiles()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(Fits(row.file));
    }
}

TEST(BmpHeaderCheck, HeadersThatDoNotFitTheFileFail)
{
    for (const FileCase& row : LyingFiles()) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(Fits(row.file));
    }
}

// Only the opening bytes are read; a head longer than the file is a contradiction.
TEST(BmpHeaderCheck, TheFilesLengthDecidesNotTheHead)
{
    const std::vector<uint8_t> whole = MakeBmpWithHeaders(square, {}, Bytes(64 * 192));
    EXPECT_TRUE(BmpHeaderFitsFile(whole.data(), bmpCheckedHeadBytes, whole.size()));
    EXPECT_FALSE(BmpHeaderFitsFile(whole.data(), bmpCheckedHeadBytes, whole.size() - 1));
    EXPECT_FALSE(BmpHeaderFitsFile(whole.data(), bmpCheckedHeadBytes, 40));
    EXPECT_FALSE(BmpHeaderFitsFile(whole.data(), 30, whole.size()));
}

}  // namespace
