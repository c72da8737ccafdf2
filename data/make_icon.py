#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program icon, a little track with the caravan at work: carovana.png at 48 x 48 (the
window's own), icons/carovana-64.png, -128.png and -256.png, and the scalable icons/carovana.svg,
all from one drawing on a 48-unit grid.

Run once from data/ and commit the pictures; the build only installs them. Standard library only.
"""
import os
import struct
import sys
import zlib

SIZE = 48
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
GREEN = (0, 255, 0, 255)
YELLOW = (255, 255, 0, 255)
BLUE = (0, 0, 255, 255)
GREY = (128, 128, 128, 255)
RIM = (96, 96, 96, 255)
CLEAR = (0, 0, 0, 0)


def shapes():
    """The icon as rectangles (x0, x1, y0, y1, colour) of whole grid units, inclusive, in the
    order they are painted."""
    out = []

    def fill(x0, x1, y0, y1, c):
        out.append((x0, x1, y0, y1, c))


    # A black panel with a grey rim and cut corners.
    fill(1, 46, 1, 46, RIM)
    fill(3, 44, 3, 44, BLACK)
    for (x, y) in [(1, 1), (46, 1), (1, 46), (46, 46)]:
        fill(x, x, y, y, CLEAR)

    # Five rows, each a marker with the trail it leaves behind.
    rows = [5, 13, 21, 29, 37]
    # Row 1: a rider on the motorbike (green half, rider's colour half) over a yellow trail.
    fill(4, 21, rows[0], rows[0] + 5, YELLOW)
    fill(22, 26, rows[0], rows[0] + 5, GREEN)
    fill(27, 31, rows[0], rows[0] + 5, (0, 255, 255, 255))
    # Row 2: the motorbike riding back empty, no trail.
    fill(14, 23, rows[1], rows[1] + 5, GREEN)
    # Row 3: a group member on foot, blue trail.
    fill(4, 11, rows[2], rows[2] + 5, BLUE)
    fill(12, 21, rows[2], rows[2] + 5, (159, 96, 96, 255))
    # Row 4: a walker outside the group, grey trail, close to the finish.
    fill(4, 28, rows[3], rows[3] + 5, GREY)
    fill(29, 38, rows[3], rows[3] + 5, (239, 16, 16, 255))
    # Row 5: still at the start.
    fill(4, 13, rows[4], rows[4] + 5, WHITE)

    # The finish line, on top of everything.
    fill(39, 39, 3, 44, WHITE)
    return out


def draw(size):
    """The shapes at size x size pixels: grid unit u covers pixels [u * k, (u + 1) * k)."""
    px = [[CLEAR] * size for _ in range(size)]
    for (x0, x1, y0, y1, c) in shapes():
        for y in range(y0 * size // SIZE, (y1 + 1) * size // SIZE):
            for x in range(x0 * size // SIZE, (x1 + 1) * size // SIZE):
                px[y][x] = c
    return px


def svg():
    """The same drawing as rectangles of grid units; the clear corners are cut out of the rim."""
    parts = []
    for (x0, x1, y0, y1, c) in shapes():
        r, g, b, a = c
        if a == 0:
            continue  # a corner cut out of the rim, drawn below as the rim's own outline
        colour = "#%02x%02x%02x" % (r, g, b)
        if c == RIM:
            parts.append('  <path d="M%d,%dH%dV%dH%dV%dH%dV%dH%dV%dH%dV%dH%dZ" fill="%s"/>' % (
                x0 + 1, y0, x1, y0 + 1, x1 + 1, y1, x1, y1 + 1, x0 + 1, y1, x0, y0 + 1, x0 + 1, colour))
            continue
        parts.append('  <rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (
            x0, y0, x1 - x0 + 1, y1 - y0 + 1, colour))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48" '
            'shape-rendering="crispEdges">\n%s\n</svg>\n') % "\n".join(parts)


def png(px):
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    size = len(px)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(os.path.join(folder, "carovana.png"), "wb") as f:
        f.write(png(draw(SIZE)))
    os.makedirs(os.path.join(folder, "icons"), exist_ok=True)
    for size in (64, 128, 256):
        with open(os.path.join(folder, "icons", "carovana-%d.png" % size), "wb") as f:
            f.write(png(draw(size)))
    with open(os.path.join(folder, "icons", "carovana.svg"), "w") as f:
        f.write(svg())
