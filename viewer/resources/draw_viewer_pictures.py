#!/usr/bin/env python3
"""Draws the viewer library's pictures as PNG files named by their bitmap id.

Magenta RGB(255, 0, 255) is the transparent colour. The buttons are 20 x 20
(the disabled ones in grey), the slide-show toolbar 4024 six of them side by
side and the marked icon 4023 32 x 32. Run it again after changing a drawing;
the PNGs are checked in, so a build needs no Python.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "pictures"))
from draw_pictures import Picture, KEY, BLACK, WHITE, GREY  # noqa: E402

INK = (32, 48, 96)
RED = (200, 32, 32)
GREEN = (40, 150, 60)


def triangle(p, left, top, width, height, colour, pointing_right):
    """An arrow head filling the given box, pointing left or right."""
    for row in range(height):
        half = min(row, height - 1 - row)
        span = min(width, half * width * 2 // (height - 1) + 1)
        if pointing_right:
            p.fill(left, top + row, left + span, top + row + 1, colour)
        else:
            p.fill(left + width - span, top + row, left + width, top + row + 1, colour)


def arrows(p, x0, colour, kind):
    if kind in ("first", "previous"):
        triangle(p, x0 + 6, 4, 8, 12, colour, False)
        if kind == "first":
            p.fill(x0 + 4, 4, x0 + 6, 16, colour)
    else:
        triangle(p, x0 + 6, 4, 8, 12, colour, True)
        if kind == "last":
            p.fill(x0 + 14, 4, x0 + 16, 16, colour)


def magnifier(p, x0, colour, plus):
    p.fill(x0 + 3, 3, x0 + 13, 4, colour); p.fill(x0 + 3, 12, x0 + 13, 13, colour)
    p.fill(x0 + 2, 4, x0 + 3, 12, colour); p.fill(x0 + 13, 4, x0 + 14, 12, colour)
    p.fill(x0 + 5, 7, x0 + 11, 9, colour)
    if plus:
        p.fill(x0 + 7, 5, x0 + 9, 11, colour)
    for i in range(5):
        p.fill(x0 + 12 + i, 12 + i, x0 + 15 + i, 14 + i, colour)


def screen(p, x0, colour):
    p.fill(x0 + 2, 3, x0 + 18, 4, colour); p.fill(x0 + 2, 14, x0 + 18, 15, colour)
    p.fill(x0 + 2, 4, x0 + 3, 14, colour); p.fill(x0 + 17, 4, x0 + 18, 14, colour)
    triangle(p, x0 + 8, 5, 5, 8, colour, True)
    p.fill(x0 + 9, 15, x0 + 11, 17, colour); p.fill(x0 + 6, 17, x0 + 14, 18, colour)


def cross(p, x0, colour):
    for i in range(12):
        p.fill(x0 + 4 + i, 4 + i, x0 + 6 + i, 5 + i, colour)
        p.fill(x0 + 14 - i, 4 + i, x0 + 16 - i, 5 + i, colour)


def button(draw):
    picture = Picture(20, 20, KEY)
    draw(picture)
    return picture


def toolbar():
    p = Picture(120, 20, KEY)
    arrows(p, 0, INK, "previous")
    arrows(p, 20, INK, "next")
    triangle(p, 46, 4, 8, 12, GREEN, True)
    p.fill(65, 4, 68, 16, INK); p.fill(72, 4, 75, 16, INK)
    p.fill(84, 4, 96, 16, RED)
    cross(p, 100, BLACK)
    return p


def marked():
    p = Picture(32, 32, KEY)
    p.fill(2, 2, 30, 30, BLACK)
    p.fill(3, 3, 29, 29, GREEN)
    for i in range(6):
        p.fill(8 + i, 15 + i, 11 + i, 17 + i, WHITE)
    for i in range(11):
        p.fill(14 + i, 20 - i * 10 // 10 - 0, 17 + i, 22 - i, WHITE)
    return p


PICTURES = {
    4004: button(lambda p: arrows(p, 0, INK, "first")),
    4005: button(lambda p: arrows(p, 0, INK, "previous")),
    4003: button(lambda p: arrows(p, 0, INK, "next")),
    4002: button(lambda p: arrows(p, 0, INK, "last")),
    4006: button(lambda p: magnifier(p, 0, INK, True)),
    4007: button(lambda p: magnifier(p, 0, INK, False)),
    4008: button(lambda p: screen(p, 0, INK)),
    4009: button(lambda p: cross(p, 0, RED)),
    4011: button(lambda p: arrows(p, 0, GREY, "first")),
    4015: button(lambda p: arrows(p, 0, GREY, "previous")),
    4014: button(lambda p: arrows(p, 0, GREY, "next")),
    4012: button(lambda p: arrows(p, 0, GREY, "last")),
    4017: button(lambda p: magnifier(p, 0, GREY, True)),
    4018: button(lambda p: magnifier(p, 0, GREY, False)),
    4016: button(lambda p: screen(p, 0, GREY)),
    4024: toolbar(),
    4023: marked(),
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures")
    os.makedirs(folder, exist_ok=True)
    for number, picture in PICTURES.items():
        picture.save(os.path.join(folder, "%d.png" % number))


if __name__ == "__main__":
    main()
