#!/usr/bin/python3
"""Writes the SVG sources under assets/art/ from parametric templates: one SVG for every
picture of assets/manifest/pictures.txt, plus the parts of the skeletons and armatures.

The SVGs are the committed sources (an artist can open and edit them in Inkscape); run this
only to regenerate them from the templates:  tools/gen_art.py [--only SUBSTRING]"""

import argparse
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_creatures as C  # noqa: E402
import art_fx as FX  # noqa: E402
import art_parts  # noqa: E402
from art_items import DEFAULT_SIZE, DRAW, SIZE, Pic, bone, brick, dark_gold, relic  # noqa: E402
from assetlib import REPO, read_pictures  # noqa: E402
from svglib import doc, f, group, lin, line, rect, rng, shadow  # noqa: E402



def boxed(P, w, h, body, box=100, pad=0.0, with_shadow=False):
    """Fit a 100-box drawing into w x h (aspect kept, centred)."""
    k = min(w / box, h / box) * (1 - pad)
    ox, oy = (w - box * k) / 2, (h - box * k) / 2
    s = ""
    if with_shadow:
        s += shadow(w / 2, h - h * 0.1, w * 0.38, h * 0.08)
    return s + group(body, f"translate({f(ox)} {f(oy)}) scale({f(k)})")


def stretch(w, h, body, bw=100, bh=100):
    return group(body, f"scale({f(w / bw)} {f(h / bh)})")


def item_picture(P, name):
    m = re.match(r"items/item_(\d+)(?:_(\d+))?(_s|_i|_f|_darked_s|_shadow)?\.png$", name)
    iid, sub, kind = int(m.group(1)), m.group(2), m.group(3) or ""
    if kind == "_f":
        w = h = 200
        return w, h, FX.gold_glow(P, w, h)
    if kind == "_i":
        w = h = 96
        P.sw = 3.2
        return w, h, boxed(P, w, h, draw_item(P, iid, sub), pad=0.04)
    w, h = SIZE.get(iid, DEFAULT_SIZE)
    P.sw = max(2.5, min(6.0, 300 / max(w, h)))
    if iid == 305:
        mode = {"_s": "lit", "_darked_s": "dark", "_shadow": "shadow", "": "caught"}[kind]
        if mode == "shadow":
            w, h = 160, 140
        return w, h, boxed(P, w, h, dark_gold(P, mode), with_shadow=False)
    if iid == 221:
        return w, h, stretch(w, h, brick(P))
    if iid == 704 and kind == "":
        # the lava view scrolls its own lava pictures under this one: the item itself is the
        # heat haze over the whole lava (1600 x 0.2955729 of the design height)
        w, h = 1600, 227
        haze = P.grad(lin, [(0, "#ffd447", 0.3), (0.25, "#f08a24", 0.12), (1, "#f08a24", 0)])
        return w, h, rect(0, 0, w, h, haze, stroke=None)
    if iid in (601, 602, 603, 604):
        kindname = {601: "mouse", 602: "thief_mouse", 603: "mole", 604: "worm"}[iid]
        w, h = C.ANIMAL_SIZES[kindname]
        bw, bh = C.ANIMAL_BOX[kindname]
        return w, h, stretch(w, h, C.animal_frame(kindname, 0.0, False), bw, bh)
    if iid == 605:
        w, h = 200, 120
        return w, h, stretch(w, h, C.shark_still(), 100, 60)
    if iid == 606:
        w, h = 110, 110
        return w, h, boxed(P, w, h, C.chicken_still())
    if iid == 607:
        w, h = 420, 360
        return w, h, stretch(w, h, C.dragon_still(sw=2), 100, 86)
    return w, h, boxed(P, w, h, draw_item(P, iid, sub), with_shadow=(kind == "_s" and iid < 700))


