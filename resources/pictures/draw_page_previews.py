#!/usr/bin/env python3
"""Draws the page set-up's previews (116 x 90): a single page or a spread of
two, upright or on its side, with a photo block and a few text lines.

264 upright page, 265 page on its side, 266 upright spread, 267 spread on its
side. Run it again after changing a drawing; the PNGs are checked in.
"""
import os

from draw_pictures import Picture

WIDTH, HEIGHT = 116, 90
FACE = (212, 208, 200)
SHADOW = (128, 128, 128)
EDGE = (0, 0, 0)
PAPER = (255, 255, 255)
PHOTO = (64, 96, 200)
TEXT = (160, 160, 160)


def page(p, left, top, width, height):
    p.fill(left + 3, top + 3, left + width + 3, top + height + 3, SHADOW)
    p.fill(left, top, left + width, top + height, EDGE)
    p.fill(left + 1, top + 1, left + width - 1, top + height - 1, PAPER)
    margin = max(width // 8, 3)
    photo_bottom = top + height // 2
    p.fill(left + margin, top + margin, left + width - margin, photo_bottom, PHOTO)
    for y in range(photo_bottom + 4, top + height - margin, 5):
        p.fill(left + margin, y, left + width - margin, y + 2, TEXT)


def preview(upright, spread):
    p = Picture(WIDTH, HEIGHT, FACE)
    width, height = (40, 56) if upright else (56, 40)
    if spread:
        left = (WIDTH - 2 * width) // 2
        page(p, left, (HEIGHT - height) // 2, width, height)
        page(p, left + width, (HEIGHT - height) // 2, width, height)
    else:
        page(p, (WIDTH - width) // 2, (HEIGHT - height) // 2, width, height)
    return p


PREVIEWS = {264: (True, False), 265: (False, False), 266: (True, True), 267: (False, True)}


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for number, (upright, spread) in PREVIEWS.items():
        preview(upright, spread).save(os.path.join(folder, f"{number}.png"))


if __name__ == "__main__":
    main()
