// Soak of the running menu: orbishall.exe in a folder of generated pictures,
// sub-folders and other files, driven for a given time with bounded random keys and
// right-clicks over all views and screen modes, through SendInput and so through
// the menu's own hooks. Every interval (and at the start and the end) the menu's
// working set, handle count and windows are sampled from outside, with the Linux
// side's resident size and open descriptors of the same process beside them.
//
//   soak_driver.exe FOLDER SECONDS [SAMPLE_SECONDS [SEED]]
//
// FOLDER should be a drive root (tests/soak/soak.sh maps one): a root has no ".."
// line, so the folder walk stays inside the prepared tree. Left out on purpose: F7
// and its button (explorer), D (minimise), M, P and Esc until the end.
// Exit status 0 when the menu stayed up and answering throughout, ended with status
// 0 on Esc, and no figure grew past its tolerance after the first interval.
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "menu/shell/key_codes.h"
#include "program_driver.h"
#include "screen_capture.h"

namespace {

// Growth allowed from the first interval's sample to any later one. The working set
// swings by a few hundred KB with the view and the heap; one leaked canvas of the
// smallest mode would be 6 MB and one leaked GL context more than 1 MB.
constexpr SIZE_T workingSetTolerance = 4u * 1024 * 1024;
constexpr ULONG handleTolerance = 4;
constexpr int32_t descriptorTolerance = 2;

// Keys the soak presses; waiting on the menu's passes covers their sleeps.
const WORD soakKeys[] = {
    'T', keyLeftBracket, keyRightBracket, 'F', keyComma, keyPeriod, VK_LSHIFT, VK_RSHIFT, '1', '2', '3',
    '4', '5',           '6',             '7', '8',      '9',       '0',       'N',       'R', 'S',
};

// Screen-mode keys by mode.
const WORD modeKeys[3] = {VK_F6, VK_F5, VK_F8};

// Toolbar buttons the soak clicks, by their offset in the view where they are
// drawn. Chosen so that none of them, clicked in the other view, lands on ESC
// (228..239) or F7 (494..501 in the list, 653..660 in the grid).
const int32_t toolbarTargets[] = {
    251, 268, 320, 360,                 // LF, THUMBNAILS, BRACKETL, BRACKETR
    402,                                // CENTERCENTER (list)
    410, 440, 475, 510, 545, 580,       // the six cell sizes (grid)
    464, 479, 509, 622, 637, 670,       // F5, F6, F8 in the list and in the grid
};

struct Geometry {
    int32_t canvasWidth, canvasHeight, zoom;
};

Geometry ModeGeometry(int32_t mode)
{
    const int32_t width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    auto half = [](int32_t size) { return (size % 2) ? size / 2 - 1 : size / 2; };
    if (mode == 0) return {1280, 960, 1};
    if (mode == 1) return {half(width), half(height), 2};
    return {width, height, 1};
}

struct Sample {
    DWORD seconds;
    SIZE_T workingSet;
    ULONG handles;
    int32_t windows;
    long residentKb;
    int32_t descriptors;
};

std::string folder;
std::string unixPid;
PROCESS_INFORMATION menuProcess = {};
std::mt19937 randomSource;
int32_t failures = 0;

void Fail(const char* what)
{
    std::printf("FAILURE: %s\n", what);
    std::fflush(stdout);
    ++failures;
}

int32_t RandomBelow(int32_t count)
{
    return int32_t(randomSource() % uint32_t(count));
}

// ---- the prepared folder ----

// A 24-bit bottom-up BMP with a colour pattern that depends on the seed.
std::string Bitmap(int32_t width, int32_t height, uint32_t seed)
{
    const std::vector<uint8_t> bmp = MakeBmp(width, height, 24, false, [&](int32_t x, int32_t y) {
        return Rgb{uint8_t(((x / 16 + y / 16) & 1) ? seed * 40 : 255 - seed * 40), uint8_t(y * 255 / height),
                   uint8_t(x * 255 / width)};
    });
    return std::string(bmp.begin(), bmp.end());
}

bool CopyBeside(const std::string& from, const std::string& to)
{
    return CopyFileA(WindowsPath(from).c_str(), (folder + to).c_str(), FALSE) != 0;
}

bool PrepareFolder()
{
    for (const char* sub : {"pictures", "pictures\\older", "empty", "deep", "deep\\a", "deep\\a\\b"})
        CreateDirectoryA((folder + sub).c_str(), nullptr);
    const struct {
        const char* name;
        int32_t width, height;
    } pictures[] = {
        {"sunrise.bmp", 320, 240}, {"tall.bmp", 90, 300}, {"tiny.bmp", 3, 2},   {"wide strip.bmp", 400, 40},
        {"odd.bmp", 117, 83},      {"pictures\\one.bmp", 200, 150}, {"pictures\\two.bmp", 64, 64},
        {"pictures\\older\\three.bmp", 150, 200}, {"deep\\a\\b\\four.bmp", 100, 100},
    };
    uint32_t seed = 0;
    for (const auto& picture : pictures)
        WriteBytes(folder + picture.name, Bitmap(picture.width, picture.height, seed++));
    WriteBytes(folder + "notes.txt", "not a picture\r\n");
    WriteBytes(folder + "broken.jpg", "a JPEG in name only");
    WriteBytes(folder + "lying.bmp", Bitmap(40, 40, 7).substr(0, 80));  // the header promises more
    WriteBytes(folder + "clip.avi", "not really a clip");
    WriteBytes(folder + "pictures\\song.mp3", "not really a song");
    DeleteFileA((folder + "player-starts.txt").c_str());
    return CopyBeside(ORBIS_BIN_DIR "/orbishall.exe", "orbishall.exe") &&
           CopyFileA((TestsFolder() + "\\soak_player_stand_in.exe").c_str(), (folder + "norvo.exe").c_str(), FALSE);
}

// ---- the menu's process and window ----

bool MenuAlive()
{
    return WaitForSingleObject(menuProcess.hProcess, 0) == WAIT_TIMEOUT;
}

struct WindowSearch {
    DWORD processId;
    HWND glWindow;
    int32_t count;
};

BOOL CALLBACK VisitWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId) return TRUE;
    ++search->count;
    char className[32];
    if (GetClassNameA(window, className, sizeof(className)) && std::string(className) == "OpenGL" &&
        IsWindowVisible(window))
        search->glWindow = window;
    return TRUE;
}

