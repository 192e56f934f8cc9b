#include "menu/browser/pictures/decode_queue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "menu/browser/pictures/cell_cache.h"
#include "menu/browser/pictures/jpeg_cell_decode.h"
#include "menu/browser/pictures/picture_extensions.h"
#include "menu/browser/pictures/picture_fit.h"
#include "menu/browser/pictures/texture_loader.h"

namespace {

// Enough for several pages of the largest cells, small beside imagePool.
constexpr size_t cellCacheBytes = 64u * 1024 * 1024;

// The pictures decoded ahead for the single image: up to 32 megapixels each, in memory
// of each picture's own size, held only while the single image is shown.
constexpr int64_t aheadPixels = 32 * 1024 * 1024;
constexpr int32_t aheadCount = 2;

// A prefetch only fills the cache: the page it belongs to is not shown yet. A picture
// ahead is decoded whole into memory of its own, for an open that may come.
// A fit reduces the picture already in imagePool for another canvas.
enum class JobKind { cell, prefetch, open, ahead, fit };

enum class AheadState { empty, queued, decoding, decoded, failed };

struct AheadPicture {
    std::string path;
    uint64_t generation = 0;
    AheadState state = AheadState::empty;
    FileStamp stamp;  // the file's as it was decoded
    Thumbnail picture;
    std::unique_ptr<uint8_t[]> pixels;  // the decoded picture's, in imagePool's layout
    size_t pixelBytes = 0;              // what pixels holds
    bool copying = false;               // an open copies it: it is not taken for another
};

struct DecodeJob {
    JobKind kind;
    uint64_t generation;
    int32_t slot;
    int32_t cellSize;
    std::string path;
    bool fitOnly = false;    // an open for the single image at fit: as much as its fit needs
    Thumbnail picture = {};  // a fit's picture in imagePool
    int32_t canvasWidth = 0;  // a fit's canvas
    int32_t canvasHeight = 0;
};

struct CellSlot {
    DecodeState state = DecodeState::none;
    CellPicture picture;
};

struct DecodeWork {
    std::mutex lock;  // guards everything below but the workers and imagePoolLock
    std::condition_variable jobQueued;
    std::condition_variable jobLanded;
    std::deque<DecodeJob> jobs;
    std::vector<CellSlot> cells;
    CellCache cache{cellCacheBytes};
    uint64_t gridGeneration = 0;
    uint64_t openGeneration = 0;
    DecodeState openState = DecodeState::none;
    std::string openPath;  // the current open's file
    bool openFitOnly = false;  // the current open's
    bool imagePoolHoldsLanded = false;  // nothing has written over the last open taken
    Thumbnail openedPicture;  // the landed open's, taken into thumbnail on the main thread
    // What opens are fitted to, and the fit of the last open or refit: written only
    // under imagePoolLock, by the open or fit that is current, and swapped into
    // fittedPicture on the main thread once that one has landed.
    int32_t fitWidth = 0;
    int32_t fitHeight = 0;
    FittedPicture fitted;
    DecodeState fitState = DecodeState::none;  // of a refit of the picture shown
    AheadPicture ahead[aheadCount];
    std::condition_variable aheadEnded;  // a decode ahead ended, or the open changed
    uint64_t landings = 0;
    // The files being decoded for cells, with their cell sizes: a second job for one
    // of them waits for that decode and takes its cell from the cache.
    std::vector<std::pair<std::string, int32_t>> decoding;
    std::condition_variable decodeEnded;
    bool stopping = false;
    // imagePool holds one picture: one open decodes into it at a time, and only while
    // it is still the current one.
    std::mutex imagePoolLock;
    std::vector<std::thread> workers;  // only the main thread starts and stops them
};

// Never destroyed: workers may still be decoding when the program ends, and the
// process ends them.
DecodeWork& work = *new DecodeWork;

// No allocation failure in a decode ends the menu: a picture of imagePool's size can
// need more memory than a 32-bit process finds, and then it fails as an undecodable
// file does.
template <typename Decode>
bool DecodeWithinMemory(Decode decode)
{
    try {
        return decode();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void Land(std::unique_lock<std::mutex>&)
{
    ++work.landings;
    work.jobLanded.notify_all();
}

bool GridCurrent(const DecodeJob& job)
{
    std::lock_guard<std::mutex> check(work.lock);
    return job.generation == work.gridGeneration;
}

// From the cache when the file is unchanged since its cell was kept; decoded and
// kept otherwise, even when its page has been abandoned meanwhile (a clip's frame
// only while its page is still the one shown: a clip costs a reader for a while). A file is decoded
// by one worker at a time: the next page decoding ahead and the cells that ] queues
// for it meet on the same files.
void DecodeCell(std::unique_lock<std::mutex>& hold, const DecodeJob& job)
{
    hold.unlock();
    FileStamp stamp;
    const bool stamped = ReadFileStamp(job.path.c_str(), stamp);
    CellPicture picture;
    hold.lock();
    const std::pair<std::string, int32_t> file{job.path, job.cellSize};
    work.decodeEnded.wait(hold, [&file] {
        return std::find(work.decoding.begin(), work.decoding.end(), file) == work.decoding.end();
    });
    bool decoded = stamped && work.cache.Find(job.path, stamp, job.cellSize, picture);
    if (!decoded) {
        work.decoding.push_back(file);
        hold.unlock();
        decoded = DecodeWithinMemory([&] {
            return IsClipExtension(FileExtension(job.path.c_str()))
                       ? DecodeClipCell(job.path.c_str(), job.cellSize, picture, [&job] { return GridCurrent(job); })
                       : DecodeCellPicture(job.path.c_str(), job.cellSize, picture);
        });
        hold.lock();
        if (decoded && stamped) work.cache.Keep(job.path, stamp, job.cellSize, picture);
        work.decoding.erase(std::find(work.decoding.begin(), work.decoding.end(), file));
        work.decodeEnded.notify_all();
    }
    if (job.kind == JobKind::prefetch || job.generation != work.gridGeneration) return;
    CellSlot& slot = work.cells[size_t(job.slot)];
    slot.state = decoded ? DecodeState::decoded : DecodeState::failed;
    slot.picture = std::move(picture);
    Land(hold);
}

// imagePool's picture reduced into work.fitted, at the size `picture` takes fitted to
// the canvas; imagePool holds it `pooled` large: its own size, or any size down to the
// fitted one. With imagePoolLock held. A fit that finds no memory keeps the canvas it
// was for and no pixels.
void FitImagePool(const Thumbnail& picture, PictureSize pooled, int32_t canvasWidth, int32_t canvasHeight)
{
    FittedPicture& fitted = work.fitted;
    const PictureSize size = FitSize(picture.width, picture.height, canvasWidth, canvasHeight);
    fitted.canvasWidth = canvasWidth;
    fitted.canvasHeight = canvasHeight;
    const bool room = DecodeWithinMemory([&] {
        fitted.pixels.resize(size_t(size.width) * size_t(size.height) * 4);
        return true;
    });
    fitted.width = room ? size.width : 0;
    fitted.height = room ? size.height : 0;
    if (!room) return;
    // In bands of rows on helper threads, so that the fit adds little to an open; a
    // band whose thread cannot be had is made here.
    const SourcePicture source{pictureLoader.imagePool, pooled.width, pooled.height, picture.bitsPerPixel / 8};
    const int32_t bands = std::clamp(int32_t(std::thread::hardware_concurrency()), 1, 8);
    const auto band = [&](int32_t b) {
        AveragePicture(source, size.width, size.height, fitted.pixels.data(), size.height * b / bands,
                       size.height * (b + 1) / bands);
    };
    std::vector<std::thread> helpers;
    for (int32_t b = 1; b < bands; ++b) {
        try {
            helpers.emplace_back(band, b);
        } catch (const std::system_error&) {
            band(b);
        }
    }
    band(0);
    for (std::thread& helper : helpers) helper.join();
}

bool OpenCurrent(uint64_t generation)
{
    std::lock_guard<std::mutex> check(work.lock);
    return generation == work.openGeneration;
}

AheadPicture* AheadHolding(const std::string& path)
{
    for (AheadPicture& ahead : work.ahead)
        if (ahead.state != AheadState::empty && ahead.path == path) return &ahead;
    return nullptr;
}

// A picture decoded ahead, or being decoded, is taken from there while its file is
// unchanged; one still queued is decoded here at once instead. Asks between the rows
// whether the open is still the current one: an abandoned open lets go of imagePool at
// once, for the next picture.
void DecodeOpen(std::unique_lock<std::mutex>& hold, const DecodeJob& job)
{
    hold.unlock();
    FileStamp stamp;
    const bool stamped = ReadFileStamp(job.path.c_str(), stamp);
    hold.lock();
    AheadPicture* ahead = AheadHolding(job.path);
    if (ahead && ahead->state == AheadState::decoding)
        work.aheadEnded.wait(hold, [&] {
            return ahead->state != AheadState::decoding || job.generation != work.openGeneration;
        });
    const bool fromAhead = ahead && ahead->path == job.path && ahead->state == AheadState::decoded && stamped &&
                           ahead->stamp == stamp && job.generation == work.openGeneration;
    Thumbnail picture;
    PictureSize pooled{0, 0};  // what imagePool holds of it
    if (fromAhead) {
        picture = ahead->picture;
        ahead->copying = true;
    }
    const int32_t fitWidth = work.fitWidth;
    const int32_t fitHeight = work.fitHeight;
    hold.unlock();
    bool decoded = false;
    bool poolWritten = false;
    {
        std::lock_guard<std::mutex> pool(work.imagePoolLock);
        const uint64_t stores = pictureLoader.imagePoolStores;
        if (fromAhead) {
            TakeIntoImagePool(ahead->pixels.get(), picture);
            decoded = poolWritten = true;
        } else if (OpenCurrent(job.generation)) {
            decoded = DecodeWithinMemory([&] {
                // At fit a JPEG decodes at the scale its fit needs; the platform
                // decodes it whole where libjpeg-turbo leaves it that.
                if (job.fitOnly) {
                    const JpegCellDecode reduced =
                        DecodeReducedPicture(job.path.c_str(), fitWidth, fitHeight, picture, pooled);
                    if (reduced != JpegCellDecode::platformDecides) return reduced == JpegCellDecode::decoded;
                }
                return pictureLoader.DecodePicture(job.path.c_str(), picture,
                                                   [&job] { return OpenCurrent(job.generation); }) == 1;
            });
            poolWritten = pictureLoader.imagePoolStores != stores;
        }
        if (picture.reduced == 0) pooled = {picture.width, picture.height};
        if (decoded && OpenCurrent(job.generation)) FitImagePool(picture, pooled, fitWidth, fitHeight);
    }
    hold.lock();
    if (fromAhead) {
        ahead->copying = false;
        // Let go of while it was copied: the single image was left.
        if (ahead->state == AheadState::empty) ahead->pixels.reset();
    }
    // An abandoned open may have written over the picture last taken as well.
    if (poolWritten) work.imagePoolHoldsLanded = false;
    if (job.generation != work.openGeneration) return;
    work.openState = decoded ? DecodeState::decoded : DecodeState::failed;
    if (decoded) work.openedPicture = picture;
    Land(hold);
}

bool AheadCurrent(const DecodeJob& job)
{
    std::lock_guard<std::mutex> check(work.lock);
    return job.generation == work.ahead[size_t(job.slot)].generation;
}

// Stops between rows once its place is wanted for another picture or for none. The
// size comes from the file's header first: a picture larger than a place holds, or one
// whose header tells no size, is not decoded ahead, and an open of it decodes it from
// the file. The memory is the picture's own size, taken only for the decode.
void DecodeAhead(std::unique_lock<std::mutex>& hold, const DecodeJob& job)
{
    AheadPicture& ahead = work.ahead[size_t(job.slot)];
    if (job.generation != ahead.generation) return;
    ahead.state = AheadState::decoding;
    hold.unlock();
    Thumbnail picture;
    FileStamp stamp;
    int32_t width = 0, height = 0;
    std::unique_ptr<uint8_t[]> pixels;
    bool decoded = false;
    if (ReadFileStamp(job.path.c_str(), stamp) && ReadPictureSize(job.path.c_str(), width, height) && width > 0 &&
        height > 0 && int64_t(width) * int64_t(height) <= aheadPixels) {
        const int64_t capacity = int64_t(width) * int64_t(height);
        pixels.reset(new (std::nothrow) uint8_t[size_t(capacity) * 4]);
        if (pixels && AheadCurrent(job))
            decoded = DecodeWithinMemory([&] {
                return pictureLoader.DecodePicture(job.path.c_str(), picture, [&job] { return AheadCurrent(job); },
                                                   {pixels.get(), capacity}) == 1;
            });
    }
    hold.lock();
    if (job.generation == ahead.generation) {
        ahead.state = decoded ? AheadState::decoded : AheadState::failed;
        ahead.stamp = stamp;
        ahead.picture = picture;
        if (decoded) {
            ahead.pixels = std::move(pixels);
            ahead.pixelBytes = size_t(width) * size_t(height) * 4;
        }
    }
    work.aheadEnded.notify_all();
}

// The picture shown, fitted again for another canvas, unless another open came since.
void FitAgain(std::unique_lock<std::mutex>& hold, const DecodeJob& job)
{
    hold.unlock();
    {
        std::lock_guard<std::mutex> pool(work.imagePoolLock);
        if (OpenCurrent(job.generation))
            FitImagePool(job.picture, {job.picture.width, job.picture.height}, job.canvasWidth, job.canvasHeight);
    }
    hold.lock();
    if (job.generation != work.openGeneration) return;
    work.fitState = DecodeState::decoded;
    Land(hold);
}

void WorkerLoop()
{
    EnterDecodeApartment();
    std::unique_lock<std::mutex> hold(work.lock);
    for (;;) {
        work.jobQueued.wait(hold, [] { return work.stopping || !work.jobs.empty(); });
        if (work.stopping) return;
        const DecodeJob job = std::move(work.jobs.front());
        work.jobs.pop_front();
        if (job.kind == JobKind::open) DecodeOpen(hold, job);
        else if (job.kind == JobKind::ahead) DecodeAhead(hold, job);
        else if (job.kind == JobKind::fit) FitAgain(hold, job);
        else DecodeCell(hold, job);
    }
}

void DropJobs(JobKind kind)
{
    work.jobs.erase(std::remove_if(work.jobs.begin(), work.jobs.end(),
                                   [kind](const DecodeJob& job) { return job.kind == kind; }),
                    work.jobs.end());
}

void StartWorkers(int32_t count)
{
    for (int32_t i = 0; i < count; ++i) work.workers.emplace_back(WorkerLoop);
}

void StartWorkersOnFirstUse()
{
    if (work.workers.empty()) StartWorkers(std::max(1, int32_t(std::thread::hardware_concurrency())));
}

void ChangeOpen()
{
    ++work.openGeneration;
    DropJobs(JobKind::open);
    DropJobs(JobKind::fit);
    work.fitState = DecodeState::none;
    work.aheadEnded.notify_all();
}

}  // namespace

void StartGridDecodes(int32_t cellCount)
{
    std::lock_guard<std::mutex> hold(work.lock);
    ++work.gridGeneration;
    DropJobs(JobKind::cell);
    DropJobs(JobKind::prefetch);
    work.cells.assign(size_t(cellCount), CellSlot{});
}

void QueueCellDecode(int32_t slot, const char* path, int32_t cellSize)
{
    StartWorkersOnFirstUse();
    std::lock_guard<std::mutex> hold(work.lock);
    work.cells[size_t(slot)].state = DecodeState::outstanding;
    work.jobs.push_back({JobKind::cell, work.gridGeneration, slot, cellSize, path});
    work.jobQueued.notify_one();
}

void QueueCellPrefetch(const char* path, int32_t cellSize)
{
    StartWorkersOnFirstUse();
    std::lock_guard<std::mutex> hold(work.lock);
    work.jobs.push_back({JobKind::prefetch, work.gridGeneration, 0, cellSize, path});
    work.jobQueued.notify_one();
}

DecodeState TakeLandedCell(int32_t slot, CellPicture& picture)
{
    std::lock_guard<std::mutex> hold(work.lock);
    CellSlot& cell = work.cells[size_t(slot)];
    const DecodeState state = cell.state;
    if (state == DecodeState::decoded) picture = std::move(cell.picture);
    if (state == DecodeState::decoded || state == DecodeState::failed) cell = CellSlot{};
    return state;
}

void QueuePictureOpen(const char* path, bool fitOnly)
{
    StartWorkersOnFirstUse();
    std::lock_guard<std::mutex> hold(work.lock);
    // Asked for again while it decodes (a held key, a second click): it goes on. A
    // whole picture serves a fit as well.
    const bool opening = work.openState == DecodeState::outstanding || work.openState == DecodeState::decoded;
    if (opening && work.openPath == path && (fitOnly || !work.openFitOnly)) return;
    ChangeOpen();
    work.openPath = path;
    work.openFitOnly = fitOnly;
    work.openState = DecodeState::outstanding;
    work.jobs.push_front({JobKind::open, work.openGeneration, 0, 0, path, fitOnly});
    work.jobQueued.notify_one();
}

void AbandonPictureOpen()
{
    std::lock_guard<std::mutex> hold(work.lock);
    if (work.openState == DecodeState::none) return;
    ChangeOpen();
    work.openState = DecodeState::none;
}

DecodeState TakeOpenedPicture()
{
    std::lock_guard<std::mutex> hold(work.lock);
    const DecodeState state = work.openState;
    if (state == DecodeState::decoded) {
        thumbnail = work.openedPicture;
        std::swap(fittedPicture, work.fitted);
        work.imagePoolHoldsLanded = true;
    }
    if (state == DecodeState::decoded || state == DecodeState::failed) work.openState = DecodeState::none;
    return state;
}

bool PictureOpenOutstanding()
{
    std::lock_guard<std::mutex> hold(work.lock);
    return work.openState == DecodeState::outstanding;
}

bool ImagePoolHoldsLastOpened()
{
    std::lock_guard<std::mutex> hold(work.lock);
    return work.imagePoolHoldsLanded;
}

// A picture already held, or on its way, keeps its place; the others' places are
// taken for the rest, but not one that an open is copying.
void QueuePicturesAhead(const char* previous, const char* next)
{
    StartWorkersOnFirstUse();
    std::lock_guard<std::mutex> hold(work.lock);
    const std::string wanted[2] = {previous, next};
    bool kept[aheadCount] = {};
    bool held[2] = {};
    for (int32_t w = 0; w < 2; ++w) {
        held[w] = wanted[w].empty();
        for (int32_t a = 0; a < aheadCount && !held[w]; ++a)
            if (!kept[a] && work.ahead[a].state != AheadState::empty && work.ahead[a].path == wanted[w])
                held[w] = kept[a] = true;
    }
    for (int32_t w = 0; w < 2; ++w)
        for (int32_t a = 0; a < aheadCount && !held[w]; ++a) {
            AheadPicture& ahead = work.ahead[a];
            if (kept[a] || ahead.copying) continue;
            ahead.path = wanted[w];
            ++ahead.generation;
            ahead.state = AheadState::queued;
            ahead.pixels.reset();
            work.jobs.push_back({JobKind::ahead, ahead.generation, a, 0, ahead.path});
            work.jobQueued.notify_one();
            held[w] = kept[a] = true;
        }
    // An open that waited for a place's decode no longer does.
    work.aheadEnded.notify_all();
}

void FitOpensTo(int32_t canvasWidth, int32_t canvasHeight)
{
    std::lock_guard<std::mutex> hold(work.lock);
    work.fitWidth = canvasWidth;
    work.fitHeight = canvasHeight;
}

bool FitShownPicture(int32_t canvasWidth, int32_t canvasHeight)
{
    std::lock_guard<std::mutex> hold(work.lock);
    work.fitWidth = canvasWidth;
    work.fitHeight = canvasHeight;
    if (work.fitState == DecodeState::decoded) {
        std::swap(fittedPicture, work.fitted);
        work.fitState = DecodeState::none;
    }
    if (fittedPicture.canvasWidth == canvasWidth && fittedPicture.canvasHeight == canvasHeight) return true;
    if (thumbnail.reduced == 0 && work.openState == DecodeState::none && work.fitState == DecodeState::none) {
        StartWorkersOnFirstUse();
        work.fitState = DecodeState::outstanding;
        DecodeJob job{JobKind::fit, work.openGeneration, 0, 0, ""};
        job.picture = thumbnail;
        job.canvasWidth = canvasWidth;
        job.canvasHeight = canvasHeight;
        work.jobs.push_front(std::move(job));
        work.jobQueued.notify_one();
    }
    return false;
}

// A decode under way stops between rows; the memory of one that an open is copying
// goes when the copy ends.
void DropPicturesAhead()
{
    std::lock_guard<std::mutex> hold(work.lock);
    DropJobs(JobKind::ahead);
    for (AheadPicture& ahead : work.ahead) {
        if (ahead.state == AheadState::empty) continue;
        ++ahead.generation;
        ahead.state = AheadState::empty;
        ahead.path.clear();
        if (!ahead.copying) ahead.pixels.reset();
    }
    work.aheadEnded.notify_all();
}

int64_t AheadBytesHeld()
{
    std::lock_guard<std::mutex> hold(work.lock);
    int64_t bytes = 0;
    for (const AheadPicture& ahead : work.ahead)
        if (ahead.pixels) bytes += int64_t(ahead.pixelBytes);
    return bytes;
}

bool WaitForLanding(int32_t milliseconds)
{
    std::unique_lock<std::mutex> hold(work.lock);
    const uint64_t before = work.landings;
    return work.jobLanded.wait_for(hold, std::chrono::milliseconds(milliseconds),
                                   [before] { return work.landings != before; });
}

void SetDecodeWorkers(int32_t count)
{
    {
        std::lock_guard<std::mutex> hold(work.lock);
        ++work.gridGeneration;
        ++work.openGeneration;
        for (AheadPicture& ahead : work.ahead) {
            ++ahead.generation;
            ahead.state = AheadState::empty;
        }
        work.jobs.clear();
        work.cells.clear();
        work.openState = DecodeState::none;
        work.fitState = DecodeState::none;
        work.stopping = true;
        work.jobQueued.notify_all();
    }
    for (std::thread& worker : work.workers) worker.join();
    work.workers.clear();
    // No open copies from them now.
    for (AheadPicture& ahead : work.ahead) ahead.pixels.reset();
    work.stopping = false;
    StartWorkers(count);
}
