// Whether an ISO media file (MP4, MOV, 3GP, M4V: a file of boxes, 'ftyp' first) was
// cut short, as a download stopped early leaves it: under Wine the system's reader
// can wait for good for the rest of such a file, so it is not handed one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

// Reads count bytes at offset at of the file; false when they cannot be read.
using FileBytesReader = std::function<bool(uint64_t at, uint8_t* bytes, size_t count)>;

// True when the file of fileSize bytes starts with an 'ftyp' box and one of its
// top-level boxes runs past its end or is shorter than its own header. Any other file, also one whose bytes cannot be
// read, is left to the reader: false.
bool IsoMediaCut(uint64_t fileSize, const FileBytesReader& readAt);
