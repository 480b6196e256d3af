#!/usr/bin/python3
"""The source of cliptoolbar.png, the toolbar's sprite sheet: edit a picture below and run this file.

The toolkit blends a skin's images as if they were premultiplied, without making them so. Every pixel here is
therefore either opaque or transparent black, the two kinds for which it makes no difference.
"""
import struct
import zlib
from pathlib import Path

WIDTH, HEIGHT = 326, 60
TOOLBAR_WIDTH = 246  # The window shows only this much of the background.

PALETTE = {
    "#": 0x35506E, "+": 0x9DB0C6, "w": 0xFFFFFF,  # ink, its soft edge, paper
    "B": 0x1F7AD0, "b": 0x9CC6EE,
    "R": 0xDB3A34, "r": 0xEDA9AA,
    "G": 0x249B48, "g": 0x9DD2B2,
    "Y": 0xC98A3A, "y": 0xF0C987,
}

# By the top-left corner of their rectpos in skin.xml.
ICONS = {
    (3, 44): """
        ..............
        ##############
        ##############
        ##..........##
        ##..........##
        ##..........##
        ##..........##
        ##..........##
        ##..........##
        ##..........##
        ##..........##
        ##############
        ##############
        ..............""",
    (26, 44): """
        ................
        ....+######+....
        ..+##########+..
        .+###+....+###+.
        +##+........+##+
        ##+..........+##
        ##............##
        ##............##
        ##+..........+##
        +##+........+##+
        .+###+....+###+.
        ..+##########+..
        ....+######+....
        ................""",
    (55, 42): """
        ..............
        ..............
        ......########
        .......+######
        ........+#####
        .......+######
        ......+###+###
        .....+###+.+##
        ....+###+....#
        ...+###+......
        ..+###+.......
        .+###+........
        +###+.........
        ###+..........
        +#+...........
        ..............""",
    (82, 42): """
        .............yYy
        ............YYYY
        ...........YYyYy
        ..........YYyYY.
        .........YYyYY..
        ........YYyYY...
        .......#YYYY....
        ......#+#YY.....
        .....#+w+#......
        ...rRR#+#.......
        ..rRRRR#........
        ..RRRRRR........
        .rRRRRRr........
        .RRRRRr.........
        RRRRr...........
        ................""",
    (114, 44): """
        .############.
        .############.
        .#+...##...+#.
        ......##......
        ......##......
        ......##......
        ......##......
        ......##......
        ......##......
        ......##......
        ......##......
        .....+##+.....
        ....######....
        ..............
        ..............""",
    (140, 47): """
        ...bB..........
        ..bBB..........
        .bBBB..........
        BBBBBBBBBBBb...
        BBBBBBBBBBBBBb.
        .bBBB.....bBBB.
        ..bBB.......BBb
        ...bB.......BBb
        ..........bBBB.
        .....BBBBBBBBb.
        .....BBBBBBb...
        ...............""",
    (169, 45): """
        +###########..
        #BBwwwwwwwBB#.
        #BBwwww##wBBB#
        #BBwwww##wBBB#
        #BBwwwwwwwBBB#
        #BBBBBBBBBBBB#
        #BBBBBBBBBBBB#
        #BwwwwwwwwwwB#
        #Bw++++++++wB#
        #BwwwwwwwwwwB#
        #Bw++++++++wB#
        #BwwwwwwwwwwB#
        +############+
        ..............""",
    (197, 43): """
        .....####.....
        ....##ww##....
        yYY########YYy
        YYw########wYY
        YYwwwwwwwwwwYY
        YYwwwwwwwwwwYY
        YYwBBBBBBBBwYY
        YYwwwwwwwwwwYY
        YYwBBBBBBBBwYY
        YYwwwwwwwwwwYY
        YYwBBBBBwwwwYY
        YYwwwwwwwwwwYY
        YYwwwwwwwwwwYY
        YYYYYYYYYYYYYY
        yYYYYYYYYYYYYy
        ..............""",
    (232, 45): """
        .rRr......rRr.
        .RRRr....rRRR.
        .rRRRr..rRRRr.
        ..rRRRrrRRRr..
        ...rRRRRRRr...
        ....rRRRRr....
        ....rRRRRr....
        ...rRRRRRRr...
        ..rRRRrrRRRr..
        .rRRRr..rRRRr.
        .RRRr....rRRR.
        .rRr......rRr.
        ..............
        ..............""",
    (258, 45): """
        ............gG
        ...........gGG
        ..........gGGG
        .........gGGGg
        gGg.....gGGGg.
        GGGg...gGGGg..
        gGGGg.gGGGg...
        .gGGGgGGGg....
        ..gGGGGGg.....
        ...gGGGg......
        ....gGg.......
        ..............
        ..............""",
}


def draw():
    pixels = [[None] * WIDTH for _ in range(HEIGHT)]

    def fill(left, top, right, bottom, colour):
        for y in range(top, bottom):
            pixels[y][left:right] = [colour] * (right - left)

    def panel(left, top, right, bottom, border, inside):
        fill(left, top, right, bottom, border)
        fill(left + 1, top + 1, right - 1, bottom - 1, inside)

    for right in WIDTH, TOOLBAR_WIDTH:
        panel(0, 0, right, 31, 0x7F9DBE, 0xEEF3F9)
    panel(304, 37, 324, 58, 0x5B9FDE, 0xD3E7FA)  # Behind a hot, pressed or checked button.
    fill(278, 36, 279, 54, 0xB4C3D5)  # The separator, and its highlight.
    fill(279, 36, 280, 54, 0xFAFCFE)
    for (left, top), icon in ICONS.items():
        for y, row in enumerate(icon.split()):
            pixels[top + y][left:left + len(row)] = [None if c == "." else PALETTE[c] for c in row]
    return pixels


def encode_png(pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = (b"\0" + b"".join(struct.pack(">I", 0 if p is None else p << 8 | 0xFF) for p in row) for row in pixels)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    Path(__file__).with_name("cliptoolbar.png").write_bytes(encode_png(draw()))
