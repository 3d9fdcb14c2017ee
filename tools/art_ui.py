"""Screens, boards, buttons, titles and backgrounds in the same warm mine look."""

import math

from art_items import DRAW, Pic
from svglib import (CAVE, CREAM, GOLD, OUT, circle, ellipse, f, group, lin, line, longest, path, poly, rect,
                    shine, star_points, text)

BTN = {
    "gold": ("#ffe27a", "#f2b515", "#a06a1a"),
    "red": ("#ff7a6a", "#d83a2a", "#7e1010"),
    "green": ("#b8f06a", "#5fb030", "#2e6412"),
    "blue": ("#9ad8ff", "#3a8cd0", "#15507a"),
    # deeper tones for the buttons the game writes a white amount on
    "green_deep": ("#7cc443", "#3d8a1e", "#1f4a0a"),
    "blue_deep": ("#5aa8e0", "#1f63a8", "#0d3a60"),
    "wood": ("#c08a55", "#8a5a30", "#4a2a14"),
    "grey": ("#d0ccc4", "#9a948c", "#5a534c"),
}


def glyph(P, gid, x, y, size):
    """Place the 100-box drawing of item gid at (x, y) with the given size."""
    sub = Pic(P.name + str(gid), P.r)
    sub.n = P.n + 100
    sub.sw = max(2.5, min(6.0, 300 / size))
    body = DRAW[gid](sub)
    P.defs.extend(sub.defs)
    P.n = sub.n
    return group(body, f"translate({f(x)} {f(y)}) scale({f(size / 100)})")


def button(P, w, h, label, color="gold", size=None, icon=None, pressed=False):
    hi, mid, lo = BTN[color]
    if pressed:
        hi, mid = mid, lo
    r = h * 0.32
    s = rect(3, 7, w - 6, h - 10, lo, rx=r, sw=3)
    s += rect(3, 3, w - 6, h - 12, P.grad(lin, [(0, hi), (1, mid)]), rx=r, sw=3)
    s += rect(12, 8, w - 24, (h - 12) * 0.32, "#ffffff", rx=r * 0.6, stroke=None, extra=' opacity="0.3"')
    tx, avail = w / 2, w - 36
    if icon is not None:
        s += icon
        tx, avail = w / 2 + h * 0.3, w - 36 - h * 0.6
    if label:
        # bold capitals run about 0.72 em wide with their outline
        fs = min(size or h * 0.46, avail / (max(1, len(label)) * 0.72))
        s += text(tx, h / 2 - 2, label, fs, fill=CREAM, stroke=OUT, sw=fs * 0.18, fit=avail)
    return s


def round_button(P, d, color, inner):
    hi, mid, lo = BTN[color]
    s = circle(d / 2, d / 2 + 3, d / 2 - 4, lo, sw=3)
    s += circle(d / 2, d / 2, d / 2 - 4, P.grad(lin, [(0, hi), (1, mid)]), sw=3)
    s += ellipse(d / 2, d * 0.3, d * 0.3, d * 0.12, "#ffffff", stroke=None, extra=' opacity="0.3"')
    return s + inner


def board(P, w, h, title=None, tone="wood"):
    """A wooden board with a gold rim and bolts: the frame of every dialog."""
    s = rect(4, 10, w - 8, h - 12, "#2a160a", rx=28, stroke=None, extra=' opacity="0.45"')
    s += rect(4, 4, w - 8, h - 12, P.grad(lin, [(0, "#f2c04a"), (1, "#a06a1a")]), rx=28, sw=4)
    inner = P.grad(lin, [(0, "#9a6a3c"), (1, "#5e3a1e")]) if tone == "wood" else P.grad(
        lin, [(0, CAVE[3]), (1, CAVE[1])])
    s += rect(20, 20, w - 40, h - 44, inner, rx=18, sw=3)
    if tone == "wood":
        for k in range(1, int((h - 44) / 46)):
            y = 20 + k * 46
            s += line(26, y, w - 26, y, stroke="#4a2a14", sw=2, extra=' opacity="0.5"')
    for x, y in ((20, 20), (w - 20, 20), (20, h - 24), (w - 20, h - 24)):
        s += circle(x, y, 8, "#c9c0b4", sw=2.5)
    if title:
        tw = min(w * 0.7, len(longest(title)) * 40 + 80)
        s += rect(w / 2 - tw / 2, 0, tw, 64, P.grad(lin, [(0, "#ff6b5e"), (1, "#9e1b1b")]), rx=20, sw=4)
        s += text(w / 2, 32, title, 42, fill=CREAM, stroke=OUT, sw=7, fit=tw - 40)
    return s


