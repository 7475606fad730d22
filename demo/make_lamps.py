#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
"""Draws the three lamp pictures of the demonstration's image list.

Each is a 32 x 32 shaded disc with a transparent surround: lamp_red.png,
lamp_amber.png, lamp_green.png, written next to this script, and the same
disc drawn at 64 x 64 for screens of device pixel ratio 2 (lamp_red@2x.png,
...). They are plain PNG files and may be edited by hand instead.

With --form, the pictures as they are now (drawn or edited) are put side by
side into the image list strips that Unit1.form stores in ImageList1.Bitmap
and ImageList1.HighResBitmap.
"""
import math
import os
import re
import struct
import sys
import zlib

SIZE = 32
LAMPS = {
    "lamp_red.png": (220, 30, 24),
    "lamp_amber.png": (245, 160, 20),
    "lamp_green.png": (40, 180, 60),
}


def clamp(v):
    return max(1, min(254, int(round(v))))  # no pure white or black: those have meanings


def pixel(x, y, base, scale=1):
    size = SIZE * scale
    cx = cy = (size - 1) / 2
    r = 13.5 * scale
    # Coverage of the pixel by the disc, sampled 4 x 4 for a smooth edge.
    inside = 0
    for sy in range(4):
        for sx in range(4):
            dx = x + (sx + 0.5) / 4 - 0.5 - cx
            dy = y + (sy + 0.5) / 4 - 0.5 - cy
            inside += dx * dx + dy * dy <= r * r
    alpha = inside * 255 // 16
    if alpha == 0:
        return (0, 0, 0, 0)
    d = math.hypot(x - cx, y - cy) / r
    # Darker towards the rim, a soft highlight up and to the left.
    shade = 1.0 - 0.45 * d * d
    hx, hy = x - (cx - 4.5 * scale), y - (cy - 4.5 * scale)
    glow = max(0.0, 1.0 - math.hypot(hx, hy) / (6.5 * scale)) ** 2
    rgb = [c * shade + (255 - c * shade) * 0.85 * glow for c in base]
    return tuple(clamp(c) for c in rgb) + (alpha,)


def png(rows):
    width = len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, len(rows), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def read_png(path):
    """The rows of RGBA pixels of an 8-bit RGBA or RGB PNG file."""
    data = open(path, "rb").read()
    pos, idat, width, height, kind = 8, b"", 0, 0, 6
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace:
                sys.exit(f"{path}: only 8-bit RGB or RGBA pictures without interlacing")
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 4 if kind == 6 else 3
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytes(width * channels)
    for y in range(height):
        kind_of_filter = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind_of_filter == 1:
                line[i] = (line[i] + a) & 255
            elif kind_of_filter == 2:
                line[i] = (line[i] + b) & 255
            elif kind_of_filter == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind_of_filter == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = bytes(line)
        rows.append([tuple(line[x * channels:(x + 1) * channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
    return rows


def high_res(name):
    return name.replace(".png", "@2x.png")


def strip_text(names, size):
    pictures = [read_png(os.path.join(HERE, name)) for name in names]
    strip = [sum((pic[y] for pic in pictures), []) for y in range(size)]
    hex_text = png(strip).hex().upper()
    return "\n".join("      " + hex_text[i:i + 64] for i in range(0, len(hex_text), 64))


def update_form(here):
    lines = strip_text(LAMPS, SIZE)
    high_lines = strip_text([high_res(name) for name in LAMPS], 2 * SIZE)
    path = os.path.join(here, "Unit1.form")
    form = open(path, encoding="utf-8").read()
    # The high-resolution strip follows Bitmap; an older form has none yet.
    form = re.sub(r"\n    HighResBitmap = \{[^}]*\}", "", form)
    form, count = re.subn(r"(object ImageList1: TImageList\n(?:    .*\n)*?    Bitmap = \{)[^}]*\}",
                          lambda m: m.group(1) + "\n" + lines + "}\n    HighResBitmap = {\n"
                          + high_lines + "}", form)
    if count != 1:
        sys.exit(f"{path}: no ImageList1.Bitmap to replace")
    open(path, "w", encoding="utf-8").write(form)


HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    here = HERE
    if sys.argv[1:] == ["--form"]:
        update_form(here)
        return
    for name, base in LAMPS.items():
        for scale, file_name in ((1, name), (2, high_res(name))):
            size = SIZE * scale
            rows = [[pixel(x, y, base, scale) for x in range(size)] for y in range(size)]
            with open(os.path.join(here, file_name), "wb") as f:
                f.write(png(rows))


if __name__ == "__main__":
    main()
