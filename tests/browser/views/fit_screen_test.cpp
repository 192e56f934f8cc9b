// The single image seen whole, on the running menu's screen: a 4000 x 3000 photo
// written here (coloured quadrants and one of one-pixel checks) and its turned twin
// (stored the same, Exif orientation 6: 3000 x 4000 shown), opened from the grid by a
// click and by Enter, zoomed and panned by the keys, stepped from one to the other;
// and a JPEG photo, seen whole from libjpeg-turbo's reduced decode, then at its own
// size. What the screen should show is computed here from the fixture, and for the
// JPEG from djpeg's decode and the platform codec's.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "djpeg_reference.h"
#include "folder_listing.h"
#include "menu/browser/pictures/wic_decode_win32.h"
#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu_end_check.h"
#include "menu_screen.h"
#include "picture_files.h"
#include "turned_picture.h"

namespace {

const std::string folder = WindowsPath(ORBIS_WORK_DIR "/fit");
constexpr int32_t storedWidth = 4000, storedHeight = 3000;
constexpr uint32_t yellow = 0xFFFF00;

// Top left red, top right green, bottom left blue, bottom right black and white checks.
TurnedPicture Fixture()
{
    TurnedPicture picture{storedWidth, storedHeight, std::vector<uint32_t>(size_t(storedWidth) * storedHeight)};
    for (int32_t top = 0; top < storedHeight; ++top)
        for (int32_t x = 0; x < storedWidth; ++x) {
            const bool right = x >= storedWidth / 2, bottom = top >= storedHeight / 2;
            uint32_t colour = right ? 0x20E020 : 0xE02020;
            if (bottom) colour = right ? ((x + top) % 2 ? 0xFFFFFF : 0x000000) : 0x2020E0;
            picture.pixels[size_t(top) * storedWidth + x] = colour;
        }
    return picture;
}

std::vector<uint8_t> RgbBytes(const TurnedPicture& picture)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(picture.pixels.size() * 3);
    for (const uint32_t p : picture.pixels) {
        bytes.push_back(uint8_t(p >> 16));
        bytes.push_back(uint8_t(p >> 8));
        bytes.push_back(uint8_t(p));
    }
    return bytes;
}

// Where the overlay draws over the picture: the status lines at the top, the credit
// lines at the bottom left, the cursor's cross.
bool UnderOverlay(int32_t x, int32_t y, POINT cursor)
{
    return y >= canvasHeight - 40 || (y < 40 && x < 330) || (std::abs(x - cursor.x) <= 6 && std::abs(y - cursor.y) <= 6);
}

