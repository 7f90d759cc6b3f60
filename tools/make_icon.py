#!/usr/bin/env python3
"""Draws icon 128: a fusion circle (a ring holding a pentagram) in the
16-colour palette, 32 x 32 and 16 x 16, written as ui/ketrim.ico; and the
same circle at 192 and 512 pixels for the page as an installed app, written
as web/site/icon-192.png and web/site/icon-512.png; and a maskable one for
the launchers that cut icons to their own shape, web/site/icon-maskable-512.png:
the circle within the safe zone (a circle of 40% of the side about the
centre) on a square filled to its edges."""
import math
import struct
import sys
import zlib

# The standard 16-colour palette, as (blue, green, red).
PALETTE = [
    (0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128), (128, 128, 0),
    (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0), (0, 255, 255), (255, 0, 0),
    (255, 0, 255), (255, 255, 0), (255, 255, 255),
]
DARK_RED, PURPLE, RED, YELLOW = 1, 5, 9, 11  # indices: (b, g, r) order above


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def draw(size, scale=1.0, background=None):
    """Rows top to bottom of palette indices, `background` (None: transparent)
    outside the circle, which spans `scale` of the side."""
    centre = size / 2
    outer = scale * size / 2 - 0.5
    ring = scale * size / 10
    star = outer - ring - scale * size / 32
    points = [(centre + star * math.sin(2 * math.pi * k / 5), centre - star * math.cos(2 * math.pi * k / 5))
              for k in range(5)]
    lines = [(points[k], points[(k + 2) % 5]) for k in range(5)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            r = math.hypot(px - centre, py - centre)
            if r > outer:
                row.append(background)
            elif r > outer - ring:
                row.append(RED)
            elif min(segment_distance(px, py, *a, *b) for a, b in lines) < scale * size / 36 + 0.1:
                row.append(YELLOW)
            elif r > outer - ring - 1:
                row.append(DARK_RED)
            else:
                row.append(PURPLE)
        rows.append(row)
    return rows


def bitmap(rows):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for b, g, r in PALETTE)
    colour = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bottom-up
        for x in range(0, size, 2):
            colour.append(((row[x] or 0) << 4) | (row[x + 1] or 0))
        colour.extend(b"\0" * (-len(colour) % 4))
        bits = 0
        line = bytearray()
        for x in range(size):
            bits = (bits << 1) | (row[x] is None)
            if x % 8 == 7:
                line.append(bits)
                bits = 0
        line.extend(b"\0" * (-len(line) % 4))
        mask.extend(line)
    return header + palette + bytes(colour) + bytes(mask)


def png(rows):
    """Rows as an 8-bit RGBA PNG, transparent where the drawing has no colour."""
    size = len(rows)
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for index in row:
            if index is None:
                raw.extend(b"\0\0\0\0")
            else:
                blue, green, red = PALETTE[index]
                raw.extend((red, green, blue, 255))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def main(icon_path, site_folder):
    for size in (192, 512):
        with open(f"{site_folder}/icon-{size}.png", "wb") as f:
            f.write(png(draw(size)))
    with open(f"{site_folder}/icon-maskable-512.png", "wb") as f:
        f.write(png(draw(512, scale=0.8, background=DARK_RED)))
    images = [bitmap(draw(size)) for size in (32, 16)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip((32, 16), images):
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    with open(icon_path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main(*(sys.argv[1:3] if len(sys.argv) > 2 else ("ui/ketrim.ico", "web/site")))
