// Names of every script through the browser's own calls, in the programs' code page,
// UTF-8: the scan lists them whole, folders of such names are entered and left,
// pictures of such names decode, and the player's command line names them. The
// longest names work up to the platform's path limit of 259 UTF-16 units, however
// many bytes that is, and are refused past it; the player plays such a path.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "browser/browser_test_support.h"
#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/launch/player_launch.h"
#include "menu/browser/views/browser_pick.h"
#include "menu/state/platform.h"
#include "player_starts.h"
#include "program_driver.h"

namespace {

std::string Utf8(const std::wstring& wide)
{
    std::string text(wide.size() * 4, '\0');
    text.resize(size_t(
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), text.data(), int(text.size()), nullptr, nullptr)));
    return text;
}

// What the list must hold: the wide enumeration, each name in UTF-8.
std::vector<ListEntry> WideListing(const std::string& folder)
{
    std::vector<ListEntry> entries;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((LongPath(folder) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return entries;
    do entries.push_back({Utf8(found.cFileName), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1});
    while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
}

// Through the \\?\ form: the narrow functions refuse paths past 259 units.
bool WritePicture(const std::string& path, Rgb colour)
{
    return WriteBytes(LongPath(path), MakeBmp(32, 32, 24, false, [=](int32_t, int32_t) { return colour; }));
}

void Scan(const std::string& folder)
{
    std::snprintf(menu.browseDirectory, sizeof(menu.browseDirectory), "%s", folder.c_str());
    SetCurrentDirectoryA(folder.c_str());
    ScanFolder();
    SetCurrentDirectoryA(menu.startDirectory);
}

// The decode as the views make it, from the browse folder; on success the colour of
// the picture's first pixel.
bool Decodes(const std::string& name, Rgb* colour = nullptr)
{
    SetCurrentDirectoryA(menu.browseDirectory);
    const int32_t loaded = pictureLoader.LoadPicture(name.c_str(), thumbnail);
    SetCurrentDirectoryA(menu.startDirectory);
    if (loaded == 1 && colour) *colour = {pictureLoader.imagePool[0], pictureLoader.imagePool[1], pictureLoader.imagePool[2]};
    return loaded == 1;
}

void Open(const std::string& name)
{
    menu.currentEntry = EntryNumber(name);
    ASSERT_GT(menu.currentEntry, 0) << name;
    OpenFolderEntry();
}

std::string Repeated(const std::string& character, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += character;
    return text;
}

std::string WithAsterisks(std::string path)
{
    for (char& c : path)
        if (c == ' ') c = '*';
    return path;
}

const std::string subFolder = "Ordner ü 日本 🎬";

struct Picture {
    std::string name;
    Rgb colour;
};

const Picture pictures[] = {
    {"café crème.bmp", {0xE0, 0x80, 0x20}},
    {"Фото Жж.bmp", {0x20, 0xC0, 0x40}},
    {"日本の写真.bmp", {0x30, 0x50, 0xF0}},
    {"🎬 emoji ✨.bmp", {0xF0, 0xF0, 0x10}},
};

TEST(Utf8Names, ListedEnteredLeftAndDecoded)
{
    ASSERT_EQ(GetACP(), unsigned(CP_UTF8)) << "the manifest's code page";
    PrepareMenu();
    ASSERT_EQ(menu.utf8CodePage, 1);
    const std::string folder = FreshFolder("utf8_names");
    for (const Picture& picture : pictures) ASSERT_TRUE(WritePicture(folder + "\\" + picture.name, picture.colour));
    ASSERT_TRUE(WriteBytes(folder + "\\🎬 Фильм.mpg", {1, 2, 3}));
    ASSERT_TRUE(WriteBytes(folder + "\\ß ñ ø ĳ.txt", {}));
    ASSERT_TRUE(CreateDirectoryA((folder + "\\" + subFolder).c_str(), nullptr));
    ASSERT_TRUE(WritePicture(folder + "\\" + subFolder + "\\写真 é 🎬.bmp", {0x90, 0x10, 0xA0}));

    // Every entry, by the names the file system holds.
    Scan(folder);
    const std::vector<ListEntry> want = WideListing(folder);
    ASSERT_EQ(want.size(), 2u + 4 + 2 + 1);
    EXPECT_EQ(EntryListNow(), want);
    for (const Picture& picture : pictures) EXPECT_GT(EntryNumber(picture.name), 0) << picture.name;
    EXPECT_GT(EntryNumber("🎬 Фильм.mpg"), 0);
    EXPECT_EQ(EntryKind(EntryNumber(subFolder)), 0);

    for (const Picture& picture : pictures) {
        Rgb colour = {};
        ASSERT_TRUE(Decodes(picture.name, &colour)) << picture.name;
        EXPECT_EQ(thumbnail.width, 32);
        EXPECT_EQ(colour.red, picture.colour.red) << picture.name;
        EXPECT_EQ(colour.green, picture.colour.green) << picture.name;
        EXPECT_EQ(colour.blue, picture.colour.blue) << picture.name;
    }

    // Down into the sub-folder and up again.
    ASSERT_NO_FATAL_FAILURE(Open(subFolder));
    EXPECT_EQ(std::string(menu.browseDirectory), folder + "\\" + subFolder + "\\");
    EXPECT_EQ(menu.currentEntry, 1);
    EXPECT_EQ(EntryListNow(), WideListing(folder + "\\" + subFolder));
    EXPECT_TRUE(Decodes("写真 é 🎬.bmp"));
    ASSERT_NO_FATAL_FAILURE(Open(".."));
    EXPECT_EQ(std::string(menu.browseDirectory), folder + "\\");
    EXPECT_EQ(EntryListNow(), want);

    // The player's command line names the clip, its spaces as asterisks.
    menu.currentEntry = EntryNumber("🎬 Фильм.mpg");
    PlayerCommandLine line;
    ASSERT_TRUE(FormPlayerCommandLine(line));
    EXPECT_EQ(std::string(line.parameters),
              std::string(" ") + launchToken + " " + WithAsterisks(folder + "\\\\🎬 Фильм.mpg") + " 0 ");
}

// In a folder whose path has 173 units, names of 81 to 85 CJK characters, 243 to 255
// bytes (the longest this file system under Wine holds), make paths of 259 and 260
// units in some 430 bytes.
TEST(Utf8Names, LongestNamesWorkUpToThePathLimit)
{
    PrepareMenu();
    const std::string base = FreshFolder("utf8_longest");
    ASSERT_LT(base.size(), 160u);
    const std::string folder = base + "\\" + std::string(173 - base.size() - 1, 'd');
    ASSERT_EQ(folder.size(), 173u);
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));

    const std::string cjk = "中";
    const std::string picture259 = Repeated(cjk, 81) + ".bmp", picture260 = Repeated(cjk, 82) + ".bmp";
    const std::string folder259 = Repeated(cjk, 84), folder260 = Repeated(cjk, 85);
    const std::string clip259 = Repeated(cjk, 81) + ".mpg", clip260 = Repeated(cjk, 82) + ".mpg";
    for (const std::string& name : {picture259, picture260})
        ASSERT_TRUE(WritePicture(folder + "\\" + name, {0xE0, 0x80, 0x20})) << name.size();
    for (const std::string& name : {folder259, folder260})
        ASSERT_TRUE(CreateDirectoryW(LongPath(folder + "\\" + name).c_str(), nullptr)) << name.size();
    // Not in the \\?\ form, which keeps the ".." as it is.
    const std::wstring clip = LongPath(WindowsPath(ORBIS_BIN_DIR "/../tests/media/short clip.mpg")).substr(4);
    for (const std::string& name : {clip259, clip260})
        ASSERT_TRUE(CopyFileW(clip.c_str(), LongPath(folder + "\\" + name).c_str(), FALSE)) << name.size();

    // Listed whole.
    Scan(folder);
    const std::vector<ListEntry> want = WideListing(folder);
    ASSERT_EQ(want.size(), 2u + 6);
    EXPECT_EQ(EntryListNow(), want);
    EXPECT_EQ(std::strlen(EntryName(EntryNumber(folder260))), 255u);

    // A picture path of 259 units decodes; one of 260 is no picture.
    EXPECT_TRUE(Decodes(picture259));
    EXPECT_FALSE(Decodes(picture260));

    // A folder path of 259 units is entered and left; one of 260 keeps the folder.
    ASSERT_NO_FATAL_FAILURE(Open(folder259));
    EXPECT_EQ(std::string(menu.browseDirectory), folder + "\\" + folder259 + "\\");
    EXPECT_EQ(EntryListNow(), WideListing(folder + "\\" + folder259));
    ASSERT_NO_FATAL_FAILURE(Open(".."));
    EXPECT_EQ(std::string(menu.browseDirectory), folder + "\\");
    Scan(folder);
    ASSERT_NO_FATAL_FAILURE(Open(folder260));
    EXPECT_EQ(std::string(menu.browseDirectory), folder);
    EXPECT_EQ(menu.currentEntry, EntryNumber(folder260));

    // The player takes a path of 259 units and plays it; one of 260 is not launched.
    PlayerCommandLine line;
    menu.currentEntry = EntryNumber(clip260);
    EXPECT_FALSE(FormPlayerCommandLine(line));
    menu.currentEntry = EntryNumber(clip259);
    ASSERT_TRUE(FormPlayerCommandLine(line));
    EXPECT_EQ(std::string(line.parameters), std::string(" ") + launchToken + " " + folder + "\\" + clip259 + " 0 ");
    ASSERT_EQ(FindWindowA(nullptr, playerWindowTitle), nullptr) << "a player from before is still open";
    const std::string player = WindowsPath(ORBIS_BIN_DIR "/../tests/norvo_events.exe");
    ASSERT_NE(RunProgram(player.c_str(), line.parameters), 0);
    HWND window = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (window = FindWindowA(nullptr, playerWindowTitle)) != nullptr; }, 15000));
    DWORD playerId = 0;
    GetWindowThreadProcessId(window, &playerId);
    EXPECT_TRUE(WaitFor([&] { return PlayerLogLines(playerId, "state 3") >= 1; }, 20000))
        << "the player " << playerId << " never played";
    EXPECT_TRUE(ClosePlayers()) << "the player did not close";
}

}  // namespace
