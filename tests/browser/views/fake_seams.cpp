#include "fake_seams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

#include "entry_list_fill.h"
#include "menu/browser/entries/folder_scan.h"
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/pictures/picture_fit.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/state/cursor.h"
#include "menu/shell/main_loop.h"
#include "menu/state/menu_state.h"
#include "menu/state/platform.h"

FakeSeams fakeSeams;

namespace {

// The pictures that a landed open has the workers decode ahead may still be decoding
// when the last test ends: the workers are stopped before the fakes they read go.
class StopWorkersAtTheEnd : public testing::Environment {
public:
    void TearDown() override { SetDecodeWorkers(1); }
};

[[maybe_unused]] testing::Environment* const stopWorkers = testing::AddGlobalTestEnvironment(new StopWorkersAtTheEnd);

std::vector<uint8_t> pictureBuffer;

}  // namespace

uint8_t FakeRed(int32_t x, int32_t) { return uint8_t(x * 37 + (x >> 8) * 11); }
uint8_t FakeGreen(int32_t, int32_t y) { return uint8_t(y * 53 + (y >> 8) * 7); }
uint8_t FakeBlue(int32_t x, int32_t y) { return uint8_t((x >> 16) * 29 + (y >> 16) * 61 + 1); }

void MakeFakePicture(int32_t width, int32_t height)
{
    pictureBuffer.assign(size_t(width) * size_t(height) * 4, 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = pictureBuffer.data() + 4 * (size_t(y) * size_t(width) + size_t(x));
            p[0] = FakeRed(x, y);
            p[1] = FakeGreen(x, y);
            p[2] = FakeBlue(x, y);
        }
    pictureLoader.imagePool = pictureBuffer.data();
    thumbnail.width = pictureLoader.pictureWidth = width;
    thumbnail.height = pictureLoader.pictureHeight = height;
    thumbnail.bitsPerPixel = 32;
    thumbnail.reduced = 0;
}

void ResetViews(int32_t canvasWidth, int32_t canvasHeight, const std::vector<std::pair<std::string, int32_t>>& names)
{
    // One worker: the decodes happen in page order, and none is left from a test before.
    HoldDecodes(false);
    SetDecodeWorkers(1);
    const uint64_t filesMade = fakeSeams.filesMade;
    fakeSeams = FakeSeams{};
    fakeSeams.filesMade = filesMade + 1;
    fakeSeams.currentFolder = "D:\\menu";
    ResizeCanvas(menu, canvasWidth, canvasHeight);
    ClearCanvas(menu);
    std::strcpy(menu.startDirectory, "D:\\menu");
    std::strcpy(menu.browseDirectory, "D:\\media");
    ListEntries(names);
    menu.screenMode = 1;
    menu.zoom = 2;
    menu.windowX = menu.windowY = 0;
    menu.listView = 1;
    menu.imageView = 0;
    menu.slideshow = 0;
    menu.gridRedraw = 0;
    menu.currentEntry = 1;
    menu.firstGridEntry = 1;
    menu.listScroll = 0;
    menu.longNames = 0;
    menu.thumbWidth = menu.thumbHeight = 140;
    menu.uiOffsetX = menu.uiOffsetY = 0;
    pictureLoader.imageScale = 4.0f;
    pictureLoader.imagePanFactor = 0;
    pictureLoader.overlayVisible = 1;
    pictureLoader.canDecode = 0;
    pictureBuffer.clear();
    pictureLoader.imagePool = nullptr;
    thumbnail = Thumbnail{};
}

int32_t CursorX() { return fakeSeams.cursorX; }
int32_t CursorY() { return fakeSeams.cursorY; }
int32_t ScreenHeightNow() { return fakeSeams.screenHeight; }
void SleepMilliseconds(int32_t milliseconds) { fakeSeams.sleptMilliseconds += milliseconds; }
int64_t MillisecondsNow() { return fakeSeams.milliseconds; }
void RescanFolder() { ++fakeSeams.rescans; }

int32_t ScanFolder()
{
    ++fakeSeams.scans;
    return menu.entryCount;
}

bool MakeFolderCurrent(const char* folder)
{
    fakeSeams.currentFolder = folder;
    return true;
}

namespace {

std::mutex decodeLock;  // the workers decode at once
std::condition_variable decodesReleased;
std::condition_variable decodesMoved;  // a decode reached the hold, or loaded a name
bool decodesHeld = false;
int32_t decodesWaiting = 0;  // at the hold
std::string heldName;

// The name and the folder of a full path that the grid formed.
std::pair<std::string, std::string> SplitPath(const char* path)
{
    const std::string full = path;
    const size_t slash = full.rfind('\\');
    if (slash == std::string::npos) return {full, ""};
    return {full.substr(slash + 1), full.substr(0, slash)};
}

}  // namespace

