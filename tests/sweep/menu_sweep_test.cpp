// The running menu driven through a hostile folder: thousands of entries, names with
// bytes 128 to 255 and names the ANSI code page cannot hold, names of 255 characters,
// a folder nest whose paths pass 260 characters, a folder named like a picture, empty,
// cut, random and lying picture files, pictures of 20000 x 1 and 1 x 20000 pixels and
// a folder that vanishes while it is shown. Keys and right-clicks go through SendInput,
// so they pass the menu's own hooks; what it shows is read back from the screen and
// compared with the same font's rendering of what the folder holds. Throughout, the
// menu must keep answering, and Esc must still end it with status 0. A stand-in
// norvo.exe beside it records every start, so nothing may be launched unnoticed.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "folder_listing.h"
#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu_screen.h"
#include "player_starts.h"

namespace {

constexpr int32_t linesPerColumn = 59;
constexpr int32_t manyEntries = 5000;
constexpr uint32_t goodColour = 0xE08020;

const std::string hall = WindowsPath(ORBIS_WORK_DIR "/sweep");

// A 24-bit BMP whose header says width x height; `pixelBytes` bytes of colour follow,
// however many the header asks for.
std::string Bitmap(int32_t width, int32_t height, size_t pixelBytes)
{
    BmpHeaders headers;
    headers.width = width;
    headers.height = height;
    std::vector<uint8_t> pixels(pixelBytes);
    for (size_t i = 0; i + 2 < pixelBytes; i += 3) {
        pixels[i] = uint8_t(goodColour);
        pixels[i + 1] = uint8_t(goodColour >> 8);
        pixels[i + 2] = uint8_t(goodColour >> 16);
    }
    const std::vector<uint8_t> file = MakeBmpWithHeaders(headers, {}, pixels);
    return std::string(file.begin(), file.end());
}

size_t RowBytes(int32_t width)
{
    return (size_t(width) * 3 + 3) / 4 * 4;
}

std::string RandomBytes(size_t count, uint32_t seed)
{
    std::string bytes(count, '\0');
    for (char& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = char(seed >> 16);
    }
    return bytes;
}

// The pictures: which ones must show no picture in the grid.
struct PictureFile {
    const char* name;
    std::string bytes;
    bool broken;
};

std::vector<PictureFile> PictureFiles()
{
    const std::string jpegStart("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF\xDB", 22);
    return {
        {"good.bmp", Bitmap(32, 32, RowBytes(32) * 32), false},
        {"empty.jpg", "", true},
        {"empty.bmp", "", true},
        {"cut.jpg", jpegStart + RandomBytes(40, 1), true},
        // Its header promises more pixels than the file holds.
        {"cut.bmp", Bitmap(64, 64, 100), true},
        {"random.jpg", RandomBytes(3000, 2), true},
        {"random.bmp", RandomBytes(3000, 3), true},
        {"claims20000.bmp", Bitmap(20000, 20000, 300), true},
        {"negative.bmp", Bitmap(-5, -7, 300), true},
        {"zero.bmp", Bitmap(0, 0, 300), true},
        {"wide.bmp", Bitmap(20000, 1, RowBytes(20000)), false},
        {"tall.bmp", Bitmap(1, 20000, RowBytes(1) * 20000), false},
    };
}

bool IsBroken(const std::string& name)
{
    for (const PictureFile& file : PictureFiles())
        if (name == file.name) return file.broken;
    return name == "x.jpg" || name.rfind("long", 0) == 0;
}

// A name of exactly `length` characters ending in ".bmp".
std::string LongName(size_t length)
{
    std::string name = "long" + std::to_string(length) + "_";
    name += std::string(length - name.size() - 4, 'n');
    return name + ".bmp";
}

// 5 levels of 58-character names: the fourth level's path passes 259 characters.
std::vector<std::string> NestLevels()
{
    std::vector<std::string> levels;
    for (int level = 1; level <= 5; ++level) levels.push_back("level" + std::to_string(level) + std::string(52, 'd'));
    return levels;
}

std::string NestPath(int depth)
{
    std::string path = hall + "\\nest";
    for (int level = 0; level < depth; ++level) path += "\\" + NestLevels()[level];
    return path;
}

void MakeVanishingFolder()
{
    const std::string gone = hall + "\\gone";
    CreateDirectoryA(gone.c_str(), nullptr);
    for (const char* name : {"ghost1.txt", "ghost2.bmp", "ghost3.jpg"}) WriteBytes(gone + "\\" + name, "boo");
}

void RemoveVanishingFolder()
{
    const std::string gone = hall + "\\gone";
    for (const char* name : {"ghost1.txt", "ghost2.bmp", "ghost3.jpg"}) DeleteFileA((gone + "\\" + name).c_str());
    RemoveDirectoryA(gone.c_str());
}

// The folder is made once; the 5000 entries take the longest and are kept apart.
void BuildHostileFolder()
{
    CreateDirectoryA(WindowsPath(ORBIS_WORK_DIR).c_str(), nullptr);
    CreateDirectoryA(hall.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA((TestsFolder() + "\\fake_norvo.exe").c_str(), (hall + "\\norvo.exe").c_str(), FALSE));
    DeleteFileA(PlayerStartsFile(hall).c_str());
    MakeVanishingFolder();
    const std::string marker = hall + "\\many\\zz_complete";
    if (GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES) return;

    for (const PictureFile& file : PictureFiles()) WriteBytes(hall + "\\" + file.name, file.bytes);
    CreateDirectoryA((hall + "\\x.jpg").c_str(), nullptr);

    // Bytes 128 to 255 through the ANSI entry points, 16 to a name.
    int highNames = 0;
    for (int group = 0; group < 8; ++group) {
        std::string name = "high" + std::to_string(group) + "_";
        for (int b = 128 + 16 * group; b < 128 + 16 * (group + 1); ++b) name += char(b);
        name += ".txt";
        HANDLE file = CreateFileA((hall + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) ++highNames, CloseHandle(file);
    }
    // Characters outside the code page, through the wide entry points.
    const std::wstring wideHall = Widen(hall);
    for (const wchar_t* name : {L"wide_\x0416\x0436.jpg", L"wide_\x4E2D.txt", L"wide_\x0100.bmp"}) {
        HANDLE file = CreateFileW((wideHall + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                  nullptr);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
    CreateDirectoryW((wideHall + L"\\wfold_\x0416").c_str(), nullptr);

    // 255 characters is the longest name a component may have; 256 to 259 are tried.
    int longNames = 0;
    for (size_t length = 252; length <= 259; ++length) {
        const std::wstring path = L"\\\\?\\" + wideHall + L"\\" + Widen(LongName(length));
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) continue;
        const std::string bytes = PictureFiles()[0].bytes;
        DWORD written = 0;
        WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
        CloseHandle(file);
        ++longNames;
    }

    for (int depth = 0; depth <= int(NestLevels().size()); ++depth)
        CreateDirectoryW((L"\\\\?\\" + Widen(NestPath(depth))).c_str(), nullptr);

    CreateDirectoryA((hall + "\\many").c_str(), nullptr);
    for (int i = 0; i < manyEntries; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "\\many\\m%04d.txt", i);
        HANDLE file = CreateFileA((hall + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
        CloseHandle(file);
    }
    std::printf("ANSI code page %u; %d of 8 high-byte names, %d long names of 252 to 259 characters\n", GetACP(),
                highNames, longNames);
    WriteBytes(marker, "");
}

void MoveCursorAway()
{
    // Canvas (950, 40): right of the first list column, below the overlay strip.
    SetCursorPos(1901, 999);
}

class MenuSweep : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
        ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
        ASSERT_NO_FATAL_FAILURE(BuildHostileFolder());
        ResizeCanvas(menu, canvasWidth, canvasHeight);
        MoveCursorAway();

        ASSERT_NE(window = StartMenu(WindowsPath(ORBIS_BIN_DIR "/orbishall.exe"), hall, process), nullptr);
        browsed = hall;
    }

    void TearDown() override
    {
        EXPECT_TRUE(ClosePlayers()) << "a player window would not close";
        MakeVanishingFolder();
    }

    // Running, and its window answers within a few seconds.
    void ExpectAlive(const char* after)
    {
        DWORD status = STILL_ACTIVE;
        GetExitCodeProcess(process.hProcess, &status);
        ASSERT_EQ(status, DWORD(STILL_ACTIVE)) << "the menu ended with status " << status << " after " << after;
        DWORD_PTR answer = 0;
        ASSERT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer), 0)
            << "the menu stopped answering after " << after;
    }