WindowSearch SearchMenuWindows()
{
    WindowSearch search = {menuProcess.dwProcessId, nullptr, 0};
    EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&search));
    return search;
}

// The menu's GL window once it exists and answers; null after `milliseconds`.
HWND AnsweringMenuWindow(DWORD milliseconds)
{
    for (DWORD waited = 0;; waited += 100) {
        if (HWND window = SearchMenuWindows().glWindow) {
            DWORD_PTR result = 0;
            if (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result)) return window;
        }
        if (waited >= milliseconds || !MenuAlive()) return nullptr;
        Sleep(100);
    }
}

bool CheckMenu(const char* after)
{
    if (!MenuAlive()) {
        DWORD code = 0;
        GetExitCodeProcess(menuProcess.hProcess, &code);
        std::printf("FAILURE: the menu ended (status %lu) after %s\n", code, after);
        ++failures;
        return false;
    }
    if (!AnsweringMenuWindow(5000)) {
        std::printf("FAILURE: no answering menu window after %s\n", after);
        ++failures;
        return false;
    }
    return true;
}

// ---- input ----

// Held over a pump of the menu, then until it has acted, its own sleep included.
void PressKey(WORD key)
{
    ::PressKey(SearchMenuWindows().glWindow, key);
}

void RightClickAt(int32_t x, int32_t y)
{
    ::RightClickAt(SearchMenuWindows().glWindow, x, y);
}

POINT CanvasToScreen(const Geometry& geometry, int32_t x, int32_t y)
{
    return {x * geometry.zoom + geometry.zoom / 2, (geometry.canvasHeight - 1 - y) * geometry.zoom + geometry.zoom / 2};
}

// A new window stands for a mode change that happened; the offsets, the window's
// place and the saved offset are all 0 after it. The key is pressed once: a press
// the menu did not act on is a failure, not something to try again.
bool SwitchMode(int32_t mode)
{
    const HWND before = SearchMenuWindows().glWindow;
    PressKey(modeKeys[mode]);
    for (int32_t waited = 0; waited < 10000; waited += 100) {
        const HWND now = SearchMenuWindows().glWindow;
        if (now && now != before) return true;
        if (!MenuAlive()) return false;
        Sleep(100);
    }
    Fail("a screen-mode key gave no new window within 10 s");
    return false;
}

// ---- the actions ----

bool HasYellowNear(const ScreenCapture& shot, int32_t x, int32_t y)
{
    for (int32_t dy = -12; dy <= 12; ++dy)
        for (int32_t dx = -16; dx <= 16; ++dx) {
            const int32_t px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < shot.width && py < shot.height && shot.At(px, py) == 0xFFFF00) return true;
        }
    return false;
}