void HoldDecodes(bool held)
{
    std::lock_guard<std::mutex> hold(decodeLock);
    decodesHeld = held;
    if (!held) heldName.clear();
    decodesReleased.notify_all();
}

bool DecodeWaitsAtTheHold()
{
    std::unique_lock<std::mutex> hold(decodeLock);
    return decodesMoved.wait_for(hold, std::chrono::seconds(5), [] { return decodesWaiting > 0; });
}

void HoldDecodesOf(const std::string& name)
{
    std::lock_guard<std::mutex> hold(decodeLock);
    heldName = name;
}

std::vector<std::string> LoadedNames(size_t count)
{
    std::unique_lock<std::mutex> hold(decodeLock);
    decodesMoved.wait_for(hold, std::chrono::seconds(5), [count] { return fakeSeams.loadedNames.size() >= count; });
    return fakeSeams.loadedNames;
}

void EnterDecodeApartment() {}

// A picture's stamp changes with its size and with every reset.
bool ReadFileStamp(const char* path, FileStamp& stamp)
{
    std::lock_guard<std::mutex> hold(decodeLock);
    const auto found = fakeSeams.pictures.find(SplitPath(path).first);
    if (found == fakeSeams.pictures.end()) return false;
    stamp = {uint64_t(found->second.width) << 32 | uint32_t(found->second.height), fakeSeams.filesMade};
    return true;
}

bool DecodeCellPicture(const char* path, int32_t cellSize, CellPicture& cell);

// No clip is read on the host: a clip's cell fails, once the holds let its decode go
// as they let a picture's.
bool DecodeClipCell(const char* path, int32_t cellSize, CellPicture&, const std::function<bool()>&)
{
    CellPicture ignored;
    DecodeCellPicture(path, cellSize, ignored);
    return false;
}

bool DecodeCellPicture(const char* path, int32_t cellSize, CellPicture& cell)
{
    FakePicture picture;
    {
        std::unique_lock<std::mutex> hold(decodeLock);
        const auto [name, folder] = SplitPath(path);
        ++decodesWaiting;
        decodesMoved.notify_all();
        decodesReleased.wait(hold, [&name] { return !decodesHeld && name != heldName; });
        --decodesWaiting;
        fakeSeams.loadedNames.push_back(name);
        fakeSeams.loadFolders.push_back(folder);
        decodesMoved.notify_all();
        const auto found = fakeSeams.pictures.find(name);
        if (found == fakeSeams.pictures.end()) return false;
        if (found->second.memoryRunsOut) throw std::bad_alloc();
        picture = found->second;
    }
    // Only the picture's own rows exist: reading any other one is a fault of the caller.
    return SampleCell(picture.width, picture.height, 1, cellSize,
                      [picture](int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx) {
                          if (row < 0 || row >= picture.height) std::abort();
                          for (const int32_t x : columns) {
                              if (x < 0 || x >= picture.width) std::abort();
                              rgbx[0] = FakeRed(x, row);
                              rgbx[1] = FakeGreen(x, row);
                              rgbx[2] = FakeBlue(x, row);
                              rgbx[3] = 0;
                              rgbx += 4;
                          }
                          return true;
                      },
                      cell);
}

namespace {

bool StartedWithin5s(const std::vector<std::string>& starts, const std::string& name)
{
    std::unique_lock<std::mutex> hold(decodeLock);
    return decodesMoved.wait_for(hold, std::chrono::seconds(5), [&starts, &name] {
        return std::find(starts.begin(), starts.end(), name) != starts.end();
    });
}

}  // namespace

bool OpenStarted(const std::string& name)
{
    return StartedWithin5s(fakeSeams.openStarts, name);
}

bool AheadStarted(const std::string& name)
{
    return StartedWithin5s(fakeSeams.aheadStarts, name);
}

bool DecodedAhead(const std::string& name)
{
    std::unique_lock<std::mutex> hold(decodeLock);
    return decodesMoved.wait_for(hold, std::chrono::seconds(5), [&name] {
        return std::find(fakeSeams.aheadEnds.begin(), fakeSeams.aheadEnds.end(), name) != fakeSeams.aheadEnds.end();
    });
}

void ReplacePicture(const std::string& name, FakePicture picture)
{
    std::lock_guard<std::mutex> hold(decodeLock);
    fakeSeams.pictures[name] = picture;
}

size_t OpenStarts()
{
    std::lock_guard<std::mutex> hold(decodeLock);
    return fakeSeams.openStarts.size();
}

