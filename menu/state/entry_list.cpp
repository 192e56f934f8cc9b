#include "menu/state/entry_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "menu/state/menu_state.h"

GrowBlock growEntryBlock = std::realloc;

namespace {

struct EntryRecord {
    uint32_t nameStart : 31;
    uint32_t kind : 1;
};

// Slot 0 of the records is never used, as entries count from 1.
struct EntryStorage {
    char* names = nullptr;
    size_t nameBytes = 0;
    size_t nameRoom = 0;
    EntryRecord* records = nullptr;
    size_t recordRoom = 0;
};

EntryStorage storage;

constexpr size_t firstNameRoom = 64 * 1024;
constexpr size_t firstRecordRoom = 4096;

// Doubles the room of a block of `unit`-byte items until `needed` fit, never past
// `most` items; false when that is not enough or the block cannot grow.
template <typename Item>
bool MakeRoom(Item*& block, size_t& room, size_t needed, size_t first, size_t most)
{
    if (needed <= room) return true;
    most = std::min(most, SIZE_MAX / sizeof(Item));
    if (needed > most) return false;
    size_t grown = room == 0 ? first : room;
    while (grown < needed) grown = grown > most / 2 ? most : grown * 2;
    void* moved = growEntryBlock(block, grown * sizeof(Item));
    if (!moved) return false;
    block = static_cast<Item*>(moved);
    room = grown;
    return true;
}

}  // namespace

void ClearEntryList()
{
    menu.entryCount = 0;
    menu.entriesCut = 0;
    storage.nameBytes = 0;
}

bool AppendEntry(const char* name, size_t length, int32_t kind)
{
    const size_t entry = size_t(menu.entryCount) + 1;
    if (entry > size_t(maxEntryCount) ||
        !MakeRoom(storage.records, storage.recordRoom, entry + 1, firstRecordRoom, size_t(maxEntryCount) + 1) ||
        !MakeRoom(storage.names, storage.nameRoom, storage.nameBytes + length + 1, firstNameRoom, maxNameBytes)) {
        menu.entriesCut = 1;
        return false;
    }
    std::memcpy(storage.names + storage.nameBytes, name, length);
    storage.names[storage.nameBytes + length] = '\0';
    storage.records[entry] = {uint32_t(storage.nameBytes), uint32_t(kind == 0 ? 0 : 1)};
    storage.nameBytes += length + 1;
    menu.entryCount = int32_t(entry);
    return true;
}

// A single image may outlive its entry: a rescan can leave fewer entries.
const char* EntryName(int32_t entry)
{
    if (entry < 1 || entry > menu.entryCount) return "";
    return storage.names + storage.records[entry].nameStart;
}

int32_t EntryKind(int32_t entry)
{
    return int32_t(storage.records[entry].kind);
}
