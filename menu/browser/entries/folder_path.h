// The rules that move the browse folder up to its parent or down into a sub-folder.
#pragma once
#include <cstddef>

// The longest path the platform accepts as a current directory: MAX_PATH less the
// zero, counted in UTF-16 units as the platform counts it (up to 777 bytes in UTF-8).
constexpr size_t longestFolderPath = 259;

// The folder that opening the entry `name` of `folder` leads to, written to `next`
// (`size` bytes). ".." leads up, "." nowhere, any other name down. False when the
// folder would not change (".", up from a drive root) or when the new path would be
// longer than longestFolderPath or not fit `size` bytes; `next` is then undefined.
// Paths are in the ANSI code page, UTF-8 when menu.utf8CodePage is 1.
bool NextFolderPath(const char* folder, const char* name, char* next, size_t size);

// The full path of the entry `name` of `folder`: the folder, a backslash unless the
// folder already ends in one (a drive root), and the name, written to `path` (`size`
// bytes). False when that does not fit.
bool FormPicturePath(const char* folder, const char* name, char* path, size_t size);

// The name of the folder that `folder` leads to below `parent`, one of its parents
// (the last part of `folder`, without its backslash), written to `name` (`size`
// bytes); "" when `folder` is not below `parent`.
void LeafBeyond(const char* folder, const char* parent, char* name, size_t size);
