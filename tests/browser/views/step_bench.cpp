// Benchmark, not a test: the running menu on a folder of camera-sized photos, driven
// by keys. Prints the time from Enter on a grid cell to its picture whole on the
// screen (a cold open, at fit; four of them, of photos far from those shown before),
// beside the codec alone decoding the same file on one thread, and from Right to the
// next picture on the screen once the pictures beside the one shown have been decoded
// ahead, and from Left back to the one before (a revisit), side by side; then the
// slideshow's change time, from the end of its 5 s interval to the next picture on the
// screen: the first change timed from Play/Pause, which starts the interval, the later
// ones from the picture before on the screen (its interval starts as it lands, a pass
// or so earlier, so that these are short by as much). Before the menu starts, in this
// process on the decode workers: the open of photo01 at fit (a JPEG decoded at the
// eighth of its size that covers the fit, then averaged) beside its whole open (the
// platform codec's full decode, then averaged: the open at fit before) and the codec
// alone, the best of three each, side by side. A picture
// counts as on the screen when the screen shows its name in the status line, which is
// drawn in the same frame as the picture, fitted on the worker before it lands. Each
// key waits until the menu has presented no frame for a while: the pictures beside the
// one shown decode ahead meanwhile, unseen. A picture that never shows, or a menu that
// never settles or ends badly, fails the run instead of giving a figure.
// Usage: step_bench.exe MENU_EXE PHOTO_FOLDER (Windows paths; photo01.jpg ... inside).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "landing_deadline.h"
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/pictures/wic_decode_win32.h"
#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu_screen.h"
#include "prepared_menu.h"
#include "screen_capture.h"

namespace {

// The status line's rows on the screen, read alone.
ScreenCapture ReadStatusRows()
{
    const POINT topLeft = ScreenPointOf(0, canvasHeight - 12);
    return CaptureScreen(topLeft.y - 1, 300 * zoom, 16 * zoom);
}

// The name's glyphs in the status line's yellow, where the single image writes it.
bool NameShows(const std::string& name)
{
    ClearCanvas(menu);
    FormatText(menu, "%s", name.c_str());
    WriteText(menu, menu.textBuffer, 12, canvasHeight - 22, 255, 255, 0);
    const ScreenCapture rows = ReadStatusRows();
    int32_t ink = 0;
    for (int32_t y = canvasHeight - 34; y < canvasHeight - 12; ++y)
        for (int32_t x = 0; x < 300; ++x) {
            if (CanvasColour(x, y) == 0) continue;
            const POINT at = ScreenPointOf(x, y);
            const int32_t row = at.y - rows.top;
            if (row < 0 || row >= rows.height) continue;
            ++ink;
            if (rows.At(at.x, row) != 0xFFFF00) return false;
        }
    return ink > 0;
}

double Seconds()
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart) / double(frequency.QuadPart);
}

// Seconds from the key going down to the picture's name on the screen; -1 after 20 s.
// The cursor stays in the canvas's middle, where the picture is centred on it.
double TimeKeyToPicture(HWND window, WORD key, const std::string& name)
{
    const POINT middle = ScreenPointOf(canvasWidth / 2, canvasHeight / 2);
    const double start = Seconds();
    SendKey(key, 0);
    bool released = false;
    const uint32_t passes = MenuCount(window, passCountProperty);
    while (Seconds() - start < 20) {
        SetCursorPos(middle.x, middle.y);
        if (!released && MenuCount(window, passCountProperty) >= passes + 2) {
            SendKey(key, KEYEVENTF_KEYUP);
            released = true;
        }
        if (NameShows(name)) {
            const double spent = Seconds() - start;
            if (!released) SendKey(key, KEYEVENTF_KEYUP);
            return spent;
        }
        Sleep(1);
    }
    if (!released) SendKey(key, KEYEVENTF_KEYUP);
    return -1;
}

// The time at which the name shows on the screen, polled from now; -1 after 20 s.
double TimeNameShows(const std::string& name)
{
    const double start = Seconds();
    while (Seconds() - start < 20) {
        if (NameShows(name)) return Seconds();
        Sleep(1);
    }
    return -1;
}

