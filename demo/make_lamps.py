#!/usr/bin/env python3
"""Draws the three lamp pictures of the demonstration's image list.

Each is a 32 x 32 shaded disc with a transparent surround: lamp_red.png,
lamp_amber.png, lamp_green.png. Run it from anywhere; the pictures are
written next to this script. They are plain PNG files and may be edited by
hand instead.
"""
import math
import os
import struct
import zlib

SIZE = 32
LAMPS = {
    "lamp_red.png": (220, 30, 24),
    "lamp_amber.png": (245, 160, 20),
    "lamp_green.png": (40, 180, 60),
}


def clamp(v):
    return max(1, min(254, int(round(v))))  # no pure white or black: those have meanings


def pixel(x, y, base):
    cx = cy = (SIZE - 1) / 2
    r = 13.5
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
    hx, hy = x - (cx - 4.5), y - (cy - 4.5)
    glow = max(0.0, 1.0 - math.hypot(hx, hy) / 6.5) ** 2
    rgb = [c * shade + (255 - c * shade) * 0.85 * glow for c in base]
    return tuple(clamp(c) for c in rgb) + (alpha,)


def png(rows):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, base in LAMPS.items():
        rows = [[pixel(x, y, base) for x in range(SIZE)] for y in range(SIZE)]
        with open(os.path.join(here, name), "wb") as f:
            f.write(png(rows))


if __name__ == "__main__":
    main()