    // Esc ends the menu; then, with no player left, the starts of the stand-in are
    // counted: `launches`, none by default.
    void EndWithEscape(size_t launches = 0)
    {
        ASSERT_NO_FATAL_FAILURE(ExpectAlive("the sweep"));
        SendKey(VK_ESCAPE, 0);
        WaitPasses(window, 2);
        SendKey(VK_ESCAPE, KEYEVENTF_KEYUP);
        ASSERT_EQ(WaitForSingleObject(process.hProcess, 10000), DWORD(WAIT_OBJECT_0)) << "Esc did not end the menu";
        DWORD status = 1234;
        GetExitCodeProcess(process.hProcess, &status);
        EXPECT_EQ(status, 0u);
        ASSERT_TRUE(NoPlayerLeft()) << "a player still runs 30 s after the menu ended";
        EXPECT_EQ(PlayerStarts(hall).size(), launches) << "players started that were not asked for";
    }

    // At a canvas point, then the cursor out of the way of the next look.
    void RightClick(int32_t x, int32_t y)
    {
        RightClickCanvas(window, x, y);
        MoveCursorAway();
    }

    void PressKey(WORD key) { ::PressKey(window, key); }

    void ClickToolbar(int32_t offset)
    {
        RightClick(offset + 3, canvasHeight - 11 - 4);
    }

