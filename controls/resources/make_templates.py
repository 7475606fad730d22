#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The GXControls authors
# SPDX-License-Identifier: MIT
"""Writes the two seven-segment templates as 24-bit BMP files.

Each map row is "first[-last] pixels": the row range and its pixels from
column 0, one letter per pixel ("." is the white background). Run it from
anywhere; the files land next to this script.
"""
import os
import struct

COLOURS = {  # red, green, blue
    ".": (255, 255, 255),
    "a": (0, 0, 255),
    "b": (0, 255, 0),
    "c": (255, 255, 0),
    "d": (255, 128, 0),
    "e": (0, 255, 255),
    "f": (255, 0, 255),
    "g": (255, 0, 0),
}

SMALL = """
0 ....aaaaaaaaaaaaa....
1-2 ...aaaaaaaaaaaaaaa...
3 ....aaaaaaaaaaaaa....
4 .ff...............bb.
5-16 ffff.............bbbb
17 .ff...............bb.
18 ....ggggggggggggg....
19-20 ...ggggggggggggggg...
21 ....ggggggggggggg....
22 .ee...............cc.
23-34 eeee.............cccc
35 .ee...............cc.
36 ....ddddddddddddd....
37-38 ...ddddddddddddddd...
39 ....ddddddddddddd....
"""

LARGE = """
0 ..aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa..
1 ..aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...
2 f..aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...b
3 ff..aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...bb
4 fff..aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...bbb
5 ffff..aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...bbbb
6 fffff..aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...bbbbb
7 ffffff..aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...bbbbbb
8 fffffff.........................................bbbbbbb
9-31 ffffffff.......................................bbbbbbbb
32 fffffff.........................................bbbbbbb
33 .fffff...ggggggggggggggggggggggggggggggggggggg...bbbbb.
34 ..fff...ggggggggggggggggggggggggggggggggggggggg...bbb..
35 ...f...ggggggggggggggggggggggggggggggggggggggggg...b...
36 ......ggggggggggggggggggggggggggggggggggggggggggg......
37 .....gggggggggggggggggggggggggggggggggggggggggggg......
38 ......ggggggggggggggggggggggggggggggggggggggggggg......
39 ...ee..ggggggggggggggggggggggggggggggggggggggggg..cc...
40 ..eeee..ggggggggggggggggggggggggggggggggggggggg..cccc..
41 .eeeeee.........................................cccccc.
42-64 eeeeeeee.......................................cccccccc
65 eeeeeee........................................cccccccc
66 eeeeee..........................................ccccccc
67 eeeee...ddddddddddddddddddddddddddddddddddddddd..cccccc
68 eeee...ddddddddddddddddddddddddddddddddddddddddd..ccccc
69 eee...ddddddddddddddddddddddddddddddddddddddddddd..cccc
70 ee...ddddddddddddddddddddddddddddddddddddddddddddd..ccc
71 e...ddddddddddddddddddddddddddddddddddddddddddddddd..cc
72 ...ddddddddddddddddddddddddddddddddddddddddddddddddd..c
73 ..ddddddddddddddddddddddddddddddddddddddddddddddddddd..
"""


def expand(text, width, height):
    rows = []
    for line in text.strip().splitlines():
        span, pixels = line.split()
        first, _, last = span.partition("-")
        first, last = int(first), int(last or first)
        if first != len(rows) or len(pixels) != width:
            raise ValueError(f"bad map row {line!r}")
        rows.extend([pixels] * (last - first + 1))
    if len(rows) != height:
        raise ValueError(f"{len(rows)} rows, not {height}")
    return rows


def write_bmp(path, rows):
    width, height = len(rows[0]), len(rows)
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for pixels in reversed(rows):  # BMP rows run bottom-up
        line = bytearray()
        for p in pixels:
            r, g, b = COLOURS[p]
            line += bytes((b, g, r))
        body += line + bytes(stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + body)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    write_bmp(os.path.join(here, "GXSEG_21X40.bmp"), expand(SMALL, 21, 40))
    write_bmp(os.path.join(here, "GXSEG_55X74.bmp"), expand(LARGE, 55, 74))


if __name__ == "__main__":
    main()