std::vector<std::string> AheadStarts()
{
    std::lock_guard<std::mutex> hold(decodeLock);
    return fakeSeams.aheadStarts;
}

// The size as the picture's header tells it: files without one have none.
bool ReadPictureSize(const char* path, int32_t& width, int32_t& height)
{
    std::lock_guard<std::mutex> hold(decodeLock);
    const auto found = fakeSeams.pictures.find(SplitPath(path).first);
    if (found == fakeSeams.pictures.end()) return false;
    width = found->second.width;
    height = found->second.height;
    return true;
}

// Row by row, as the platform's decoder does, asking between rows whether to go on.
// A decode into a pool of its own (a picture decoded ahead) is no open: it is not
// recorded and leaves imagePool and thumbnail alone.
int32_t TextureLoader::DecodePicture(const char* path, Thumbnail& picture, const std::function<bool()>& stillWanted,
                                     PicturePool pool)
{
    const std::string name = SplitPath(path).first;
    FakePicture size;
    {
        std::unique_lock<std::mutex> hold(decodeLock);
        (pool.pixels ? fakeSeams.aheadStarts : fakeSeams.openStarts).push_back(name);
        decodesMoved.notify_all();
        decodesReleased.wait(hold, [&name] { return !decodesHeld && name != heldName; });
        const auto found = fakeSeams.pictures.find(name);
        if (found == fakeSeams.pictures.end()) return 0;
        if (found->second.memoryRunsOut) throw std::bad_alloc();
        size = found->second;
    }
    // As the platform's decode into imagePool counts the ones that began writing it.
    if (!pool.pixels) ++imagePoolStores;
    for (int32_t row = 0; row < size.height; ++row)
        if (!stillWanted()) return 0;
    if (size.failsAfterRows) return 0;
    std::lock_guard<std::mutex> hold(decodeLock);
    if (pool.pixels) {
        if (int64_t(size.width) * size.height > pool.capacity) return 0;
        for (int32_t y = 0; y < size.height; ++y)
            for (int32_t x = 0; x < size.width; ++x) {
                uint8_t* p = pool.pixels + 4 * (size_t(y) * size_t(size.width) + size_t(x));
                p[0] = FakeRed(x, y);
                p[1] = FakeGreen(x, y);
                p[2] = FakeBlue(x, y);
                p[3] = 0;
            }
        picture = {size.width, size.height, 32};
        fakeSeams.aheadEnds.push_back(name);
        decodesMoved.notify_all();
        return 1;
    }
    fakeSeams.openEnds.push_back(name);
    MakeFakePicture(size.width, size.height);
    picture = thumbnail;
    return 1;
}

// A reducible picture larger than the canvas at fit is decoded at its fitted size
// into imagePool, made anew at that size: a draw of it as the whole picture reads
// outside it, which the sanitizer sees.
JpegCellDecode DecodeReducedPicture(const char* path, int32_t canvasWidth, int32_t canvasHeight, Thumbnail& picture,
                                    PictureSize& reduced)
{
    const std::string name = SplitPath(path).first;
    std::lock_guard<std::mutex> hold(decodeLock);
    const auto found = fakeSeams.pictures.find(name);
    if (found == fakeSeams.pictures.end() || !found->second.reducible) return JpegCellDecode::platformDecides;
    const FakePicture& whole = found->second;
    const PictureSize fit = FitSize(whole.width, whole.height, canvasWidth, canvasHeight);
    if (fit.width == whole.width && fit.height == whole.height) return JpegCellDecode::platformDecides;
    fakeSeams.reducedOpens.push_back(name);
    decodesMoved.notify_all();
    ++pictureLoader.imagePoolStores;
    pictureBuffer.assign(size_t(fit.width) * size_t(fit.height) * 4, 255);
    for (size_t i = 0; i < pictureBuffer.size(); i += 4) std::memcpy(&pictureBuffer[i], fakeReducedColour, 3);
    pictureLoader.imagePool = pictureBuffer.data();
    picture = {whole.width, whole.height, 32, 1};
    reduced = fit;
    return JpegCellDecode::decoded;
}

// imagePool made anew at the picture's own size, as a decode into it makes it.
void TakeIntoImagePool(const uint8_t* pixels, const Thumbnail& picture)
{
    std::lock_guard<std::mutex> hold(decodeLock);
    pictureBuffer.assign(pixels, pixels + size_t(picture.width) * size_t(picture.height) * 4);
    pictureLoader.imagePool = pictureBuffer.data();
    pictureLoader.pictureWidth = picture.width;
    pictureLoader.pictureHeight = picture.height;
}
