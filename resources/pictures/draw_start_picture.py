#!/usr/bin/env python3
"""Draws the start picture 220 (445 x 400, 24 bits): a night-blue ground,
a fanned stack of photo prints and the program's name in block letters.
The start dialog writes the version and its check box label onto it, in
white, at the places the dialog gives; those places are left calm here.

Run it again after changing the drawing; the PNG is checked in.
"""
import math
import os

from draw_pictures import Picture

WIDTH, HEIGHT = 445, 400

# 5 x 7 block letters of the name.
GLYPHS = {
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
}


def ground(x, y):
    t = (x / WIDTH + y / HEIGHT) / 2
    return (int(28 - 16 * t), int(62 - 38 * t), int(110 - 62 * t))


def inside_rotated(px, py, cx, cy, w, h, angle):
    c, s = math.cos(angle), math.sin(angle)
    dx, dy = px - cx, py - cy
    u, v = dx * c + dy * s, -dx * s + dy * c
    return abs(u) <= w / 2 and abs(v) <= h / 2, u, v


def draw():
    pixels = [[ground(x, y) for x in range(WIDTH)] for y in range(HEIGHT)]
    # Three prints, back to front: a white border around a coloured photo.
    prints = [
        (150, 150, 150, 110, -0.20, (200, 120, 60)),
        (222, 140, 150, 110, 0.05, (70, 140, 90)),
        (292, 158, 150, 110, 0.22, (90, 120, 190)),
    ]
    for cx, cy, w, h, angle, photo in prints:
        for y in range(max(0, cy - 110), min(HEIGHT, cy + 110)):
            for x in range(max(0, cx - 110), min(WIDTH, cx + 110)):
                hit, u, v = inside_rotated(x, y, cx, cy, w, h, angle)
                if not hit:
                    shadow, _, _ = inside_rotated(x - 4, y - 5, cx, cy, w, h, angle)
                    if shadow:
                        r, g, b = pixels[y][x]
                        pixels[y][x] = (r // 2, g // 2, b // 2)
                    continue
                if abs(u) > w / 2 - 8 or abs(v) > h / 2 - 8:
                    pixels[y][x] = (245, 245, 240)
                else:
                    # A sky above a hill line in the print's colour.
                    hill = 12 * math.sin(u / 14) + 8
                    if v < hill:
                        shade = 1 - (v + h / 2) / h * 0.4
                        pixels[y][x] = tuple(int(min(255, c * 0.6 + 90) * shade) for c in (170, 200, 235))
                    else:
                        pixels[y][x] = photo
    # The name, centred below the prints.
    text, scale, gap = "FOLIMO", 6, 2
    text_width = len(text) * (5 + gap) * scale - gap * scale
    left, top = (WIDTH - text_width) // 2, 232
    for i, letter in enumerate(text):
        for row, bits in enumerate(GLYPHS[letter]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    x0 = left + (i * (5 + gap) + col) * scale
                    y0 = top + row * scale
                    for y in range(y0, y0 + scale):
                        for x in range(x0, x0 + scale):
                            pixels[y][x] = (250, 250, 250)
    return pixels


if __name__ == "__main__":
    picture = Picture(WIDTH, HEIGHT, (0, 0, 0))
    picture.pixels = draw()
    picture.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "220.png"))
