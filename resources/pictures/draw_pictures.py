#!/usr/bin/env python3
"""Draws the program's small pictures as PNG files named by their bitmap id.

Magenta RGB(255, 0, 255) is the transparent colour of the menu pictures and
the TrueType mark. Run it again after changing a drawing; the PNGs are
checked in, so a build needs no Python.
"""
import os
import struct
import zlib

KEY = (255, 0, 255)
BLACK = (0, 0, 0)
NAVY = (0, 0, 128)
BLUE = (64, 96, 200)
GREY = (128, 128, 128)
WHITE = (255, 255, 255)


class Picture:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]

    def fill(self, left, top, right, bottom, colour):
        for y in range(max(top, 0), min(bottom, self.height)):
            for x in range(max(left, 0), min(right, self.width)):
                self.pixels[y][x] = colour

    def save(self, path):
        raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in self.pixels)
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                      + chunk(b"IEND", b""))


def align_picture(draw):
    picture = Picture(16, 15, KEY)
    draw(picture)
    return picture


def bars(edge_vertical, where):
    """Two bars lined up at an edge or a middle, with a guide line."""
    def draw(p):
        if edge_vertical:
            x = {"left": 2, "right": 13, "middle": 7}[where]
            p.fill(x, 1, x + 1, 14, BLACK)
            if where == "left":
                p.fill(3, 3, 12, 6, BLUE); p.fill(3, 9, 9, 12, BLUE)
            elif where == "right":
                p.fill(4, 3, 13, 6, BLUE); p.fill(7, 9, 13, 12, BLUE)
            else:
                p.fill(3, 3, 13, 6, BLUE); p.fill(5, 9, 11, 12, BLUE)
        else:
            y = {"top": 1, "bottom": 13, "middle": 7}[where]
            p.fill(1, y, 15, y + 1, BLACK)
            if where == "top":
                p.fill(3, 2, 6, 12, BLUE); p.fill(9, 2, 12, 8, BLUE)
            elif where == "bottom":
                p.fill(3, 3, 6, 13, BLUE); p.fill(9, 7, 12, 13, BLUE)
            else:
                p.fill(3, 2, 6, 13, BLUE); p.fill(9, 4, 12, 11, BLUE)
    return draw


def centred(horizontal, vertical):
    def draw(p):
        p.fill(1, 1, 15, 14, GREY)
        p.fill(2, 2, 14, 13, WHITE)
        p.fill(5 if horizontal else 3, 5 if vertical else 3, 11 if horizontal else 9, 10 if vertical else 8, BLUE)
    return draw


def spacing(horizontal):
    def draw(p):
        for i in range(3):
            if horizontal:
                p.fill(1 + 5 * i, 3, 4 + 5 * i, 12, BLUE)
            else:
                p.fill(3, 1 + 5 * i, 13, 3 + 5 * i, BLUE)
    return draw


def same_size(width):
    def draw(p):
        if width:
            p.fill(2, 2, 14, 6, BLUE); p.fill(2, 9, 14, 13, BLUE); p.fill(1, 7, 15, 8, BLACK)
        else:
            p.fill(2, 2, 6, 13, BLUE); p.fill(9, 2, 13, 13, BLUE); p.fill(7, 1, 8, 14, BLACK)
    return draw


def z_order(front, all_the_way):
    def draw(p):
        back, top = (GREY, BLUE) if front else (BLUE, GREY)
        p.fill(2, 2, 10, 9, back)
        p.fill(6, 6, 14, 13, top)
        if all_the_way:
            p.fill(1, 14, 15, 15, BLACK)
    return draw


ALIGN = {
    281: bars(True, "left"), 282: bars(True, "right"), 283: bars(False, "top"), 277: bars(False, "bottom"),
    278: bars(True, "middle"), 279: bars(False, "middle"),
    286: centred(True, False), 288: centred(False, True), 287: centred(True, True),
    440: spacing(True), 441: spacing(False),
    291: same_size(True), 280: same_size(False),
    284: z_order(True, False), 289: z_order(False, False), 285: z_order(True, True), 290: z_order(False, True),
}