    static int32_t LineRow(int32_t line)
    {
        return canvasHeight - 26 - 8 * line - 5;
    }

    // Two clicks on the entry's line, or one when it is already selected.
    void OpenEntry(int32_t entry, int32_t listScroll = 0)
    {
        ASSERT_GT(entry, listScroll);
        ASSERT_LE(entry - listScroll, linesPerColumn);
        if (entry != current) RightClick(14, LineRow(entry - listScroll));
        RightClick(14, LineRow(entry - listScroll));
        current = 1;
    }

    void EnterFolder(const std::string& name)
    {
        const std::vector<Listed> listed = Enumerate(browsed);
        const int32_t entry = EntryOf(listed, name);
        ASSERT_GT(entry, 0) << name;
        ASSERT_NO_FATAL_FAILURE(OpenEntry(entry));
        browsed += "\\" + name;
        ASSERT_NO_FATAL_FAILURE(ExpectAlive(name.c_str()));
    }

    // The first list column and the status line as the font draws them for `entries`
    // from entry listScroll + 1, compared with the screen until they settle.
    void ExpectList(const std::vector<Listed>& entries, int32_t listScroll, const std::string& status)
    {
        ClearCanvas(menu);
        int32_t lines = 0;
        for (int32_t k = listScroll + 1; k <= int32_t(entries.size()) && lines < linesPerColumn; ++k) {
            ++lines;
            const uint32_t colour = k == current ? 0xFF0000 : entries[k - 1].folder ? 0xFFFF00 : 0x00FF00;
            FormatText(menu, "%s", entries[k - 1].name.c_str());
            WriteTextClipped(menu, menu.textBuffer, 10, canvasHeight - 26 - 8 * lines, colour >> 16,
                             (colour >> 8) & 255, colour & 255, 180);
        }
        FormatText(menu, "%s", status.c_str());
        WriteText(menu, menu.textBuffer, 12, canvasHeight - 21, 255, 255, 0);
        const int32_t bottom = canvasHeight - 26 - 8 * linesPerColumn - 8;
        int32_t listWrong = 0, statusWrong = 0;
        WaitFor(
            [&] {
                const ScreenCapture shot = CaptureScreen();
                listWrong = Mismatches(shot, 0, bottom, 179, canvasHeight - 31);
                statusWrong = Mismatches(shot, 0, canvasHeight - 29, canvasWidth - 1, canvasHeight - 19);
                return listWrong == 0 && statusWrong == 0;
            },
            4000);
        EXPECT_EQ(listWrong, 0) << lines << " lines of " << status;
        EXPECT_EQ(statusWrong, 0) << "status line " << status;
    }

