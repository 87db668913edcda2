#!/usr/bin/env python3
"""Draws the page view's mouse cursors as 32 x 32 PNG files, cursor-<id>.png.

Each shape is black with a one-pixel white rim on a transparent ground, so it
shows on any page. The hot spots are the view's cursor table's
(view/window/HitCursorTable.cpp); every shape puts its tip or centre there. Run it
again after changing a drawing; the PNGs are checked in.
"""
import math
import os
import struct
import zlib

SIZE = 32


class Shape:
    def __init__(self):
        self.ink = set()

    def dot(self, x, y):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.ink.add((x, y))

    def rect(self, left, top, right, bottom):
        """Fills left..right-1, top..bottom-1."""
        for y in range(top, bottom):
            for x in range(left, right):
                self.dot(x, y)

    def line(self, x0, y0, x1, y1, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        half = (width - 1) // 2
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.rect(x - half, y - half, x - half + width, y - half + width)

    def triangle(self, a, b, c):
        xs = [p[0] for p in (a, b, c)]
        ys = [p[1] for p in (a, b, c)]

        def side(p, q, r):
            return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])

        for y in range(min(ys), max(ys) + 1):
            for x in range(min(xs), max(xs) + 1):
                s = (side(a, b, (x, y)), side(b, c, (x, y)), side(c, a, (x, y)))
                if all(v >= 0 for v in s) or all(v <= 0 for v in s):
                    self.dot(x, y)

    def arrow_head(self, tip, direction, length=5):
        """A filled head whose point is `tip`, pointing along `direction`."""
        dx, dy = direction
        norm = math.hypot(dx, dy)
        dx, dy = dx / norm, dy / norm
        base = (tip[0] - dx * length, tip[1] - dy * length)
        a = (round(base[0] - dy * length), round(base[1] + dx * length))
        b = (round(base[0] + dy * length), round(base[1] - dx * length))
        self.triangle(tip, a, b)

    def double_arrow(self, start, end, head=5):
        self.line(start[0], start[1], end[0], end[1], 2)
        self.arrow_head(start, (start[0] - end[0], start[1] - end[1]), head)
        self.arrow_head(end, (end[0] - start[0], end[1] - start[1]), head)

    def save(self, path):
        rim = set()
        for (x, y) in self.ink:
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    p = (x + dx, y + dy)
                    if p not in self.ink and 0 <= p[0] < SIZE and 0 <= p[1] < SIZE:
                        rim.add(p)
        rows = []
        for y in range(SIZE):
            row = bytearray(b"\0")
            for x in range(SIZE):
                if (x, y) in self.ink:
                    row += bytes((0, 0, 0, 255))
                elif (x, y) in rim:
                    row += bytes((255, 255, 255, 255))
                else:
                    row += bytes((0, 0, 0, 0))
            rows.append(bytes(row))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                      + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def pointing_hand(s):
    """A hand whose index finger points up, its tip at (5, 0)."""
    s.rect(4, 0, 8, 13)        # index finger
    s.rect(8, 8, 11, 13)       # the other fingers' knuckles
    s.rect(11, 9, 14, 13)
    s.rect(14, 10, 17, 14)
    s.rect(4, 13, 17, 22)      # palm
    s.rect(1, 12, 4, 18)       # thumb
    s.rect(6, 22, 15, 25)      # wrist


def open_hand(s):
    """An open hand centred on (15, 15)."""
    for left, top in ((8, 4), (12, 2), (16, 3), (20, 6)):
        s.rect(left, top, left + 3, 15)
    s.rect(8, 14, 23, 24)
    s.line(4, 13, 8, 18, 3)    # thumb
    s.rect(10, 24, 21, 27)


def closed_hand(s):
    """A grabbing hand centred on (15, 15): only the knuckles show."""
    for left in (8, 12, 16, 20):
        s.rect(left, 9, left + 3, 13)
    s.rect(8, 12, 23, 23)
    s.line(6, 14, 9, 17, 3)
    s.rect(10, 23, 21, 26)


def four_way(s, cx, cy, reach):
    s.double_arrow((cx - reach, cy), (cx + reach, cy), 3)
    s.double_arrow((cx, cy - reach), (cx, cy + reach), 3)


def circular_arrow(s, cx, cy, radius):
    """Most of a ring about (cx, cy), ending in an arrow head."""
    end = 300
    for degree in range(0, end + 1, 2):
        a = math.radians(degree)
        s.line(round(cx + radius * math.cos(a)), round(cy - radius * math.sin(a)),
               round(cx + radius * math.cos(a)), round(cy - radius * math.sin(a)), 2)
    a = math.radians(end)
    tip = (round(cx + radius * math.cos(a)), round(cy - radius * math.sin(a)))
    s.arrow_head((tip[0] + round(3 * math.sin(a)), tip[1] + round(3 * math.cos(a))),
                 (math.sin(a), math.cos(a)), 4)
    s.dot(cx, cy)


def store_arrow(s):
    """The plain arrow pointer, its tip at (0, 0)."""
    for y in range(0, 16):
        s.rect(0, y, max(1, y * 2 // 3), y + 1)
    s.line(5, 12, 8, 19, 2)


def carried_job(s):
    """A small job folder carried below the arrow."""
    s.rect(12, 17, 27, 18)
    s.rect(12, 17, 13, 27)
    s.rect(26, 17, 27, 27)
    s.rect(12, 26, 27, 27)
    s.rect(12, 15, 18, 17)


def no_drop(s):
    """A ring with a bar: nothing may be dropped here. Centre (15, 15)."""
    for degree in range(0, 360, 3):
        a = math.radians(degree)
        s.line(round(15 + 11 * math.cos(a)), round(15 + 11 * math.sin(a)),
               round(15 + 11 * math.cos(a)), round(15 + 11 * math.sin(a)), 3)
    s.line(8, 8, 22, 22, 3)


CURSORS = {
    427: lambda s: (store_arrow(s), carried_job(s)),
    428: lambda s: (store_arrow(s), carried_job(s), s.rect(18, 20, 21, 25), s.rect(17, 21, 22, 24)),
    429: no_drop,
    214: lambda s: s.double_arrow((25, 6), (6, 25)),
    210: lambda s: s.double_arrow((23, 4), (1, 4), 3),
    213: lambda s: s.double_arrow((6, 6), (25, 25)),
    212: lambda s: s.double_arrow((4, 8), (4, 30), 3),
    225: lambda s: (pointing_hand(s), four_way(s, 24, 24, 7)),
    211: lambda s: circular_arrow(s, 9, 9, 7),
    216: lambda s: (pointing_hand(s), s.double_arrow((25, 16), (25, 30), 3)),
    1105: pointing_hand,
    387: lambda s: (s.line(7, 0, 7, 14), s.line(0, 7, 14, 7)),
    388: lambda s: (s.line(7, 0, 7, 12), s.line(3, 12, 11, 12)),
    438: open_hand,
    439: closed_hand,
}


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for cursor_id, draw in CURSORS.items():
        shape = Shape()
        draw(shape)
        shape.save(os.path.join(folder, "cursor-%d.png" % cursor_id))


if __name__ == "__main__":
    main()