def face(pressed, disabled, arrow):
    """The Insert (arrow into the page) and Replace (two arrows) button faces."""
    p = Picture(120, 32, (212, 208, 200))
    light, dark = (WHITE, GREY) if not pressed else (GREY, WHITE)
    p.fill(0, 0, 120, 1, light); p.fill(0, 0, 1, 32, light)
    p.fill(0, 31, 120, 32, dark); p.fill(119, 0, 120, 32, dark)
    ink = GREY if disabled else (NAVY if not pressed else BLUE)
    shift = 1 if pressed else 0
    p.fill(14 + shift, 8 + shift, 42 + shift, 24 + shift, WHITE)
    p.fill(14 + shift, 8 + shift, 42 + shift, 9 + shift, ink)
    p.fill(14 + shift, 23 + shift, 42 + shift, 24 + shift, ink)
    p.fill(14 + shift, 8 + shift, 15 + shift, 24 + shift, ink)
    p.fill(41 + shift, 8 + shift, 42 + shift, 24 + shift, ink)
    for i in range(5):
        p.fill(20 + shift + i, 11 + shift + i, 21 + shift + i, 21 + shift - i, ink)
    if arrow == "replace":
        for i in range(5):
            p.fill(36 + shift - i, 11 + shift + i, 37 + shift - i, 21 + shift - i, ink)
    return p


FACES = {
    412: face(False, False, "insert"), 413: face(True, False, "insert"), 415: face(False, True, "insert"),
    416: face(False, False, "replace"), 417: face(True, False, "replace"), 419: face(False, True, "replace"),
}


def truetype_mark():
    """Two overlapping T letters on magenta."""
    p = Picture(14, 12, KEY)
    p.fill(0, 0, 8, 2, GREY); p.fill(3, 0, 5, 9, GREY)
    p.fill(5, 3, 14, 5, BLACK); p.fill(8, 3, 10, 12, BLACK)
    return p


def thumbnail_placeholder():
    """A neutral grey card with a small landscape: an item whose picture cannot be read."""
    light, mid, dark = (224, 224, 224), (176, 176, 176), (112, 112, 112)
    p = Picture(96, 96, light)
    p.fill(0, 0, 96, 1, mid); p.fill(0, 95, 96, 96, mid); p.fill(0, 0, 1, 96, mid); p.fill(95, 0, 96, 96, mid)
    p.fill(58, 24, 70, 36, mid)
    for row in range(24):
        p.fill(24 + row, 70 - row, 72 - row, 71 - row, dark)
    p.fill(20, 70, 76, 72, dark)
    return p


def group_icon():
    """A photo group: a yellow folder on magenta."""
    yellow, edge = (240, 200, 80), (160, 120, 32)
    p = Picture(16, 16, KEY)
    p.fill(1, 3, 7, 5, edge)
    p.fill(1, 5, 15, 14, edge)
    p.fill(2, 6, 14, 13, yellow)
    return p


def all_photos_icon():
    """All photos: two stacked prints with a small landscape, on magenta."""
    sky, land = (120, 170, 230), (60, 140, 60)
    p = Picture(16, 16, KEY)
    p.fill(4, 1, 16, 11, GREY)
    p.fill(5, 2, 15, 10, WHITE)
    p.fill(0, 4, 12, 15, BLACK)
    p.fill(1, 5, 11, 14, WHITE)
    p.fill(2, 6, 10, 10, sky)
    p.fill(2, 10, 10, 13, land)
    return p


