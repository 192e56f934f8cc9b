// Host fakes of what the views reach outside the portable code: a settable cursor
// and screen, a folder switch, a scan and a rescan that only record, and a picture decoder
// that makes synthetic pictures in a buffer of exactly their size (so that the
// sanitizer sees any read outside the picture).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct FakePicture {
    int32_t width = 0;
    int32_t height = 0;
    bool memoryRunsOut = false;  // its decodes throw std::bad_alloc
    bool failsAfterRows = false;  // an open writes rows of imagePool, then fails
    bool reducible = false;  // a JPEG that an open at fit decodes reduced, in fakeReducedColour
};

// Every pixel of a reduced decode: no pixel of a whole one is this colour.
constexpr uint8_t fakeReducedColour[3] = {1, 2, 250};

struct FakeSeams {
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    int32_t screenHeight = 1080;
    int32_t sleptMilliseconds = 0;
    int64_t milliseconds = 0;  // what the clock reads
    int32_t rescans = 0;
    int32_t scans = 0;  // folders entered: the list stays as it is
    std::string currentFolder;
    std::map<std::string, FakePicture> pictures;  // by entry name; others fail to decode
    std::vector<std::string> loadedNames;         // every cell decode, in the order the workers take them
    std::vector<std::string> loadFolders;         // the folder of the path of each of them
    std::vector<std::string> openStarts;          // every decode of an opened picture that started
    std::vector<std::string> openEnds;            // and every one that decoded all its rows
    std::vector<std::string> reducedOpens;        // every open decoded reduced, for its fit
    std::vector<std::string> aheadStarts;         // every decode of a picture ahead that started
    std::vector<std::string> aheadEnds;           // every picture decoded ahead, whole
    uint64_t filesMade = 0;  // every reset makes new files: no cell kept before matches them
};

extern FakeSeams fakeSeams;

// The colour that the fake decoder gives the source pixel (x, y): every pixel of a
// picture below 2^24 pixels a side differs from its neighbours.
uint8_t FakeRed(int32_t x, int32_t y);
uint8_t FakeGreen(int32_t x, int32_t y);
uint8_t FakeBlue(int32_t x, int32_t y);

// While held, every decode waits before it starts, or for an opened picture before
// its first row: pictures that have not landed. Releasing them also releases the
// decodes held by name.
void HoldDecodes(bool held);
// True once a worker's decode waits at the hold, within 5 s: a decode under way.
bool DecodeWaitsAtTheHold();
// Until HoldDecodes(false), the decodes of files of this name wait likewise.
void HoldDecodesOf(const std::string& name);
// Whether a decode of an opened picture of that name has started, once one has (or
// 5 s have passed).
bool OpenStarted(const std::string& name);
// The same for a decode ahead.
bool AheadStarted(const std::string& name);

// Whether a picture of that name has been decoded ahead, once it has (or 5 s have passed).
bool DecodedAhead(const std::string& name);
// The file of that name written anew, as another program would while the menu runs.
void ReplacePicture(const std::string& name, FakePicture picture);
// How many decodes of opened pictures have started so far.
size_t OpenStarts();
// The names of the decodes ahead that have started so far.
std::vector<std::string> AheadStarts();

// The names of every cell decode so far, once there are at least `count` of them (or
// 5 s have passed): workers may still be decoding.
std::vector<std::string> LoadedNames(size_t count);

// Fills the picture buffer and thumbnail as a decode of that size would.
void MakeFakePicture(int32_t width, int32_t height);

// A canvas of that size, the list view of `names` (kinds from the map: 0 folder,
// 1 file) in D:\media with the menu in D:\menu, everything else as after start-up.
void ResetViews(int32_t canvasWidth, int32_t canvasHeight, const std::vector<std::pair<std::string, int32_t>>& names);
