// Sampled cell pictures kept in memory, so that a page seen before, or the next page
// decoded ahead while the menu idles, draws without decoding. A cell is found by the
// file's full path, its size and last-write time, and the cell size: a file that
// changed no longer matches and decodes again. Past the byte bound, the cells used
// longest ago go first. Nothing is kept between runs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "menu/browser/pictures/cell_picture.h"

struct FileStamp {
    uint64_t size = 0;
    uint64_t writeTime = 0;
    bool operator==(const FileStamp&) const = default;
};

class CellCache {
public:
    explicit CellCache(size_t byteBound) : bound(byteBound) {}

    // Copies the cell out when one is kept for this path, stamp and cell size; a cell
    // kept under another stamp is dropped.
    bool Find(const std::string& path, const FileStamp& stamp, int32_t cellSize, CellPicture& picture);
    void Keep(const std::string& path, const FileStamp& stamp, int32_t cellSize, const CellPicture& picture);
    size_t Bytes() const { return bytes; }
    size_t Count() const { return index.size(); }

private:
    struct Kept {
        std::string key;
        FileStamp stamp;
        CellPicture picture;
    };
    void Drop(std::list<Kept>::iterator kept);

    size_t bound;
    size_t bytes = 0;
    std::list<Kept> byUse;  // the most recently used first
    std::unordered_map<std::string, std::list<Kept>::iterator> index;
};