class FitScreen : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        stored = new TurnedPicture(Fixture());
        turned = new TurnedPicture(TurnedByOrientation(*stored, 6));
    }
    static void TearDownTestSuite()
    {
        delete stored;
        delete turned;
    }

    void SetUp() override
    {
        ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
        ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
        CreateDirectoryA(WindowsPath(ORBIS_WORK_DIR).c_str(), nullptr);
        CreateDirectoryA(folder.c_str(), nullptr);
        ASSERT_TRUE(CopyFileA(WindowsPath(ORBIS_BIN_DIR "/orbishall.exe").c_str(),
                              (folder + "\\orbishall.exe").c_str(), FALSE));
        WritePictures();
        if (HasFatalFailure()) return;
        ResizeCanvas(menu, canvasWidth, canvasHeight);
        ASSERT_NE(window = StartMenu(folder + "\\orbishall.exe", folder, process), nullptr);
        ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == window; }, 5000)) << "the menu is not in front";
    }

    void TearDown() override
    {
        if (process.hProcess) {
            EXPECT_TRUE(EndMenu(window, process.hProcess));
        }
        for (const std::string& name : written) DeleteFileA((folder + "\\" + name).c_str());
    }

    // The folder's pictures, written for the test (and removed after it), and their entries.
    virtual void WritePictures()
    {
        const std::vector<uint8_t> rgb = RgbBytes(*stored);
        written = {"a.tif", "b.tif"};
        ASSERT_TRUE(WriteBytes(folder + "\\a.tif", MakeTiff(storedWidth, storedHeight, rgb)));
        ASSERT_TRUE(WriteBytes(folder + "\\b.tif", MakeTiff(storedWidth, storedHeight, rgb, 6)));
        const std::vector<Listed> listed = Enumerate(folder);
        aEntry = EntryOf(listed, "a.tif");
        bEntry = EntryOf(listed, "b.tif");
        ASSERT_GT(aEntry, 0);
        ASSERT_EQ(bEntry, aEntry + 1) << "the two pictures are not neighbours in the folder";
    }

    // The cursor as the menu reads it now, in canvas pixels.
    POINT CanvasCursor()
    {
        POINT at;
        GetCursorPos(&at);
        return {std::clamp<LONG>(at.x / zoom, 0, canvasWidth - 1),
                std::clamp<LONG>(canvasHeight - 1 - at.y / zoom, 0, canvasHeight - 1)};
    }

    // Canvas points of the shot, every `step` pixels, where `expected` gives a colour
    // (-1 for black) and the shot shows another; the overlay's places left out.
    template <typename Expected>
    int32_t WrongPoints(const ScreenCapture& shot, int32_t step, Expected expected)
    {
        const POINT cursor = CanvasCursor();
        int32_t wrong = 0;
        for (int32_t y = 1; y < canvasHeight; y += step)
            for (int32_t x = 1; x < canvasWidth; x += step) {
                if (UnderOverlay(x, y, cursor)) continue;
                wrong += ScreenAt(shot, x, y) != expected(x, y);
            }
        return wrong;
    }

    // The picture whole, fitted (fitWidth x fitHeight), centred, averaged; black
    // beside it. Waits up to 20 s for it.
    bool FitShows(const TurnedPicture& shown, int32_t fitWidth, int32_t fitHeight)
    {
        const int32_t x0 = (canvasWidth - fitWidth) / 2, y0 = (canvasHeight - fitHeight) / 2;
        const auto expected = [&](int32_t x, int32_t y) -> uint32_t {
            if (x < x0 || x >= x0 + fitWidth || y < y0 || y >= y0 + fitHeight) return 0;
            return MeanAt(shown, fitWidth, fitHeight, x - x0, y - y0);
        };
        int32_t wrong = -1;
        const bool shows = WaitFor(
            [&] {
                const ScreenCapture shot = CaptureScreen();
                // Its edge columns, each side of them, and points all over.
                wrong = WrongPoints(shot, 7, expected);
                for (const int32_t x : {x0 - 1, x0, x0 + fitWidth - 1, x0 + fitWidth})
                    for (int32_t y = 50; y < canvasHeight - 50; y += 5) wrong += ScreenAt(shot, x, y) != expected(x, y);
                return wrong == 0;
            },
            20000);
        if (!shows) ADD_FAILURE() << wrong << " points differ from the fitted picture";
        return shows;
    }

    // The picture at imageScale d with its first block at (x0, y0): canvas pixel
    // (x, y) shows picture pixel (d q, d j) for block (q, j).
    bool ScaledShows(const TurnedPicture& shown, int32_t d, int32_t x0, int32_t y0)
    {
        const auto expected = [&](int32_t x, int32_t y) -> uint32_t {
            const int32_t u = (x - x0) / 2 * d, v = (y - y0) / 2 * d;
            if (x < x0 || y < y0 || u >= shown.width || v >= shown.height) return 0;
            return shown.AtFromBottom(u, v);
        };
        int32_t wrong = -1;
        const bool shows = WaitFor(
            [&] {
                wrong = WrongPoints(CaptureScreen(), 5, expected);
                return wrong == 0;
            },
            10000);
        if (!shows) ADD_FAILURE() << wrong << " points differ from the picture at scale " << d;
        return shows;
    }

    bool StatusShows(const std::string& name, const std::string& size, const std::string& place)
    {
        return WaitFor(
            [&] {
                const ScreenCapture shot = CaptureScreen();
                return InkShows(shot, name, 12, canvasHeight - 22, yellow) &&
                       InkShows(shot, size, 12, canvasHeight - 30, yellow) &&
                       InkShows(shot, place, 228, canvasHeight - 11, yellow);
            },
            10000);
    }

    // The grid cell of entry `entry` on the page from entry 1: its bottom-left corner.
    POINT Cell(int32_t entry)
    {
        const int32_t k = entry - 1;
        return {140 * (k % 6) + 10, canvasHeight - 30 - 140 * (k / 6) - 141};
    }

    static TurnedPicture* stored;
    static TurnedPicture* turned;
    ProgramProcess process;
    HWND window = nullptr;
    std::vector<std::string> written;
    int32_t aEntry = 0, bEntry = 0;
};

TurnedPicture* FitScreen::stored = nullptr;
TurnedPicture* FitScreen::turned = nullptr;