// The quiet before each key: longer than the decode ahead of the two pictures beside
// the one shown (about 0.6 s together for these photos on two workers).
constexpr DWORD stillMilliseconds = 1500;

std::string Photo(int32_t n)
{
    char name[32];
    std::snprintf(name, sizeof(name), "photo%02d.jpg", n);
    return name;
}

// Seconds for the codec alone to open the file and read every row of it, as a decode
// for the single image reads them; the best of three (the file then comes from memory,
// as it does for the menu, whose grid has read it). -1 when it does not decode.
double CodecAlone(const std::string& path)
{
    wchar_t widePath[MAX_PATH];
    if (MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, widePath, MAX_PATH) == 0) return -1;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    double best = -1;
    for (int32_t run = 0; run < 3 && best != -2; ++run) {
        const double start = Seconds();
        WicPicture picture;
        std::vector<uint8_t> row;
        if (OpenThroughWic(widePath, picture)) row.resize(size_t(picture.width) * 4);
        bool read = !row.empty();
        for (int32_t y = picture.height - 1; read && y >= 0; --y) read = ReadWicRow(picture, y, row.data());
        const double spent = Seconds() - start;
        if (!read) best = -2;
        else if (best < 0 || spent < best) best = spent;
    }
    CoUninitialize();
    return best < 0 ? -1 : best;
}

