// A clip's cell: one frame read through Media Foundation's source reader and sampled
// as a picture's cell is. Under Wine a cut clip can make the reader's open never
// return, and no call cancels it, so each read runs on a thread of its own that the
// worker waits for with a deadline and then leaves to its fate. Four or more readers
// opening at once deadlock there; two never did.
#include <windows.h>
#include <mfapi.h>
#include <mferror.h>
#include <mfidl.h>
#include <mfreadwrite.h>
#include <propidl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/pictures/holders_win32.h"
#include "menu/browser/pictures/iso_media_check.h"
#include "menu/browser/pictures/yuv_frame.h"

namespace {

constexpr int32_t concurrentReaders = 2;
// A reader that has not given its frame by then is taken as stuck: a 720p clip's open,
// seek and read take a tenth of a second, the first open in a process up to 0.4 s.
constexpr auto readerDeadline = std::chrono::seconds(5);
constexpr auto wantedCheck = std::chrono::milliseconds(50);
// A read no longer wanted ends at its next step, within a tenth of a second unless it
// is stuck: it is waited for that long, so that no reader outlives its page for long.
constexpr auto abandonGrace = std::chrono::milliseconds(250);

const DWORD videoStream = DWORD(MF_SOURCE_READER_FIRST_VIDEO_STREAM);

// One read, shared by the worker that waits for it and the thread that does it, which
// may outlive the worker's interest.
struct ClipRead {
    std::wstring path;
    int32_t cellSize = 0;
    bool wanted = true;  // false once its page is left: the reader stops at its next step
    bool left = false;   // the worker no longer waits for it
    bool done = false;
    bool decoded = false;
    CellPicture cell;
};

struct Readers {
    std::mutex lock;  // guards every ClipRead's wanted, done and decoded too
    std::condition_variable changed;
    int32_t running = 0;
    int32_t leftRunning = 0;  // given up on, and not ended yet
    bool started = false;     // a reader has run in this process
};

// Never destroyed: a stuck reader's thread still refers to it when the program ends.
Readers& readers = *new Readers;

bool StillWanted(const ClipRead& read)
{
    std::lock_guard<std::mutex> hold(readers.lock);
    return read.wanted;
}

// The first video stream alone, in a YUV layout the conversion knows: Wine's source
// gives no RGB, and NV12 is what every decoder offers.
bool ChooseLayout(IMFSourceReader* reader, YuvLayout& layout)
{
    if (FAILED(reader->SetStreamSelection(DWORD(MF_SOURCE_READER_ALL_STREAMS), FALSE)) ||
        FAILED(reader->SetStreamSelection(videoStream, TRUE)))
        return false;
    for (const auto& [subtype, chosen] : {std::pair{MFVideoFormat_NV12, YuvLayout::nv12},
                                          std::pair{MFVideoFormat_YUY2, YuvLayout::yuy2}}) {
        ComHolder<IMFMediaType> type;
        if (FAILED(MFCreateMediaType(&type.pointer)) ||
            FAILED(type.pointer->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video)) ||
            FAILED(type.pointer->SetGUID(MF_MT_SUBTYPE, subtype)))
            return false;
        if (SUCCEEDED(reader->SetCurrentMediaType(videoStream, nullptr, type.pointer))) {
            layout = chosen;
            return true;
        }
    }
    return false;
}

