// Which names get a picture once the codecs' extension lists have been added, as
// the codec registry gives them.
#include <gtest/gtest.h>

#include <string>

#include "menu/browser/pictures/picture_extensions.h"
#include "menu/browser/pictures/texture_loader.h"

namespace {

bool Classified(const char* name)
{
    pictureLoader.ClassifyPicture(name);
    return pictureLoader.canDecode == 1;
}

// One process adds to one table that never shrinks: the cases run in this order.
TEST(PictureExtensions, CodecListsOfBothSeparatorsAddTheirExtensions)
{
    for (const char* name : {"a.bmp", "a.JPG", "a.Jpeg"}) EXPECT_TRUE(Classified(name)) << name;
    for (const char* name : {"a.png", "a.dib", "a.jfif", "a.tif", "a.tga"}) EXPECT_FALSE(Classified(name)) << name;

    AddPictureExtensions(".bmp,.dib,.rle");
    AddPictureExtensions(".jpg;.jpeg;.jfif");
    AddPictureExtensions(".png");
    AddPictureExtensions("tif;tiff");        // without the dots
    AddPictureExtensions(",;.;;,.tga,");     // empty names between the separators
    AddPictureExtensions(".abcdefghijklmno;.abcdefghijklmnop");  // 15 and 16 characters
    AddPictureExtensions("");

    const struct {
        const char* name;
        bool picture;
    } rows[] = {
        {"a.dib", true},   {"a.RLE", true},    {"a.jfif", true},  {"a.JFIF", true},     {"a.png", true},
        {"a.Png", true},   {"a.tif", true},    {"a.tiff", true},  {"a.tga", true},      {"a.bmp", true},
        {"a.jpeg", true},  {"a.gif", false},   {"a.", false},     {"a", false},         {"png", false},
        {"a.png.txt", false}, {"a.pn", false}, {"a.pngx", false}, {"a.abcdefghijklmno", true},
        {"a.abcdefghijklmnop", false},         {"a.,tga", false}, {"a.tga,", false},
    };
    for (const auto& row : rows) EXPECT_EQ(Classified(row.name), row.picture) << row.name;

    // The table is full at maxPictureExtensions: later names are passed over, and the
    // earlier ones still count.
    std::string many;
    for (size_t i = 0; i < maxPictureExtensions; ++i) many += ".x" + std::to_string(i) + ";";
    AddPictureExtensions(many.c_str());
    EXPECT_TRUE(Classified("a.x0"));
    EXPECT_FALSE(Classified(("a.x" + std::to_string(maxPictureExtensions - 1)).c_str()));
    EXPECT_TRUE(Classified("a.png"));
    EXPECT_TRUE(Classified("a.jpg"));
}

// Clips are listed apart; an extension that a picture codec claims stays a picture's,
// whichever list named it first.
TEST(PictureExtensions, ClipExtensionsAreClipsUnlessAPictureClaimsThem)
{
    EXPECT_FALSE(IsClipExtension("mp4"));
    AddClipExtensions(".mp4;.MPG;avi,.jpg;.png;.webm");
    AddPictureExtensions(".webm;.png");
    const struct {
        const char* extension;
        bool clip;
    } rows[] = {
        {"mp4", true}, {"MP4", true}, {"mpg", true}, {"avi", true}, {"jpg", false},
        {"png", false}, {"webm", false}, {"mov", false}, {"", false},
    };
    for (const auto& row : rows) EXPECT_EQ(IsClipExtension(row.extension), row.clip) << row.extension;
    EXPECT_FALSE(Classified("a.mp4")) << "a clip is no picture";
}

}  // namespace