// Anywhere on the canvas below the top strip (where the toolbar sits while the
// offset is 0) and away from every yellow text: after N or CENTERCENTER the list's
// toolbar can be anywhere, and it must never be clicked at ESC or F7.
void ClickRandomPoint()
{
    const HWND window = SearchMenuWindows().glWindow;
    RECT client;
    if (!window || !GetClientRect(window, &client)) return;
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    const ScreenCapture shot = CaptureScreen();
    for (int32_t attempt = 0; attempt < 20; ++attempt) {
        const int32_t x = origin.x + 2 + RandomBelow(client.right - 4);
        const int32_t y = origin.y + 60 + RandomBelow(client.bottom - 62);
        if (HasYellowNear(shot, x, y)) continue;
        RightClickAt(x, y);
        return;
    }
}

// A list line clicked twice: selects it, then enters the folder or starts the
// stand-in player. In the grid it opens a picture and comes back.
void ClickLineTwice()
{
    const int32_t mode = RandomBelow(3);
    if (!SwitchMode(mode)) return;
    const Geometry geometry = ModeGeometry(mode);
    const int32_t entry = 1 + RandomBelow(14);
    const POINT point = CanvasToScreen(geometry, 13 + RandomBelow(12), geometry.canvasHeight - 26 - 8 * entry - 5);
    RightClickAt(point.x, point.y);
    RightClickAt(point.x, point.y);
}

void ClickToolbar()
{
    const int32_t mode = RandomBelow(3);
    if (!SwitchMode(mode)) return;
    const Geometry geometry = ModeGeometry(mode);
    const int32_t target = toolbarTargets[RandomBelow(int32_t(std::size(toolbarTargets)))];
    const POINT point = CanvasToScreen(geometry, target + 1, geometry.canvasHeight - 11 - 5);
    RightClickAt(point.x, point.y);
}

void PressRandomKey()
{
    const int32_t pick = RandomBelow(int32_t(std::size(soakKeys)) + 3);
    if (pick >= int32_t(std::size(soakKeys))) {
        SwitchMode(pick - int32_t(std::size(soakKeys)));
        return;
    }
    // N and S act at the cursor.
    SetCursorPos(RandomBelow(GetSystemMetrics(SM_CXSCREEN)), RandomBelow(GetSystemMetrics(SM_CYSCREEN)));
    PressKey(soakKeys[pick]);
}

struct SoakAction {
    const char* name;
    int32_t weight;  // in twentieths
    void (*run)();
    int32_t count;
};

SoakAction soakActions[] = {
    {"keys", 12, PressRandomKey, 0},
    {"clicks", 4, ClickRandomPoint, 0},
    {"lines clicked twice", 2, ClickLineTwice, 0},
    {"toolbar clicks", 2, ClickToolbar, 0},
};

const char* RunRandomAction()
{
    int32_t roll = RandomBelow(20);
    for (SoakAction& action : soakActions) {
        if (roll < action.weight) {
            action.run();
            ++action.count;
            return action.name;
        }
        roll -= action.weight;
    }
    return "nothing";
}

// ---- the figures ----

// Wine maps Z: to /: the menu's Linux process is the one whose command line names
// the menu in our folder and whose environment names our prefix.
std::string FindUnixPid()
{
    char prefix[1024] = "";
    GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof(prefix));
    const std::string program = folder + "orbishall.exe";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE) return "";
    std::string pid;
    do {
        if (found.cFileName[0] < '0' || found.cFileName[0] > '9') continue;
        const std::string dir = std::string("Z:\\proc\\") + found.cFileName;
        std::string commandLine = ReadWholeFile(dir + "\\cmdline");
        if (commandLine.compare(0, program.size(), program) != 0) continue;
        const std::string environment = ReadWholeFile(dir + "\\environ");
        if (prefix[0] && environment.find(std::string("WINEPREFIX=") + prefix + '\0') == std::string::npos) continue;
        pid = found.cFileName;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return pid;
}

