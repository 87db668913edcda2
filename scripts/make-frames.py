#!/usr/bin/env python3
"""Makes the shipped A4 frame files (.dnf) in resources/PageTemplates/Frames.

A frame file is a PNG (RGBA, 150 dpi in its pHYs chunk) whose photo windows
are fully transparent, with a tEXt chunk "FLWindows" listing each window as
"left,top,right,bottom,angle": fractions of the picture and hundredths of a
degree. A turned window is its listed rectangle turned about its centre,
clockwise as seen on the picture.

Run it from anywhere; only the Python standard library is needed. The files
are committed, so the build does not run it.
"""

import math
import os
import struct
import zlib

DPI = 150
# A4 at 150 dpi.
SHORT, LONG = 1240, 1754

BORDER = 56
STRIPE = 14
MAT = 22
PAPER = (250, 246, 236)
STRIPES = ((176, 48, 56), (232, 200, 120))
MAT_COLOUR = (90, 62, 44)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, rows, windows):
    dots_per_metre = round(DPI / 0.0254)
    listed = "".join("%.6f,%.6f,%.6f,%.6f,%d\n" % w for w in windows)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"pHYs", struct.pack(">IIB", dots_per_metre, dots_per_metre, 1))
            + chunk(b"tEXt", b"FLWindows\x00" + listed.encode("ascii"))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def inside_turned(x, y, box, degrees):
    """Whether pixel centre (x, y) lies in `box` (pixels) turned about its centre."""
    left, top, right, bottom = box
    cx, cy = (left + right) / 2, (top + bottom) / 2
    a = math.radians(degrees)
    dx, dy = x + 0.5 - cx, y + 0.5 - cy
    # Turning the point back by the angle puts it in the unturned box.
    ux = dx * math.cos(a) + dy * math.sin(a)
    uy = -dx * math.sin(a) + dy * math.cos(a)
    return abs(ux) <= (right - left) / 2 and abs(uy) <= (bottom - top) / 2


def frame(width, height, windows):
    """The picture as rows of RGBA bytes: a striped border, a dark mat around
    each window and the windows themselves transparent."""
    boxes = [(l * width, t * height, r * width, b * height, angle / 100) for l, t, r, b, angle in windows]
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            edge = min(x, y, width - 1 - x, height - 1 - y)
            if edge < BORDER:
                colour = STRIPES[((x + y) // STRIPE) % 2] + (255,)
            else:
                colour = PAPER + (255,)
            for left, top, right, bottom, degrees in boxes:
                if inside_turned(x, y, (left, top, right, bottom), degrees):
                    colour = (0, 0, 0, 0)
                    break
                if inside_turned(x, y, (left - MAT, top - MAT, right + MAT, bottom + MAT), degrees):
                    colour = MAT_COLOUR + (255,)
            row += bytes(colour)
        rows.append(row)
    return rows


FRAMES = {
    # Portrait, one window.
    "Frame-OneWindow.dnf": (SHORT, LONG, [(0.15, 0.12, 0.85, 0.80, 0)]),
    # Landscape, two windows side by side.
    "Frame-TwoWindows.dnf": (LONG, SHORT, [(0.08, 0.15, 0.46, 0.85, 0), (0.54, 0.15, 0.92, 0.85, 0)]),
    # Portrait, one window turned 45.5 degrees.
    "Frame-TurnedWindow.dnf": (SHORT, LONG, [(0.25, 0.36, 0.75, 0.64, 4550)]),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, "..", "resources", "PageTemplates", "Frames")
    os.makedirs(folder, exist_ok=True)
    for name, (width, height, windows) in FRAMES.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(png(width, height, frame(width, height, windows), windows))


if __name__ == "__main__":
    main()
