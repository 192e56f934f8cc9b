// The running menu on the screen: started in a prepared folder, it lists that folder's
// names from the top left, 2 x magnified with canvas row 0 at the bottom of the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "folder_listing.h"
#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu_screen.h"

namespace {

TEST(ListOnScreen, MenuListsItsFolderInColumnsWithKindColours)
{
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    const std::string folder = std::string(ORBIS_WORK_DIR) + "\\views_list";
    CreateDirectoryA(ORBIS_WORK_DIR, nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const char* name : {"ALPHA.TXT", "GAMMA.JPG", "DELTA.WAV"}) {
        FILE* out = std::fopen((folder + "\\" + name).c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fclose(out);
    }
    CreateDirectoryA((folder + "\\BETA").c_str(), nullptr);
    const std::vector<Listed> listed = Enumerate(folder);
    ASSERT_EQ(listed.size(), 6u);

    // The expected list, written with the font at the places and in the colours of
    // the list view: entry 1 current (red), folders yellow, files green.
    ResizeCanvas(menu, canvasWidth, canvasHeight);
    ClearCanvas(menu);
    for (size_t k = 1; k <= listed.size(); ++k) {
        const uint32_t colour = k == 1 ? 0xFF0000 : listed[k - 1].folder ? 0xFFFF00 : 0x00FF00;
        std::snprintf(menu.textBuffer, sizeof(menu.textBuffer), "%s", listed[k - 1].name.c_str());
        WriteText(menu, menu.textBuffer, 10, 540 - 26 - 8 * int32_t(k), colour >> 16, (colour >> 8) & 255,
                  colour & 255);
    }

    // The cursor away in the top right corner, over the toolbar strip.
    SetCursorPos(1915, 5);
    const std::string program = std::string(ORBIS_BIN_DIR) + "\\orbishall.exe";
    ProgramProcess process;
    ASSERT_NE(StartMenu(program, folder, process), nullptr);

    // The list occupies canvas rows 509 down to 540 - 26 - 8 * 6 - 7; compare the
    // first column's band, where nothing of the overlay is drawn, until it settles.
    const int32_t bottom = 540 - 26 - 8 * int32_t(listed.size()) - 8;
    int32_t mismatches = 0;
    int32_t ink = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        Sleep(250);
        const ScreenCapture shot = CaptureScreen();
        mismatches = 0;
        ink = 0;
        for (int32_t y = bottom; y <= 509; ++y)
            for (int32_t x = 0; x < 180; ++x) {
                const uint32_t want = CanvasColour(x, y);
                ink += want != 0;
                for (const auto& [sx, sy] : {std::pair{2 * x, 1079 - 2 * y}, std::pair{2 * x + 1, 1078 - 2 * y}})
                    mismatches += shot.At(sx, sy) != want;
            }
        if (mismatches == 0) break;
    }
    EXPECT_GT(ink, 6 * 10) << "the expected list has ink only once the font is in";
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