def title_text(P, w, h, label, color=GOLD):
    fs = min(h * 0.7, (w - 16) / (max(1, len(label)) * 0.74))
    y = h / 2
    fill = P.grad(lin, [(0, color[0]), (0.5, color[1]), (1, color[3])])
    return (text(w / 2, y + 4, label, fs, fill="#2a160a", stroke="#2a160a", sw=fs * 0.3, fit=w - 16 - fs * 0.3,
                 fit_height=h * 0.92 - fs * 0.3)
            + text(w / 2, y, label, fs, fill=fill, stroke=OUT, sw=fs * 0.18, fit=w - 16 - fs * 0.3,
                 fit_height=h * 0.92 - fs * 0.3))


def ribbon(P, w, h, label):
    s = poly([(0, h * 0.3), (w * 0.12, h * 0.3), (w * 0.12, h), (w * 0.06, h * 0.8), (0, h)], "#9e1b1b", sw=3)
    s += poly([(w, h * 0.3), (w * 0.88, h * 0.3), (w * 0.88, h), (w * 0.94, h * 0.8), (w, h)], "#9e1b1b", sw=3)
    s += rect(w * 0.08, 4, w * 0.84, h * 0.78, P.grad(lin, [(0, "#ff6b5e"), (1, "#c62828")]), rx=10, sw=3)
    s += text(w / 2, h * 0.43, label, h * 0.42, fill=CREAM, stroke=OUT, sw=6, fit=w * 0.84 - 30)
    return s


def frame_box(P, w, h, label=None, color="#3b2416"):
    s = rect(3, 3, w - 6, h - 6, color, rx=h * 0.4, sw=3, extra=' fill-opacity="0.85"')
    s += rect(8, 8, w - 16, h - 16, "none", rx=h * 0.35, stroke=GOLD[2], sw=2)
    if label:
        s += text(h * 0.4 + 10, h / 2, label, h * 0.4, fill=GOLD[1], stroke=OUT, sw=4, anchor="start")
    return s


def gear(cx, cy, r, fill):
    pts = []
    for i in range(16):
        rr = r if i % 2 == 0 else r * 0.78
        a0 = i * math.pi / 8
        pts += [(cx + rr * math.cos(a0 - 0.15), cy + rr * math.sin(a0 - 0.15)),
                (cx + rr * math.cos(a0 + 0.15), cy + rr * math.sin(a0 + 0.15))]
    return poly(pts, fill, sw=3) + circle(cx, cy, r * 0.35, "#5a3a22", sw=3)


def house(cx, cy, s):
    return (poly([(cx - s, cy), (cx, cy - s), (cx + s, cy)], "#c62828", sw=3)
            + rect(cx - s * 0.7, cy, s * 1.4, s * 0.9, CREAM, sw=3) + rect(cx - s * 0.2, cy + s * 0.3, s * 0.4,
                                                                            s * 0.6, "#8a5a30", sw=2))


def cart_icon(cx, cy, s):
    return (poly([(cx - s, cy - s * 0.5), (cx + s, cy - s * 0.5), (cx + s * 0.75, cy + s * 0.4),
                  (cx - s * 0.75, cy + s * 0.4)], "#8a5a30", sw=3)
            + circle(cx - s * 0.45, cy + s * 0.6, s * 0.22, "#5a534c", sw=2.5)
            + circle(cx + s * 0.45, cy + s * 0.6, s * 0.22, "#5a534c", sw=2.5)
            + nugget_mini(cx, cy - s * 0.6, s * 0.5))


def nugget_mini(cx, cy, r):
    return ellipse(cx, cy, r, r * 0.7, GOLD[1], sw=2.5) + shine(cx - r * 0.3, cy - r * 0.25, r * 0.3, r * 0.12)


def arrow_right(cx, cy, s, fill=CREAM):
    return poly([(cx - s * 0.6, cy - s * 0.25), (cx, cy - s * 0.25), (cx, cy - s * 0.6), (cx + s * 0.7, cy),
                 (cx, cy + s * 0.6), (cx, cy + s * 0.25), (cx - s * 0.6, cy + s * 0.25)], fill, sw=3)


def restart_icon(cx, cy, s):
    d = (f"M{f(cx + s * 0.5)},{f(cy - s * 0.2)} A{f(s * 0.55)},{f(s * 0.55)} 0 1 0 {f(cx + s * 0.5)},{f(cy + s * 0.25)}")
    return (path(d, "none", stroke=OUT, sw=s * 0.34) + path(d, "none", stroke=CREAM, sw=s * 0.2)
            + poly([(cx + s * 0.25, cy - s * 0.5), (cx + s * 0.75, cy - s * 0.45), (cx + s * 0.6, cy + s * 0.05)],
                   CREAM, sw=3))


