// The EntryList's storage: the names of the browse folder's entries one after another,
// each with its zero, and a record per entry, in blocks that grow with the folder.
// Entries are numbered from 1 to menu.entryCount (entry_list.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

// The most entries a folder lists, far beyond any camera's folder: the views' pick ids
// of every entry stay below the toolbar's (pick_ids.h).
constexpr int32_t maxEntryCount = 1187999;
// The most bytes of all names together: a record holds where its name starts in 31 bits.
constexpr size_t maxNameBytes = size_t(1) << 31;

// How the blocks grow, with realloc's contract (nullptr: the old block stays as it
// was). Tests put one in that fails.
using GrowBlock = void* (*)(void* block, size_t bytes);
extern GrowBlock growEntryBlock;

// No entries, and no cut: the storage is kept for the next scan.
void ClearEntryList();
// Appends entry entryCount + 1, the `length` bytes of `name` and its kind (0 folder,
// 1 file). False when the storage cannot grow to hold it: the entries so far stay,
// and entriesCut says that the folder holds more.
bool AppendEntry(const char* name, size_t length, int32_t kind);
// The name and the kind of entry 1 to entryCount; the name of any other entry is "".
const char* EntryName(int32_t entry);
int32_t EntryKind(int32_t entry);