// Seconds for an open of the file on the decode workers, fitted to the canvas, to
// land; the best of three. -1 when it does not decode; reduced tells whether the last
// was decoded reduced.
double OpenAlone(const std::string& path, bool fitOnly, int32_t& reduced)
{
    double best = -1;
    for (int32_t run = 0; run < 3; ++run) {
        const double start = Seconds();
        FitOpensTo(canvasWidth, canvasHeight);
        QueuePictureOpen(path.c_str(), fitOnly);
        LandingDeadline landing;
        DecodeState state;
        while ((state = TakeOpenedPicture()) == DecodeState::outstanding)
            if (!landing.Wait()) return -1;
        const double spent = Seconds() - start;
        if (state != DecodeState::decoded) return -1;
        reduced = thumbnail.reduced;
        if (best < 0 || spent < best) best = spent;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: step_bench MENU_EXE PHOTO_FOLDER\n");
        return 2;
    }
    PrepareMenu(canvasWidth, canvasHeight);
    const std::string firstPhoto = std::string(argv[2]) + "\\" + Photo(1);
    const double codec = CodecAlone(firstPhoto);
    if (codec < 0) {
        std::printf("FAILED: the codec did not decode %s\n", Photo(1).c_str());
        return 1;
    }
    int32_t fitReduced = 0, wholeReduced = 1;
    const double fitOpen = OpenAlone(firstPhoto, true, fitReduced);
    const double wholeOpen = OpenAlone(firstPhoto, false, wholeReduced);
    if (fitOpen < 0 || wholeOpen < 0 || fitReduced != 1 || wholeReduced != 0) {
        std::printf("FAILED: %s did not open at fit reduced and whole in this process\n", Photo(1).c_str());
        return 1;
    }
    ProgramProcess process;
    HWND window = StartMenu(argv[1], argv[2], process);
    if (!window) {
        std::fprintf(stderr, "the menu did not start\n");
        return 1;
    }
    // The grid from the folder's first entry ("." and ".." come first under Wine; the
    // focus is moved to photo01.jpg whatever its place).
    const std::string folder = argv[2];
    int32_t first = 0, entry = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            ++entry;
            if (Photo(1) == found.cFileName) first = entry;
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    if (first == 0) {
        std::fprintf(stderr, "no photo01.jpg in %s\n", argv[2]);
        return 1;
    }
    PressKey(window, 'T');
    for (int32_t i = 1; i < first; ++i) PressKey(window, VK_RIGHT);

    // A key's time, or a failure named on the way out.
    const auto timed = [&](WORD key, int32_t n, std::vector<double>& times) {
        if (!WaitFramesStill(window, stillMilliseconds, 30000)) {
            std::printf("FAILED: the menu did not settle within 30 s before %s\n", Photo(n).c_str());
            return false;
        }
        const double spent = TimeKeyToPicture(window, key, Photo(n));
        if (spent < 0) std::printf("FAILED: %s did not show within 20 s of its key\n", Photo(n).c_str());
        times.push_back(spent);
        return spent >= 0;
    };
    std::vector<double> colds, steps, revisits;
    if (!timed(VK_RETURN, 1, colds)) return 1;
    for (int32_t n = 2; n <= 6; ++n)
        if (!timed(VK_RIGHT, n, steps)) return 1;
    for (int32_t n = 5; n >= 3; --n)
        if (!timed(VK_LEFT, n, revisits)) return 1;
    // More cold opens, of photos far from every one shown so far: back to the grid at
    // photo03, the focus on to the photo, Enter.
    int32_t focused = 3;
    PressKey(window, VK_BACK);
    for (const int32_t n : {9, 13, 16}) {
        for (; focused < n; ++focused) PressKey(window, VK_RIGHT);
        if (!timed(VK_RETURN, n, colds)) return 1;
        PressKey(window, VK_BACK);
    }
    // The slideshow from photo16, through the last photo on to the first.
    PressKey(window, VK_RETURN);
    if (TimeNameShows(Photo(16)) < 0 || !WaitFramesStill(window, stillMilliseconds, 30000)) {
        std::printf("FAILED: %s did not show and settle for the slideshow\n", Photo(16).c_str());
        return 1;
    }
    // Held over two passes, as a hand holds it: the pass that sees it down starts the interval.
    SendKey(VK_MEDIA_PLAY_PAUSE, 0);
    double intervalStart = Seconds();
    const uint32_t passes = MenuCount(window, passCountProperty);
    while (MenuCount(window, passCountProperty) < passes + 2 && Seconds() - intervalStart < 20) Sleep(1);
    SendKey(VK_MEDIA_PLAY_PAUSE, KEYEVENTF_KEYUP);
    std::vector<double> changes;
    for (const int32_t n : {17, 18, 1, 2}) {
        const double shown = TimeNameShows(Photo(n));
        if (shown < 0) {
            std::printf("FAILED: the slideshow did not show %s\n", Photo(n).c_str());
            return 1;
        }
        changes.push_back(shown - intervalStart - 5.0);
        intervalStart = shown;
    }
    PressKey(window, VK_MEDIA_PLAY_PAUSE);
    const DWORD status = EndMenuStatus(window, process.hProcess);
    if (status != 0) {
        std::printf("the menu did not end well after the steps (status %lu)\n", static_cast<unsigned long>(status));
        return 1;
    }

    const auto print = [](const char* what, std::vector<double> times) {
        std::sort(times.begin(), times.end());
        std::printf("%s: median %.3f s, best %.3f s, worst %.3f s over %zu\n", what, times[times.size() / 2],
                    times.front(), times.back(), times.size());
        return times[times.size() / 2];
    };
    std::printf("4000 x 3000 JPEG photos, the menu at 960 x 540 zoom 2, each key once no frame came for %lu ms\n",
                stillMilliseconds);
    const double cold = print("cold open (Enter on the grid cell to the photo whole on the screen)", colds);
    std::printf("the codec alone on photo01 (its full decode): %.3f s; cold open / codec alone %.2f\n", codec,
                cold / codec);
    std::printf("in-process, photo01 fitted to %d x %d: open at fit (decoded reduced) %.3f s, whole open (the codec's "
                "full decode) %.3f s, codec alone %.3f s; at fit / whole %.2f, at fit / codec alone %.2f\n",
                canvasWidth, canvasHeight, fitOpen, wholeOpen, codec, fitOpen / wholeOpen, fitOpen / codec);
    const double step = print("Right to the next picture, decoded ahead", steps);
    const double revisit = print("Left back to the one before (a revisit)", revisits);
    std::printf("step / cold open %.2f, step / revisit %.2f; goal: a step at most 0.100 s\n", step / cold,
                step / revisit);
    std::printf("slideshow: from Play/Pause's interval's end to photo17 on the screen %.3f s\n", changes.front());
    const double change = print("slideshow change (interval's end to the next picture on the screen)", changes);
    std::printf("slideshow change / step %.2f; goal: a change at most 0.100 s\n", change / step);
    return 0;
}
