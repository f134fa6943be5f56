#!/usr/bin/env python3
"""The difficulty curve as an SVG: per level, the share of plays won by players who look 1, 2 or 3
taps ahead and by random patient tap orders, from `mealtide author rate --json` lines.

    scripts/difficulty-plot.py RATINGS > curve.svg
"""
import json
import sys

WIDTH, HEIGHT = 760, 340
LEFT, RIGHT, TOP, BOTTOM = 50, 150, 20, 40
SERIES = [("win_share_3", "3 taps ahead", "#1b7837", ""),
          ("win_share_2", "2 taps ahead", "#5aae61", "6 3"),
          ("win_share_1", "1 tap ahead", "#a6dba0", "2 3"),
          ("random_win_share", "random patient", "#999999", "1 4")]


def main():
    rows = sorted((json.loads(line) for line in open(sys.argv[1])), key=lambda r: r["level_number"])
    levels = [r["level_number"] + 1 for r in rows]
    first, last = min(levels), max(levels)
    plot_w, plot_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM
    x = lambda level: LEFT + plot_w * (level - first) / max(last - first, 1)
    y = lambda share: TOP + plot_h * (1 - share)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
           f'viewBox="0 0 {WIDTH} {HEIGHT}" font-family="sans-serif" font-size="11">',
           f'<rect width="{WIDTH}" height="{HEIGHT}" fill="white"/>']
    for percent in range(0, 101, 20):
        out.append(f'<line x1="{LEFT}" y1="{y(percent / 100):.1f}" x2="{LEFT + plot_w}" y2="{y(percent / 100):.1f}" '
                   f'stroke="#e0e0e0"/>')
        out.append(f'<text x="{LEFT - 6}" y="{y(percent / 100) + 4:.1f}" text-anchor="end">{percent}%</text>')
    for level in range(first, last + 1):
        if level == first or level % 5 == 0:
            out.append(f'<text x="{x(level):.1f}" y="{TOP + plot_h + 16}" text-anchor="middle">{level}</text>')
    out.append(f'<text x="{LEFT + plot_w / 2}" y="{HEIGHT - 6}" text-anchor="middle">level</text>')
    out.append(f'<text x="14" y="{TOP + plot_h / 2}" text-anchor="middle" '
               f'transform="rotate(-90 14 {TOP + plot_h / 2})">plays won</text>')
    for i, (key, label, colour, dash) in enumerate(SERIES):
        points = " ".join(f"{x(r['level_number'] + 1):.1f},{y(r[key]):.1f}" for r in rows)
        width = 2.5 if i == 0 else 1.5
        dashes = f' stroke-dasharray="{dash}"' if dash else ""
        out.append(f'<polyline points="{points}" fill="none" stroke="{colour}" stroke-width="{width}"{dashes}/>')
        ly = TOP + 14 + 18 * i
        out.append(f'<line x1="{WIDTH - RIGHT + 12}" y1="{ly - 4}" x2="{WIDTH - RIGHT + 36}" y2="{ly - 4}" '
                   f'stroke="{colour}" stroke-width="{width}"{dashes}/>')
        out.append(f'<text x="{WIDTH - RIGHT + 42}" y="{ly}">{label}</text>')
    out.append("</svg>")
    print("\n".join(out))


main()
