#!/usr/bin/env python3
"""Makes the shipped cut-out shapes in resources/Shapes.

A shape is an RGB PNG, white where the photo shows and black where it is cut
away, with soft (supersampled) edges; every channel carries the same mask, so
whichever channel the masking reads, it reads the shape.

Run it from anywhere; only the Python standard library is needed. The files
are committed, so the build does not run it.
"""

import math
import os
import struct
import zlib

SIZE = 256
SAMPLES = 4  # per axis, for the soft edges


def oval(x, y):
    return (x - 0.5) ** 2 / 0.46 ** 2 + (y - 0.5) ** 2 / 0.36 ** 2 <= 1.0


def heart(x, y):
    # The classic implicit heart, y up, scaled into the square.
    u = (x - 0.5) * 2.4
    v = (0.55 - y) * 2.4
    return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0


STAR = [
    (0.5 + r * math.sin(k * math.pi / 5), 0.53 - r * math.cos(k * math.pi / 5))
    for k, r in ((k, 0.47 if k % 2 == 0 else 0.19) for k in range(10))
]


def star(x, y):
    # Even-odd rule over the ten corners of the outline.
    inside = False
    for (x1, y1), (x2, y2) in zip(STAR, STAR[1:] + STAR[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def rounded_rectangle(x, y):
    half_w, half_h, radius = 0.44, 0.34, 0.1
    dx = max(abs(x - 0.5) - (half_w - radius), 0)
    dy = max(abs(y - 0.5) - (half_h - radius), 0)
    return abs(x - 0.5) <= half_w and abs(y - 0.5) <= half_h and dx * dx + dy * dy <= radius * radius


def diamond(x, y):
    return abs(x - 0.5) / 0.46 + abs(y - 0.5) / 0.46 <= 1.0


def cloud(x, y):
    circles = ((0.3, 0.58, 0.18), (0.5, 0.45, 0.24), (0.72, 0.56, 0.19), (0.5, 0.64, 0.2))
    return any((x - cx) ** 2 + (y - cy) ** 2 <= r * r for cx, cy, r in circles)


SHAPES = {
    "oval": oval,
    "heart": heart,
    "star": star,
    "rounded-rectangle": rounded_rectangle,
    "diamond": diamond,
    "cloud": cloud,
}


def render(inside):
    rows = []
    step = 1.0 / (SIZE * SAMPLES)
    for py in range(SIZE):
        row = bytearray([0])  # filter type: none
        for px in range(SIZE):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px * SAMPLES + sx + 0.5) * step
                    y = (py * SAMPLES + sy + 0.5) * step
                    hits += inside(x, y)
            level = round(255 * hits / (SAMPLES * SAMPLES))
            row += bytes((level, level, level))
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_png(path, pixels):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(pixels, 9)))
        out.write(chunk(b"IEND", b""))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Shapes")
    os.makedirs(folder, exist_ok=True)
    for name, inside in SHAPES.items():
        write_png(os.path.join(folder, name + ".png"), render(inside))


if __name__ == "__main__":
    main()
