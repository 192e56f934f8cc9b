// The EntryList filled by the tests as a scan fills it.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "menu/state/entry_list.h"
#include "menu/state/menu_state.h"

using EntryPairs = std::vector<std::pair<std::string, int32_t>>;

// Entries 1 on: each name with its kind (0 folder, 1 file).
inline void ListEntries(const EntryPairs& entries)
{
    ClearEntryList();
    for (const auto& [name, kind] : entries) AppendEntry(name.data(), name.size(), kind);
}

inline EntryPairs ListedEntries()
{
    EntryPairs entries;
    for (int32_t i = 1; i <= menu.entryCount; ++i) entries.emplace_back(EntryName(i), EntryKind(i));
    return entries;
}

// Entry `entry` given another name and kind, the others as they were.
inline void ReplaceEntry(int32_t entry, const std::string& name, int32_t kind)
{
    EntryPairs entries = ListedEntries();
    entries[size_t(entry - 1)] = {name, kind};
    ListEntries(entries);
}
