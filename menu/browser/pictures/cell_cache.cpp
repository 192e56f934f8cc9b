/*
 * Pairs a list in order of use with a hash index of iterators into it; both change together with
 * the byte count, so lookups need no search and eviction takes the tail.
 */
#include "menu/browser/pictures/cell_cache.h"

namespace {

// A name cannot hold a zero byte, so the path and the cell size never run together.
std::string KeyOf(const std::string& path, int32_t cellSize)
{
    std::string key = path;
    key.push_back('\0');
    key += std::to_string(cellSize);
    return key;
}

}  // namespace

bool CellCache::Find(const std::string& path, const FileStamp& stamp, int32_t cellSize, CellPicture& picture)
{
    const auto found = index.find(KeyOf(path, cellSize));
    if (found == index.end()) return false;
    if (!(found->second->stamp == stamp)) {
        Drop(found->second);
        return false;
    }
    // Relinks the node without copying it, so the iterator in index stays valid.
    byUse.splice(byUse.begin(), byUse, found->second);
    picture = found->second->picture;
    return true;
}

void CellCache::Keep(const std::string& path, const FileStamp& stamp, int32_t cellSize, const CellPicture& picture)
{
    const size_t size = picture.pixels.size();
    // With size within bound, the eviction loop below ends at the latest when the list is empty.
    if (size > bound) return;
    std::string key = KeyOf(path, cellSize);
    if (const auto found = index.find(key); found != index.end()) Drop(found->second);
    while (bytes + size > bound) Drop(std::prev(byUse.end()));
    byUse.push_front({key, stamp, picture});
    index.emplace(std::move(key), byUse.begin());
    bytes += size;
}

void CellCache::Drop(std::list<Kept>::iterator kept)
{
    bytes -= kept->picture.pixels.size();
    // Needs the node's key, so the node itself is erased last.
    index.erase(kept->key);
    byUse.erase(kept);
}