def play_icon(cx, cy, s):
    return poly([(cx - s * 0.35, cy - s * 0.55), (cx + s * 0.6, cy), (cx - s * 0.35, cy + s * 0.55)], CREAM, sw=3)


def pause_icon(cx, cy, s):
    return rect(cx - s * 0.45, cy - s * 0.5, s * 0.3, s, CREAM, rx=3, sw=3) + rect(cx + s * 0.15, cy - s * 0.5,
                                                                                   s * 0.3, s, CREAM, rx=3, sw=3)


def cross(cx, cy, s, fill=CREAM):
    return (path(f"M{f(cx - s)},{f(cy - s)} L{f(cx + s)},{f(cy + s)} M{f(cx + s)},{f(cy - s)} L{f(cx - s)},{f(cy + s)}",
                 "none", stroke=OUT, sw=s * 0.75)
            + path(f"M{f(cx - s)},{f(cy - s)} L{f(cx + s)},{f(cy + s)} M{f(cx + s)},{f(cy - s)} L{f(cx - s)},{f(cy + s)}",
                   "none", stroke=fill, sw=s * 0.42))


def map_icon(cx, cy, s):
    pts = [(cx - s, cy - s * 0.6), (cx - s * 0.33, cy - s * 0.8), (cx + s * 0.33, cy - s * 0.6), (cx + s, cy - s * 0.8),
           (cx + s, cy + s * 0.6), (cx + s * 0.33, cy + s * 0.8), (cx - s * 0.33, cy + s * 0.6), (cx - s, cy + s * 0.8)]
    return (poly(pts, "#f4ead2", sw=3) + path(f"M{f(cx - s * 0.6)},{f(cy + s * 0.3)} q{f(s * 0.5)},{f(-s * 0.6)} "
                                               f"{f(s * 1.1)},{f(-s * 0.3)}", "none", stroke="#c62828", sw=3,
                                               extra=' stroke-dasharray="6 5"')
            + cross(cx + s * 0.55, cy - s * 0.25, s * 0.16, "#c62828"))


def music_note(cx, cy, s):
    return (ellipse(cx - s * 0.3, cy + s * 0.4, s * 0.25, s * 0.2, CREAM, sw=3) + rect(cx - s * 0.1, cy - s * 0.6,
                                                                                       s * 0.12, s * 1.0, CREAM, sw=2)
            + poly([(cx - s * 0.05, cy - s * 0.6), (cx + s * 0.5, cy - s * 0.35), (cx + s * 0.5, cy - s * 0.1),
                    (cx - s * 0.05, cy - s * 0.3)], CREAM, sw=2.5))


def speaker(cx, cy, s):
    return (poly([(cx - s * 0.6, cy - s * 0.2), (cx - s * 0.3, cy - s * 0.2), (cx + s * 0.1, cy - s * 0.55),
                  (cx + s * 0.1, cy + s * 0.55), (cx - s * 0.3, cy + s * 0.2), (cx - s * 0.6, cy + s * 0.2)], CREAM,
                 sw=3)
            + path(f"M{f(cx + s * 0.3)},{f(cy - s * 0.3)} q{f(s * 0.25)},{f(s * 0.3)} 0,{f(s * 0.6)}", "none",
                   stroke=CREAM, sw=4)
            + path(f"M{f(cx + s * 0.45)},{f(cy - s * 0.5)} q{f(s * 0.4)},{f(s * 0.5)} 0,{f(s)}", "none", stroke=CREAM,
                   sw=4))


def trophy(cx, cy, s):
    return (path(f"M{f(cx - s * 0.5)},{f(cy - s * 0.6)} L{f(cx + s * 0.5)},{f(cy - s * 0.6)} "
                 f"C{f(cx + s * 0.5)},{f(cy + s * 0.1)} {f(cx + s * 0.1)},{f(cy + s * 0.2)} {f(cx + s * 0.1)},{f(cy + s * 0.4)} "
                 f"L{f(cx + s * 0.35)},{f(cy + s * 0.6)} L{f(cx - s * 0.35)},{f(cy + s * 0.6)} L{f(cx - s * 0.1)},{f(cy + s * 0.4)} "
                 f"C{f(cx - s * 0.1)},{f(cy + s * 0.2)} {f(cx - s * 0.5)},{f(cy + s * 0.1)} {f(cx - s * 0.5)},{f(cy - s * 0.6)} Z",
                 GOLD[1], sw=3)
            + star_poly(cx, cy - s * 0.2, s * 0.2))


def star_poly(cx, cy, r, fill="#fff2a8"):
    return poly(star_points(cx, cy, r, r * 0.45, 5), fill, sw=2)


