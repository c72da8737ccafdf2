#!/usr/bin/env python3
"""Draws carovana.png, the 48 x 48 program icon: a little track with the caravan at work.

Run once and commit the picture; the build only installs it. Standard library only.
"""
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


def draw():
    px = [[CLEAR] * SIZE for _ in range(SIZE)]

    def fill(x0, x1, y0, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px[y][x] = c

    # A black panel with a grey rim and cut corners.
    fill(1, 46, 1, 46, RIM)
    fill(3, 44, 3, 44, BLACK)
    for (x, y) in [(1, 1), (46, 1), (1, 46), (46, 46)]:
        px[y][x] = CLEAR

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
    return px


def png(px):
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "carovana.png"
    with open(out, "wb") as f:
        f.write(png(draw()))