TEST_F(FitScreen, WholeUprightCentredThenZoomedPannedAndStepped)
{
    // The grid; a click on the first photo's cell once its picture shows there (its
    // bottom-left quadrant is blue).
    PressKey(window, 'T');
    const POINT cell = Cell(aEntry);
    ASSERT_TRUE(WaitFor([&] { return ScreenAt(CaptureScreen(), cell.x + 20, cell.y + 20) == 0x2020E0; }, 20000))
        << "the photo's cell did not fill";
    RightClickCanvas(window, cell.x + 20, cell.y + 20);
    ASSERT_TRUE(FitShows(*stored, 720, 540)) << "the photo opened by a click is not whole";
    EXPECT_TRUE(StatusShows("a.tif", "4000x3000", "1 of 2  fit"));

    // Let the cursor settle where the menu reads it, so that it stays put while the
    // keys zoom and pan.
    WaitPasses(window, 30);
    PressKey(window, VK_UP);
    ASSERT_TRUE(ScaledShows(*stored, 4, -520, -480)) << "Up did not zoom to half about the middle";
    EXPECT_TRUE(StatusShows("a.tif", "4000x3000", "1 of 2  1:2"));
    PressKey(window, VK_RIGHT);
    ASSERT_TRUE(ScaledShows(*stored, 4, -760, -480)) << "Right did not pan a quarter of the screen";
    PressKey(window, VK_RIGHT);
    PressKey(window, VK_RIGHT);
    ASSERT_TRUE(ScaledShows(*stored, 4, -1040, -480)) << "the pan did not stop at the right edge";
    PressKey(window, VK_NEXT);
    ASSERT_TRUE(ScaledShows(*stored, 4, -1040, -345)) << "Page Down did not show more of its bottom";
    PressKey(window, VK_DOWN);
    ASSERT_TRUE(FitShows(*stored, 720, 540)) << "Down did not come back to fit";

    // Right at fit: the turned twin, upright, at fit.
    PressKey(window, VK_RIGHT);
    ASSERT_TRUE(FitShows(*turned, 405, 540)) << "Right did not step to the turned photo whole";
    EXPECT_TRUE(StatusShows("b.tif", "3000x4000", "2 of 2  fit"));

    // Back to the grid, focused on it, and open by Enter with the cursor in a corner.
    PressKey(window, VK_BACK);
    const POINT corner = ScreenPointOf(0, canvasHeight - 1);
    WaitPasses(window, 2, &corner);
    PressKey(window, VK_RETURN);
    ASSERT_TRUE(FitShows(*turned, 405, 540)) << "the turned photo opened by Enter is not whole";
    EXPECT_TRUE(StatusShows("b.tif", "3000x4000", "2 of 2  fit"));
}

// A 1600 x 1200 noisy JPEG photo made by the picture tests' build (photo.jpg), alone
// in the folder as c.jpg.
class JpegFitScreen : public FitScreen {
protected:
    // Not the TIFFs' pictures.
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}

    void WritePictures() override
    {
        written = {"c.jpg"};
        ASSERT_TRUE(CopyFileA((photos + "\\photo.jpg").c_str(), (folder + "\\c.jpg").c_str(), FALSE));
        cEntry = EntryOf(Enumerate(folder), "c.jpg");
        ASSERT_GT(cEntry, 0);
    }

    // The platform codec's whole decode of the photo, rows top first.
    TurnedPicture CodecPicture() const
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const std::wstring path(photos.begin(), photos.end());
        WicPicture codec;
        TurnedPicture picture;
        if (!OpenThroughWic((path + L"\\photo.jpg").c_str(), codec)) return picture;
        std::vector<uint8_t> row(size_t(codec.width) * 4);
        picture = {codec.width, codec.height, {}};
        for (int32_t top = 0; top < codec.height; ++top) {
            if (!ReadWicRow(codec, codec.height - 1 - top, row.data())) return TurnedPicture{};
            for (int32_t x = 0; x < codec.width; ++x)
                picture.pixels.push_back(uint32_t(row[4 * x]) << 16 | uint32_t(row[4 * x + 1]) << 8 | row[4 * x + 2]);
        }
        return picture;
    }

    const std::string photos = WindowsPath(ORBIS_FIT_DIR);
    int32_t cEntry = 0;
};

// Seen whole: djpeg's decode at 4/8 (800 x 600, the smallest eighth that covers 720 x
// 540), averaged. Key 2 then shows the photo's own pixels, the platform codec's whole
// decode, following the cursor (its centre at three times the cursor less the canvas).
TEST_F(JpegFitScreen, WholeFromItsReducedDecodeThenItsOwnPixelsAtKey2)
{
    const int32_t eighths = FitScaleEighths(1600, 1200, 720, 540);
    ASSERT_EQ(eighths, 4);
    TurnedPicture reduced;
    ASSERT_TRUE(ReadDjpegReference(WindowsPath(ORBIS_DJPEG_FIT_DIR), "photo.jpg", eighths, reduced));
    const TurnedPicture own = CodecPicture();
    ASSERT_EQ(own.width, 1600);
    ASSERT_EQ(own.height, 1200);

    PressKey(window, 'T');
    const POINT cell = Cell(cEntry);
    ASSERT_TRUE(WaitFor([&] { return ScreenAt(CaptureScreen(), cell.x + 20, cell.y + 20) != 0; }, 20000))
        << "the photo's cell did not fill";
    RightClickCanvas(window, cell.x + 20, cell.y + 20);
    ASSERT_TRUE(FitShows(reduced, 720, 540)) << "the photo seen whole is not its reduced decode averaged";
    EXPECT_TRUE(StatusShows("c.jpg", "1600x1200", "1 of 1  fit"));

    const POINT middle = ScreenPointOf(canvasWidth / 2, canvasHeight / 2);
    WaitPasses(window, 2, &middle);
    PressKey(window, '2');
    const POINT cursor = CanvasCursor();
    ASSERT_TRUE(ScaledShows(own, 2, 3 * cursor.x - canvasWidth - 800, 3 * cursor.y - canvasHeight - 600))
        << "key 2 does not show the photo's own pixels";
    EXPECT_TRUE(StatusShows("c.jpg", "1600x1200", "1 of 1  1:1"));
}

}  // namespace
