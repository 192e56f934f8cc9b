// What the sweep of the running menu found, pinned down on the browser's own calls:
// names the ANSI code page cannot hold; and BMP files whose headers lie.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/browser_test_support.h"
#include "menu/browser/entries/folder_scan.h"

namespace {

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

// A 24-bit BMP header for width x height with `pixelBytes` bytes of pixels after
// `offset`; the header's own sizes are left as they are written.
std::vector<uint8_t> Bitmap(int32_t width, int32_t height, uint32_t offset, size_t pixelBytes)
{
    std::vector<uint8_t> bmp(54 + pixelBytes, 0x5A);
    bmp[0] = 'B';
    bmp[1] = 'M';
    Put32(bmp, 2, uint32_t(bmp.size()));
    Put32(bmp, 6, 0);
    Put32(bmp, 10, offset);
    Put32(bmp, 14, 40);
    Put32(bmp, 18, uint32_t(width));
    Put32(bmp, 22, uint32_t(height));
    bmp[26] = 1;
    bmp[27] = 0;
    bmp[28] = 24;
    bmp[29] = 0;
    for (size_t at = 30; at < 54; ++at) bmp[at] = 0;
    return bmp;
}

// A file whose name the code page cannot hold is enumerated with '?' or a look-alike
// letter in its place, and that name finds nothing: it is still a file, and a folder
// of such a name still a folder.
TEST(SweepFindings, NamesOutsideTheCodePageKeepTheirKinds)
{
    PrepareMenu();
    const std::string folder = FreshFolder("odd_names");
    const std::wstring wideFolder(folder.begin(), folder.end());
    for (const wchar_t* name : {L"clip_\x0416\x0436.avi", L"photo_\x0100.jpg", L"notes_\x4E2D.txt"}) {
        HANDLE file = CreateFileW((wideFolder + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                  nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    // Made again each run: the narrow names of the clean-up cannot remove these.
    const std::wstring oddFolder = wideFolder + L"\\folder_\x0416";
    CreateDirectoryW(oddFolder.c_str(), nullptr);
    const DWORD oddAttributes = GetFileAttributesW(oddFolder.c_str());
    ASSERT_NE(oddAttributes, INVALID_FILE_ATTRIBUTES);
    ASSERT_NE(oddAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);

    SetCurrentDirectoryA(folder.c_str());
    ScanFolder();
    SetCurrentDirectoryA(menu.startDirectory);
    const std::vector<ListEntry> want = ListFolder(folder);
    ASSERT_EQ(want.size(), 6u);
    EXPECT_EQ(EntryListNow(), want);
}

struct LyingBitmap {
    const char* name;
    std::vector<uint8_t> bytes;
};

// Headers that point the loader far past the file, or at more pixels than a picture
// may have: no picture, and the menu lives on. (A header that only claims a few more
// pixels than the file holds is decoded by Wine from whatever lies past the file.)
TEST(SweepFindings, BitmapsWhoseHeadersLieFarAreNoPicture)
{
    PrepareMenu();
    const std::string folder = FreshFolder("lying_bitmaps");
    std::snprintf(menu.browseDirectory, sizeof(menu.browseDirectory), "%s", folder.c_str());
    const LyingBitmap files[] = {
        {"claims_3000.bmp", Bitmap(3000, 3000, 54, 300)},
        {"offset_past_end.bmp", Bitmap(32, 32, 0x7FFFFF00, 32 * 32 * 3)},
        {"claims_20000.bmp", Bitmap(20000, 20000, 54, 300)},
    };
    ASSERT_TRUE(WriteBytes(folder + "\\whole.bmp", Bitmap(32, 32, 54, 32 * 32 * 3)));
    for (const LyingBitmap& file : files) ASSERT_TRUE(WriteBytes(folder + "\\" + file.name, file.bytes));

    auto load = [&](const char* name) {
        SetCurrentDirectoryA(menu.browseDirectory);
        const int32_t loaded = pictureLoader.LoadPicture(name, thumbnail);
        SetCurrentDirectoryA(menu.startDirectory);
        return loaded;
    };
    ASSERT_EQ(load("whole.bmp"), 1);
    EXPECT_EQ(thumbnail.width, 32);
    for (const LyingBitmap& file : files) EXPECT_EQ(load(file.name), 0) << file.name;
    EXPECT_EQ(thumbnail.width, 32) << "a failed decode keeps the last picture";
}

}  // namespace
