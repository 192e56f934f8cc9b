// A picture turned as its Exif orientation says, done step by step as the Exif
// standard words it (mirror left to right, then turn clockwise by quarters), on rows
// listed top row first; the grid's samples of a picture, and its means seen whole. The tests' yardstick for
// the menu's mapping, which works in one step on rows listed bottom row first.
#pragma once
#include <cstdint>
#include <vector>

struct TurnedPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;  // top row first

    uint32_t At(int32_t x, int32_t top) const { return pixels[size_t(top) * size_t(width) + size_t(x)]; }
    // y counted from the bottom row, as the menu counts.
    uint32_t AtFromBottom(int32_t x, int32_t y) const { return At(x, height - 1 - y); }
};

inline TurnedPicture MirroredLeftToRight(const TurnedPicture& in)
{
    TurnedPicture out = in;
    for (int32_t top = 0; top < in.height; ++top)
        for (int32_t x = 0; x < in.width; ++x) out.pixels[size_t(top) * in.width + x] = in.At(in.width - 1 - x, top);
    return out;
}

// A quarter turn clockwise: the left column becomes the top row.
inline TurnedPicture TurnedClockwise(const TurnedPicture& in)
{
    TurnedPicture out{in.height, in.width, std::vector<uint32_t>(in.pixels.size())};
    for (int32_t top = 0; top < out.height; ++top)
        for (int32_t x = 0; x < out.width; ++x) out.pixels[size_t(top) * out.width + x] = in.At(top, in.height - 1 - x);
    return out;
}

// 1 as stored, 2 mirrored, 3 turned 180, 4 mirrored and turned 180, 5 mirrored and
// turned 270 clockwise, 6 turned 90 clockwise, 7 mirrored and turned 90, 8 turned 270;
// any other value as stored.
inline TurnedPicture TurnedByOrientation(TurnedPicture picture, int32_t orientation)
{
    static const int32_t quarters[9] = {0, 0, 0, 2, 2, 3, 1, 1, 3};
    static const bool mirrored[9] = {false, false, true, false, true, true, false, true, false};
    if (orientation < 1 || orientation > 8) return picture;
    if (mirrored[orientation]) picture = MirroredLeftToRight(picture);
    for (int32_t i = 0; i < quarters[orientation]; ++i) picture = TurnedClockwise(picture);
    return picture;
}

// Where the grid samples a side of `size` pixels in a cell of cellSize: the float32
// sums 0, step, 2 step ... below size, step = 2 m / cellSize for m the longer side.
inline std::vector<int32_t> GridSamplePositions(int32_t size, int32_t longerSide, int32_t cellSize)
{
    const float step = 1.0f / (0.5f / (float(longerSide) / float(cellSize)));
    std::vector<int32_t> positions;
    for (float v = 0.0f; v < float(size); v += step) positions.push_back(int32_t(v));
    return positions;
}

// The samples of the picture in a cell of cellSize, sample row 0 at the bottom.
inline std::vector<uint32_t> GridSamples(const TurnedPicture& picture, int32_t cellSize, int32_t& columns,
                                         int32_t& rows)
{
    const int32_t longer = picture.width > picture.height ? picture.width : picture.height;
    const std::vector<int32_t> xs = GridSamplePositions(picture.width, longer, cellSize);
    const std::vector<int32_t> ys = GridSamplePositions(picture.height, longer, cellSize);
    columns = int32_t(xs.size());
    rows = int32_t(ys.size());
    std::vector<uint32_t> samples;
    for (int32_t y : ys)
        for (int32_t x : xs) samples.push_back(picture.AtFromBottom(x, y));
    return samples;
}

// The picture reduced to width x height, pixel (x, y) (row 0 at the bottom) the mean
// of the picture pixels whose far edge falls within it, rounded, packed as the pixels.
inline uint32_t MeanAt(const TurnedPicture& shown, int32_t width, int32_t height, int32_t x, int32_t y)
{
    const auto first = [](int64_t at, int64_t size, int64_t out) { return int32_t(at * size / out); };
    const int32_t left = first(x, shown.width, width), right = first(x + 1, shown.width, width);
    const int32_t bottom = first(y, shown.height, height), top = first(y + 1, shown.height, height);
    uint64_t sums[3] = {};
    uint64_t count = 0;
    for (int32_t sy = bottom; sy < top; ++sy)
        for (int32_t sx = left; sx < right; ++sx, ++count) {
            const uint32_t p = shown.AtFromBottom(sx, sy);
            for (int c = 0; c < 3; ++c) sums[c] += (p >> (16 - 8 * c)) & 0xFF;
        }
    uint32_t mean = 0;
    for (int c = 0; c < 3; ++c) mean = (mean << 8) | uint32_t((sums[c] + count / 2) / count);
    return mean;
}
