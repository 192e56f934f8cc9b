#!/usr/bin/env python3
"""Writes a baseline JPEG of a kind that netpbm's pnmtojpeg cannot make: one with
restart markers between its MCUs, or one with four CMYK components (an Adobe marker,
no colour transform). A noisy 333 x 217 picture, so that every block has detail.
Or, as a phone camera writes it, a noisy 40 x 24 picture at 4:2:0 whose Exif segment
(big-endian, right after the start marker) holds the orientation N (any of 0 to
65535, so that values out of range can be written too). Or that 40 x 24 picture's
pixels as written, before the encoding, as a binary PPM.

usage: write-jpeg.py restart|cmyk OUT
       write-jpeg.py orientation N OUT
       write-jpeg.py orientation-pixels OUT
"""
import math
import sys

WIDTH, HEIGHT = 333, 217
QUANT = [4 + (i // 8 + i % 8) for i in range(64)]  # indexed by row * 8 + column

# Zig-zag order: position k of the scan holds the coefficient at ZIGZAG[k].
ZIGZAG = sorted(range(64), key=lambda i: (i // 8 + i % 8,
                                          i // 8 if (i // 8 + i % 8) % 2 else i % 8))

# Every symbol with one code length, which is a valid (if not the smallest) Huffman
# table: the 12 DC sizes in 4 bits, the 162 AC run/size pairs in 8.
DC_SYMBOLS = list(range(12))
AC_SYMBOLS = [0x00, 0xF0] + [run << 4 | size for run in range(16) for size in range(1, 11)]


def codes(symbols, length):
    return {symbol: (index, length) for index, symbol in enumerate(symbols)}


DC_CODES, AC_CODES = codes(DC_SYMBOLS, 4), codes(AC_SYMBOLS, 8)
COSINES = [[math.cos((2 * x + 1) * u * math.pi / 16) * (math.sqrt(0.5) if u == 0 else 1.0)
            for x in range(8)] for u in range(8)]


def noisy_rgb():
    seed, pixels = 7, []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            seed = (seed * 1103515245 + 12345) % 2147483648
            n = (seed // 65536) % 64
            row.append(((x * 255 // WIDTH + n) % 256, (y * 255 // HEIGHT + 2 * n) % 256,
                        ((x + y) % 97 * 2 + n) % 256))
        pixels.append(row)
    return pixels


def planes_of(kind, rgb):
    def plane(f):
        return [[f(*rgb[y][x]) for x in range(WIDTH)] for y in range(HEIGHT)]
    if kind in ("restart", "orientation"):
        return [plane(lambda r, g, b: 0.299 * r + 0.587 * g + 0.114 * b),
                plane(lambda r, g, b: 128 - 0.168736 * r - 0.331264 * g + 0.5 * b),
                plane(lambda r, g, b: 128 + 0.5 * r - 0.418688 * g - 0.081312 * b)]
    return [plane(lambda r, g, b: 255 - r), plane(lambda r, g, b: 255 - g),
            plane(lambda r, g, b: 255 - b), plane(lambda r, g, b: (r + g + b) // 3)]


def block(plane, bx, by, step):
    """The 8 x 8 block at block position bx, by of a plane sampled every `step` pixels
    (2 for the 4:2:0 chroma: the mean of each 2 x 2), edges repeated past the picture."""
    out = []
    for y in range(8):
        for x in range(8):
            total = 0
            for dy in range(step):
                for dx in range(step):
                    px = min((bx * 8 + x) * step + dx, WIDTH - 1)
                    py = min((by * 8 + y) * step + dy, HEIGHT - 1)
                    total += plane[py][px]
            out.append(total / (step * step) - 128)
    return out


def quantised_dct(samples):
    # Separable: along the rows, then down the columns.
    rows = [[sum(COSINES[u][x] * samples[y * 8 + x] for x in range(8)) for u in range(8)] for y in range(8)]
    return [int(round(sum(COSINES[v][y] * rows[y][u] for y in range(8)) / 4 / QUANT[v * 8 + u]))
            for v in range(8) for u in range(8)]


class BitWriter:
    def __init__(self):
        self.out, self.bits, self.count = bytearray(), 0, 0

    def put(self, value, length):
        for i in reversed(range(length)):
            self.bits = self.bits << 1 | (value >> i & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.bits)
                if self.bits == 0xFF:
                    self.out.append(0)
                self.bits, self.count = 0, 0

    def align(self):
        while self.count:
            self.put(1, 1)


def magnitude(value):
    size = abs(value).bit_length()
    return size, value if value >= 0 else value + (1 << size) - 1


def encode_block(writer, coefficients, previous_dc):
    size, bits = magnitude(coefficients[0] - previous_dc)
    writer.put(*DC_CODES[size])
    writer.put(bits, size)
    run = 0
    for k in range(1, 64):
        value = coefficients[ZIGZAG[k]]
        if value == 0:
            run += 1
            continue
        while run > 15:
            writer.put(*AC_CODES[0xF0])
            run -= 16
        size, bits = magnitude(value)
        writer.put(*AC_CODES[run << 4 | size])
        writer.put(bits, size)
        run = 0
    if run:
        writer.put(*AC_CODES[0x00])
    return coefficients[0]


def segment(marker, body):
    return bytes([0xFF, marker]) + (len(body) + 2).to_bytes(2, "big") + body


def huffman_table(table_class, symbols, length):
    counts = [0] * 16
    counts[length - 1] = len(symbols)
    return bytes([table_class << 4]) + bytes(counts) + bytes(symbols)


def exif_segment(orientation):
    """APP1 "Exif\0\0" with a big-endian TIFF block whose IFD0 holds one entry: tag
    274, one SHORT."""
    ifd0 = ((1).to_bytes(2, "big") + (274).to_bytes(2, "big") + (3).to_bytes(2, "big") +
            (1).to_bytes(4, "big") + orientation.to_bytes(2, "big") + bytes(2) + bytes(4))
    return segment(0xE1, b"Exif\x00\x00MM\x00\x2A" + (8).to_bytes(4, "big") + ifd0)


def write(kind, path, orientation=None):
    planes = planes_of(kind, noisy_rgb())
    # Components as (id, horizontal and vertical sampling, plane step).
    if kind in ("restart", "orientation"):
        components, mcu_size = [(1, 2, 1), (2, 1, 2), (3, 1, 2)], 16
        restart_interval = 3 if kind == "restart" else 0
    else:
        components, mcu_size, restart_interval = [(1, 1, 1), (2, 1, 1), (3, 1, 1), (4, 1, 1)], 8, 0
    mcus_across = -(-WIDTH // mcu_size)
    mcus_down = -(-HEIGHT // mcu_size)

    writer, predictors, mcu, restarts = BitWriter(), [0] * len(components), 0, 0
    for my in range(mcus_down):
        for mx in range(mcus_across):
            if restart_interval and mcu and mcu % restart_interval == 0:
                writer.align()
                writer.out += bytes([0xFF, 0xD0 + restarts % 8])
                restarts += 1
                predictors = [0] * len(components)
            for c, (_, sampling, step) in enumerate(components):
                for by in range(sampling):
                    for bx in range(sampling):
                        samples = block(planes[c], mx * sampling + bx, my * sampling + by, step)
                        predictors[c] = encode_block(writer, quantised_dct(samples), predictors[c])
            mcu += 1
    writer.align()

    head = bytearray(b"\xFF\xD8")
    if kind == "orientation":
        head += exif_segment(orientation)
    elif kind == "cmyk":
        head += segment(0xEE, b"Adobe" + bytes([0, 100, 0, 0, 0, 0, 0]))  # transform 0: none
    else:
        head += segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    head += segment(0xDB, bytes([0]) + bytes(QUANT[i] for i in ZIGZAG))
    head += segment(0xC0, bytes([8]) + HEIGHT.to_bytes(2, "big") + WIDTH.to_bytes(2, "big") +
                    bytes([len(components)]) +
                    b"".join(bytes([cid, sampling << 4 | sampling, 0]) for cid, sampling, _ in components))
    head += segment(0xC4, huffman_table(0, DC_SYMBOLS, 4) + huffman_table(1, AC_SYMBOLS, 8))
    if restart_interval:
        head += segment(0xDD, restart_interval.to_bytes(2, "big"))
    head += segment(0xDA, bytes([len(components)]) +
                    b"".join(bytes([cid, 0x00]) for cid, _, _ in components) + bytes([0, 63, 0]))
    with open(path, "wb") as out:
        out.write(bytes(head) + bytes(writer.out) + b"\xFF\xD9")


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "orientation" and sys.argv[2].isdigit() and int(sys.argv[2]) < 65536:
        # The functions above read the size from here.
        WIDTH, HEIGHT = 40, 24
        write("orientation", sys.argv[3], int(sys.argv[2]))
    elif len(sys.argv) == 3 and sys.argv[1] == "orientation-pixels":
        WIDTH, HEIGHT = 40, 24
        with open(sys.argv[2], "wb") as out:
            out.write(b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT) + bytes(v for row in noisy_rgb() for p in row for v in p))
    elif len(sys.argv) == 3 and sys.argv[1] in ("restart", "cmyk"):
        write(sys.argv[1], sys.argv[2])
    else:
        sys.exit(__doc__)