def lock(cx, cy, s):
    return (path(f"M{f(cx - s * 0.35)},{f(cy)} L{f(cx - s * 0.35)},{f(cy - s * 0.3)} "
                 f"A{f(s * 0.35)},{f(s * 0.35)} 0 0 1 {f(cx + s * 0.35)},{f(cy - s * 0.3)} L{f(cx + s * 0.35)},{f(cy)}",
                 "none", stroke=OUT, sw=s * 0.2)
            + path(f"M{f(cx - s * 0.35)},{f(cy)} L{f(cx - s * 0.35)},{f(cy - s * 0.3)} "
                   f"A{f(s * 0.35)},{f(s * 0.35)} 0 0 1 {f(cx + s * 0.35)},{f(cy - s * 0.3)} L{f(cx + s * 0.35)},{f(cy)}",
                   "none", stroke="#c9c0b4", sw=s * 0.1)
            + rect(cx - s * 0.5, cy - s * 0.05, s, s * 0.7, "#e0a93a", rx=4, sw=3) + circle(cx, cy + s * 0.25, s * 0.1,
                                                                                           OUT, stroke=None))


def key_icon(cx, cy, s):
    return (circle(cx - s * 0.4, cy, s * 0.3, GOLD[1], sw=3) + circle(cx - s * 0.4, cy, s * 0.12, "#5a3a22", sw=2)
            + rect(cx - s * 0.12, cy - s * 0.09, s * 0.75, s * 0.18, GOLD[1], sw=2.5)
            + rect(cx + s * 0.4, cy, s * 0.12, s * 0.25, GOLD[1], sw=2))


def flag_uk(P, w, h):
    s = rect(4, 4, w - 8, h - 8, "#1a3a8a", rx=10, sw=3)
    s += line(8, 8, w - 8, h - 8, stroke="#ffffff", sw=h * 0.18) + line(w - 8, 8, 8, h - 8, stroke="#ffffff",
                                                                       sw=h * 0.18)
    s += line(8, 8, w - 8, h - 8, stroke="#c62828", sw=h * 0.07) + line(w - 8, 8, 8, h - 8, stroke="#c62828",
                                                                       sw=h * 0.07)
    s += rect(w / 2 - h * 0.14, 5, h * 0.28, h - 10, "#ffffff", stroke=None) + rect(5, h / 2 - h * 0.14, w - 10,
                                                                                   h * 0.28, "#ffffff", stroke=None)
    s += rect(w / 2 - h * 0.08, 5, h * 0.16, h - 10, "#c62828", stroke=None) + rect(5, h / 2 - h * 0.08, w - 10,
                                                                                   h * 0.16, "#c62828", stroke=None)
    s += rect(4, 4, w - 8, h - 8, "none", rx=10, sw=4)
    return s


def flag_vn(P, w, h):
    return (rect(4, 4, w - 8, h - 8, "#d8201a", rx=10, sw=4)
            + poly(star_points(w / 2, h / 2 + 3, h * 0.3, h * 0.12, 5), "#ffd400", stroke=None))


def sky_and_hills(P, w, h, top, bottom, hill, far):
    s = rect(0, 0, w, h, P.grad(lin, [(0, top), (1, bottom)]), stroke=None)
    r = P.r
    pts = [(0, h)]
    for i in range(13):
        pts.append((i * w / 12, h * 0.55 - r.uniform(0, h * 0.25)))
    pts.append((w, h))
    s += poly(pts, far, stroke=None)
    pts = [(0, h)]
    for i in range(9):
        pts.append((i * w / 8, h * 0.75 - r.uniform(0, h * 0.2)))
    pts.append((w, h))
    s += poly(pts, hill, stroke=None)
    return s


def strata(P, w, h, y0, tones, seed_r):
    """Underground layers with pebbles and roots."""
    s = rect(0, y0, w, h - y0, P.grad(lin, [(0, tones[2]), (1, tones[0])]), stroke=None)
    r = seed_r
    n = 5
    for k in range(1, n):
        y = y0 + (h - y0) * k / n
        d = f"M0,{f(y)}"
        for i in range(1, 11):
            d += f" Q{f(w * (i - 0.5) / 10)},{f(y + r.uniform(-22, 22))} {f(w * i / 10)},{f(y + r.uniform(-8, 8))}"
        d += f" L{w},{h} L0,{h} Z"
        s += path(d, tones[1] if k % 2 else tones[0], stroke=None, extra=' opacity="0.35"')
    for _ in range(int(w * (h - y0) / 9000)):
        x, y = r.uniform(0, w), r.uniform(y0 + 20, h)
        rr = r.uniform(3, 12)
        s += ellipse(x, y, rr * 1.4, rr, tones[3], stroke=None, extra=f' opacity="{f(r.uniform(0.25, 0.6))}"')
    return s
