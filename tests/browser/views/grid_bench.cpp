// Benchmark, not a test: a grid page of 18 large picture files in the folder given as
// the first argument, of the extension given as the second (jpg when there is none;
// it must hold 36 in a row, two pages), drawn by the menu's own passes
// without a window, beside the same 18 files decoded one after another on this thread,
// and beside the codec alone decoding them on one thread per processor, nothing else:
// the floor for any cold page through the codec on this machine; for JPEG photos,
// libjpeg-turbo alone likewise, at the cells' scale. Then the same page again (from memory),
// and the next page after the idle pass that decodes it ahead. Prints milliseconds and
// ratios.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "menu/browser/entries/folder_path.h"
#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/pictures/jpeg_cell_decode.h"
#include "menu/browser/pictures/picture_extensions.h"
#include "menu/browser/pictures/wic_decode_win32.h"
#include "menu/browser/views/views.h"
#include "menu/shell/main_loop.h"
#include "tests/prepared_menu.h"
#include "whole_grid.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const char* extension = "jpg";

bool IsBenchPicture(int32_t entry)
{
    const char* dot = std::strrchr(EntryName(entry), '.');
    return dot && lstrcmpiA(dot + 1, extension) == 0;
}

double TimedPage()
{
    menu.listView = 0;
    menu.gridRedraw = 1;
    const Clock::time_point start = Clock::now();
    DrawWholeGrid();
    return Since(start);
}

// The 18 files from `first` on, each given by its path to `decode`, on as many threads
// as the workers; false when one does not decode.
bool DecodedAlone(int32_t first, const std::function<bool(const wchar_t* path)>& decode, double& milliseconds)
{
    std::atomic<int32_t> next{first};
    std::atomic<bool> allDecoded{true};
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
        threads.emplace_back([&] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            for (int32_t i; (i = next++) < first + 18;) {
                char path[MAX_PATH];
                wchar_t widePath[MAX_PATH];
                if (!FormPicturePath(menu.browseDirectory, EntryName(i), path, sizeof(path)) ||
                    MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH) == 0 || !decode(widePath))
                    allDecoded = false;
            }
            CoUninitialize();
        });
    for (std::thread& thread : threads) thread.join();
    milliseconds = Since(start);
    return allDecoded;
}

// Opened by the codec and its first row read: where the codec decodes lazily, the first
// row decodes the whole frame.
bool ThroughCodec(const wchar_t* path)
{
    WicPicture picture;
    if (!OpenThroughWic(path, picture)) return false;
    std::vector<uint8_t> row(size_t(picture.width) * 4);
    return ReadWicRow(picture, 0, row.data());
}

// libjpeg-turbo's decode of a cell of 140, nothing else.
bool ThroughLibjpegTurbo(const wchar_t* path)
{
    FILE* file = _wfopen(path, L"rb");
    if (!file) return false;
    CellPicture cell;
    const bool decoded = DecodeJpegCell(file, 140, cell) == JpegCellDecode::decoded;
    std::fclose(file);
    return decoded;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: grid_bench FOLDER [EXTENSION] (holding 36 such files; jpg by default)\n");
        return 2;
    }
    if (argc > 2) extension = argv[2];
    PrepareMenu(960, 540, argv[1]);
    // As the start-up does: the codecs' own extensions get pictures.
    AddCodecExtensions();
    RescanFolder();
    // Pages of 18 cells of 140; the first starts with the first file of the extension.
    int32_t first = 1;
    while (first <= menu.entryCount && !IsBenchPicture(first)) ++first;
    for (int32_t i = first; i < first + 36; ++i)
        if (i > menu.entryCount || !IsBenchPicture(i)) {
            std::fprintf(stderr, "expected 36 .%s files in a row in %s\n", extension, argv[1]);
            return 2;
        }

    double oneThread = 0;
    for (int32_t i = first; i < first + 18; ++i) {
        SetCurrentDirectoryA(menu.browseDirectory);
        const Clock::time_point start = Clock::now();
        const int32_t loaded = pictureLoader.LoadPicture(EntryName(i), thumbnail);
        oneThread += Since(start);
        SetCurrentDirectoryA(menu.startDirectory);
        if (loaded != 1) {
            std::fprintf(stderr, "%s did not decode\n", EntryName(i));
            return 1;
        }
    }
    double codecAlone = 0;
    if (!DecodedAlone(first, ThroughCodec, codecAlone)) {
        std::fprintf(stderr, "the codec alone did not decode every file\n");
        return 1;
    }
    // libjpeg-turbo's own floor, for JPEG photos.
    double scaledAlone = 0;
    const bool jpegs = lstrcmpiA(extension, "jpg") == 0;
    if (jpegs && !DecodedAlone(first, ThroughLibjpegTurbo, scaledAlone)) {
        std::fprintf(stderr, "libjpeg-turbo alone did not decode every file\n");
        return 1;
    }
    menu.firstGridEntry = first;
    const double cold = TimedPage();
    menu.listView = 1;
    DrawGridView();
    const double revisit = TimedPage();
    // The idle pass after a complete page queues the next page; give it the time a
    // cold page took, twice over, before ].
    DrawGridView();
    Sleep(DWORD(2 * cold));
    PageGridForward();
    const double prefetched = TimedPage();

    std::printf("cold page of 18 .%s photos on the workers: %.0f ms; the same 18 decoded on one thread: %.0f ms "
                "(ratio %.2f)\n",
                extension, cold, oneThread, cold / oneThread);
    std::printf("the codec alone on the same 18, one thread per processor: %.0f ms (the cold page is %.2f times "
                "that; goal <= 0.1 for JPEG photos)\n",
                codecAlone, cold / codecAlone);
    if (jpegs)
        std::printf("libjpeg-turbo alone at the cells' scale on the same 18, one thread per processor: %.0f ms "
                    "(the cold page is %.2f times that)\n",
                    scaledAlone, cold / scaledAlone);
    std::printf("CODEC_MS %.0f\n", codecAlone);
    std::printf("revisit: %.1f ms; next page decoded ahead: %.1f ms (goal <= 100 each)\n", revisit, prefetched);
    std::printf("COLD_MS %.0f\n", cold);
    return 0;
}
