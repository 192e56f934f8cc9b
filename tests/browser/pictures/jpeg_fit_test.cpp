// A JPEG photo opened for the single image at fit, on the decode workers as a click
// opens it: decoded by libjpeg-turbo at the smallest scale M/8 that still covers its
// fit and averaged to that, it equals djpeg's decode at that scale averaged here; a
// turned one likewise, compared as shown. One that libjpeg-turbo refuses is decoded
// whole by the platform and fitted from that.
#include <gtest/gtest.h>

#include <string>

#include "browser/browser_test_support.h"
#include "djpeg_reference.h"
#include "landing_deadline.h"
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/pictures/texture_loader.h"

namespace {

const std::string photos = WindowsPath(ORBIS_FIT_DIR);
const std::string references = WindowsPath(ORBIS_DJPEG_DIR);
constexpr int32_t canvasWidth = 960, canvasHeight = 540;

// The photo opened at fit on the canvas, landed.
void OpenAtFit(const std::string& name)
{
    FitOpensTo(canvasWidth, canvasHeight);
    QueuePictureOpen((photos + "\\" + name).c_str(), true);
    LandingDeadline landing;
    DecodeState opened;
    while ((opened = TakeOpenedPicture()) == DecodeState::outstanding)
        ASSERT_TRUE(landing.Wait()) << name << " had not landed after a minute";
    ASSERT_EQ(opened, DecodeState::decoded);
}

// fittedPicture against `shown` averaged to width x height here, exactly; the fourth
// byte 255.
void ExpectFitOf(const TurnedPicture& shown, int32_t width, int32_t height)
{
    ASSERT_EQ(fittedPicture.canvasWidth, canvasWidth);
    ASSERT_EQ(fittedPicture.canvasHeight, canvasHeight);
    ASSERT_EQ(fittedPicture.width, width);
    ASSERT_EQ(fittedPicture.height, height);
    int32_t mismatches = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = fittedPicture.pixels.data() + 4 * (size_t(y) * size_t(width) + size_t(x));
            const uint32_t got = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            const uint32_t want = MeanAt(shown, width, height, x, y);
            if ((got != want || p[3] != 255) && ++mismatches <= 4)
                ADD_FAILURE() << "pixel " << x << ", " << y << " is " << std::hex << got << " (fourth byte "
                              << int(p[3]) << "), want " << want;
        }
    EXPECT_EQ(mismatches, 0);
}

struct FitCase {
    const char* name;
    int32_t orientation;  // as its Exif block says
    int32_t shownWidth, shownHeight;
    int32_t fitWidth, fitHeight;  // on the 960 x 540 canvas
    int32_t eighths;              // the scale that covers the fit
};

// 1600 x 1200, stored alike: upright at 4/8 (800 x 600 for 720 x 540); turned a quarter
// at 3/8 (450 x 600 as shown, for 405 x 540).
TEST(JpegFit, EqualsDjpegAtTheFitsScaleAveraged)
{
    PrepareMenu();
    const FitCase cases[] = {{"photo.jpg", 1, 1600, 1200, 720, 540, 4}, {"turned.jpg", 6, 1200, 1600, 405, 540, 3}};
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenAtFit(c.name);
        EXPECT_EQ(thumbnail.reduced, 1) << "not decoded at a reduced scale";
        EXPECT_EQ(thumbnail.width, c.shownWidth);
        EXPECT_EQ(thumbnail.height, c.shownHeight);
        const int32_t eighths = FitScaleEighths(c.shownWidth, c.shownHeight, c.fitWidth, c.fitHeight);
        ASSERT_EQ(eighths, c.eighths);
        TurnedPicture decoded;
        ASSERT_TRUE(ReadDjpegReference(references, c.name, eighths, decoded)) << c.name << " at " << eighths << "/8";
        ExpectFitOf(TurnedByOrientation(decoded, c.orientation), c.fitWidth, c.fitHeight);
    }
}

// Progressive in more scans than libjpeg-turbo is given: the platform's decode of it,
// whole in imagePool, averaged here.
TEST(JpegFit, ARefusedOneIsDecodedWholeByThePlatform)
{
    PrepareMenu();
    OpenAtFit("many-scans.jpg");
    EXPECT_EQ(thumbnail.reduced, 0);
    Thumbnail picture;
    ASSERT_EQ(pictureLoader.DecodePicture((photos + "\\many-scans.jpg").c_str(), picture), 1);
    ASSERT_EQ(picture.width, 1600);
    ASSERT_EQ(picture.height, 1200);
    ExpectFitOf(ImagePoolPicture(picture), 720, 540);
}

}  // namespace
