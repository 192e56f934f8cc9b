#include "menu/browser/pictures/picture_sampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "menu/display/canvas.h"

namespace {

int64_t FloorHalf(int64_t value)
{
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

// The first and last sample whose block (origin + 2 s, origin + 2 s + 1) touches
// 0 .. size - 1; last < first when none does.
void VisibleSamples(int32_t origin, int32_t size, int64_t& first, int64_t& last)
{
    first = std::max<int64_t>(0, FloorHalf(-int64_t(origin)));
    last = FloorHalf(int64_t(size) - 1 - origin);
}

// Copies the pixels x0 .. x1 of row y, clipped to the canvas, into row y + 1: the upper
// row of a line of 2 x 2 blocks, at the cost of one copy instead of a write per pixel.
void CopyRowSpan(Canvas& canvas, int32_t y, int64_t x0, int64_t x1, bool withIds)
{
    if (y + 1 >= canvas.canvasHeight) return;
    const int64_t first = std::max<int64_t>(x0, 0);
    const int64_t last = std::min<int64_t>(x1, canvas.canvasWidth - 1);
    if (first > last) return;
    const size_t from = PixelIndex(canvas, int32_t(first), y);
    const size_t to = PixelIndex(canvas, int32_t(first), y + 1);
    const size_t count = size_t(last - first + 1);
    std::memcpy(canvas.canvas + 4 * to, canvas.canvas + 4 * from, 4 * count);
    canvas.rowMarks[y + 1] |= rowDrawn;
    if (withIds) {
        std::memcpy(canvas.pickMap + to, canvas.pickMap + from, sizeof(int32_t) * count);
        canvas.rowMarks[y + 1] |= rowMayHoldIds;
    }
}

}  // namespace

float AccumulatedSum(float step, int64_t count, double limit)
{
    float sum = 0.0f;
    while (count > 0 && double(sum) < limit) {
        const float next = sum + step;
        if (next == sum) break;  // step is below half a unit in the last place: it stalls here
        // Inside one binade [top / 2, top) the units in the last place are all alike.
        // After one addition has landed inside it, every further addition that stays
        // inside adds the same amount: the rounding of step to whole units is the same
        // each time, and in a tie the result is even, which makes the next one a tie
        // to the same side. So a run of additions inside the binade is one product.
        int exponent = 0;
        std::frexp(sum, &exponent);
        const float top = std::ldexp(1.0f, exponent);
        const float after = next + step;
        if (sum == 0.0f || count < 2 || next >= top || after >= top) {
            sum = next;
            --count;
            continue;
        }
        const double unit = double(top) / 16777216.0;  // 2^-24 of top: one unit in the last place
        const int64_t increment = int64_t((double(after) - double(next)) / unit);
        const int64_t room = int64_t((double(top) - double(next)) / unit) - 1;
        const int64_t run = std::min(count - 1, room / increment);
        sum = float(double(next) + double(run * increment) * unit);
        count -= 1 + run;
    }
    return sum;
}

void DrawSampledPicture(Canvas& canvas, const SourcePicture& picture, int32_t x0, int32_t y0, float step,
                        int32_t pickId)
{
    // A step of 0, below 0, not a number, infinite or subnormal never gets anywhere sensible.
    if (!std::isnormal(step) || step < 0.0f) return;
    const int32_t width = picture.width;
    const int32_t height = picture.height;
    const size_t bytesPerPixel = size_t(picture.bytesPerPixel);
    int64_t firstRow, lastRow, firstColumn, lastColumn;
    VisibleSamples(y0, canvas.canvasHeight, firstRow, lastRow);
    VisibleSamples(x0, canvas.canvasWidth, firstColumn, lastColumn);
    if (firstRow > lastRow || firstColumn > lastColumn) return;

    // The sums are compared in double: a float32 comparison with a height above 2^24
    // could let trunc(v) reach the height.
    const float firstU = AccumulatedSum(step, firstColumn, width);
    float v = AccumulatedSum(step, firstRow, height);
    for (int64_t j = firstRow; j <= lastRow && double(v) < height; ++j, v += step) {
        const uint8_t* sourceRow = picture.pixels + size_t(int32_t(v)) * size_t(width) * bytesPerPixel;
        // The blocks' lower row, or their upper one when the lower is below the canvas;
        // the upper row is then a copy of the lower.
        const int32_t lower = int32_t(y0 + 2 * j);
        const int32_t y = lower < 0 ? lower + 1 : lower;
        float u = firstU;
        int64_t q = firstColumn;
        for (; q <= lastColumn && double(u) < width; ++q, u += step) {
            const uint8_t* source = sourceRow + size_t(int32_t(u)) * bytesPerPixel;
            const int32_t x = int32_t(x0 + 2 * q);
            for (int32_t dx = 0; dx < 2; ++dx) {
                PutPixel(canvas, x + dx, y, source[0], source[1], source[2]);
                if (pickId != 0) PutPickId(canvas, x + dx, y, pickId);
            }
        }
        if (y == lower) CopyRowSpan(canvas, y, x0 + 2 * firstColumn, x0 + 2 * q - 1, pickId != 0);
    }
}
