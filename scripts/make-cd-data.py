#!/usr/bin/env python3
"""Makes the generated files of the shipped CD player data in resources/CDR:

- Player/System/LIBS/COMMON/MEDIAS/BGM_A.MP3, BGM_B.MP3 and BGM_C.MP3, the
  three background music tracks, each a few seconds of its own short melody;
- SkinFiles/Standard/Thumbnail.jpg, the preview of the standard menu skin,
  drawn in the skin's colours.

The tones are made here as WAV with the Python standard library and encoded
with the `lame` encoder (Debian package "lame"); the picture is drawn as PPM
and compressed with `cjpeg` (Debian package "libjpeg-turbo-progs"). The results are committed, so
neither the build nor scripts/setup runs this.
"""

import math
import os
import struct
import subprocess
import tempfile
import wave

RATE = 22050
NOTE_SECONDS = 0.5
# One melody per track, as frequencies in Hz, so the tracks sound and read
# differently.
MELODIES = {
    "BGM_A.MP3": [523.25, 659.25, 783.99, 659.25],
    "BGM_B.MP3": [392.00, 440.00, 493.88, 523.25, 493.88, 440.00],
    "BGM_C.MP3": [329.63, 261.63, 293.66, 246.94, 261.63],
}


def samples(melody):
    out = bytearray()
    per_note = int(RATE * NOTE_SECONDS)
    for frequency in melody:
        for i in range(per_note):
            # A soft attack and release keeps the notes from clicking.
            envelope = min(1.0, i / 400.0, (per_note - i) / 800.0)
            value = 0.4 * envelope * math.sin(2 * math.pi * frequency * i / RATE)
            out += struct.pack("<h", int(value * 32767))
    return bytes(out)


# The standard skin's colours, as its MENUSKIN.CST gives them.
BACKGROUND = (0x1E, 0x2A, 0x3A)
TITLE = (0xF4, 0xD0, 0x6F)
TEXT = (0xF0, 0xF0, 0xF0)
ACCENT = (0xE0, 0x80, 0x30)
THUMB_W, THUMB_H = 160, 120


def thumbnail_pixel(x, y):
    # A title bar, three menu lines with the first one highlighted.
    if 10 <= y < 26 and 20 <= x < 140:
        return TITLE
    for line in range(3):
        top = 44 + line * 22
        if top <= y < top + 14:
            if line == 0 and 14 <= x < 146:
                return ACCENT if not (30 <= x < 120 and top + 4 <= y < top + 10) else TEXT
            if 30 <= x < 120 and top + 4 <= y < top + 10:
                return TEXT
    return BACKGROUND


def write_thumbnail(work, target):
    ppm = os.path.join(work, "thumbnail.ppm")
    with open(ppm, "wb") as out:
        out.write(b"P6 %d %d 255\n" % (THUMB_W, THUMB_H))
        for y in range(THUMB_H):
            out.write(b"".join(bytes(thumbnail_pixel(x, y)) for x in range(THUMB_W)))
    subprocess.run(["cjpeg", "-quality", "85", "-outfile", target, ppm], check=True)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    skin = os.path.join(root, "resources", "CDR", "SkinFiles", "Standard")
    os.makedirs(skin, exist_ok=True)
    target = os.path.join(root, "resources", "CDR", "Player", "System", "LIBS", "COMMON", "MEDIAS")
    os.makedirs(target, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        write_thumbnail(work, os.path.join(skin, "Thumbnail.jpg"))
        for name, melody in MELODIES.items():
            wav = os.path.join(work, name + ".wav")
            with wave.open(wav, "wb") as out:
                out.setnchannels(1)
                out.setsampwidth(2)
                out.setframerate(RATE)
                out.writeframes(samples(melody))
            subprocess.run(["lame", "--quiet", "-m", "m", "-b", "32", "--resample", "22.05",
                            wav, os.path.join(target, name)], check=True)


if __name__ == "__main__":
    main()
