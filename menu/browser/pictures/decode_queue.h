// Pictures decoded on worker threads, so that the main loop never stops pumping and
// presenting: the cells of the grid page being drawn and the one picture that a
// click opens in the single-image view. The main thread queues them and takes
// what has landed. Whatever belongs to an abandoned page or open is dropped, and a
// worker that finishes one late throws its result away.
#pragma once
#include <cstdint>
#include <functional>

#include "menu/browser/pictures/cell_cache.h"
#include "menu/browser/pictures/cell_picture.h"
#include "menu/browser/pictures/jpeg_cell_decode.h"
#include "menu/browser/pictures/picture_fit.h"

struct Thumbnail;

enum class DecodeState : int32_t { none, outstanding, decoded, failed };

// Abandons every cell of the previous page and makes cellCount empty slots; 0 only
// abandons.
void StartGridDecodes(int32_t cellCount);
// Queues the cell picture of the file at path (a full path) for slot.
void QueueCellDecode(int32_t slot, const char* path, int32_t cellSize);
// Queues the file at path to be decoded into the cache only, behind everything else;
// the next page's start drops what has not begun.
void QueueCellPrefetch(const char* path, int32_t cellSize);
// The slot's state; when it is decoded, its picture is moved into `picture` and the
// slot is empty afterwards.
DecodeState TakeLandedCell(int32_t slot, CellPicture& picture);

// Abandons any earlier open and queues the file at path, ahead of the cells, to be
// decoded into imagePool and thumbnail. The file already being opened goes on as it is.
// fitOnly for the single image at fit: a JPEG is then decoded only as far as its fit
// needs (DecodeReducedPicture), and imagePool holds it reduced.
void QueuePictureOpen(const char* path, bool fitOnly);
void AbandonPictureOpen();
// The open's state; decoded means imagePool and thumbnail now hold the picture. A
// landed open is taken once: the state is none afterwards.
DecodeState TakeOpenedPicture();
// True while an open decodes into imagePool: imagePool is then no picture to draw.
bool PictureOpenOutstanding();
// The opened picture is fitted (fittedPicture) on the worker that decoded it, and
// taken with it. Opens queued from now on are fitted to this canvas too.
void FitOpensTo(int32_t canvasWidth, int32_t canvasHeight);
// True when fittedPicture is the picture shown (thumbnail, in imagePool) fitted to this
// canvas. Otherwise, unless an open is under way, a worker fits it anew, and a later
// call takes the result; but not a picture held reduced (Thumbnail::reduced): that one
// is fitted anew by opening it again.
bool FitShownPicture(int32_t canvasWidth, int32_t canvasHeight);
// True while imagePool still holds the picture of the last open taken: no open since,
// failed or abandoned, has written a row of it.
bool ImagePoolHoldsLastOpened();
// Decodes the pictures at these full paths ("" for none) ahead, whole, behind every
// other job and into memory of their own, so that an open of either lands at once.
void QueuePicturesAhead(const char* previous, const char* next);
// The single image is left: what is queued ahead is dropped, a decode ahead under way
// stops between rows, and the memory of the pictures decoded ahead goes.
void DropPicturesAhead();
// The memory that the pictures decoded ahead hold.
int64_t AheadBytesHeld();

// Waits until something lands, at most that long; false when nothing did.
bool WaitForLanding(int32_t milliseconds);
// Replaces the workers by `count` new ones (the first queued job starts one per
// processor), after abandoning everything outstanding.
void SetDecodeWorkers(int32_t count);

// What the platform provides the workers with (picture_decode_win32.cpp).
// Called once on each worker before its first decode.
void EnterDecodeApartment();
// The file's size and last-write time; false when it cannot be read.
bool ReadFileStamp(const char* path, FileStamp& stamp);
// Decodes the file at path and samples it for a cell of cellSize; false when it
// cannot be decoded or is larger than imagePool holds. Runs on any worker at once.
bool DecodeCellPicture(const char* path, int32_t cellSize, CellPicture& cell);
// Reads one frame of the clip at path, about a tenth in, and samples it for a cell of
// cellSize as a picture is sampled; false when it cannot be read, when its reader has
// not given the frame within its deadline, or once stillWanted answers false.
bool DecodeClipCell(const char* path, int32_t cellSize, CellPicture& cell, const std::function<bool()>& stillWanted);
// True while a clip's reader that was given up on still runs, stuck in the system.
bool ClipReadersLeftRunning();
// Once a clip's reader has run in this process, ends it at once with `status`: a
// normal end crashes now and then in the media stack's shut-down under Wine, more
// often while a reader still runs. Returns otherwise.
void EndPastClipReaders(int status);
// For an open at fit on a canvasWidth x canvasHeight canvas: a JPEG that libjpeg-turbo
// decodes at a scale below its own size covering its fit (DecodeJpegReduced), into
// imagePool as it is shown, `reduced` large, with `picture` its shown size at its own
// scale, marked reduced. platformDecides for any other file, for one it refuses and for one that
// fits the canvas at its own size: the caller then decodes it whole; unfit as for a cell.
JpegCellDecode DecodeReducedPicture(const char* path, int32_t canvasWidth, int32_t canvasHeight, Thumbnail& picture,
                                    PictureSize& reduced);
// The picture's size as the file's header tells it, read without decoding; false when
// the header cannot be read.
bool ReadPictureSize(const char* path, int32_t& width, int32_t& height);
// Copies a picture decoded ahead, in imagePool's layout, into imagePool.
void TakeIntoImagePool(const uint8_t* pixels, const Thumbnail& picture);
