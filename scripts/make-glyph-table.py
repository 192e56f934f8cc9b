#!/usr/bin/env python3
"""Turns the glyphs of packaged bitmap fonts into the menu's table of glyphs beyond ASCII.

make-glyph-table.py OUTPUT FONT...

Each FONT is a PCF file (.pcf or .pcf.gz) or a TrueType file with an 8-pixel bitmap
strike; for each code point from U+0080 to U+FFFF the first font whose glyph for it
fits the menu's cell gives it. A glyph fits when its ink lies within the 9 rows, 7
above the baseline and 2 below, as the ASCII capitals sit, and within 8 columns from
the pen. Its width is the font's advance less the one blank column that the writers
add after every glyph, widened where the ink reaches into that column.
"""
import gzip
import struct
import sys

ROWS_ABOVE = 7  # glyph rows 1 to 7 lie above the baseline, 8 and 9 below
MAX_WIDTH = 8


def ReadPcf(path):
    """code point -> (advance, left, top, bitmap rows of 0/1); top = rows above the baseline."""
    data = gzip.open(path).read() if path.endswith('.gz') else open(path, 'rb').read()
    if data[:4] != b'\x01fcp':
        sys.exit(f'{path}: not a PCF font')
    (count,) = struct.unpack_from('<i', data, 4)
    tables = {}
    for i in range(count):
        kind, _, _, offset = struct.unpack_from('<iiii', data, 8 + 16 * i)
        tables[kind] = offset

    def Table(kind):
        offset = tables[kind]
        (form,) = struct.unpack_from('<i', data, offset)
        return offset + 4, form, '>' if form & 4 else '<'

    offset, form, order = Table(4)  # metrics
    metrics = []
    if form & 0x100:  # compressed: five bytes biased by 128
        (n,) = struct.unpack_from(order + 'h', data, offset)
        offset += 2
        for _ in range(n):
            metrics.append(tuple(b - 128 for b in data[offset:offset + 5]))
            offset += 5
    else:
        (n,) = struct.unpack_from(order + 'i', data, offset)
        offset += 4
        for _ in range(n):
            metrics.append(struct.unpack_from(order + '5h', data, offset))
            offset += 12

    offset, form, order = Table(8)  # bitmaps
    (n,) = struct.unpack_from(order + 'i', data, offset)
    starts = struct.unpack_from(order + f'{n}i', data, offset + 4)
    offset += 4 + 4 * n + 16
    pad = 1 << (form & 3)
    unit = 1 << ((form >> 4) & 3)
    msbFirst = bool(form & 8)
    swap = unit > 1 and bool(form & 4) != msbFirst
    glyphs = []
    for start, (left, right, advance, ascent, descent) in zip(starts, metrics):
        columns, rows = right - left, ascent + descent
        stride = ((columns + 7) // 8 + pad - 1) // pad * pad
        raw = bytearray(data[offset + start:offset + start + stride * rows])
        if swap:
            for k in range(0, len(raw), unit):
                raw[k:k + unit] = raw[k:k + unit][::-1]
        bitmap = []
        for y in range(rows):
            line = raw[y * stride:(y + 1) * stride]
            bitmap.append([(line[x // 8] >> (7 - x % 8 if msbFirst else x % 8)) & 1 for x in range(columns)])
        glyphs.append((advance, left, ascent, bitmap))

    offset, form, order = Table(32)  # encodings
    low2, high2, low1, high1, _ = struct.unpack_from(order + '5h', data, offset)
    perRow = high2 - low2 + 1
    total = perRow * (high1 - low1 + 1)
    indices = struct.unpack_from(order + f'{total}H', data, offset + 10)
    return {(low1 + k // perRow) * 256 + low2 + k % perRow: glyphs[g] for k, g in enumerate(indices) if g != 0xFFFF}


def ReadTrueTypeStrike(path, ppem=8):
    """The glyphs of the font's embedded bitmap strike of `ppem` pixels, as ReadPcf gives them."""
    data = open(path, 'rb').read()
    (count,) = struct.unpack_from('>H', data, 4)
    tables = {data[12 + 16 * i:16 + 16 * i]: struct.unpack_from('>I', data, 20 + 16 * i)[0] for i in range(count)}
    for name in (b'cmap', b'EBLC', b'EBDT'):
        if name not in tables:
            sys.exit(f'{path}: no {name.decode()} table')

    # Code points from the Unicode BMP subtable (format 4).
    cmap = tables[b'cmap']
    (subtables,) = struct.unpack_from('>H', data, cmap + 2)
    glyphOf = {}
    for i in range(subtables):
        platform, encoding, offset = struct.unpack_from('>HHI', data, cmap + 4 + 8 * i)
        sub = cmap + offset
        if (platform, encoding) != (3, 1) or struct.unpack_from('>H', data, sub)[0] != 4:
            continue
        segments = struct.unpack_from('>H', data, sub + 6)[0] // 2
        ends = struct.unpack_from(f'>{segments}H', data, sub + 14)
        begins = struct.unpack_from(f'>{segments}H', data, sub + 16 + 2 * segments)
        deltas = struct.unpack_from(f'>{segments}h', data, sub + 16 + 4 * segments)
        rangesAt = sub + 16 + 6 * segments
        ranges = struct.unpack_from(f'>{segments}H', data, rangesAt)
        for s in range(segments):
            for code in range(begins[s], min(ends[s], 0xFFFE) + 1):
                if ranges[s] == 0:
                    glyph = (code + deltas[s]) & 0xFFFF
                else:
                    (glyph,) = struct.unpack_from('>H', data, rangesAt + 2 * s + ranges[s] + 2 * (code - begins[s]))
                    glyph = (glyph + deltas[s]) & 0xFFFF if glyph else 0
                if glyph:
                    glyphOf[code] = glyph
        break

    # Where each glyph's image lies in EBDT, with the metrics the index gives for some formats.
    eblc, ebdt = tables[b'EBLC'], tables[b'EBDT']
    (sizes,) = struct.unpack_from('>I', data, eblc + 4)
    images = {}
    for k in range(sizes):
        size = eblc + 8 + 48 * k
        arrayOffset, _, subtableCount = struct.unpack_from('>III', data, size)
        ppemX, ppemY, depth = struct.unpack_from('>BBB', data, size + 44)
        if (ppemX, ppemY, depth) != (ppem, ppem, 1):
            continue
        for s in range(subtableCount):
            first, last, extra = struct.unpack_from('>HHI', data, eblc + arrayOffset + 8 * s)
            sub = eblc + arrayOffset + extra
            indexFormat, imageFormat, imageOffset = struct.unpack_from('>HHI', data, sub)
            base = ebdt + imageOffset
            if indexFormat in (1, 3):
                wide = indexFormat == 1
                offsets = struct.unpack_from(f'>{last - first + 2}{"I" if wide else "H"}', data, sub + 8)
                for g in range(first, last + 1):
                    if offsets[g - first + 1] > offsets[g - first]:
                        images[g] = (imageFormat, base + offsets[g - first], None)
            elif indexFormat == 2:
                (imageSize,) = struct.unpack_from('>I', data, sub + 8)
                big = struct.unpack_from('>BBbbB', data, sub + 12)
                for g in range(first, last + 1):
                    images[g] = (imageFormat, base + imageSize * (g - first), big)
            elif indexFormat == 4:
                (n,) = struct.unpack_from('>I', data, sub + 8)
                pairs = [struct.unpack_from('>HH', data, sub + 12 + 4 * i) for i in range(n + 1)]
                for (g, start), (_, end) in zip(pairs, pairs[1:]):
                    if end > start:
                        images[g] = (imageFormat, base + start, None)
            elif indexFormat == 5:
                (imageSize,) = struct.unpack_from('>I', data, sub + 8)
                big = struct.unpack_from('>BBbbB', data, sub + 12)
                (n,) = struct.unpack_from('>I', data, sub + 20)
                for i, g in enumerate(struct.unpack_from(f'>{n}H', data, sub + 24)):
                    images[g] = (imageFormat, base + imageSize * i, big)
            else:
                sys.exit(f'{path}: index format {indexFormat} not read')
    if not images:
        sys.exit(f'{path}: no {ppem}-pixel bitmap strike')

    def Glyph(imageFormat, at, metrics):
        if imageFormat in (1, 2):  # small metrics before the image
            metrics = struct.unpack_from('>BBbbB', data, at)
            at += 5
        elif imageFormat in (6, 7):  # big metrics; the vertical ones are not needed
            metrics = struct.unpack_from('>BBbbB', data, at)
            at += 8
        elif imageFormat != 5:
            sys.exit(f'{path}: image format {imageFormat} not read')
        height, width, left, top, advance = metrics
        byteAligned = imageFormat in (1, 6)
        bitmap = []
        for y in range(height):
            row = []
            for x in range(width):
                bit = y * ((width + 7) // 8 * 8) + x if byteAligned else y * width + x
                row.append((data[at + bit // 8] >> (7 - bit % 8)) & 1)
            bitmap.append(row)
        return (advance, left, top, bitmap)

    return {code: Glyph(*images[g]) for code, g in glyphOf.items() if g in images}


def CellOf(glyph):
    """(width, rows 1 to 9 as bytes, bit 7 = column 0), or None when the glyph does not fit."""
    advance, left, top, bitmap = glyph
    rows = [0] * 9
    lastInk = -1
    for y, line in enumerate(bitmap):
        row = ROWS_ABOVE + 1 - top + y  # glyph row from 1 at the top
        for x, ink in enumerate(line):
            if not ink:
                continue
            column = left + x
            if not (1 <= row <= 9 and 0 <= column < MAX_WIDTH):
                return None
            rows[row - 1] |= 0x80 >> column
            lastInk = max(lastInk, column)
    width = max(advance - 1, lastInk + 1)
    if not 1 <= width <= MAX_WIDTH:
        return None
    return width, rows


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    output, fonts = sys.argv[1], sys.argv[2:]
    sources = [ReadTrueTypeStrike(f) if f.lower().endswith('.ttf') else ReadPcf(f) for f in fonts]
    cells = {}
    leftOut = {f: 0 for f in fonts}
    for code in range(0x80, 0x10000):
        for font, source in zip(fonts, sources):
            if code in source:
                cell = CellOf(source[code])
                if cell:
                    cells[code] = cell
                    break
                leftOut[font] += 1

    # Two-level lookup: a 256-code page picks a block, the block a glyph (0: none).
    pages = sorted({code >> 8 for code in cells})
    if len(pages) > 255 or len(cells) > 65535:
        sys.exit('too many glyphs for the table')
    glyphs = [(0, [0] * 9)]  # entry 0 is never used: 0 in a block means no glyph
    blocks = []
    for page in pages:
        block = []
        for code in range(page << 8, (page + 1) << 8):
            if code in cells:
                block.append(len(glyphs))
                glyphs.append(cells[code])
            else:
                block.append(0)
        blocks.append(block)
    pageBlock = [0] * 256
    for n, page in enumerate(pages):
        pageBlock[page] = n + 1

    out = [f'// Made by scripts/make-glyph-table.py from {", ".join(fonts)}; not to be edited.',
           f'// {len(cells)} code points; fonts\' glyphs left out for not fitting the cell: '
           + ', '.join(f'{f.rsplit("/", 1)[-1]} {n}' for f, n in leftOut.items()) + '.',
           'constexpr uint8_t widePageBlock[256] = {']
    out += ['    ' + ', '.join(str(v) for v in pageBlock[i:i + 32]) + ',' for i in range(0, 256, 32)]
    out.append('};')
    out.append(f'constexpr uint16_t wideBlockGlyph[{len(blocks)}][256] = {{')
    for block in blocks:
        out.append('    {' + ','.join(str(v) for v in block) + '},')
    out.append('};')
    out.append(f'constexpr Glyph wideGlyphs[{len(glyphs)}] = {{')
    for width, rows in glyphs:
        out.append('    {' + str(width) + ', {' + ','.join(f'0x{r:02X}' for r in rows) + '}},')
    out.append('};')
    text = '\n'.join(out) + '\n'
    try:
        if open(output).read() == text:
            return
    except OSError:
        pass
    with open(output, 'w') as handle:
        handle.write(text)


if __name__ == '__main__':
    main()
