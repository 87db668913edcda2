#!/usr/bin/env python3
"""Makes the shipped clip art in resources/Clipart and its sub-folder Natuur.

Each picture is a 256 x 256 PNG, 8 bits per channel with alpha, drawn from a
few shapes on a transparent ground, so the clip-art tab lists it and the
page shows it without a box around it.

Run it from anywhere; only the Python standard library is needed. The files
are committed, so the build does not run it.
"""

import math
import os
import struct
import zlib

SIZE = 256


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(pixel):
    rows = []
    for y in range(SIZE):
        row = bytearray(b"\x00")
        for x in range(SIZE):
            row += bytes(pixel((x + 0.5) / SIZE, (y + 0.5) / SIZE))
        rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


CLEAR = (0, 0, 0, 0)


def sun(x, y):
    dx, dy = x - 0.5, y - 0.5
    r = math.hypot(dx, dy)
    if r < 0.24:
        return (250, 200, 40, 255)
    angle = math.atan2(dy, dx)
    if r < 0.46 and math.cos(angle * 12) > 0.6:
        return (245, 150, 30, 255)
    return CLEAR


def balloon(x, y):
    if ((x - 0.5) / 0.3) ** 2 + ((y - 0.4) / 0.36) ** 2 < 1:
        return (210, 40, 60, 255)
    if abs(x - 0.5 - 0.03 * math.sin(y * 30)) < 0.008 and 0.76 < y < 0.98:
        return (60, 60, 60, 255)
    return CLEAR


def star(x, y):
    dx, dy = x - 0.5, y - 0.53
    r = math.hypot(dx, dy)
    angle = math.atan2(dy, dx) + math.pi / 2
    edge = 0.22 + 0.22 * (0.5 + 0.5 * math.cos(angle * 5)) ** 3
    return (40, 90, 200, 255) if r < edge else CLEAR


def leaf(x, y):
    u, v = (x - 0.5) * 0.7 + (y - 0.5) * 0.7, -(x - 0.5) * 0.7 + (y - 0.5) * 0.7
    if (u / 0.42) ** 2 + (v / 0.2) ** 2 < 1:
        return (60, 150, 60, 255) if abs(v) > 0.01 else (30, 90, 30, 255)
    return CLEAR


def flower(x, y):
    dx, dy = x - 0.5, y - 0.5
    r = math.hypot(dx, dy)
    if r < 0.1:
        return (250, 210, 40, 255)
    angle = math.atan2(dy, dx)
    if r < 0.2 + 0.22 * abs(math.cos(angle * 3)):
        return (230, 120, 190, 255)
    return CLEAR


PICTURES = {
    "Zon.png": sun,
    "Ballon.png": balloon,
    "Ster.png": star,
    os.path.join("Natuur", "Blad.png"): leaf,
    os.path.join("Natuur", "Bloem.png"): flower,
}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Clipart")
    for name, pixel in PICTURES.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(png(pixel))


if __name__ == "__main__":
    main()
