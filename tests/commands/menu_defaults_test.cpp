// The start-up's defaults over the fake platform: the canvas of screen mode 1 on
// screens of each parity, the start folder and the code page.
#include <gtest/gtest.h>

#include <string>

#include "fake_seams.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/shell/menu_defaults.h"
#include "menu/state/menu_state.h"

namespace {

// A screen size given to the fakes and the canvas that ResetMenuDefaults must make of it. For an
// odd size the half is rounded down and then lessened by one: 1365 gives 682, then 681, and 767
// gives 383, then 382.
struct ScreenCase {
    int32_t screenWidth;
    int32_t screenHeight;
    int32_t canvasWidth;
    int32_t canvasHeight;
};

// Half of each dimension, one less when the dimension is odd.
const ScreenCase screenCases[] = {
    {1920, 1080, 960, 540},
    {1366, 768, 683, 384},
    {1365, 767, 681, 382},
};

}  // namespace

TEST(MenuDefaults, ScreenModeOneOnTheScreenOfTheMoment)
{
    for (const ScreenCase& row : screenCases) {
        ResetMenu();
        fakeScreenWidth = row.screenWidth;
        fakeScreenHeight = row.screenHeight;
        // This and the next two lines set values that differ from the defaults, so the checks
        // below pass only if ResetMenuDefaults really writes them.
        menu.listView = 0;
        menu.zoom = 1;
        menu.keyTable['A'] = 1;
        ResetMenuDefaults();
        SCOPED_TRACE(std::to_string(row.screenWidth) + " x " + std::to_string(row.screenHeight));
        EXPECT_EQ(menu.screenWidth, row.screenWidth);
        EXPECT_EQ(menu.screenHeight, row.screenHeight);
        EXPECT_EQ(menu.canvasWidth, row.canvasWidth);
        EXPECT_EQ(menu.canvasHeight, row.canvasHeight);
        EXPECT_EQ(menu.screenMode, 1);
        EXPECT_EQ(menu.zoom, 2);
        EXPECT_EQ(menu.thumbWidth, 140);
        EXPECT_EQ(menu.thumbHeight, 140);
        EXPECT_EQ(menu.listView, 1);
        EXPECT_EQ(menu.imageView, 0);
        EXPECT_EQ(menu.gridRedraw, 0);
        EXPECT_EQ(menu.currentEntry, 1);
        EXPECT_EQ(menu.firstGridEntry, 1);
        EXPECT_EQ(menu.keyTable['A'], 0);
        // The start-up's own scale: switching to mode 1 later, through SwitchScreenMode, gives 3.0
        // instead.
        EXPECT_EQ(pictureLoader.imageScale, 4.0f);
        EXPECT_EQ(pictureLoader.overlayVisible, 1);
    }
}

TEST(MenuDefaults, BrowsingStartsInTheCurrentFolderInItsCodePage)
{
    for (const bool utf8 : {false, true}) {
        ResetMenu();
        // The bytes C3 A9 are one accented letter in UTF-8. Both rounds expect them back
        // unchanged, so the code page sets the flag and never converts the path.
        fakeCurrentFolder = "C:\\Users\\\xC3\xA9t\xC3\xA9";
        fakeUtf8CodePage = utf8;
        ResetMenuDefaults();
        EXPECT_EQ(std::string(menu.startDirectory), fakeCurrentFolder);
        EXPECT_EQ(std::string(menu.browseDirectory), fakeCurrentFolder);
        EXPECT_EQ(menu.utf8CodePage, utf8 ? 1 : 0);
    }
}
