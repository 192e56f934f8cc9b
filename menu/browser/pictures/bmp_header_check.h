// Checking a BMP file's headers against the file's length before any picture
// loader reads it: some loaders trust the headers and read past the file's end.
#pragma once
#include <cstddef>
#include <cstdint>

// How many of a file's opening bytes the check reads: the file header and the
// fields of the info header that it needs.
constexpr size_t bmpCheckedHeadBytes = 54;

// False for a file that starts as a BMP ("BM") whose headers do not fit the file:
// an unknown header size, an empty or impossible size or bit count, a colour table
// or pixel data that would reach past fileBytes, or pixel data that starts inside
// the headers. True for any other file, which its loader judges. head holds the
// file's first headBytes bytes (bmpCheckedHeadBytes, or the whole file if shorter).
// Compressed data has no size implied by the dimensions: only the size that its
// header states, when it states one, is held against the file.
bool BmpHeaderFitsFile(const uint8_t* head, size_t headBytes, uint64_t fileBytes);

// BmpHeaderFitsFile over the file at path; false when the file cannot be read.
bool PictureFileFitsItsHeader(const wchar_t* path);