def page_button(sign, disabled):
    """A page with a plus (add), a cross (delete) or an eye slit (viewer);
    the disabled look is grey."""
    ink = GREY if disabled else NAVY
    p = Picture(20, 20, KEY)
    p.fill(4, 2, 15, 18, GREY if disabled else BLACK)
    p.fill(5, 3, 14, 17, WHITE)
    if sign == "add":
        p.fill(8, 7, 11, 14, ink)
        p.fill(6, 9, 13, 12, ink)
    elif sign == "delete":
        for i in range(7):
            p.fill(6 + i, 7 + i, 8 + i, 8 + i, ink)
            p.fill(12 - i, 7 + i, 14 - i, 8 + i, ink)
    else:
        p.fill(6, 8, 13, 12, ink)
        p.fill(8, 9, 11, 11, WHITE)
    return p


# The text palette's icons, named "icon-<id>" because icon ids share their
# numbers with bitmap ids (397 is also the TrueType mark).
def style_icon(kind):
    p = Picture(16, 16, KEY)
    if kind == "bold":
        p.fill(4, 2, 7, 14, BLACK); p.fill(7, 2, 11, 4, BLACK); p.fill(7, 7, 11, 9, BLACK)
        p.fill(7, 12, 11, 14, BLACK); p.fill(10, 3, 12, 8, BLACK); p.fill(10, 8, 13, 13, BLACK)
    elif kind == "italic":
        p.fill(6, 2, 12, 3, BLACK); p.fill(4, 13, 10, 14, BLACK)
        for i in range(10):
            p.fill(9 - i // 3, 3 + i, 11 - i // 3, 4 + i, BLACK)
    else:
        p.fill(4, 2, 6, 11, BLACK); p.fill(10, 2, 12, 11, BLACK); p.fill(5, 10, 11, 12, BLACK)
        p.fill(3, 14, 13, 15, BLACK)
    return p


def paragraph_icon(where):
    p = Picture(16, 16, KEY)
    for row, width in enumerate([12, 8, 12, 6, 12]):
        if where == "justify":
            left, right = 2, 14 if row < 4 else 8
        elif where == "left":
            left, right = 2, 2 + width
        elif where == "right":
            left, right = 14 - width, 14
        else:
            left, right = 8 - width // 2, 8 + width // 2
        p.fill(left, 2 + 3 * row, right, 3 + 3 * row, BLACK)
    return p


TEXT_ICONS = {
    396: lambda: style_icon("bold"), 397: lambda: style_icon("italic"), 398: lambda: style_icon("underline"),
    399: lambda: paragraph_icon("left"), 400: lambda: paragraph_icon("centre"),
    401: lambda: paragraph_icon("justify"), 402: lambda: paragraph_icon("right"),
}


def photo_page_button(kind, disabled):
    """The photo page's buttons: a print with a plus (open the chosen photos),
    a grid of prints (group view) or a folder tree (explorer view), the last
    two with the small arrow of a menu; the disabled look is grey."""
    ink = GREY if disabled else NAVY
    sky, land = ((192, 192, 192), (160, 160, 160)) if disabled else ((120, 170, 230), (60, 140, 60))
    p = Picture(20, 18, KEY)
    if kind == "open":
        p.fill(1, 3, 14, 15, GREY if disabled else BLACK)
        p.fill(2, 4, 13, 14, WHITE)
        p.fill(3, 5, 12, 10, sky)
        p.fill(3, 10, 12, 13, land)
        p.fill(15, 5, 18, 14, ink); p.fill(14, 8, 20, 11, ink)
        return p
    if kind == "groups":
        for top in (1, 9):
            for left in (1, 8):
                p.fill(left, top, left + 6, top + 7, GREY if disabled else BLACK)
                p.fill(left + 1, top + 1, left + 5, top + 4, sky)
                p.fill(left + 1, top + 4, left + 5, top + 6, land)
    else:
        folder, edge = ((208, 208, 208), GREY) if disabled else ((240, 200, 80), (160, 120, 32))
        p.fill(1, 1, 7, 6, edge); p.fill(2, 2, 6, 5, folder)
        p.fill(3, 6, 4, 14, ink); p.fill(4, 8, 7, 9, ink); p.fill(4, 13, 7, 14, ink)
        p.fill(7, 6, 13, 11, edge); p.fill(8, 7, 12, 10, folder)
        p.fill(7, 11, 13, 16, edge); p.fill(8, 12, 12, 15, folder)
    for i in range(3):
        p.fill(15 + i, 8 + i, 20 - i, 9 + i, ink)
    return p


PHOTO_PAGE_BUTTONS = {
    384: ("open", False), 405: ("open", True),
    256: ("groups", False), 402: ("groups", True),
    261: ("tree", False), 403: ("tree", True),
}


def group_button(sign, disabled):
    """The photo group pane's buttons: a group folder with a green plus (add)
    or a red cross (delete); the disabled look is grey."""
    folder, edge = ((208, 208, 208), GREY) if disabled else ((240, 200, 80), (160, 120, 32))
    p = Picture(24, 18, KEY)
    p.fill(1, 2, 8, 4, edge)
    p.fill(1, 4, 17, 15, edge)
    p.fill(2, 5, 16, 14, folder)
    if sign == "add":
        ink = GREY if disabled else (0, 128, 0)
        p.fill(17, 6, 20, 17, ink)
        p.fill(13, 10, 24, 13, ink)
    else:
        ink = GREY if disabled else (192, 0, 0)
        for i in range(9):
            p.fill(14 + i, 7 + i, 16 + i, 9 + i, ink)
            p.fill(22 - i, 7 + i, 24 - i, 9 + i, ink)
    return p


GROUP_BUTTONS = {
    330: ("add", False), 370: ("add", True),
    333: ("delete", False), 368: ("delete", True),
}


def photo_list_button(kind, disabled):
    """The photo list's buttons: a photo with a green plus (add), a red cross
    (delete) or a turning arrow (rotate left); a monitor (viewer) and a stack of
    slides with a play mark (slide show). The disabled look is grey."""
    edge = GREY if disabled else BLACK
    sky, land = ((192, 192, 192), (160, 160, 160)) if disabled else ((120, 170, 230), (60, 140, 60))
    p = Picture(24, 18, KEY)

    def photo(left, top, right, bottom):
        p.fill(left, top, right, bottom, edge)
        p.fill(left + 1, top + 1, right - 1, bottom - 1, WHITE)
        middle = (top + bottom) // 2
        p.fill(left + 2, top + 2, right - 2, middle, sky)
        p.fill(left + 2, middle, right - 2, bottom - 2, land)

    if kind == "add":
        photo(1, 2, 15, 15)
        ink = GREY if disabled else (0, 128, 0)
        p.fill(17, 6, 20, 17, ink)
        p.fill(13, 10, 24, 13, ink)
    elif kind == "delete":
        photo(1, 2, 15, 15)
        ink = GREY if disabled else (192, 0, 0)
        for i in range(9):
            p.fill(14 + i, 7 + i, 16 + i, 9 + i, ink)
            p.fill(22 - i, 7 + i, 24 - i, 9 + i, ink)
    elif kind == "rotate":
        # A quarter turn to the left: over the top and down the left side.
        photo(10, 5, 22, 17)
        ink = GREY if disabled else NAVY
        p.fill(4, 1, 17, 3, ink)
        p.fill(4, 3, 6, 11, ink)
        for i in range(4):
            p.fill(1 + i, 11 + i, 9 - i, 12 + i, ink)
    elif kind == "viewer":
        p.fill(2, 1, 22, 14, edge)
        p.fill(3, 2, 21, 8, sky); p.fill(3, 8, 21, 13, land)
        p.fill(10, 14, 14, 16, edge); p.fill(6, 16, 18, 17, edge)
    else:
        photo(5, 1, 21, 11)
        photo(3, 3, 19, 13)
        photo(1, 5, 17, 15)
        ink = GREY if disabled else (0, 128, 0)
        for i in range(5):
            p.fill(7 + i, 6 + i, 8 + i, 15 - i, ink)
    return p


PHOTO_LIST_BUTTONS = {
    332: ("add", False), 369: ("add", True),
    336: ("delete", False), 365: ("delete", True),
    335: ("rotate", False), 366: ("rotate", True),
    334: ("viewer", False), 367: ("viewer", True),
    337: ("slideshow", False), 364: ("slideshow", True),
}


# The tool-button pane's pictures, 20 x 20 on magenta (the shape drop-down
# arrow 8 x 20): each drawn once with its colours and once in greys for the
# disabled look.
class Ink:
    def __init__(self, disabled):
        grey = (128, 128, 128)
        light = (192, 192, 192)
        self.line = grey if disabled else BLACK
        self.fill = light if disabled else BLUE
        self.paper = WHITE
        self.accent = grey if disabled else (0, 128, 0)
        self.warm = light if disabled else (224, 160, 32)


def line(p, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        x = round(x0 + (x1 - x0) * i / steps)
        y = round(y0 + (y1 - y0) * i / steps)
        p.fill(x, y, x + 1, y + 1, colour)


def frame(p, left, top, right, bottom, colour):
    p.fill(left, top, right, top + 1, colour); p.fill(left, bottom - 1, right, bottom, colour)
    p.fill(left, top, left + 1, bottom, colour); p.fill(right - 1, top, right, bottom, colour)


def ellipse(p, left, top, right, bottom, colour, filled=False):
    import math
    cx, cy = (left + right - 1) / 2, (top + bottom - 1) / 2
    rx, ry = (right - left - 1) / 2, (bottom - top - 1) / 2
    for y in range(top, bottom):
        for x in range(left, right):
            d = ((x - cx) / max(rx, 0.5)) ** 2 + ((y - cy) / max(ry, 0.5)) ** 2
            if (filled and d <= 1.0) or (not filled and 0.55 <= d <= 1.15):
                p.fill(x, y, x + 1, y + 1, colour)


def magnifier(p, ink, plus):
    ellipse(p, 2, 2, 13, 13, ink.paper, True)
    ellipse(p, 2, 2, 13, 13, ink.line)
    for i in range(6):
        p.fill(11 + i, 11 + i, 13 + i, 13 + i, ink.line)
    p.fill(5, 7, 10, 8, ink.fill)
    if plus:
        p.fill(7, 5, 8, 10, ink.fill)


def tool_picture(kind, disabled):
    ink = Ink(disabled)
    if kind == "dropdown":
        p = Picture(8, 20, KEY)
        for i in range(3):
            p.fill(1 + i, 9 + i, 7 - i, 10 + i, ink.line)
        return p
    p = Picture(20, 20, KEY)
    if kind == "new":
        p.fill(4, 2, 14, 18, ink.paper); frame(p, 4, 2, 14, 18, ink.line)
        p.fill(12, 10, 15, 17, ink.accent); p.fill(10, 12, 17, 15, ink.accent)
    elif kind == "open":
        p.fill(2, 5, 8, 7, ink.warm); p.fill(2, 7, 17, 16, ink.warm); frame(p, 2, 7, 17, 16, ink.line)
        for i in range(4):
            p.fill(8 + i, 3 + i, 9 + i, 4 + i, ink.line)
    elif kind == "save":
        p.fill(3, 3, 17, 17, ink.fill); frame(p, 3, 3, 17, 17, ink.line)
        p.fill(6, 3, 14, 8, ink.paper); p.fill(6, 11, 14, 17, ink.paper)
    elif kind in ("undo", "redo"):
        left = kind == "undo"
        p.fill(5, 6, 15, 8, ink.fill)
        tip = 4 if left else 15
        for i in range(4):
            x = tip - i if left else tip + i
            p.fill(x, 7 - i - 0, x + 1, 7 + i + 1, ink.fill)
        side = 13 if left else 5
        p.fill(side, 8, side + 2, 15, ink.fill)
        p.fill(6 if left else 6, 13, 15 if left else 14, 15, ink.fill)
    elif kind == "edit":
        for i in range(10):
            p.fill(6, 3 + i, 7 + i // 1 if i < 8 else 14, 4 + i, ink.line)
        p.fill(10, 12, 12, 17, ink.line)
    elif kind == "hand":
        for finger, top in zip(range(5, 14, 2), (6, 3, 2, 3, 5)):
            p.fill(finger, top, finger + 2, 11, ink.warm)
            frame(p, finger, top, finger + 2, 11, ink.line)
        p.fill(5, 10, 15, 17, ink.warm); frame(p, 5, 10, 15, 17, ink.line)
        p.fill(3, 9, 5, 13, ink.warm)
    elif kind == "text":
        p.fill(4, 3, 16, 6, ink.line); p.fill(9, 3, 11, 17, ink.line); p.fill(7, 16, 13, 17, ink.line)
    elif kind == "rectangle":
        p.fill(3, 5, 17, 15, ink.fill); frame(p, 3, 5, 17, 15, ink.line)
    elif kind == "roundrect":
        p.fill(3, 5, 17, 15, ink.fill); frame(p, 3, 5, 17, 15, ink.line)
        for x, y in ((3, 5), (16, 5), (3, 14), (16, 14)):
            p.fill(x, y, x + 1, y + 1, KEY)
    elif kind == "oval":
        ellipse(p, 2, 4, 18, 16, ink.fill, True); ellipse(p, 2, 4, 18, 16, ink.line)
    elif kind == "line":
        line(p, 3, 16, 16, 3, ink.line); line(p, 4, 16, 17, 3, ink.line)
    elif kind == "addframe":
        p.fill(2, 3, 14, 14, ink.paper); frame(p, 2, 3, 14, 14, ink.line)
        p.fill(4, 5, 12, 12, ink.fill)
        p.fill(14, 11, 17, 18, ink.accent); p.fill(12, 13, 19, 16, ink.accent)
    elif kind == "editmenu":
        for i in range(10):
            p.fill(5 + i, 14 - i, 8 + i, 16 - i, ink.warm)
        p.fill(3, 15, 6, 17, ink.line)
        frame(p, 2, 2, 10, 10, ink.line)
    elif kind == "alignmenu":
        p.fill(3, 2, 4, 18, ink.line)
        p.fill(4, 4, 16, 8, ink.fill); p.fill(4, 11, 12, 15, ink.fill)
    elif kind == "rotate":
        p.fill(4, 6, 14, 16, ink.fill); frame(p, 4, 6, 14, 16, ink.line)
        ellipse(p, 8, 1, 19, 12, ink.accent)
        p.fill(8, 5, 12, 7, KEY); p.fill(14, 1, 18, 3, ink.accent)
    elif kind == "crop":
        p.fill(5, 2, 7, 15, ink.line); p.fill(5, 13, 18, 15, ink.line)
        p.fill(2, 5, 15, 7, ink.line); p.fill(13, 5, 15, 18, ink.line)
        p.fill(7, 7, 13, 13, ink.fill)
    elif kind == "zoomin":
        magnifier(p, ink, True)
    elif kind == "zoomout":
        magnifier(p, ink, False)
    return p


TOOL_PICTURES = {
    "new": (242, 355), "open": (243, 354), "save": (247, 350), "undo": (248, 349), "redo": (246, 351),
    "edit": (237, 376), "hand": (437, 438), "text": (241, 378), "rectangle": (239, 380),
    "roundrect": (240, 379), "oval": (236, 377), "line": (238, 381), "dropdown": (389, 390),
    "addframe": (382, 383), "editmenu": (234, 363), "alignmenu": (235, 362), "rotate": (251, 352),
    "crop": (250, 353), "zoomin": (249, 348), "zoomout": (233, 347),
}


PAGE_BUTTONS = {
    254: ("add", False), 372: ("add", True),
    276: ("delete", False), 373: ("delete", True),
    255: ("view", False), 371: ("view", True),
}


def cd_with_pen(grey):
    """A compact disc with a pen across it: the staged CD to drag into the
    burning program (228), and the same in grey when no program started
    (227)."""
    size = 32
    picture = Picture(size, size, KEY)
    def shade(colour):
        if not grey:
            return colour
        level = (colour[0] * 30 + colour[1] * 59 + colour[2] * 11) // 100
        return (level, level, level)
    centre = 15.5
    for y in range(size):
        for x in range(size):
            d = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
            if d <= 15:
                if d < 2.5:
                    continue
                if d < 5:
                    colour = (200, 200, 210)
                elif d > 14:
                    colour = (96, 96, 112)
                else:
                    # A rainbow sheen that turns with the angle.
                    band = int((x + 2 * y) / 6) % 4
                    colour = [(120, 190, 240), (180, 230, 250), (230, 200, 250), (250, 240, 180)][band]
                picture.pixels[y][x] = shade(colour)
    # The pen, lying from the lower left to the upper right over the disc.
    for step in range(22):
        x, y = 6 + step, 27 - step
        for t in (-1, 0, 1):
            for u in (0, 1):
                if 0 <= x + u < size and 0 <= y + t < size:
                    tip = step < 3
                    picture.pixels[y + t][x + u] = shade((40, 40, 40) if tip else (220, 40, 40))
    return picture


def stored_job_picture():
    """The picture dragged with jobs and templates: a folder holding a page,
    on white, the colour its mask leaves out."""
    p = Picture(20, 20, WHITE)
    p.fill(2, 4, 9, 6, (200, 160, 40))
    p.fill(1, 6, 19, 17, (240, 200, 80))
    frame(p, 1, 6, 18, 16, (120, 90, 20))
    p.fill(6, 2, 14, 12, WHITE)
    frame(p, 6, 2, 13, 11, GREY)
    for y in (4, 6, 8):
        p.fill(8, y, 12, y + 1, BLUE)
    return p


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for number, draw in ALIGN.items():
        align_picture(draw).save(os.path.join(folder, f"{number}.png"))
    for number, picture in FACES.items():
        picture.save(os.path.join(folder, f"{number}.png"))
    for number, draw in TEXT_ICONS.items():
        draw().save(os.path.join(folder, f"icon-{number}.png"))
    truetype_mark().save(os.path.join(folder, "397.png"))
    thumbnail_placeholder().save(os.path.join(folder, "129.png"))
    stored_job_picture().save(os.path.join(folder, "421.png"))
    group_icon().save(os.path.join(folder, "200.png"))
    cd_with_pen(False).save(os.path.join(folder, "228.png"))
    cd_with_pen(True).save(os.path.join(folder, "227.png"))
    all_photos_icon().save(os.path.join(folder, "201.png"))
    for number, (sign, disabled) in PAGE_BUTTONS.items():
        page_button(sign, disabled).save(os.path.join(folder, f"{number}.png"))
    for number, (kind, disabled) in PHOTO_PAGE_BUTTONS.items():
        photo_page_button(kind, disabled).save(os.path.join(folder, f"{number}.png"))
    for number, (sign, disabled) in GROUP_BUTTONS.items():
        group_button(sign, disabled).save(os.path.join(folder, f"{number}.png"))
    for number, (kind, disabled) in PHOTO_LIST_BUTTONS.items():
        photo_list_button(kind, disabled).save(os.path.join(folder, f"{number}.png"))
    for kind, numbers in TOOL_PICTURES.items():
        for number, disabled in zip(numbers, (False, True)):
            tool_picture(kind, disabled).save(os.path.join(folder, f"{number}.png"))


if __name__ == "__main__":
    main()
