// Arbitrary bytes written by all four text writers at arbitrary positions, ids and
// limits, on a small canvas: nothing may be read or written outside its planes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu/shell/menu_state.h"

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
    const size_t length = size < sizeof(menu.textBuffer) - 1 ? size : sizeof(menu.textBuffer) - 1;
    std::memcpy(menu.textBuffer, data, length);
    menu.textBuffer[length] = '\0';

    WriteText(menu, menu.textBuffer, x, y, 255, 255, 255);
    WriteText(menu, menu.textBuffer, rawX, rawY, 1, 2, 3);
    WriteTextClipped(menu, menu.textBuffer, x, y, 255, 0, 0, limit);
    WriteTextClipped(menu, menu.textBuffer, rawX, rawY, 255, 0, 0, limit);
    WriteTextPickable(menu, menu.textBuffer, x, y, 0, 255, 0, id);
    WriteTextPickable(menu, menu.textBuffer, rawX, y, 0, 255, 0, id);
    WriteTextPickable(menu, menu.textBuffer, x, rawY, 0, 255, 0, id);
    WriteTextPickableClipped(menu, menu.textBuffer, x, y, 0, 0, 255, id, limit % 300);
    WriteTextPickableClipped(menu, menu.textBuffer, rawX, rawY, 0, 0, 255, id, limit);
    return 0;
}