// The frame's size, rows and colours as the current type says; the matrix by the
// frame's height where it does not say (Wine's types never do), limited range unless
// it says full, and rows packed at the frame's width where it gives no stride.
bool DescribeFrame(IMFSourceReader* reader, YuvFrame& frame)
{
    ComHolder<IMFMediaType> type;
    UINT32 width = 0, height = 0;
    if (FAILED(reader->GetCurrentMediaType(videoStream, &type.pointer)) ||
        FAILED(MFGetAttributeSize(type.pointer, MF_MT_FRAME_SIZE, &width, &height)) || width == 0 || height == 0 ||
        width > 16384 || height > 16384)
        return false;
    frame.width = int32_t(width);
    frame.height = int32_t(height);
    const int32_t packed = frame.layout == YuvLayout::yuy2 ? 2 * frame.width : frame.width;
    const int32_t stride = int32_t(MFGetAttributeUINT32(type.pointer, MF_MT_DEFAULT_STRIDE, UINT32(packed)));
    frame.stride = stride >= packed ? stride : packed;
    const UINT32 matrix = MFGetAttributeUINT32(type.pointer, MF_MT_YUV_MATRIX, MFVideoTransferMatrix_Unknown);
    frame.matrix = matrix == MFVideoTransferMatrix_BT709   ? YuvMatrix::bt709
                   : matrix == MFVideoTransferMatrix_BT601 ? YuvMatrix::bt601
                                                           : MatrixForHeight(frame.height);
    frame.fullRange = MFGetAttributeUINT32(type.pointer, MF_MT_VIDEO_NOMINAL_RANGE, MFNominalRange_Unknown) ==
                      MFNominalRange_0_255;
    return true;
}

// A tenth into the clip, where it says how long it is and can seek.
void SeekToATenth(IMFSourceReader* reader)
{
    PROPVARIANT duration;
    PropVariantInit(&duration);
    if (SUCCEEDED(reader->GetPresentationAttribute(DWORD(MF_SOURCE_READER_MEDIASOURCE), MF_PD_DURATION,
                                                   &duration)) &&
        duration.vt == VT_UI8 && duration.uhVal.QuadPart > 0) {
        PROPVARIANT position;
        PropVariantInit(&position);
        position.vt = VT_I8;
        position.hVal.QuadPart = LONGLONG(duration.uhVal.QuadPart / 10);
        reader->SetCurrentPosition(GUID_NULL, position);
    }
    PropVariantClear(&duration);
}

// The next frame; false at the stream's end or on an error. Gaps and ticks, which
// carry no frame, are read past.
bool ReadFrame(IMFSourceReader* reader, const ClipRead& read, ComHolder<IMFSample>& sample)
{
    for (int32_t tries = 0; tries < 64 && StillWanted(read); ++tries) {
        DWORD flags = 0;
        LONGLONG time = 0;
        if (FAILED(reader->ReadSample(videoStream, 0, nullptr, &flags, &time, &sample.pointer)) ||
            (flags & (MF_SOURCE_READERF_ERROR | MF_SOURCE_READERF_ENDOFSTREAM)))
            return false;
        if (sample.pointer) return true;
    }
    return false;
}

// MPEG-1 seeks under Wine may end the stream at once while the seek says it went
// well: the first frame then, from the start.
bool ReadFrameATenthIn(IMFSourceReader* reader, const ClipRead& read, ComHolder<IMFSample>& sample)
{
    SeekToATenth(reader);
    if (ReadFrame(reader, read, sample)) return true;
    if (!StillWanted(read)) return false;
    PROPVARIANT start;
    PropVariantInit(&start);
    start.vt = VT_I8;
    start.hVal.QuadPart = 0;
    return SUCCEEDED(reader->SetCurrentPosition(GUID_NULL, start)) && ReadFrame(reader, read, sample);
}

bool SampleFrame(IMFSample* sample, YuvFrame& frame, int32_t cellSize, CellPicture& cell)
{
    ComHolder<IMFMediaBuffer> buffer;
    BYTE* bytes = nullptr;
    DWORD length = 0;
    if (FAILED(sample->ConvertToContiguousBuffer(&buffer.pointer)) ||
        FAILED(buffer.pointer->Lock(&bytes, nullptr, &length)))
        return false;
    frame.bytes = bytes;
    const bool sampled = length >= YuvFrameBytes(frame) &&
                         SampleCell(frame.width, frame.height, 1, cellSize,
                                    [&frame](int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx) {
                                        ReadYuvSamples(frame, row, columns, rgbx);
                                        return true;
                                    },
                                    cell);
    buffer.pointer->Unlock();
    return sampled;
}

