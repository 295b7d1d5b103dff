#!/usr/bin/env python3
"""Draws the web game's app icons from the game's own look: four letter tiles
of the main page's logo (found, present, absent, found) on the light page's
background. Writes icon-192.png, icon-512.png and icon-maskable-512.png (the
whole square is background; the tiles keep inside the middle 60 %, the part a
launcher's mask never cuts).

    make-icons.py OUT_DIR
"""
import math
import struct
import sys
import zlib

BACKGROUND = (0xF6, 0xF6, 0xF3)
TILES = [(0x88, 0xBE, 0x9B), (0xF5, 0xCC, 0x7F), (0xA9, 0xAE, 0xB7), (0x88, 0xBE, 0x9B)]


def rounded_rect_distance(px, py, x0, y0, x1, y1, r):
    """Signed distance from a point to a rounded rectangle (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def draw(size, tiles_span, corner):
    """The icon as rows of RGB bytes: a 2 x 2 block of tiles filling
    `tiles_span` of the side, centred, its squares rounded by `corner`."""
    pixels = [[BACKGROUND] * size for _ in range(size)]
    span = size * tiles_span
    gap = span * 0.06
    tile = (span - gap) / 2
    left = (size - span) / 2
    radius = tile * 0.14
    for index, colour in enumerate(TILES):
        x0 = left + (index % 2) * (tile + gap)
        y0 = left + (index // 2) * (tile + gap)
        x1, y1 = x0 + tile, y0 + tile
        for y in range(int(y0) - 1, int(math.ceil(y1)) + 1):
            row = pixels[y]
            for x in range(int(x0) - 1, int(math.ceil(x1)) + 1):
                d = rounded_rect_distance(x + 0.5, y + 0.5, x0, y0, x1, y1, radius)
                cover = min(max(0.5 - d, 0.0), 1.0)
                if cover <= 0:
                    continue
                base = row[x]
                row[x] = tuple(round(b + (c - b) * cover) for b, c in zip(base, colour))
    if corner > 0:  # the launcher icon's own rounded square (transparent outside)
        out = []
        for y, row in enumerate(pixels):
            line = bytearray()
            for x, (r, g, b) in enumerate(row):
                d = rounded_rect_distance(x + 0.5, y + 0.5, 0, 0, size, size, corner)
                line += bytes((r, g, b, round(min(max(0.5 - d, 0.0), 1.0) * 255)))
            out.append(bytes(line))
        return out, 6
    return [b"".join(bytes(p) for p in row) for row in pixels], 2


def write_png(path, size, rows, colour_type):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, colour_type, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1]
    for name, size, span, corner in [("icon-192.png", 192, 0.72, 192 * 0.22),
                                     ("icon-512.png", 512, 0.72, 512 * 0.22),
                                     ("icon-maskable-512.png", 512, 0.56, 0)]:
        rows, colour_type = draw(size, span, corner)
        write_png(f"{out}/{name}", size, rows, colour_type)


if __name__ == "__main__":
    main()
