// Benchmark, not a test: the EntryList over folders of 100, 10,000 and 100,000 files
// of 20-byte names, made by entries_bench.sh. Prints, side by side in one run:
// - the scan (ScanFolder) against the bare enumeration of the same folder, a
//   FindFirstFileExW loop that stores nothing (goal: at most 1.2 times);
// - the list view's pass at 100,000 entries against 100 (goal: at most 1.1 times),
//   once showing as many lines as the 100 (its last 100) and once from its top;
// - a grid page turn at 100,000 entries, the next page 18 camera photos: the scan
//   and the rest, the page's decodes;
// - the running menu's committed private memory in the folder of 100,000 names
//   against a folder of 5 entries (goal: at most 16 MB more); both hold the picture
//   pool, committed and untouched.
// Usage: entries_bench ROOT PHOTOS MENU, with ROOT holding f100, f10000, f100000 and
// five; PHOTOS 18 photos photo01.jpg to photo18.jpg; MENU orbishall.exe.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/pictures/picture_extensions.h"
#include "menu/browser/views/views.h"
#include "menu/state/entry_list.h"
#include "tests/browser/views/whole_grid.h"
#include "tests/prepared_menu.h"
#include "tests/program_driver.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The enumeration alone, as the scan asks for it; the entries it returned.
int32_t BareEnumeration()
{
    int32_t count = 0;
    WIN32_FIND_DATAW found;
    HANDLE search =
        FindFirstFileExW(L"*.*", FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do ++count;
    while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

// The best of `rounds` rounds of at least 0.2 s each, per call, in milliseconds; the
// two functions take turns, so that other load weighs on neither alone.
template <typename First, typename Second>
void BestOfTurns(First first, Second second, double& firstBest, double& secondBest)
{
    firstBest = secondBest = 1e30;
    auto round = [](auto call) {
        int32_t calls = 0;
        const Clock::time_point start = Clock::now();
        do {
            call();
            ++calls;
        } while (MillisecondsSince(start) < 200);
        return MillisecondsSince(start) / calls;
    };
    for (int turn = 0; turn < 7; ++turn) {
        firstBest = std::min(firstBest, round(first));
        secondBest = std::min(secondBest, round(second));
    }
}

bool ScanAgainstEnumeration(const std::string& folder, int32_t files)
{
    SetCurrentDirectoryA(folder.c_str());
    const int32_t enumerated = BareEnumeration();
    const int32_t scanned = ScanFolder();
    if (scanned != files + 2 || enumerated != scanned || menu.entriesCut != 0) {
        std::fprintf(stderr, "%s: the scan listed %d entries, the enumeration %d, %d files made\n", folder.c_str(),
                     scanned, enumerated, files);
        return false;
    }
    double scan = 0, bare = 0;
    BestOfTurns([] { ScanFolder(); }, [] { BareEnumeration(); }, scan, bare);
    SetCurrentDirectoryA(menu.startDirectory);
    std::printf("%7d entries: scan %9.3f ms, bare enumeration %9.3f ms, ratio %.2f (goal <= 1.2)\n", scanned, scan,
                bare, scan / bare);
    return true;
}

// The list of `folder` drawn with its last `shown` entries from the first line (all of
// them with 0), per pass.
double ListPass(const std::string& folder, int32_t shown)
{
    std::snprintf(menu.browseDirectory, sizeof(menu.browseDirectory), "%s", folder.c_str());
    RescanFolder();
    menu.listView = 1;
    menu.listScroll = shown == 0 ? 0 : menu.entryCount - shown;
    double pass = 0, unused = 0;
    BestOfTurns([] { DrawListView(); }, [] {}, pass, unused);
    return pass;
}

// Committed private memory of the running menu, from its address space.
size_t CommittedPrivateBytes(HANDLE process)
{
    size_t bytes = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char* address = nullptr; VirtualQueryEx(process, address, &region, sizeof(region));) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += region.RegionSize;
        address = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (!address) break;
    }
    return bytes;
}

