#!/usr/bin/env python3
"""Draws the HUD's icons (64 x 64 RGBA PNGs) into assets/sprites/ as icon_<name>.png.

Every shape is made of circles, boxes and polygons sampled four times per
pixel for soft edges; run it again after changing a shape. Only the standard
library is used, so it runs wherever Python 3 does.
"""
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
from pngfile import write_png  # noqa: E402

SIZE = 64


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def line(ax, ay, bx, by, width):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2
    return inside


def draw(layers):
    """Layers are (shape, (r, g, b, a)) painted in order; y grows downwards."""
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            colour = [0.0, 0.0, 0.0, 0.0]
            for shape, rgba in layers:
                cover = sum(shape(px + ox, py + oy) for ox in (0.25, 0.75) for oy in (0.25, 0.75)) / 4
                if cover == 0:
                    continue
                a = rgba[3] / 255 * cover
                out_a = a + colour[3] * (1 - a)
                for i in range(3):
                    colour[i] = (rgba[i] * a + colour[i] * colour[3] * (1 - a)) / out_a if out_a else 0
                colour[3] = out_a
            row += [round(colour[0]), round(colour[1]), round(colour[2]), round(colour[3] * 255)]
        pixels.append(row)
    return pixels


OUTLINE = (40, 30, 20, 255)

ICONS = {
    "money": [(circle(32, 32, 27), OUTLINE), (circle(32, 32, 24), (240, 190, 40, 255)),
              (ring(32, 32, 18, 15), (200, 140, 20, 255)), (box(29, 20, 35, 44), (200, 140, 20, 255))],
    "wood": [(rounded(6, 20, 58, 46, 12), OUTLINE), (rounded(9, 23, 55, 43, 10), (150, 95, 50, 255)),
             (circle(45, 33, 11), OUTLINE), (circle(45, 33, 9), (225, 185, 120, 255)),
             (ring(45, 33, 5, 3.5), (170, 120, 70, 255)), (box(14, 29, 33, 31), (115, 70, 35, 255))],
    "rock": [(polygon([(8, 50), (14, 24), (30, 12), (48, 18), (58, 40), (52, 52)]), OUTLINE),
             (polygon([(12, 48), (17, 26), (31, 15), (46, 21), (55, 40), (50, 49)]), (140, 145, 150, 255)),
             (polygon([(31, 15), (46, 21), (36, 30), (22, 24)]), (185, 190, 195, 255))],
    "backpack": [(rounded(12, 14, 52, 58, 10), OUTLINE), (rounded(15, 17, 49, 55, 8), (70, 120, 200, 255)),
                 (ring(32, 14, 9, 5), OUTLINE), (rounded(20, 34, 44, 50, 4), (50, 90, 160, 255)),
                 (box(20, 33, 44, 36), OUTLINE)],
    "energy": [(polygon([(36, 4), (12, 36), (29, 36), (24, 60), (52, 26), (35, 26)]), OUTLINE),
               (polygon([(34, 10), (17, 33), (32, 33), (28, 52), (47, 29), (32, 29)]), (250, 215, 40, 255))],
    "vibration-on": [(rounded(20, 8, 44, 56, 5), OUTLINE), (rounded(23, 11, 41, 53, 3), (90, 200, 120, 255)),
                     (line(12, 20, 12, 44, 3), (255, 255, 255, 255)), (line(52, 20, 52, 44, 3), (255, 255, 255, 255)),
                     (line(6, 26, 6, 38, 3), (255, 255, 255, 255)), (line(58, 26, 58, 38, 3), (255, 255, 255, 255))],
    "vibration-off": [(rounded(20, 8, 44, 56, 5), OUTLINE), (rounded(23, 11, 41, 53, 3), (150, 150, 150, 255)),
                      (line(10, 10, 54, 54, 5), (220, 60, 50, 255))],
    "magnifier": [(ring(26, 26, 17, 11), OUTLINE), (ring(26, 26, 15, 12), (255, 255, 255, 255)),
                  (line(38, 38, 56, 56, 9), OUTLINE), (line(39, 39, 54, 54, 5), (230, 170, 60, 255))],
    "task": [(rounded(10, 6, 54, 58, 6), OUTLINE), (rounded(13, 9, 51, 55, 4), (245, 235, 210, 255)),
             (line(20, 22, 44, 22, 3), OUTLINE), (line(20, 32, 44, 32, 3), OUTLINE), (line(20, 42, 36, 42, 3), OUTLINE)],
    "max": [(polygon([(32, 4), (39, 24), (60, 24), (43, 37), (49, 58), (32, 45), (15, 58), (21, 37), (4, 24), (25, 24)]),
             OUTLINE),
            (polygon([(32, 10), (37, 26), (54, 26), (40, 36), (45, 52), (32, 42), (19, 52), (24, 36), (10, 26),
                      (27, 26)]), (250, 200, 50, 255))],
}


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "assets" / "sprites")
    out.mkdir(parents=True, exist_ok=True)
    for name, layers in ICONS.items():
        write_png(out / f"icon_{name}.png", draw(layers), 4)


if __name__ == "__main__":
    main()