void ReadUnixFigures(Sample& sample)
{
    sample.residentKb = -1;
    sample.descriptors = -1;
    if (unixPid.empty()) return;
    const std::string dir = "Z:\\proc\\" + unixPid;
    const std::string status = ReadWholeFile(dir + "\\status");
    const size_t at = status.find("VmRSS:");
    if (at != std::string::npos) sample.residentKb = std::atol(status.c_str() + at + 6);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "\\fd\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    sample.descriptors = 0;
    do {
        if (found.cFileName[0] != '.') ++sample.descriptors;
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// GetProcessHandleCount answers 0 under Wine; the system's process list carries
// the wineserver's count of the process's handles.
ULONG HandleCount(DWORD processId)
{
    static std::vector<char> buffer(1 << 20);
    ULONG used = 0;
    if (NtQuerySystemInformation(SystemProcessInformation, buffer.data(), ULONG(buffer.size()), &used) != 0) return 0;
    for (size_t at = 0;;) {
        const auto* info = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(buffer.data() + at);
        if (DWORD(uintptr_t(info->UniqueProcessId)) == processId) return info->HandleCount;
        if (info->NextEntryOffset == 0) return 0;
        at += info->NextEntryOffset;
    }
}

// One-time costs before the first sample: the largest window, the grid's first
// drawing and the shell's first start of a program (F7, the explorer) leave the GL
// driver's, the picture loader's and the shell's caches and handles behind, once. The
// samples then measure growth, not first use.
void WarmUp()
{
    SwitchMode(2);
    SwitchMode(0);
    PressKey('T');
    PressKey('T');
    PressKey(VK_F7);
}

// Always in the half-resolution mode, so that the canvas is the same size every time.
Sample TakeSample(DWORD startTicks)
{
    SwitchMode(1);
    Sample sample = {};
    sample.seconds = (GetTickCount() - startTicks + 500) / 1000;
    // Not input: the smallest of six readings over 1.5 s, as the new window's memory
    // settles. The GL driver holds a frame's buffers (2 MB each at this size) for
    // part of the time, so one reading would count them as growth half the time; a
    // leak raises every reading.
    for (int reading = 0; reading < 6; ++reading) {
        Sleep(250);
        PROCESS_MEMORY_COUNTERS counters = {};
        counters.cb = sizeof(counters);
        if (GetProcessMemoryInfo(menuProcess.hProcess, &counters, sizeof(counters)) &&
            (sample.workingSet == 0 || counters.WorkingSetSize < sample.workingSet))
            sample.workingSet = counters.WorkingSetSize;
    }
    sample.handles = HandleCount(menuProcess.dwProcessId);
    sample.windows = SearchMenuWindows().count;
    ReadUnixFigures(sample);
    std::printf("t=%4lu s  working set %8.1f KB  handles %3lu  windows %d  | Linux VmRSS %ld KB, descriptors %d\n",
                sample.seconds, sample.workingSet / 1024.0, sample.handles, sample.windows, sample.residentKb,
                sample.descriptors);
    std::fflush(stdout);
    return sample;
}

// The ids of the running processes of that program name; with a parent id, only
// those that this process started.
// The explorer windows that F7 opened would outlive the soak, holding the output pipe
// of whoever ran it open and covering the screen of the tests after it. Explorers
// running before the first F7 are left alone: one of them is the desktop's own, which
// ends by itself once no window is left.
void EndExplorersStartedBy(DWORD menuId, const std::vector<DWORD>& runningBefore)
{
    for (DWORD id : ProcessesNamed("explorer.exe", menuId)) {
        if (std::find(runningBefore.begin(), runningBefore.end(), id) != runningBefore.end()) continue;
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
        if (!process) continue;
        TerminateProcess(process, 0);
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }
}

int32_t CountLines(const std::string& text)
{
    int32_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// Handles, windows and descriptors may never rise above the first interval's sample.
// The working set is judged on the smaller of the first two interval samples against
// the smallest of the last three: the host's GL driver holds a 4 MB buffer of the
// window in some of the menu's states and not in others, which is no growth, while a
// leak raises every later sample.
void CheckGrowth(const std::vector<Sample>& samples)
{
    if (samples.size() < 5) {
        Fail("too few samples to judge growth");
        return;
    }
    const Sample& base = samples[1];
    const SIZE_T baseSet = std::min(base.workingSet, samples[2].workingSet);
    const size_t last = samples.size() - 1;
    const SIZE_T endSet =
        std::min({samples[last - 2].workingSet, samples[last - 1].workingSet, samples[last].workingSet});
    ULONG mostHandles = base.handles;
    int32_t mostWindows = base.windows, mostDescriptors = base.descriptors;
    for (size_t i = 2; i < samples.size(); ++i) {
        mostHandles = std::max(mostHandles, samples[i].handles);
        mostWindows = std::max(mostWindows, samples[i].windows);
        mostDescriptors = std::max(mostDescriptors, samples[i].descriptors);
    }
    std::printf("growth after t=%lu s: working set %+.1f KB (tolerance %lu KB), handles %+ld (tolerance %lu), "
                "windows %+d (tolerance 0), descriptors %+d (tolerance %d)\n",
                base.seconds, (double(endSet) - double(baseSet)) / 1024.0,
                (unsigned long)(workingSetTolerance / 1024), long(mostHandles) - long(base.handles), handleTolerance,
                mostWindows - base.windows, mostDescriptors - base.descriptors, descriptorTolerance);
    if (baseSet == 0) Fail("no working set figure");
    if (endSet > baseSet + workingSetTolerance) Fail("the working set grew");
    if (mostHandles > base.handles + handleTolerance) Fail("the handle count grew");
    if (mostWindows > base.windows) Fail("the menu's window count grew");
    if (base.descriptors >= 0 && mostDescriptors > base.descriptors + descriptorTolerance)
        Fail("the descriptor count grew");
}

}  // namespace

int Soak(int argc, char** argv)
{
    // Unbuffered: a run cut short still shows how far it got, its first line that
    // main ran (the test command runs again only a run that never got there).
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc < 3) {
        std::printf("usage: soak_driver FOLDER SECONDS [SAMPLE_SECONDS [SEED]]\n");
        return 2;
    }
    folder = argv[1];
    if (folder.back() != '\\') folder += '\\';
    const DWORD seconds = DWORD(std::atol(argv[2]));
    const DWORD sampleSeconds = argc > 3 ? DWORD(std::atol(argv[3])) : 60;
    const uint32_t seed = argc > 4 ? uint32_t(std::strtoul(argv[4], nullptr, 10)) : GetTickCount();
    randomSource.seed(seed);
    std::printf("soak of %lu s in %s, a sample every %lu s, seed %u\n", seconds, folder.c_str(), sampleSeconds, seed);

    if (!PrepareFolder()) {
        std::printf("cannot prepare %s\n", folder.c_str());
        return 2;
    }

    if (!StartMenu(folder + "orbishall.exe", folder, menuProcess)) {
        Fail("the menu did not start, or its window never came or answered");
        if (menuProcess.hProcess) TerminateProcess(menuProcess.hProcess, 1);
        return 1;
    }
    unixPid = FindUnixPid();
    std::printf("menu: Windows pid %lu, Linux pid %s\n", menuProcess.dwProcessId,
                unixPid.empty() ? "not found" : unixPid.c_str());

    const std::vector<DWORD> explorersBefore = ProcessesNamed("explorer.exe");
    WarmUp();
    const DWORD startTicks = GetTickCount();
    std::vector<Sample> samples = {TakeSample(startTicks)};
    DWORD nextSample = sampleSeconds;
    int32_t actions = 0;
    while (failures == 0 && (GetTickCount() - startTicks) / 1000 < seconds) {
        const char* action = RunRandomAction();
        ++actions;
        if (!CheckMenu(action)) break;
        if ((GetTickCount() - startTicks) / 1000 >= nextSample) {
            samples.push_back(TakeSample(startTicks));
            nextSample += sampleSeconds;
        }
    }
    if (failures == 0) samples.push_back(TakeSample(startTicks));

    // Esc once, held over the menu's pumps: it must end the menu.
    if (MenuAlive()) PressKey(VK_ESCAPE);
    DWORD exitCode = STILL_ACTIVE;
    if (WaitForSingleObject(menuProcess.hProcess, 10000) != WAIT_OBJECT_0) {
        Fail("the menu did not end within 10 s of Esc");
        TerminateProcess(menuProcess.hProcess, 1);
    } else {
        GetExitCodeProcess(menuProcess.hProcess, &exitCode);
        std::printf("menu ended with status %lu\n", exitCode);
        if (exitCode != 0) Fail("the menu's exit status is not 0");
    }

    for (const SoakAction& action : soakActions) std::printf("%s %d, ", action.name, action.count);
    std::printf("%d actions in all; stand-in player started %d times; explorer processes %zu -> %zu\n", actions,
                CountLines(ReadWholeFile(folder + "player-starts.txt")), explorersBefore.size(),
                ProcessesNamed("explorer.exe").size());
    EndExplorersStartedBy(menuProcess.dwProcessId, explorersBefore);
    if (failures == 0) CheckGrowth(samples);
    std::printf("soak %s\n", failures == 0 ? "passed" : "FAILED");
    return failures == 0 ? 0 : 1;
}

// A wait on the menu's passes that reached its deadline (a stuck menu) throws.
int main(int argc, char** argv)
{
    try {
        return Soak(argc, argv);
    } catch (const std::exception& stuck) {
        Fail(stuck.what());
        if (menuProcess.hProcess) TerminateProcess(menuProcess.hProcess, 1);
        std::printf("soak FAILED\n");
        return 1;
    }
}
