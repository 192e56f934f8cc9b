// Cut ISO media files told from whole ones by their top-level boxes, on files built
// here box by box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "menu/browser/pictures/iso_media_check.h"

namespace {

using Bytes = std::vector<uint8_t>;

void PutBox(Bytes& file, const char* type, uint64_t size, size_t bodyBytes, bool large = false)
{
    const uint32_t small = large ? 1 : uint32_t(size);
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(uint8_t(small >> shift));
    file.insert(file.end(), type, type + 4);
    if (large)
        for (int shift = 56; shift >= 0; shift -= 8) file.push_back(uint8_t(size >> shift));
    file.insert(file.end(), bodyBytes, 0);
}

bool Cut(const Bytes& file)
{
    return IsoMediaCut(file.size(), [&file](uint64_t at, uint8_t* bytes, size_t count) {
        if (at > file.size() || count > file.size() - at) return false;
        std::memcpy(bytes, file.data() + at, count);
        return true;
    });
}

// ftyp, moov and mdat as a camera writes them: 24 + 100 + 1000 bytes.
Bytes Whole()
{
    Bytes file;
    PutBox(file, "ftyp", 24, 16);
    PutBox(file, "moov", 100, 92);
    PutBox(file, "mdat", 1000, 992);
    return file;
}

TEST(IsoMediaCheck, WholeFilesPassAndCutOnesAreTold)
{
    EXPECT_FALSE(Cut(Whole()));
    Bytes cut = Whole();
    cut.resize(cut.size() - 1);
    EXPECT_TRUE(Cut(cut)) << "the media box lacks its last byte";
    cut.resize(24 + 100 + 5);
    EXPECT_TRUE(Cut(cut)) << "the file ends inside a box's header";
    cut.resize(24 + 50);
    EXPECT_TRUE(Cut(cut)) << "the file ends inside the index";

    Bytes toTheEnd = Whole();
    // mdat's size 0: it runs to the file's end.
    for (int i = 0; i < 4; ++i) toTheEnd[size_t(24 + 100 + i)] = 0;
    toTheEnd.resize(toTheEnd.size() - 300);
    EXPECT_FALSE(Cut(toTheEnd));

    Bytes large;
    PutBox(large, "ftyp", 24, 16);
    PutBox(large, "mdat", 16 + 40, 40, true);
    EXPECT_FALSE(Cut(large));
    large.resize(large.size() - 1);
    EXPECT_TRUE(Cut(large)) << "a 64-bit size past the end";

    Bytes broken = Whole();
    broken[24 + 3] = 4;  // moov's size 4, shorter than its own header
    EXPECT_TRUE(Cut(broken));
}

// MPEG and AVI files, and one too short to tell, are the reader's to judge.
TEST(IsoMediaCheck, OtherFilesAreLeftToTheReader)
{
    Bytes mpeg = {0x00, 0x00, 0x01, 0xBA, 0x44, 0x00, 0x04, 0x00, 0x04, 0x01};
    EXPECT_FALSE(Cut(mpeg));
    const std::string riff = "RIFF\x10\0\0\0AVI LIST";
    EXPECT_FALSE(Cut(Bytes(riff.begin(), riff.end())));
    EXPECT_FALSE(Cut(Bytes{0, 0, 0}));
    Bytes ftypOnlyCut;
    PutBox(ftypOnlyCut, "ftyp", 24, 10);
    EXPECT_TRUE(Cut(ftypOnlyCut));
}

}  // namespace