bool ReadClipCell(ClipRead& read)
{
    ComHolder<IMFSourceReader> reader;
    YuvFrame frame;
    ComHolder<IMFSample> sample;
    return SUCCEEDED(MFCreateSourceReaderFromURL(read.path.c_str(), nullptr, &reader.pointer)) &&
           StillWanted(read) && ChooseLayout(reader.pointer, frame.layout) && DescribeFrame(reader.pointer, frame) &&
           ReadFrameATenthIn(reader.pointer, read, sample) && StillWanted(read) &&
           SampleFrame(sample.pointer, frame, read.cellSize, read.cell);
}

// Started once and never shut down: the platform's start costs the first open in a
// process a tenth of a second, and would be paid again each time the last reader ended.
bool MediaStarted()
{
    static const bool started = SUCCEEDED(MFStartup(MF_VERSION, MFSTARTUP_NOSOCKET));
    return started;
}

void ReaderThread(std::shared_ptr<ClipRead> read)
{
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    const bool decoded = MediaStarted() && ReadClipCell(*read);
    if (com) CoUninitialize();
    std::lock_guard<std::mutex> hold(readers.lock);
    read->decoded = decoded;
    read->done = true;
    --readers.running;
    if (read->left) --readers.leftRunning;
    readers.changed.notify_all();
}

// A file that cannot be opened here is no clip either.
bool CutOrUnopened(const wchar_t* path)
{
    FileHolder file{CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)};
    LARGE_INTEGER size;
    if (file.file == INVALID_HANDLE_VALUE || !GetFileSizeEx(file.file, &size)) return true;
    return IsoMediaCut(uint64_t(size.QuadPart), [&file](uint64_t at, uint8_t* bytes, size_t count) {
        LARGE_INTEGER position;
        position.QuadPart = LONGLONG(at);
        DWORD read = 0;
        return SetFilePointerEx(file.file, position, nullptr, FILE_BEGIN) &&
               ReadFile(file.file, bytes, DWORD(count), &read, nullptr) && read == count;
    });
}

}  // namespace

bool DecodeClipCell(const char* path, int32_t cellSize, CellPicture& cell, const std::function<bool()>& stillWanted)
{
    auto read = std::make_shared<ClipRead>();
    read->cellSize = cellSize;
    wchar_t widePath[MAX_PATH * 4];
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, int(std::size(widePath))) == 0) return false;
    read->path = widePath;
    if (CutOrUnopened(widePath)) return false;

    std::unique_lock<std::mutex> hold(readers.lock);
    // Readers stuck for good keep their places: with every place so held, no clip
    // gets a frame any more in this run.
    while (readers.running >= concurrentReaders) {
        if (readers.leftRunning >= concurrentReaders) return false;
        readers.changed.wait_for(hold, wantedCheck);
        hold.unlock();
        const bool wanted = stillWanted();
        hold.lock();
        if (!wanted) return false;
    }
    ++readers.running;
    readers.started = true;
    try {
        std::thread(ReaderThread, read).detach();
    } catch (const std::system_error&) {
        --readers.running;
        return false;
    }
    auto giveUpAt = std::chrono::steady_clock::now() + readerDeadline;
    while (!read->done && std::chrono::steady_clock::now() < giveUpAt) {
        readers.changed.wait_for(hold, wantedCheck);
        if (!read->wanted) continue;
        hold.unlock();
        const bool wanted = stillWanted();
        hold.lock();
        if (wanted) continue;
        read->wanted = false;
        giveUpAt = std::min(giveUpAt, std::chrono::steady_clock::now() + abandonGrace);
    }
    if (!read->done) {
        read->wanted = false;
        read->left = true;
        ++readers.leftRunning;
        return false;
    }
    if (read->decoded) cell = std::move(read->cell);
    return read->decoded;
}

bool ClipReadersLeftRunning()
{
    std::lock_guard<std::mutex> hold(readers.lock);
    return readers.leftRunning > 0;
}

void EndPastClipReaders(int status)
{
    {
        std::lock_guard<std::mutex> hold(readers.lock);
        if (!readers.started) return;
    }
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), UINT(status));
}