    void ExpectListOf(const std::string& folder)
    {
        ExpectList(Enumerate(folder), 0, folder);
    }

    ProgramProcess process;
    HWND window = nullptr;
    std::string browsed;
    int32_t current = 1;
};

TEST_F(MenuSweep, ListsTheHostileFolderAndWalksItsFolders)
{
    ExpectListOf(hall);
    // Long names are cut at the column, and LF twice brings the same list back.
    PressKey('F');
    PressKey('F');
    ExpectListOf(hall);

    // A folder named like a picture is a folder.
    ASSERT_NO_FATAL_FAILURE(EnterFolder("x.jpg"));
    ExpectList(Enumerate(browsed), 0, browsed + "\\");
    ASSERT_NO_FATAL_FAILURE(EnterFolder(".."));
    browsed = hall;
    current = EntryOf(Enumerate(hall), "x.jpg");  // up, the folder just left is selected
    ExpectList(Enumerate(hall), 0, hall + "\\");

    // Down the nest while the path stays within 259 characters; the level past it is
    // refused and the list stays on the deepest one that fits.
    ASSERT_NO_FATAL_FAILURE(EnterFolder("nest"));
    int depth = 0;
    for (const std::string& level : NestLevels()) {
        if ((browsed + "\\" + level + "\\").size() > 259) break;
        ASSERT_NO_FATAL_FAILURE(EnterFolder(level));
        ++depth;
    }
    ASSERT_EQ(depth, 3);
    ExpectList(Enumerate(browsed), 0, browsed + "\\");
    const std::string deepest = browsed;
    ASSERT_NO_FATAL_FAILURE(EnterFolder(NestLevels()[depth]));
    browsed = deepest;
    current = EntryOf(Enumerate(deepest), NestLevels()[depth]);
    ExpectList(Enumerate(deepest), 0, deepest + "\\");
    PressKey('R');
    ExpectList(Enumerate(deepest), 0, deepest + "\\");
    ASSERT_NO_FATAL_FAILURE(ExpectAlive("the nest"));

    // A folder whose name a legacy code page cannot hold: the menu lives on.
    browsed = hall;
    for (int up = 0; up < 4; ++up) {
        const int32_t entry = EntryOf(Enumerate(deepest), "..");
        ASSERT_NO_FATAL_FAILURE(OpenEntry(entry));
    }
    current = EntryOf(Enumerate(hall), "nest");
    ExpectList(Enumerate(hall), 0, hall + "\\");
    const std::vector<Listed> listed = Enumerate(hall);
    for (size_t i = 0; i < listed.size(); ++i)
        if (listed[i].name.rfind("wfold_", 0) == 0) {
            ASSERT_NO_FATAL_FAILURE(OpenEntry(int32_t(i + 1)));
            current = int32_t(i + 1);
            ASSERT_NO_FATAL_FAILURE(ExpectAlive(listed[i].name.c_str()));
        }
    EndWithEscape();
}

