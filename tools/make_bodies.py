#!/usr/bin/python3
"""Traces the physics body file tmp_dig_tool.json from the pictures' alpha channels: for
every body of assets/manifest/bodies.txt the convex hull of the picture's opaque pixels,
simplified to at most 8 vertices (the most a physics polygon takes), counter-clockwise,
as fractions of the picture's width with the origin at its bottom-left corner.

  tools/make_bodies.py WORK ROOT"""

import argparse
import json
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetlib import pmap, read_bodies, write_if_changed  # noqa: E402

MAX_VERTICES = 8
ALPHA = 96


def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def convex_hull(points):
    """Andrew's monotone chain; counter-clockwise in a y-up frame."""
    pts = sorted(set(points))
    if len(pts) <= 2:
        return pts
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def simplify(hull, n):
    """Drops the vertex whose triangle with its neighbours is smallest until n remain."""
    hull = list(hull)
    while len(hull) > n:
        best, best_area = 0, None
        for i in range(len(hull)):
            a = abs(cross(hull[i - 1], hull[i], hull[(i + 1) % len(hull)]))
            if best_area is None or a < best_area:
                best, best_area = i, a
        del hull[best]
    return hull


def outline_points(alpha):
    """Pixel corners at the left and right end of every opaque run of each row (y up)."""
    h, w = alpha.shape
    pts = []
    rows = np.where(alpha.max(axis=1) >= ALPHA)[0]
    for y in rows:
        xs = np.where(alpha[y] >= ALPHA)[0]
        yu = h - y  # the top edge of this pixel row, y up
        for x in (int(xs[0]), int(xs[-1]) + 1):
            pts.append((x, yu))
            pts.append((x, yu - 1))
    return pts


def trace(args):
    name, picture, work = args
    im = Image.open(os.path.join(work, "png", picture)).convert("RGBA")
    alpha = np.asarray(im)[:, :, 3]
    w = im.width
    hull = convex_hull(outline_points(alpha))
    if len(hull) < 3:
        hull = [(0, 0), (im.width, 0), (im.width, im.height), (0, im.height)]
    poly = simplify(hull, MAX_VERTICES)
    verts = [{"x": round(x / w, 4), "y": round(y / w, 4)} for x, y in poly]
    return {"name": name, "imagePath": picture, "origin": {"x": 0, "y": 0}, "polygons": [verts], "circles": []}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("work")
    ap.add_argument("root")
    args = ap.parse_args()
    bodies = pmap(trace, [(n, p, args.work) for n, p in read_bodies()])
    doc = {"rigidBodies": bodies, "dynamicObjects": []}
    write_if_changed(os.path.join(args.root, "tmp_dig_tool.json"), json.dumps(doc, indent=1) + "\n")
    print(f"make_bodies: {len(bodies)} bodies")


if __name__ == "__main__":
    main()