def draw_item(P, iid, sub):
    if iid == 108:
        return bone(P, int(sub or 1))
    if iid == 301:
        return relic(P, int(sub or 4))
    if iid == 305:
        return dark_gold(P, "caught")
    if iid == 601:
        return group(C.mouse(0, False), "translate(0 18)")
    if iid == 602:
        return group(C.mouse(0, False, thief=True), "translate(0 17)")
    if iid == 603:
        return group(C.mole(0, False), "translate(0 11)")
    if iid == 604:
        return group(C.worm(0), "translate(0 28)")
    if iid == 605:
        return group(C.shark_still(), "translate(0 20)")
    if iid == 606:
        return C.chicken_still()
    if iid == 607:
        return group(C.dragon_still(), "translate(0 7)")
    return DRAW[iid](P)


def animal_frame(P, name):
    m = re.match(r"animals/(mouse|thief_mouse|mole|worm)_(walk|scared)_(\d+)\.png$", name)
    kind, state, k = m.group(1), m.group(2), int(m.group(3))
    n = 7 if kind == "mole" else 8
    w, h = C.ANIMAL_SIZES[kind]
    bw, bh = C.ANIMAL_BOX[kind]
    phase = (k - 1) / n
    body = C.animal_frame(kind, phase, state == "scared")
    if state == "scared":
        shake = math.sin(phase * 2 * math.pi * 2) * 3
        body = group(body, f"translate({f(shake)} 0)")
    return w, h, stretch(w, h, body, bw, bh)


def effect_frame(P, name):
    for prefix, (n, (w, h), fn) in sorted(FX.SEQUENCES.items(), key=lambda kv: -len(kv[0])):
        m = re.match(re.escape(prefix) + r"(\d+)\.png$", name)
        if m:
            k = int(m.group(1))
            # the last frame still shows the fading end: a sequence is removed after it
            t = (k - 1) / n
            return w, h, fn(P, t, w, h)
    return None


def tool_picture(P, name):
    m = re.match(r"character/(small_dig|big_dig|driller)(\d)_(tool|wire)\.png$", name)
    tool, k, part = m.group(1), int(m.group(2)), m.group(3)
    if part == "wire":
        w, h = 32, 8 if tool == "big_dig" else 6
        col = {"small_dig": "#8a7a60", "big_dig": "#6a5a40", "driller": "#5a534c"}[tool]
        s = rect(0, 0, w, h, col, stroke=None)
        for x in range(0, w, 8):
            s += line(x, h, x + 6, 0, stroke="#3a2a1a", sw=1.5)
        s += rect(0, 0, w, h * 0.3, "#ffffff", stroke=None, extra=' opacity="0.25"')
        return w, h, s
    return art_parts.hook(P, tool, k)


def make(name):
    """(width, height, svg body) for one manifest picture."""
    # the map and caught forms of an item share one random shape
    P = Pic(name, rng(re.sub(r"(_s|_i)?\.png$", "", name)))
    if name.startswith("items/"):
        w, h, body = item_picture(P, name)
    elif name.startswith("animals/"):
        w, h, body = animal_frame(P, name)
    elif name.startswith("character/"):
        w, h, body = tool_picture(P, name)
    else:
        r = effect_frame(P, name)
        if r is None:
            fn = art_parts.SCREENS.get(name)
            if fn is None:
                for pat, fn2 in art_parts.PATTERNS:
                    m = re.match(pat, name)
                    if m:
                        r = fn2(P, name, m)
                        break
                if r is None:
                    raise SystemExit(f"gen_art: no template for {name}")
            else:
                r = fn(P)
        w, h, body = r
    return doc(w, h, body, "".join(P.defs))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="")
    args = ap.parse_args()
    art = os.path.join(REPO, "assets", "art")
    count = 0
    jobs = [(n, os.path.join(art, n[:-4] + ".svg")) for n, _ in read_pictures() if args.only in n]
    jobs += [(n, os.path.join(art, n)) for n in art_parts.part_names() if args.only in n]
    for name, out in jobs:
        svg = make(name) if not name.endswith(".svg") else art_parts.make_part(name)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        old = open(out).read() if os.path.exists(out) else None
        if old != svg:
            with open(out, "w") as fh:
                fh.write(svg)
            count += 1
    print(f"gen_art: {len(jobs)} sources, {count} written")


if __name__ == "__main__":
    main()
