// Scanning real folders and moving between them, under Wine's file system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "browser/browser_test_support.h"
#include "entry_list_fill.h"
#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/views/browser_pick.h"
#include "menu/shell/main_loop.h"

namespace {

void Browse(const std::string& folder)
{
    std::snprintf(menu.browseDirectory, sizeof(menu.browseDirectory), "%s", folder.c_str());
}

void MakeFile(const std::string& path)
{
    ASSERT_TRUE(WriteBytes(path, {'x'})) << path;
}

// Selects the entry named `name` of the current list and opens it as the second
// click on its line would.
void OpenNamedFolder(const std::string& name)
{
    menu.currentEntry = EntryNumber(name);
    ASSERT_NE(menu.currentEntry, 0) << name << " is not listed in " << menu.browseDirectory;
    menu.rescanRequested = 0;
    menu.listView = 0;
    OpenFolderEntry();
}

class FolderScan : public ::testing::Test {
protected:
    void SetUp() override { PrepareMenu(); }
};

TEST_F(FolderScan, KeepsTheEnumerationOrderAndKinds)
{
    const std::string folder = FreshFolder("order");
    for (const char* name : {"zeta.txt", "Alpha.jpg", "beta", "no extension", "a b c.mp4", ".hidden"})
        MakeFile(folder + "\\" + name);
    for (const char* name : {"Movies", "clips", "z folder"}) CreateDirectoryA((folder + "\\" + name).c_str(), nullptr);
    SetFileAttributesA((folder + "\\zeta.txt").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);

    Browse(folder);
    RescanFolder();

    const std::vector<ListEntry> expected = ListFolder(folder);
    ASSERT_EQ(expected.size(), 11u);  // nine entries, "." and ".."
    EXPECT_EQ(menu.entryCount, int32_t(expected.size()));
    EXPECT_EQ(EntryListNow(), expected);
    EXPECT_EQ(EntryKind(EntryNumber("Movies")), 0);
    EXPECT_EQ(EntryKind(EntryNumber("zeta.txt")), 1);
    EXPECT_EQ(EntryKind(EntryNumber("..")), 0);
    EXPECT_EQ(CurrentDirectory(), menu.startDirectory);
}

TEST_F(FolderScan, ListsEveryEntryOfAThousandsFolder)
{
    const std::string folder = FreshFolder("many");
    for (int i = 0; i < 5000; ++i) MakeFile(folder + "\\file" + std::to_string(i) + ".dat");

    Browse(folder);
    RescanFolder();

    const std::vector<ListEntry> expected = ListFolder(folder);
    ASSERT_EQ(expected.size(), 5002u);
    EXPECT_EQ(menu.entryCount, 5002);
    EXPECT_EQ(menu.entriesCut, 0);
    EXPECT_EQ(EntryListNow(), expected);
    RemoveTree(folder);
}

// Memory that runs out while a folder is read: the entries read so far stay, in the
// enumeration's order, and the list says that the folder holds more; once memory is
// there again, R lists every entry.
TEST_F(FolderScan, AFolderBeyondMemoryListsWhatFits)
{
    const std::string folder = FreshFolder("beyond");
    for (int i = 0; i < 3000; ++i) MakeFile(folder + "\\first" + std::to_string(i) + ".dat");
    Browse(folder);
    RescanFolder();
    const size_t fitted = ListFolder(folder).size();
    ASSERT_EQ(menu.entryCount, int32_t(fitted));
    // Past what the blocks of any scan before in this run hold (5002 entries).
    for (int i = 0; i < 7000; ++i) MakeFile(folder + "\\more" + std::to_string(i) + ".dat");

    // No more memory: the storage holds what its blocks hold already.
    growEntryBlock = [](void*, size_t) -> void* { return nullptr; };
    RescanFolder();
    growEntryBlock = std::realloc;
    const std::vector<ListEntry> all = ListFolder(folder);
    ASSERT_EQ(all.size(), 10002u);
    EXPECT_EQ(menu.entriesCut, 1);
    EXPECT_GE(menu.entryCount, int32_t(fitted));
    EXPECT_LT(menu.entryCount, int32_t(all.size()));
    EXPECT_EQ(EntryListNow(), std::vector<ListEntry>(all.begin(), all.begin() + menu.entryCount));
    EXPECT_EQ(CurrentDirectory(), menu.startDirectory);

    RescanFolder();
    EXPECT_EQ(menu.entriesCut, 0);
    EXPECT_EQ(EntryListNow(), all);
    RemoveTree(folder);
}

TEST_F(FolderScan, FolderOfOnlyDotsGivesTwoFolders)
{
    const std::string folder = FreshFolder("empty");
    Browse(folder);
    SetCurrentDirectoryA(menu.browseDirectory);
    const int32_t count = ScanFolder();
    SetCurrentDirectoryA(menu.startDirectory);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(menu.entryCount, 2);
    EXPECT_EQ(EntryListNow(), (std::vector<ListEntry>{{".", 0}, {"..", 0}}));
}

TEST_F(FolderScan, VanishedBrowseFolderListsNothing)
{
    const std::string folder = FreshFolder("vanishing");
    for (int i = 0; i < 5; ++i) MakeFile(folder + "\\" + std::to_string(i) + ".txt");
    Browse(folder);
    RescanFolder();
    ASSERT_EQ(menu.entryCount, 7);

    RemoveTree(folder);
    RescanFolder();
    EXPECT_EQ(menu.entryCount, 0);
    EXPECT_EQ(CurrentDirectory(), menu.startDirectory);
    EXPECT_EQ(std::string(menu.browseDirectory), folder);
}

// Down into CLIPS and back up to the drive root, one ".." at a time, on real folders.
TEST_F(FolderScan, MovesDownAndUpByTheNamesAndTheBackslashes)
{
    const std::string media = FreshFolder("media");
    const std::string clips = media + "\\CLIPS";
    CreateDirectoryA(clips.c_str(), nullptr);
    MakeFile(clips + "\\one.mp4");
    MakeFile(clips + "\\two.mp4");

    Browse(media);  // as the start-up reads it: no trailing backslash
    RescanFolder();
    OpenNamedFolder("CLIPS");
    EXPECT_EQ(std::string(menu.browseDirectory), media + "\\CLIPS\\");
    EXPECT_EQ(EntryListNow(), ListFolder(clips));
    EXPECT_EQ(menu.entryCount, 4);
    EXPECT_EQ(menu.currentEntry, 1);
    EXPECT_EQ(menu.listView, 1);
    EXPECT_EQ(menu.rescanRequested, 1);
    EXPECT_EQ(CurrentDirectory(), menu.startDirectory);

    OpenNamedFolder("..");
    EXPECT_EQ(std::string(menu.browseDirectory), media + "\\");
    EXPECT_EQ(EntryListNow(), ListFolder(media));
    EXPECT_EQ(menu.rescanRequested, 1);
    // The folder just left is selected.
    ASSERT_GT(EntryNumber("CLIPS"), 0);
    EXPECT_EQ(menu.currentEntry, EntryNumber("CLIPS"));

    // "." changes nothing at all.
    const std::vector<ListEntry> before = EntryListNow();
    OpenNamedFolder(".");
    EXPECT_EQ(std::string(menu.browseDirectory), media + "\\");
    EXPECT_EQ(EntryListNow(), before);
    EXPECT_EQ(menu.rescanRequested, 0);
    EXPECT_EQ(menu.listView, 0);

    // Up to the root of Z:, each step the parent with its trailing backslash and the
    // folder just left selected.
    std::string expected = media;
    while (expected.size() > 3) {
        const std::string left = expected.substr(expected.rfind('\\') + 1);
        expected.resize(expected.rfind('\\') + 1);
        OpenNamedFolder("..");
        ASSERT_EQ(std::string(menu.browseDirectory), expected);
        ASSERT_GT(EntryNumber(left), 0) << left;
        ASSERT_EQ(menu.currentEntry, EntryNumber(left)) << left;
        ASSERT_EQ(menu.rescanRequested, 1);
        expected.pop_back();
    }
    EXPECT_EQ(std::string(menu.browseDirectory), "Z:\\");
    EXPECT_EQ(EntryNumber(".."), 0) << "a drive root lists no way up";
    EXPECT_EQ(EntryListNow(), ListFolder("Z:"));

    // Even a ".." forced into the list does not go above the root.
    ReplaceEntry(1, "..", 0);
    OpenNamedFolder("..");
    EXPECT_EQ(std::string(menu.browseDirectory), "Z:\\");
    EXPECT_EQ(menu.rescanRequested, 0);

    // And down again from the root: no doubled backslash.
    RescanFolder();
    OpenNamedFolder("tmp");
    EXPECT_EQ(std::string(menu.browseDirectory), "Z:\\tmp\\");
}

TEST_F(FolderScan, FolderThatVanishedKeepsTheOldOne)
{
    const std::string folder = FreshFolder("keeps");
    CreateDirectoryA((folder + "\\gone").c_str(), nullptr);
    MakeFile(folder + "\\stays.txt");
    Browse(folder);
    RescanFolder();
    const std::vector<ListEntry> before = EntryListNow();
    RemoveDirectoryA((folder + "\\gone").c_str());

    OpenNamedFolder("gone");
    EXPECT_EQ(std::string(menu.browseDirectory), folder);
    EXPECT_EQ(EntryListNow(), before);
    EXPECT_EQ(menu.rescanRequested, 0);
    EXPECT_EQ(CurrentDirectory(), menu.startDirectory);
}

// Long names need the \\?\ form to be made; the menu's ANSI paths end at 259 characters.
TEST_F(FolderScan, PathOf260CharactersKeepsTheOldFolder)
{
    std::string folder = FreshFolder("long");
    while (folder.size() < 220) {
        folder += "\\" + std::string(20, 'd');
        ASSERT_TRUE(CreateDirectoryW(LongPath(folder).c_str(), nullptr));
    }
    // "%s\%s\" of the folder and a name of n characters is folder + n + 2 characters.
    const size_t fits = 259 - folder.size() - 2;
    const std::string shortName(fits, 'f');
    const std::string longName(fits + 1, 'g');
    for (const std::string& name : {shortName, longName}) {
        const std::string path = folder + "\\" + name;
        ASSERT_TRUE(CreateDirectoryW(LongPath(path).c_str(), nullptr));
    }
    Browse(folder);
    RescanFolder();
    const std::vector<ListEntry> before = EntryListNow();
    ASSERT_EQ(before.size(), 4u);

    OpenNamedFolder(longName);
    EXPECT_EQ(std::string(menu.browseDirectory), folder);
    EXPECT_EQ(EntryListNow(), before);
    EXPECT_EQ(menu.rescanRequested, 0);

    OpenNamedFolder(shortName);
    EXPECT_EQ(std::string(menu.browseDirectory), folder + "\\" + shortName + "\\");
    EXPECT_EQ(std::strlen(menu.browseDirectory), 259u);
    EXPECT_EQ(menu.entryCount, 2);
    EXPECT_EQ(menu.rescanRequested, 1);
    EXPECT_EQ(CurrentDirectory(), menu.startDirectory);
}

}  // namespace