// 5000 entries are all listed; right Shift stops at the last one.
TEST_F(MenuSweep, ThousandsOfEntriesAreAllListed)
{
    ASSERT_NO_FATAL_FAILURE(EnterFolder("many"));
    const std::vector<Listed> many = Enumerate(browsed);
    ASSERT_EQ(many.size(), size_t(manyEntries + 3));  // ".", "..", the marker
    ExpectList(many, 0, browsed + "\\");

    // One key-down a pass, as the key's repeat would send them.
    const std::vector<Listed>& listed = many;
    const int32_t last = int32_t(listed.size());
    ClearCanvas(menu);
    FormatText(menu, "%s", listed[size_t(last - 1)].name.c_str());
    WriteTextClipped(menu, menu.textBuffer, 10, canvasHeight - 26 - 8, 0, 255, 0, 180);
    int32_t wrong = 0;
    for (int sent = 0; sent < 400; ++sent) {
        SendKey(VK_RSHIFT, 0);
        Sleep(60);
        if (sent % 25 == 24) {
            wrong = Mismatches(CaptureScreen(), 0, canvasHeight - 26 - 8 * linesPerColumn - 8, 179, canvasHeight - 31);
            if (wrong == 0) break;
        }
    }
    SendKey(VK_RSHIFT, KEYEVENTF_KEYUP);
    ExpectList(listed, last - 1, browsed + "\\");
    ASSERT_NO_FATAL_FAILURE(ExpectAlive("scrolling"));

    // The grid and its pages over thousands of entries, and back.
    PressKey('T');
    for (WORD key : std::initializer_list<WORD>{VK_OEM_6, VK_OEM_6, VK_OEM_4, VK_OEM_4, VK_OEM_4}) PressKey(key);
    PressKey('R');
    ASSERT_NO_FATAL_FAILURE(ExpectAlive("paging"));
    EndWithEscape();
}

struct CellSize {
    int32_t size;
    int32_t buttonOffset;
};

