#!/usr/bin/env python3
"""Draws the water's texture (64 x 64, tiling) into assets/textures/water.png.

Light ripples on a pale ground: the material's colour tints it, so the same
picture serves any water. Only the standard library is used.
"""
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
from pngfile import write_png  # noqa: E402

SIZE = 64


def shade(x, y):
    # Whole periods across the picture keep its edges seamless.
    u = 2 * math.pi * x / SIZE
    v = 2 * math.pi * y / SIZE
    wave = math.sin(2 * v + math.sin(u) * 1.5) * 0.5 + math.sin(3 * u + 2 * v) * 0.25
    crest = max(0.0, wave - 0.35) / 0.4
    return min(255, int(196 + 59 * min(1.0, crest)))


def main():
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            value = shade(x, y)
            row += [value, value, min(255, value + 6)]
        rows.append(row)
    out = pathlib.Path(__file__).resolve().parents[2] / "assets" / "textures" / "water.png"
    out.parent.mkdir(parents=True, exist_ok=True)
    write_png(out, rows, 3)


if __name__ == "__main__":
    main()