// The menu started in its own copy in `folder`, which it lists; its memory once it
// has run 60 passes. 0 when it did not start, or did not end well.
size_t MenuMemoryIn(const std::string& menuProgram, const std::string& folder)
{
    const std::string program = folder + "\\orbishall.exe";
    if (!CopyFileA(menuProgram.c_str(), program.c_str(), FALSE)) return 0;
    PROCESS_INFORMATION process = {};
    const HWND window = StartMenu(program, folder, process);
    size_t bytes = 0;
    if (window) {
        WaitPasses(window, 60);
        bytes = CommittedPrivateBytes(process.hProcess);
    }
    const bool ended = process.hProcess && EndMenuStatus(window, process.hProcess) == 0;
    if (process.hProcess) {
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    DeleteFileA(program.c_str());
    return ended ? bytes : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: entries_bench ROOT PHOTOS MENU\n");
        return 2;
    }
    const std::string root = argv[1], photos = argv[2], menuProgram = argv[3];
    PrepareMenu(960, 540);
    AddCodecExtensions();

    std::printf("The scan against the bare enumeration (FindFirstFileExW, basic information, large fetch):\n");
    for (const int32_t files : {100, 10000, 100000})
        if (!ScanAgainstEnumeration(root + "\\f" + std::to_string(files), files)) return 1;

    const double small = ListPass(root + "\\f100", 0);
    const double bigEnd = ListPass(root + "\\f100000", 102);
    const double bigTop = ListPass(root + "\\f100000", 0);
    std::printf("list pass, 960 x 540: 100 entries %.3f ms; 100,000 entries showing their last 100 %.3f ms, ratio "
                "%.2f (goal <= 1.1); 100,000 from the top (354 lines) %.3f ms\n",
                small, bigEnd, bigEnd / small, bigTop);

    // The second page of the grid of 100,000: 18 camera photos in place of its files.
    const std::string big = root + "\\f100000";
    std::snprintf(menu.browseDirectory, sizeof(menu.browseDirectory), "%s", big.c_str());
    RescanFolder();
    for (int32_t k = 0; k < 18; ++k) {
        char photo[MAX_PATH];
        std::snprintf(photo, sizeof(photo), "%s\\photo%02d.jpg", photos.c_str(), int(k + 1));
        if (!CopyFileA(photo, (big + "\\" + EntryName(19 + k)).c_str(), FALSE)) {
            std::fprintf(stderr, "%s could not be copied\n", photo);
            return 1;
        }
    }
    menu.thumbWidth = menu.thumbHeight = 140;
    menu.listView = 0;
    menu.firstGridEntry = 1;
    menu.gridRedraw = 1;
    DrawWholeGrid();
    Clock::time_point start = Clock::now();
    RescanFolder();
    const double scan = MillisecondsSince(start);
    PageGridForward();
    start = Clock::now();
    DrawWholeGrid();
    const double page = MillisecondsSince(start);
    if (menu.firstGridEntry != 19 || menu.entryCount != 100002) {
        std::fprintf(stderr, "the page turn showed entry %d of %d\n", menu.firstGridEntry, menu.entryCount);
        return 1;
    }
    std::printf("grid page turn at 100,000 entries, 18 photos of 4000 x 3000: %.0f ms, of which the scan %.0f ms "
                "(measured alone) and the page's decodes and drawing %.0f ms\n",
                page, scan, page - scan);

    const size_t five = MenuMemoryIn(menuProgram, root + "\\five");
    const size_t many = MenuMemoryIn(menuProgram, root + "\\f100000");
    if (five == 0 || many == 0) {
        std::fprintf(stderr, "the menu did not start, run or end\n");
        return 1;
    }
    std::printf("menu's committed private memory: 5 entries %.1f MB, 100,000 names of 20 bytes %.1f MB, %.1f MB more "
                "(goal <= 16)\n",
                double(five) / 1048576, double(many) / 1048576, (double(many) - double(five)) / 1048576);
    return 0;
}
