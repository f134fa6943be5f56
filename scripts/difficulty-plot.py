#!/usr/bin/env python3
"""The difficulty curve as a PNG: per level, the share of plays won by players who look 1, 2 or 3
taps ahead and by random patient tap orders, from `mealtide author rate --json` lines. Drawn with
the standard library alone; the axes carry numbers only (levels along, percent of plays won up),
and docs/levels.md names the lines.

    scripts/difficulty-plot.py RATINGS > curve.png
"""
import json
import struct
import sys
import zlib

WIDTH, HEIGHT = 760, 320
LEFT, RIGHT, TOP, BOTTOM = 44, 16, 16, 28
GRID, INK = (224, 224, 224), (60, 60, 60)
# Key, colour, line width in pixels, dash pattern (pixels on, pixels off; none: solid).
SERIES = [("random_win_share", (153, 153, 153), 1, (2, 4)),
          ("win_share_1", (166, 219, 160), 2, (3, 4)),
          ("win_share_2", (90, 174, 97), 2, (8, 4)),
          ("win_share_3", (27, 120, 55), 3, None)]
# Digits and the percent sign, 3 x 5 pixels a glyph, drawn at twice that size.
GLYPHS = {"0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
          "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
          "8": "111101111101111", "9": "111101111001111", "%": "101001010100101"}
SCALE = 2


class Canvas:
    def __init__(self):
        self.pixels = bytearray(b"\xff" * (WIDTH * HEIGHT * 3))

    def dot(self, x, y, colour, size=1):
        for dy in range(size):
            for dx in range(size):
                px, py = int(x) + dx - size // 2, int(y) + dy - size // 2
                if 0 <= px < WIDTH and 0 <= py < HEIGHT:
                    i = 3 * (py * WIDTH + px)
                    self.pixels[i:i + 3] = bytes(colour)

    def line(self, a, b, colour, size=1, dash=None, walked=0.0):
        """Draws from a to b; returns the length walked, so that dashes run on across segments."""
        steps = max(int(max(abs(b[0] - a[0]), abs(b[1] - a[1]))), 1)
        length = ((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5
        for s in range(steps + 1):
            t = s / steps
            if dash is None or (walked + t * length) % sum(dash) < dash[0]:
                self.dot(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), colour, size)
        return walked + length

    def text(self, x, y, text, colour):
        """Text whose right end is at x, centred on y."""
        x -= len(text) * 4 * SCALE - SCALE
        for glyph in text:
            for i, on in enumerate(GLYPHS[glyph]):
                if on == "1":
                    for dy in range(SCALE):
                        for dx in range(SCALE):
                            self.dot(x + (i % 3) * SCALE + dx, y - 5 * SCALE // 2 + (i // 3) * SCALE + dy, colour)
            x += 4 * SCALE

    def png(self):
        rows = b"".join(b"\x00" + bytes(self.pixels[3 * WIDTH * y:3 * WIDTH * (y + 1)]) for y in range(HEIGHT))
        chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data
                                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main():
    rows = sorted((json.loads(line) for line in open(sys.argv[1])), key=lambda r: r["level_number"])
    levels = [r["level_number"] + 1 for r in rows]
    first, last = min(levels), max(levels)
    plot_w, plot_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM
    x = lambda level: LEFT + plot_w * (level - first) / max(last - first, 1)
    y = lambda share: TOP + plot_h * (1 - share)
    canvas = Canvas()
    for percent in range(0, 101, 20):
        canvas.line((LEFT, y(percent / 100)), (LEFT + plot_w, y(percent / 100)), GRID)
        canvas.text(LEFT - 6, y(percent / 100), f"{percent}%", INK)
    for level in range(first, last + 1):
        if level == first or level % 5 == 0:
            canvas.line((x(level), TOP + plot_h), (x(level), TOP + plot_h + 4), INK)
            label = str(level)
            canvas.text(x(level) + len(label) * 2 * SCALE, TOP + plot_h + 14, label, INK)
    for key, colour, size, dash in SERIES:
        points = [(x(r["level_number"] + 1), y(r[key])) for r in rows]
        walked = 0.0
        for a, b in zip(points, points[1:]):
            walked = canvas.line(a, b, colour, size, dash, walked)
    sys.stdout.buffer.write(canvas.png())


main()
