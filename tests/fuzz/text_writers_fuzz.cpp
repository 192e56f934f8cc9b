// Arbitrary bytes written by all four text writers at arbitrary positions, ids and
// limits, on a small canvas: nothing may be read or written outside its planes, nor
// outside the text. The bytes are read as UTF-8, so the corpus holds names of several
// bytes a character and broken sequences; the text lies in a buffer of its own size,
// without a terminating zero when it fills the writers' 256 bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu/state/menu_state.h"

namespace {

int32_t TakeInt(const uint8_t*& data, size_t& size)
{
    int32_t value = 0;
    const size_t n = size < sizeof(value) ? size : sizeof(value);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (menu.canvas == nullptr) ResizeCanvas(menu, 97, 31);
    ClearCanvas(menu);
    const int32_t rawX = TakeInt(data, size);
    const int32_t rawY = TakeInt(data, size);
    const int32_t limit = TakeInt(data, size);
    const int32_t id = TakeInt(data, size);
    // Positions near the canvas are the interesting ones; far ones, to the ends of the
    // int32 range, must clip too.
    const int32_t x = rawX % 200 - 50;
    const int32_t y = rawY % 64 - 16;
    std::vector<char> text(data, data + (size < size_t(textBufferSize) ? size : size_t(textBufferSize)));
    if (text.size() < size_t(textBufferSize)) text.push_back('\0');

    WriteText(menu, text.data(), x, y, 255, 255, 255);
    WriteText(menu, text.data(), rawX, rawY, 1, 2, 3);
    WriteTextClipped(menu, text.data(), x, y, 255, 0, 0, limit);
    WriteTextClipped(menu, text.data(), rawX, rawY, 255, 0, 0, limit);
    WriteTextPickable(menu, text.data(), x, y, 0, 255, 0, id);
    WriteTextPickable(menu, text.data(), rawX, y, 0, 255, 0, id);
    WriteTextPickable(menu, text.data(), x, rawY, 0, 255, 0, id);
    WriteTextPickableClipped(menu, text.data(), x, y, 0, 0, 255, id, limit % 300);
    WriteTextPickableClipped(menu, text.data(), rawX, rawY, 0, 0, 255, id, limit);
    return 0;
}
