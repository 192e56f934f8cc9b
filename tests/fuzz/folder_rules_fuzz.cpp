// Arbitrary folders (up to the 3000-byte buffer) and entry names through the rules
// that move the browse folder up and down, against the rules written out plainly.
// Input: the folder, a zero byte, the name, a zero byte, then the size of the buffer
// for the result (two bytes; none given means the folder buffer's size).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "menu/browser/entries/folder_path.h"
#include "menu/display/ansi_text.h"
#include "menu/state/menu_state.h"

namespace {

std::string TakeText(const uint8_t*& data, size_t& size)
{
    const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t length = end ? size_t(end - data) : size;
    std::string text(reinterpret_cast<const char*>(data), std::min<size_t>(length, directoryBufferSize - 1));
    const size_t taken = end ? length + 1 : length;
    data += taken;
    size -= taken;
    return text;
}

std::string Folded(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// Up: drop the last character, then characters until a backslash ends it, never the
// first three. Down: the folder without its trailing backslash, '\', the name, '\'.
// Empty when the folder does not change.
std::string Expected(const std::string& folder, const std::string& name)
{
    if (Folded(name) == "..") {
        if (folder.size() <= 3) return "";
        std::string up = folder.substr(0, folder.size() - 1);
        while (up.size() > 3 && up.back() != '\\') up.pop_back();
        return up;
    }
    if (Folded(name) == ".") return "";
    std::string base = folder;
    if (!base.empty() && base.back() == '\\') base.pop_back();
    return base + "\\" + name + "\\";
}

// Exactly sized copies, so that a read past a zero is seen.
std::unique_ptr<char[]> Copy(const std::string& text)
{
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string folder = TakeText(data, size);
    const std::string name = TakeText(data, size);
    size_t nextSize = directoryBufferSize;
    if (size >= 2) nextSize = (data[0] | (data[1] << 8)) % directoryBufferSize + 1;

    const auto folderCopy = Copy(folder);
    const auto nameCopy = Copy(name);
    const auto next = std::make_unique<char[]>(nextSize);
    const bool changed = NextFolderPath(folderCopy.get(), nameCopy.get(), next.get(), nextSize);

    const std::string expected = Expected(folder, name);
    const bool fits = expected.size() < nextSize && expected.size() <= longestFolderPath;
    if (changed != (!expected.empty() && fits)) std::abort();
    if (changed && expected != next.get()) std::abort();
    if (SameNameIgnoringCase(nameCopy.get(), folderCopy.get()) != (Folded(name) == Folded(folder))) std::abort();
    return 0;
}
