#include "menu/browser/pictures/decode_queue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "menu/browser/pictures/cell_cache.h"
#include "menu/browser/pictures/texture_loader.h"

namespace {

// Enough for several pages of the largest cells, small beside imagePool.
constexpr size_t cellCacheBytes = 64u * 1024 * 1024;

// A prefetch only fills the cache: the page it belongs to is not shown yet.
enum class JobKind { cell, prefetch, open };

struct DecodeJob {
    JobKind kind;
    uint64_t generation;
    int32_t slot;
    int32_t cellSize;
    std::string path;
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
    uint64_t landings = 0;
    // The files being decoded for cells, with their cell sizes: a second job for one
    // of them waits for that decode and takes its cell from the cache.
    std::vector<std::pair<std::string, int32_t>> decoding;
    std::condition_variable decodeEnded;
    bool stopping = false;
    // imagePool holds one picture: one open decodes into it at a time, and only while
    // it is still the current one.
    std::mutex imagePoolLock;
    std::vector<std::thread> workers;  // only the hook thread starts and stops them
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

// From the cache when the file is unchanged since its cell was kept; decoded and
// kept otherwise, even when its page has been abandoned meanwhile. A file is decoded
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
        decoded = DecodeWithinMemory([&] { return DecodeCellPicture(job.path.c_str(), job.cellSize, picture); });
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

bool OpenCurrent(uint64_t generation)
{
    std::lock_guard<std::mutex> check(work.lock);
    return generation == work.openGeneration;
}

// Asks between the rows whether the open is still the current one: an abandoned open
// lets go of imagePool at once, for the next click's picture.
void DecodeOpen(std::unique_lock<std::mutex>& hold, const DecodeJob& job)
{
    hold.unlock();
    bool decoded = false;
    {
        std::lock_guard<std::mutex> pool(work.imagePoolLock);
        if (OpenCurrent(job.generation)) {
            Thumbnail picture;
            decoded = DecodeWithinMemory([&] {
                return pictureLoader.DecodePicture(job.path.c_str(), picture,
                                                   [&job] { return OpenCurrent(job.generation); }) == 1;
            });
            if (decoded) thumbnail = picture;
        }
    }
    hold.lock();
    if (job.generation != work.openGeneration) return;
    work.openState = decoded ? DecodeState::decoded : DecodeState::failed;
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

void QueuePictureOpen(const char* path)
{
    StartWorkersOnFirstUse();
    std::lock_guard<std::mutex> hold(work.lock);
    ++work.openGeneration;
    DropJobs(JobKind::open);
    work.openState = DecodeState::outstanding;
    work.jobs.push_front({JobKind::open, work.openGeneration, 0, 0, path});
    work.jobQueued.notify_one();
}

void AbandonPictureOpen()
{
    std::lock_guard<std::mutex> hold(work.lock);
    if (work.openState == DecodeState::none) return;
    ++work.openGeneration;
    DropJobs(JobKind::open);
    work.openState = DecodeState::none;
}

DecodeState TakeOpenedPicture()
{
    std::lock_guard<std::mutex> hold(work.lock);
    const DecodeState state = work.openState;
    if (state == DecodeState::decoded || state == DecodeState::failed) work.openState = DecodeState::none;
    return state;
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
        work.jobs.clear();
        work.cells.clear();
        work.openState = DecodeState::none;
        work.stopping = true;
        work.jobQueued.notify_all();
    }
    for (std::thread& worker : work.workers) worker.join();
    work.workers.clear();
    work.stopping = false;
    StartWorkers(count);
}