// Every picture entry of the grid's first page: broken ones show their frame, caption
// and cross and nothing else; the good one shows its colour.
TEST_F(MenuSweep, GridAtEveryCellSizeShowsNoPictureForBrokenFiles)
{
    const std::vector<Listed> listed = Enumerate(hall);
    PressKey('T');
    const CellSize sizes[] = {{140, 0}, {60, 410}, {100, 440}, {160, 475}, {200, 510}, {300, 545}, {400, 580}};
    int32_t brokenChecked = 0;
    for (const CellSize& cell : sizes) {
        if (cell.buttonOffset != 0) ClickToolbar(cell.buttonOffset);
        const int32_t columns = (canvasWidth - 2) / cell.size;
        const int32_t rows = (canvasHeight - 62) / cell.size;
        // Cells are framed in page order as their pictures land, so the page is whole
        // once its last cell's frame is drawn.
        const int32_t cells = std::min(columns * rows, int32_t(listed.size()));
        const int32_t lastX = cell.size * ((cells - 1) % columns) + 10;
        const int32_t lastY = canvasHeight - 30 - cell.size * ((cells - 1) / columns) - cell.size - 1;
        ScreenCapture shot;
        ASSERT_TRUE(WaitFor(
            [&] {
                shot = CaptureScreen();
                return ScreenAt(shot, lastX + cell.size / 2, lastY) == 0xFFFFFF &&
                       ScreenAt(shot, lastX + cell.size + 1, lastY + cell.size / 2) == 0xFFFFFF;
            },
            8000))
            << "no whole grid of " << cell.size;
        for (int32_t p = 0; p < cells; ++p) {
            const std::string& name = listed[p].name;
            const int32_t x = cell.size * (p % columns) + 10;
            const int32_t y = canvasHeight - 30 - cell.size * (p / columns) - cell.size - 1;
            EXPECT_EQ(ScreenAt(shot, x, y + cell.size / 2), 0xFFFFFFu) << "frame of " << name << " at " << cell.size;
            // Inside the frame, below the caption and above the credit lines. A file whose
            // decode failed shows its red cross there, an eighth of the cell (7 pixels at
            // least) across, in strokes of 2 meeting in the cell's middle, and nothing else;
            // a folder (x.jpg is one), whatever its name, its yellow mark of that size in
            // the bottom left corner, 6 pixels in, and no cross.
            const int32_t markSize = std::max(7, cell.size / 8), half = markSize / 2;
            const int32_t middleX = x + cell.size / 2 + 1, middleY = y + cell.size / 2 + 1;
            int32_t lit = 0, good = 0, cross = 0;
            for (int32_t cy = std::max(y + 2, 32); cy < y + cell.size - 12; ++cy)
                for (int32_t cx = x + 2; cx < x + cell.size; ++cx) {
                    const uint32_t colour = ScreenAt(shot, cx, cy);
                    const bool inCross = cx >= middleX - half && cx <= middleX + half + 1 && cy >= middleY - half &&
                                         cy <= middleY + half;
                    const bool inMark = cx >= x + 6 && cx < x + 6 + markSize && cy >= y + 6 && cy < y + 6 + markSize;
                    cross += inCross && colour == 0xFF0000;
                    lit += colour != 0 && !(inCross && colour == 0xFF0000) &&
                           !(listed[p].folder && inMark && colour == 0xFFFF00);
                    good += colour == goodColour;
                }
            if (IsBroken(name)) {
                EXPECT_EQ(lit, 0) << name << " shows a picture at " << cell.size;
                if (listed[p].folder) EXPECT_EQ(cross, 0) << name << " shows a cross at " << cell.size;
                else EXPECT_GE(cross, 4 * half) << name << " shows no cross at " << cell.size;
                ++brokenChecked;
            }
            if (name == "good.bmp") {
                EXPECT_GT(good, 0) << "no picture of good.bmp at " << cell.size;
            }
        }
        ASSERT_NO_FATAL_FAILURE(ExpectAlive("a cell size"));
    }
    EXPECT_GE(brokenChecked, 14);

    // Pages, the S key over a broken cell, and back to the list.
    for (WORD key : std::initializer_list<WORD>{VK_OEM_6, VK_OEM_6, VK_OEM_4, 'S', VK_OEM_4}) PressKey(key);
    ClickToolbar(320);  // BRACKETL
    ClickToolbar(360);  // BRACKETR
    ClickToolbar(268);  // THUMBNAILS: back to the list
    ASSERT_NO_FATAL_FAILURE(ExpectAlive("paging"));
    EndWithEscape();
}

// The extreme pictures in the single-image view at every scale and pan factor.
TEST_F(MenuSweep, SingleImageOfExtremePicturesAtEveryScale)
{
    const std::vector<Listed> listed = Enumerate(hall);
    PressKey('T');
    ClickToolbar(410);  // 60 x 60 cells: the whole folder on one page
    const int32_t columns = (canvasWidth - 2) / 60;
    for (const char* name : {"wide.bmp", "tall.bmp", "good.bmp"}) {
        const int32_t p = EntryOf(listed, name) - 1;
        ASSERT_GE(p, 0);
        const int32_t x = 60 * (p % columns) + 10;
        const int32_t y = canvasHeight - 30 - 60 * (p / columns) - 61;
        // The picture's pick ids stay under the frame that covers its edge rows.
        RightClick(std::string(name) == "tall.bmp" ? x : x + 20, std::string(name) == "wide.bmp" ? y : y + 20);

        // The status line names the picture and its size.
        char size[32];
        std::snprintf(size, sizeof(size), "%s", std::string(name) == "wide.bmp"   ? "20000x1"
                                                 : std::string(name) == "tall.bmp" ? "1x20000"
                                                                                   : "32x32");
        ClearCanvas(menu);
        FormatText(menu, "%s", name);
        WriteText(menu, menu.textBuffer, 12, canvasHeight - 22, 255, 255, 0);
        FormatText(menu, "%s", size);
        WriteText(menu, menu.textBuffer, 12, canvasHeight - 30, 255, 255, 0);
        int32_t wrong = 0;
        WaitFor([&] { return (wrong = Mismatches(CaptureScreen(), 0, canvasHeight - 38, 200, canvasHeight - 20)) == 0; },
                4000);
        EXPECT_EQ(wrong, 0) << "no single image of " << name;

        // Each scale with a pan factor, the cursor in a corner or the middle.
        const POINT places[] = {{0, 0}, {1919, 1079}, {960, 540}};
        for (int scale = 0; scale < 6; ++scale) {
            SetCursorPos(places[scale % 3].x, places[scale % 3].y);
            PressKey(WORD('1' + scale));
            PressKey(WORD('7' + scale % 3));
        }
        ASSERT_NO_FATAL_FAILURE(ExpectAlive(name));
        // A click anywhere goes back to the grid.
        RightClick(900, 100);
    }
    EndWithEscape();
}

