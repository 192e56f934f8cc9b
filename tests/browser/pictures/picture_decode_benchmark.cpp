// Prints the time of whole decodes (load, render, copy into the pool) of a 4000 x 3000
// JPEG and of a BMP of the same size, as a grid page or the single-image view makes them.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "menu/browser/pictures/texture_loader.h"
#include "program_driver.h"

namespace {

std::string PicturePath(const char* name)
{
    return WindowsPath(ORBIS_PICTURE_DIR "/" + std::string(name));
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // Multiplies before dividing, in floating point, so fractions of a millisecond survive: 25,000
    // ticks at 10,000,000 ticks a second give 2.5 ms.
    return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

void Measure(const std::string& path)
{
    constexpr int runs = 5;
    double total = 0.0;
    // Starts above any real time, so the first run always replaces it.
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        const int32_t decoded = pictureLoader.DecodePicture(path.c_str(), thumbnail);
        QueryPerformanceCounter(&end);
        if (decoded != 1) {
            std::printf("%s: decode failed\n", path.c_str());
            return;
        }
        const double ms = Milliseconds(start, end);
        total += ms;
        if (ms < best) best = ms;
    }
    // The size comes from the thumbnail that the last decode filled. The mean includes the first
    // run, which may also pay for a cold file cache; the best does not suffer from it.
    std::printf("%s: %d x %d, mean %.1f ms, best %.1f ms over %d decodes\n", path.c_str(), thumbnail.width,
                thumbnail.height, total / runs, best, runs);
}

}  // namespace

int main()
{
    CoInitialize(nullptr);
    // Decodes write their pixels here, four bytes each, so the pool must exist before the first
    // Measure.
    pictureLoader.imagePool = static_cast<uint8_t*>(
        VirtualAlloc(nullptr, size_t(imagePoolPixels) * 4, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    Measure(PicturePath("camera.jpg"));

    // The same picture as a 32-bit BMP, written from the decoded pixels.
    const int32_t width = thumbnail.width;
    const int32_t height = thumbnail.height;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    // A positive height means bottom-up rows, the order in which the pool already holds them.
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    // Four-byte pixels keep every row a multiple of four bytes, so no padding is needed: 4000 x
    // 3000 gives 48,000,000 bytes.
    const DWORD pixelBytes = DWORD(width) * DWORD(height) * 4;
    file.bfType = 0x4D42;
    // Pixels follow the two headers directly, at 14 + 40 = 54, as there is no palette.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + pixelBytes;
    const std::string bmp = PicturePath("camera.bmp");
    HANDLE out = CreateFileA(bmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(out, &file, sizeof(file), &written, nullptr);
    WriteFile(out, &info, sizeof(info), &written, nullptr);
    WriteFile(out, pictureLoader.imagePool, pixelBytes, &written, nullptr);
    // The handle was opened with no sharing, so it must be closed before the decoder can open the
    // file.
    CloseHandle(out);
    Measure(bmp);
    DeleteFileA(bmp.c_str());
    return 0;
}