// The folder shown vanishes: rescans, pages and the grid show nothing, and the
// menu comes back to it when it is there again.
TEST_F(MenuSweep, FolderThatVanishesWhileShown)
{
    ASSERT_NO_FATAL_FAILURE(EnterFolder("gone"));
    const std::string gone = browsed;
    ExpectList(Enumerate(gone), 0, gone + "\\");
    RemoveVanishingFolder();
    ASSERT_EQ(GetFileAttributesA(gone.c_str()), INVALID_FILE_ATTRIBUTES);

    PressKey('R');
    ExpectList({}, 0, gone + "\\");
    for (WORD key : std::initializer_list<WORD>{VK_OEM_6, VK_OEM_4, 'S', 'T', 'T', VK_OEM_PERIOD, VK_RSHIFT, VK_LSHIFT}) PressKey(key);
    ClickToolbar(580);     // 400 x 400 cells
    ClickToolbar(268);     // THUMBNAILS: to the list, with a rescan
    ClickToolbar(268);     // and to the grid again
    RightClick(900, 100);  // empty canvas: back to the list
    PressKey('P');
    ASSERT_NO_FATAL_FAILURE(ExpectAlive("the folder vanished"));
    ExpectList({}, 0, gone + "\\");

    MakeVanishingFolder();
    PressKey('R');
    ExpectList(Enumerate(gone), 0, gone + "\\");
    EndWithEscape();
}

// P over hostile names launches the stand-in only for a file of the folder whose
// path reaches the player whole.
TEST_F(MenuSweep, PKeyOverHostileNames)
{
    const std::vector<Listed> listed = Enumerate(hall);
    size_t launched = 0;
    for (size_t i = 0; i < listed.size() && int32_t(i) < linesPerColumn; ++i) {
        const std::string& name = listed[i].name;
        const bool hostile = name.rfind("high", 0) == 0 || name.rfind("wide_", 0) == 0 ||
                             name.rfind("long", 0) == 0 || name == "x.jpg" || name == "empty.jpg";
        if (!hostile) continue;
        RightClick(14, LineRow(int32_t(i + 1)));
        current = int32_t(i + 1);
        PressKey('P');
        // A launch that should not be comes out in the count at the end.
        const bool fits = (hall + "\\" + name).size() <= 259 && !listed[i].folder;
        if (fits) {
            std::vector<PlayerStart> starts;
            EXPECT_TRUE(WaitFor([&] { return (starts = PlayerStarts(hall)).size() > launched; }, 5000))
                << "no launch for " << name;
            if (starts.size() > launched) {
                // The stand-in writes its command line in UTF-8: the path is the folder's.
                const std::string folderWord = std::string(" ") + launchToken + " " + hall + "\\";
                EXPECT_NE(starts[launched].commandLine.find(folderWord), std::string::npos)
                    << starts[launched].commandLine;
                ++launched;  // only a launch that came
            }
            ASSERT_TRUE(ClosePlayers()) << "the player for " << name << " would not close";
        }
        ASSERT_NO_FATAL_FAILURE(ExpectAlive(name.c_str()));
    }
    EXPECT_GE(launched, 9u);
    EndWithEscape(launched);
}

}  // namespace
