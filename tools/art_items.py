"""Item looks: every catchable thing, power-up and counter drawn in a 100 x 100 box, so the
same drawing serves the map picture, the caught picture, the HUD icon and the shop thumb."""

import math

from relics import RELICS
from svglib import (BLUE, CREAM, GOLD, GREEN, OUT, RED, STONE, blob, blob_points, circle, ellipse, f, group,
                    lin, line, path, poly, rad, rect, shine, star_points, text)


class Pic:
    """Collects gradient definitions of one SVG file under ids unique to that file."""

    def __init__(self, name, r):
        self.name = name
        self.r = r
        self.defs = []
        self.n = 0
        self.sw = 3.0

    def grad(self, maker, *args, **kw):
        self.n += 1
        gid = f"g{self.n}"
        self.defs.append(maker(gid, *args, **kw))
        return f"url(#{gid})"


def gold_fill(P, dark=False, toxic=False):
    if toxic:
        return P.grad(lin, [(0, "#eaff9a"), (0.45, "#b8e04a"), (1, "#5e8a12")])
    if dark:
        return P.grad(lin, [(0, "#6b5a3a"), (0.5, "#4a3c26"), (1, "#2a2114")])
    return P.grad(lin, [(0, GOLD[0]), (0.35, GOLD[1]), (0.7, GOLD[2]), (1, GOLD[3])])


def nugget(P, cx=50, cy=52, rx=44, ry=38, dark=False, toxic=False, sparkle=True):
    r = P.r
    d = blob(cx, cy, rx, ry, r, n=9, jitter=0.14)
    s = path(d, gold_fill(P, dark, toxic), sw=P.sw)
    # lumps: smaller bumps give the nugget its cartoon relief
    for _ in range(3):
        a = r.uniform(0, 2 * math.pi)
        lx, ly = cx + rx * 0.45 * math.cos(a), cy + ry * 0.45 * math.sin(a)
        col = "#fff8c8" if not dark else "#8a7650"
        if toxic:
            col = "#f4ffc0"
        s += path(blob(lx, ly, rx * 0.22, ry * 0.2, r, n=6, jitter=0.2), col, stroke=None, extra=' opacity="0.55"')
    shade = GOLD[3] if not dark else "#20180e"
    if toxic:
        shade = "#4a7010"
    s += path(f"M{f(cx - rx * 0.8)},{f(cy + ry * 0.35)} Q{f(cx)},{f(cy + ry * 1.05)} {f(cx + rx * 0.8)},{f(cy + ry * 0.3)}",
              "none", stroke=shade, sw=P.sw * 1.4, extra=' opacity="0.6"')
    s += shine(cx - rx * 0.35, cy - ry * 0.4, rx * 0.22, ry * 0.12, opacity=0.85 if not dark else 0.2)
    if sparkle and not dark:
        s += poly(star_points(cx + rx * 0.45, cy - ry * 0.45, rx * 0.2, rx * 0.05, 4), "#ffffff", stroke=None)
    return s


def rock(P, cx=50, cy=54, rx=45, ry=38, tone=STONE, cracks=True):
    r = P.r
    pts = blob_points(cx, cy, rx, ry, r, n=8, jitter=0.12)
    s = poly(pts, P.grad(lin, [(0, tone[0]), (0.5, tone[1]), (1, tone[3])]), sw=P.sw)
    top = [(x, y) for x, y in pts if y < cy]
    if len(top) >= 2:
        s += poly([(cx, cy - ry * 0.2)] + top[:3], tone[0], stroke=None, extra=' opacity="0.5"')
    if cracks:
        x0, y0 = cx + r.uniform(-rx * 0.3, rx * 0.3), cy - ry * 0.1
        s += path(f"M{f(x0)},{f(y0)} l{f(rx * 0.15)},{f(ry * 0.25)} l{f(-rx * 0.1)},{f(ry * 0.25)}", "none",
                  stroke=tone[4], sw=P.sw * 0.7)
    s += ellipse(cx - rx * 0.4, cy - ry * 0.35, rx * 0.16, ry * 0.09, "#ffffff", stroke=None, extra=' opacity="0.45"')
    return s


def gem(P, kind, cx=50, cy=52, s=44):
    pal = RED if kind == "ruby" else BLUE
    if kind == "ruby":
        light, mid, dark, deep = "#ff8a9a", "#e8213f", "#a3102a", "#5e0414"
    elif kind == "green":
        light, mid, dark, deep = GREEN[0], GREEN[1], GREEN[2], GREEN[3]
    else:
        light, mid, dark, deep = pal[0], pal[1], pal[2], pal[3]
    top = cy - s * 0.55
    girdle = cy - s * 0.15
    bot = cy + s * 0.75
    w = s
    outline = [(cx - w * 0.55, top), (cx + w * 0.55, top), (cx + w, girdle), (cx, bot), (cx - w, girdle)]
    o = poly(outline, mid, sw=P.sw)
    o += poly([(cx - w * 0.55, top), (cx + w * 0.55, top), (cx + w * 0.35, girdle), (cx - w * 0.35, girdle)], light,
              stroke=OUT, sw=P.sw * 0.5)
    o += poly([(cx - w * 0.35, girdle), (cx + w * 0.35, girdle), (cx, bot)], dark, stroke=OUT, sw=P.sw * 0.5)
    o += poly([(cx + w * 0.35, girdle), (cx + w, girdle), (cx, bot)], deep, stroke=OUT, sw=P.sw * 0.5)
    o += poly([(cx - w * 0.45, top + 3), (cx - w * 0.1, top + 3), (cx - w * 0.3, girdle - 2)], "#ffffff", stroke=None,
              extra=' opacity="0.7"')
    o += poly(star_points(cx + w * 0.55, top + 2, s * 0.22, s * 0.05, 4), "#ffffff", stroke=None)
    return o


def bone(P, variant):
    s = ""
    if variant == 1:  # a long bone
        d = ("M20,38 C8,28 14,14 26,22 C30,12 44,18 38,30 L66,56 C74,48 88,52 84,64 C96,66 92,84 78,78 "
             "C76,90 60,88 64,74 L36,48 C28,56 12,50 20,38 Z")
        s += path(d, "#f4ead2", sw=P.sw)
        s += path("M40,34 L68,60", "none", stroke="#d2c2a0", sw=P.sw * 1.2)
    elif variant == 2:  # a skull
        s += path("M22,46 C22,20 78,20 78,46 C78,58 72,62 70,66 L70,80 L30,80 L30,66 C28,62 22,58 22,46 Z",
                  "#f4ead2", sw=P.sw)
        s += ellipse(38, 50, 8, 9, "#3a2a1a", sw=P.sw * 0.5) + ellipse(62, 50, 8, 9, "#3a2a1a", sw=P.sw * 0.5)
        s += poly([(50, 58), (46, 66), (54, 66)], "#3a2a1a", stroke=None)
        for x in (38, 46, 54, 62):
            s += line(x, 72, x, 80, stroke="#8a7a60", sw=P.sw * 0.6)
        s += shine(36, 32, 10, 4, opacity=0.6)
    else:  # a rib cage
        s += path("M50,18 L50,86", "none", stroke=OUT, sw=P.sw * 3.2) + path("M50,18 L50,86", "none",
                                                                             stroke="#f4ead2", sw=P.sw * 1.8)
        for i, y in enumerate((30, 44, 58, 72)):
            w = 34 - i * 4
            for sgn in (-1, 1):
                d = f"M50,{y} C{50 + sgn * w},{y - 6} {50 + sgn * w},{y + 12} {50 + sgn * (w - 8)},{y + 16}"
                s += path(d, "none", stroke=OUT, sw=P.sw * 2.6) + path(d, "none", stroke="#f4ead2", sw=P.sw * 1.3)
    return s


def egg(P):
    d = "M50,10 C74,10 86,48 84,64 C82,84 66,92 50,92 C34,92 18,84 16,64 C14,48 26,10 50,10 Z"
    s = path(d, gold_fill(P), sw=P.sw)
    s += path("M22,58 Q50,70 78,58", "none", stroke="#fff2a8", sw=P.sw * 1.5, extra=' opacity="0.7"')
    s += shine(36, 30, 9, 5, opacity=0.85)
    s += poly(star_points(68, 30, 9, 2.5, 4), "#ffffff", stroke=None)
    return s


def minecart(P, load):
    s = ""
    if load == "diamond":
        s += gem(P, "diamond", 34, 34, 15) + gem(P, "diamond", 62, 30, 17) + gem(P, "diamond", 48, 40, 14)
    else:
        s += gem(P, "ruby", 34, 34, 15) + gem(P, "ruby", 62, 30, 17) + gem(P, "ruby", 48, 40, 14)
    s += poly([(8, 42), (92, 42), (84, 78), (16, 78)], P.grad(lin, [(0, "#a06a3a"), (1, "#5a3a22")]), sw=P.sw)
    s += rect(6, 38, 88, 8, "#7f766c", rx=3, sw=P.sw)
    for x in (26, 50, 74):
        s += line(x, 48, x - (x - 50) * 0.1, 76, stroke="#3b2416", sw=P.sw * 0.8)
    for x in (28, 72):
        s += circle(x, 82, 11, "#5a534c", sw=P.sw) + circle(x, 82, 4, "#c9c0b4", sw=P.sw * 0.6)
    return s


def dynamite(P, cx, cy, h, w, angle=0):
    s = rect(cx - w / 2, cy - h / 2, w, h, P.grad(lin, [(0, "#ff6b5e"), (0.5, "#c62828"), (1, "#7e1010")], 0, 0, 1, 0),
             rx=w * 0.3, sw=P.sw)
    s += rect(cx - w / 2, cy - h * 0.15, w, h * 0.16, "#f0c060", stroke=OUT, sw=P.sw * 0.5)
    s += path(f"M{f(cx)},{f(cy - h / 2)} q{f(w * 0.6)},{f(-h * 0.2)} {f(w * 0.3)},{f(-h * 0.35)}", "none",
              stroke="#3a342f", sw=P.sw * 0.9)
    return group(s, f"rotate({angle} {f(cx)} {f(cy)})")


def spark(cx, cy, r):
    return (poly(star_points(cx, cy, r, r * 0.4, 7), "#ffd447", stroke="#e03a30", sw=1.5)
            + circle(cx, cy, r * 0.3, "#ffffff", stroke=None))


def bomb(P):
    s = circle(48, 58, 34, P.grad(rad, [(0, "#6a6a78"), (0.6, "#2a2a34"), (1, "#101018")], fx=0.35, fy=0.3), sw=P.sw)
    s += rect(40, 16, 18, 12, "#7f766c", rx=2, sw=P.sw)
    s += path("M50,16 Q56,4 70,8", "none", stroke="#c08a55", sw=P.sw)
    s += spark(72, 8, 9)
    s += shine(36, 44, 9, 5, opacity=0.5)
    s += text(48, 62, "TNT", 16, fill="#ffd447", stroke=OUT, sw=3)
    return s


def cheese(P):
    s = poly([(10, 72), (86, 40), (90, 76), (14, 90)], "#f2b515", sw=P.sw)
    s += poly([(10, 72), (86, 40), (56, 28)], "#ffe27a", sw=P.sw)
    for x, y, r in ((30, 78, 5), (58, 72, 6), (78, 62, 4), (44, 60, 4)):
        s += ellipse(x, y, r, r * 0.8, "#c98a0b", stroke=None)
    return s


def bottle(P, liquid, label=""):
    s = rect(40, 8, 20, 14, "#a06a3a", rx=3, sw=P.sw)
    s += path("M38,22 L62,22 L62,34 C80,42 84,56 84,66 C84,84 70,92 50,92 C30,92 16,84 16,66 C16,56 20,42 38,34 Z",
              "#d8f0f0", sw=P.sw, extra=' opacity="0.95"')
    s += path("M19,62 C30,56 70,56 81,62 C82,82 70,89 50,89 C30,89 18,82 19,62 Z", liquid, stroke=None)
    s += shine(34, 48, 7, 12, rot=20, opacity=0.6)
    if label:
        s += text(50, 72, label, 24, fill="#ffffff", stroke=OUT, sw=4)
    return s


def clock_face(P, cx=50, cy=54, r=34, bells=True):
    s = ""
    if bells:
        s += circle(cx - r * 0.7, cy - r * 0.85, r * 0.32, "#e03a30", sw=P.sw)
        s += circle(cx + r * 0.7, cy - r * 0.85, r * 0.32, "#e03a30", sw=P.sw)
        s += line(cx - r * 0.6, cy + r * 0.8, cx - r * 0.85, cy + r * 1.1, sw=P.sw * 1.4)
        s += line(cx + r * 0.6, cy + r * 0.8, cx + r * 0.85, cy + r * 1.1, sw=P.sw * 1.4)
    s += circle(cx, cy, r, "#c62828", sw=P.sw)
    s += circle(cx, cy, r * 0.78, CREAM, sw=P.sw * 0.6)
    for i in range(12):
        a = i * math.pi / 6
        s += line(cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a), cx + r * 0.7 * math.cos(a),
                  cy + r * 0.7 * math.sin(a), sw=P.sw * 0.6)
    s += line(cx, cy, cx, cy - r * 0.55, sw=P.sw) + line(cx, cy, cx + r * 0.4, cy + r * 0.1, sw=P.sw)
    s += circle(cx, cy, 3, OUT, stroke=None)
    return s


def stopwatch(P):
    s = rect(43, 6, 14, 10, "#a39a8f", rx=2, sw=P.sw)
    s += clock_face(P, 50, 56, 36, bells=False)
    return s


def coin(P, cx=50, cy=50, r=40, mark="$"):
    s = circle(cx, cy + r * 0.08, r, GOLD[3], sw=P.sw)
    s += circle(cx, cy, r, gold_fill(P), sw=P.sw)
    s += circle(cx, cy, r * 0.74, "none", stroke=GOLD[3], sw=P.sw * 0.8)
    s += text(cx, cy + 2, mark, r * 0.95, fill=GOLD[1], stroke=GOLD[4], sw=r * 0.08)
    s += shine(cx - r * 0.4, cy - r * 0.45, r * 0.25, r * 0.1, opacity=0.8)
    return s


def sack(P):
    s = path("M30,30 C10,44 8,90 50,92 C92,90 90,44 70,30 Z", P.grad(lin, [(0, "#c8a070"), (1, "#8a5a30")]), sw=P.sw)
    s += path("M34,30 C30,18 40,12 50,20 C60,12 70,18 66,30 Z", "#b08050", sw=P.sw)
    s += rect(32, 26, 36, 8, "#c62828", rx=3, sw=P.sw * 0.8)
    s += text(50, 64, "?", 40, fill="#ffd447", stroke=OUT, sw=5)
    return s


def magnifier(P):
    s = line(64, 64, 88, 88, stroke=OUT, sw=P.sw * 5) + line(64, 64, 88, 88, stroke="#a06a3a", sw=P.sw * 3)
    s += circle(44, 44, 30, "#a8ecff", sw=P.sw * 1.6, extra=' fill-opacity="0.8"')
    s += nugget(P, 44, 46, 16, 13, sparkle=False)
    s += path("M30,30 Q36,22 46,22", "none", stroke="#ffffff", sw=P.sw)
    return s


def muscle(P):
    s = path("M16,82 C14,58 26,46 38,46 C40,30 52,18 66,20 C80,22 84,36 76,44 C70,50 62,48 58,44 "
             "C60,58 66,64 78,66 C88,70 88,84 78,88 Z", "#e8a070", sw=P.sw)
    s += path("M40,48 C48,44 56,48 58,44", "none", stroke="#b06a40", sw=P.sw * 0.8)
    s += rect(10, 80, 40, 12, "#c62828", rx=4, sw=P.sw)
    return s


def claw(P, big=True):
    s = rect(42, 8, 16, 22, "#7f766c", rx=3, sw=P.sw)
    s += circle(50, 36, 12, "#a39a8f", sw=P.sw)
    w = 1.0 if big else 0.8
    for sgn in (-1, 1):
        d = (f"M{50 + sgn * 8},{40} C{50 + sgn * 40 * w},{46} {50 + sgn * 38 * w},{78} {50 + sgn * 14},{92} "
             f"L{50 + sgn * 10},{84} C{50 + sgn * 26 * w},{72} {50 + sgn * 24 * w},{54} {50 + sgn * 4},{48} Z")
        s += path(d, P.grad(lin, [(0, "#e0e0e8"), (1, "#7f766c")]), sw=P.sw)
    return s


def lightning(P):
    pts = [(58, 6), (22, 54), (46, 54), (36, 94), (80, 40), (54, 40), (70, 6)]
    return poly(pts, P.grad(lin, [(0, "#fff2a8"), (1, "#f2b515")]), sw=P.sw) + poly(
        [(58, 12), (32, 50), (44, 50)], "#ffffff", stroke=None, extra=' opacity="0.6"')


def wheel_speed(P):
    s = ""
    for y, l in ((34, 30), (50, 40), (66, 30)):
        s += line(6, y, 6 + l, y, stroke="#e0a93a", sw=P.sw * 1.5)
    s += circle(60, 52, 32, "#5a534c", sw=P.sw) + circle(60, 52, 22, "#a39a8f", sw=P.sw * 0.8)
    for i in range(6):
        a = i * math.pi / 3
        s += line(60, 52, 60 + 22 * math.cos(a), 52 + 22 * math.sin(a), sw=P.sw * 0.8)
    s += circle(60, 52, 6, "#c62828", sw=P.sw * 0.8)
    return s


def clover(P):
    s = path("M50,56 Q54,78 46,94", "none", stroke="#2e6412", sw=P.sw * 2)
    for a in (0, 90, 180, 270):
        s += group(path("M50,50 C36,40 30,22 42,16 C48,12 50,20 50,24 C50,20 52,12 58,16 C70,22 64,40 50,50 Z",
                        GREEN[1], sw=P.sw), f"rotate({a} 50 50)")
    s += circle(50, 50, 5, GREEN[0], stroke=None)
    return s


def flame(P, cx=50, cy=56, s=1.0, colors=("#ffd447", "#f08a24", "#c62828")):
    d = (f"M{f(cx)},{f(cy - 46 * s)} C{f(cx + 30 * s)},{f(cy - 16 * s)} {f(cx + 40 * s)},{f(cy + 10 * s)} "
         f"{f(cx + 30 * s)},{f(cy + 28 * s)} C{f(cx + 20 * s)},{f(cy + 44 * s)} {f(cx - 20 * s)},{f(cy + 44 * s)} "
         f"{f(cx - 30 * s)},{f(cy + 28 * s)} C{f(cx - 40 * s)},{f(cy + 6 * s)} {f(cx - 14 * s)},{f(cy - 10 * s)} Z")
    o = path(d, colors[2], sw=3)
    d2 = (f"M{f(cx)},{f(cy - 20 * s)} C{f(cx + 18 * s)},{f(cy)} {f(cx + 22 * s)},{f(cy + 18 * s)} "
          f"{f(cx + 12 * s)},{f(cy + 30 * s)} C{f(cx)},{f(cy + 38 * s)} {f(cx - 14 * s)},{f(cy + 34 * s)} "
          f"{f(cx - 18 * s)},{f(cy + 22 * s)} C{f(cx - 20 * s)},{f(cy + 8 * s)} Z")
    o += path(d2, colors[1], stroke=None)
    o += ellipse(cx, cy + 24 * s, 9 * s, 12 * s, colors[0], stroke=None)
    return o


def fever(P):
    s = poly(star_points(50, 52, 46, 22, 8), P.grad(rad, [(0, "#fff2a8"), (1, "#f08a24")]), sw=P.sw)
    s += flame(P, 50, 56, 0.7)
    return s


def oilcan(P):
    s = path("M20,40 L70,40 L76,88 L14,88 Z", "#3a6a9a", sw=P.sw)
    s += path("M70,48 L94,30 L96,36 L74,58", "#a39a8f", sw=P.sw)
    s += path("M28,40 C28,24 60,24 60,40", "none", stroke=OUT, sw=P.sw * 2)
    s += rect(24, 56, 42, 18, "#ffd447", rx=3, sw=P.sw * 0.7) + text(45, 65, "OIL", 13, fill=OUT, stroke=None)
    s += path("M95,40 q4,8 0,12 q-4,-4 0,-12 Z", "#2a2a34", sw=1.5)
    return s


def eye_slash(P):
    s = path("M6,50 C26,20 74,20 94,50 C74,80 26,80 6,50 Z", CREAM, sw=P.sw)
    s += circle(50, 50, 16, "#5a3a22", sw=P.sw) + circle(50, 50, 7, OUT, stroke=None) + circle(45, 45, 3, "#fff",
                                                                                                 stroke=None)
    s += line(18, 86, 84, 14, stroke=OUT, sw=P.sw * 4) + line(18, 86, 84, 14, stroke="#e03a30", sw=P.sw * 2.2)
    return s


def laser_gun(P):
    s = line(66, 38, 98, 38, stroke="#ff3a3a", sw=P.sw * 2.2) + line(66, 38, 98, 38, stroke="#ffd0d0", sw=P.sw * 0.8)
    s += path("M14,30 L66,30 L66,48 L40,48 L34,80 L18,80 L22,48 L14,48 Z", "#5a534c", sw=P.sw)
    s += rect(20, 34, 30, 8, "#c62828", rx=2, stroke=None)
    s += circle(66, 39, 6, "#ff6b5e", sw=P.sw * 0.7)
    return s


def swap_arrows(P):
    s = path("M18,44 C18,22 56,14 72,30 L80,22 L84,50 L56,46 L64,38 C52,28 32,32 30,44 Z", "#4f9a22", sw=P.sw)
    s += path("M82,56 C82,78 44,86 28,70 L20,78 L16,50 L44,54 L36,62 C48,72 68,68 70,56 Z", "#e0a93a", sw=P.sw)
    return s


def bubble(P):
    s = circle(50, 50, 42, P.grad(rad, [(0, "#ffffff", 0.1), (0.7, "#a8ecff", 0.35), (1, "#5cc8f0", 0.8)]),
               stroke="#2a8cc8", sw=P.sw)
    s += path("M24,36 Q30,20 46,16", "none", stroke="#ffffff", sw=P.sw * 1.6)
    s += circle(70, 70, 5, "#ffffff", stroke=None, extra=' opacity="0.7"')
    return s


def brick(P, cracked=False):
    s = rect(4, 8, 92, 84, "#9e3b22", rx=6, sw=P.sw)
    for y in (8, 36, 64):
        s += line(4, y + 28, 96, y + 28, stroke="#5e1d0e", sw=P.sw * 0.8) if y < 64 else ""
        off = 0 if (y // 28) % 2 == 0 else 23
        for x in range(4 + off, 96, 46):
            if x > 6:
                s += line(x, y, x, y + 28, stroke="#5e1d0e", sw=P.sw * 0.8)
    s += rect(8, 12, 84, 6, "#d0704a", rx=3, stroke=None, extra=' opacity="0.6"')
    if cracked:
        s += path("M30,10 L44,38 L36,52 L52,70 L46,90", "none", stroke=OUT, sw=P.sw * 1.2)
        s += path("M44,38 L66,30 L78,40", "none", stroke=OUT, sw=P.sw)
        s += path("M52,70 L72,74", "none", stroke=OUT, sw=P.sw)
    return s


def web(P):
    s = ""
    for i in range(8):
        a = i * math.pi / 4
        s += line(50, 50, 50 + 48 * math.cos(a), 50 + 48 * math.sin(a), stroke="#f0f0f0", sw=P.sw * 0.7)
    for rr in (12, 24, 36, 46):
        pts = [(50 + rr * math.cos(i * math.pi / 4), 50 + rr * math.sin(i * math.pi / 4)) for i in range(8)]
        d = f"M{f(pts[0][0])},{f(pts[0][1])}"
        for j in range(1, 9):
            p = pts[j % 8]
            q = pts[j - 1]
            mx, my = (p[0] + q[0]) / 2, (p[1] + q[1]) / 2
            d += f" Q{f(50 + (mx - 50) * 0.85)},{f(50 + (my - 50) * 0.85)} {f(p[0])},{f(p[1])}"
        s += path(d, "none", stroke="#f0f0f0", sw=P.sw * 0.6)
    s += ellipse(64, 36, 9, 11, "#2a2a34", sw=P.sw * 0.5) + circle(64, 26, 6, "#2a2a34", sw=P.sw * 0.5)
    for k in range(4):
        y = 30 + k * 4
        s += line(56, y, 48, y - 4 + k * 2, stroke="#2a2a34", sw=2) + line(72, y, 80, y - 4 + k * 2,
                                                                          stroke="#2a2a34", sw=2)
    s += circle(62, 24, 1.6, "#e03a30", stroke=None) + circle(66, 24, 1.6, "#e03a30", stroke=None)
    return s


def barrel(P):
    s = path("M22,10 L78,10 C88,36 88,64 78,90 L22,90 C12,64 12,36 22,10 Z",
             P.grad(lin, [(0, "#5a3a22"), (0.5, "#a06a3a"), (1, "#5a3a22")], 0, 0, 1, 0), sw=P.sw)
    for y in (24, 76):
        s += path(f"M{16},{y} Q50,{y + 4} {84},{y}", "none", stroke="#5a534c", sw=P.sw * 2)
    s += circle(50, 50, 12, "#ffd447", sw=P.sw * 0.7)
    s += path("M44,44 L56,56 M56,44 L44,56", "none", stroke=OUT, sw=P.sw)
    return s


def poison_cloud(P):
    r = P.r
    s = ""
    for cx, cy, rr in ((34, 56, 26), (62, 50, 30), (50, 34, 22), (74, 70, 18), (26, 74, 16)):
        s += path(blob(cx, cy, rr, rr * 0.9, r, n=7, jitter=0.1), "#7ccc3a", sw=P.sw, extra=' opacity="0.92"')
    s += circle(50, 58, 13, "#f4ead2", sw=P.sw * 0.6) + circle(45, 56, 3.5, OUT, stroke=None) + circle(
        55, 56, 3.5, OUT, stroke=None)
    s += rect(44, 66, 12, 7, "#f4ead2", rx=1, sw=P.sw * 0.5)
    return s


def mushroom_pic(P):
    s = path("M40,56 L60,56 L64,92 L36,92 Z", "#f4ead2", sw=P.sw)
    s += path("M8,58 C8,20 92,20 92,58 C80,64 20,64 8,58 Z", "#c62828", sw=P.sw)
    for x, y, rr in ((30, 38, 7), (56, 30, 8), (76, 46, 6), (46, 50, 5)):
        s += circle(x, y, rr, CREAM, stroke=None)
    s += path("M44,72 q3,-3 6,0 M52,72 q3,-3 6,0", "none", stroke=OUT, sw=P.sw * 0.7)
    return s


def goblin_gold(P):
    s = nugget(P, 50, 62, 44, 30)
    s += nugget(P, 30, 40, 18, 14, sparkle=False) + nugget(P, 66, 36, 20, 15)
    return s


def volcano(P):
    s = poly([(4, 94), (36, 30), (64, 30), (96, 94)], P.grad(lin, [(0, "#7a4f2c"), (1, "#3b2416")]), sw=P.sw)
    s += path("M36,30 Q50,40 64,30 L58,50 Q50,56 44,48 Z", "#e03a30", sw=P.sw * 0.7)
    s += flame(P, 50, 18, 0.35)
    return s


def drill(P):
    s = rect(12, 36, 40, 28, "#e0a93a", rx=6, sw=P.sw)
    s += rect(4, 44, 12, 12, "#5a534c", rx=3, sw=P.sw)
    s += poly([(52, 32), (96, 50), (52, 68)], P.grad(lin, [(0, "#e0e0e8"), (1, "#7f766c")]), sw=P.sw)
    for x in (62, 72, 82):
        s += line(x, 50 - (96 - x) * 0.36, x + 6, 50 + (96 - x - 6) * 0.36, stroke=OUT, sw=P.sw * 0.6)
    return s


def hole_pic(P):
    s = ellipse(50, 50, 46, 24, "#5a3a22", sw=P.sw)
    s += ellipse(50, 52, 38, 18, "#1a0f08", stroke=None)
    return s


def mound(P):
    s = path("M4,90 C10,40 34,20 50,20 C66,20 90,40 96,90 Z", P.grad(lin, [(0, "#9c6b3c"), (1, "#5a3a22")]), sw=P.sw)
    for x, y in ((30, 60), (56, 44), (70, 70), (44, 78)):
        s += ellipse(x, y, 5, 3, "#3b2416", stroke=None)
    return s


def lava_piece(P):
    s = path("M2,40 C20,20 40,30 50,22 C62,14 80,28 98,22 L98,60 L2,60 Z", "#e03a30", sw=P.sw)
    s += path("M8,42 C24,30 40,36 52,30 C62,24 78,34 92,30", "none", stroke="#ffd447", sw=P.sw * 1.5)
    return s


def relic(P, level):
    """Four ancient relic shapes, tinted by chapter so each chapter's set looks its own."""
    idx = RELICS.index(level)
    chapter, kind = idx // 4, idx % 4
    tint = ["#5cc8f0", "#e8213f", "#7ccc3a", "#b070e0", "#f08a24", "#ffffff"][chapter]
    g = gold_fill(P)
    if kind == 0:  # crown
        s = poly([(10, 80), (10, 34), (30, 56), (50, 22), (70, 56), (90, 34), (90, 80)], g, sw=P.sw)
        s += rect(10, 72, 80, 12, GOLD[3], rx=3, sw=P.sw)
        for x in (28, 50, 72):
            s += circle(x, 78, 5, tint, sw=P.sw * 0.5)
        s += circle(50, 22, 6, tint, sw=P.sw * 0.5)
    elif kind == 1:  # chalice
        s = path("M18,14 L82,14 C82,44 64,54 54,56 L54,76 L72,86 L72,92 L28,92 L28,86 L46,76 L46,56 "
                 "C36,54 18,44 18,14 Z", g, sw=P.sw)
        s += ellipse(50, 16, 32, 6, GOLD[3], sw=P.sw * 0.6)
        s += circle(50, 34, 8, tint, sw=P.sw * 0.6)
    elif kind == 2:  # amulet
        s = path("M30,6 Q50,30 70,6", "none", stroke=GOLD[3], sw=P.sw * 1.5)
        s += circle(50, 56, 36, g, sw=P.sw) + circle(50, 56, 24, GOLD[3], sw=P.sw * 0.6)
        s += poly(star_points(50, 56, 18, 8, 6), tint, sw=P.sw * 0.6)
    else:  # idol mask
        s = path("M20,20 C20,8 80,8 80,20 L80,56 C80,80 64,94 50,94 C36,94 20,80 20,56 Z", g, sw=P.sw)
        s += poly([(30, 40), (44, 36), (44, 46), (30, 48)], OUT, stroke=None)
        s += poly([(70, 40), (56, 36), (56, 46), (70, 48)], OUT, stroke=None)
        s += path("M40,70 Q50,78 60,70", "none", stroke=OUT, sw=P.sw)
        s += circle(50, 24, 6, tint, sw=P.sw * 0.5)
    s += shine(32, 30, 8, 4, opacity=0.7)
    return s


HAND = ("M40,92 L40,30 C40,20 54,20 54,30 L54,52 C60,46 70,50 68,58 C74,54 82,58 80,66 L80,80 C80,88 "
        "74,92 68,92 Z")


def finger(P):
    """A finger tapping, with the rings of its tap above it (the tutorial's pointer)."""
    s = path(HAND, "#f4c8a0", sw=P.sw)
    for r in (10, 18):
        s += path(f"M{47 - r},{24 - r * 0.3} A{r},{r} 0 0 1 {47 + r},{24 - r * 0.3}", "none", stroke="#ffd447",
                  sw=P.sw)
    return s


def touches_left(P):
    # The touches left are written below the icon's centre, where the clock has its
    # face: a light button takes the count, a finger from the top right taps its rim.
    s = circle(50, 64, 30, "#3a8cd0", sw=P.sw)
    s += circle(50, 64, 24, CREAM, sw=P.sw * 0.6)
    s += group(path(HAND, "#f4c8a0", sw=P.sw * 2), "translate(83.5 59.7) rotate(215) scale(0.5)")
    for r in (10, 17):
        a1, a2 = math.radians(170), math.radians(110)
        x1, y1 = 70 + r * math.cos(a1), 38 - r * math.sin(a1)
        x2, y2 = 70 + r * math.cos(a2), 38 - r * math.sin(a2)
        s += path(f"M{f(x1)},{f(y1)} A{r},{r} 0 0 1 {f(x2)},{f(y2)}", "none", stroke="#ffd447", sw=P.sw)
    return s


def coin_stack(P):
    s = ""
    for i, (x, y) in enumerate(((30, 70), (70, 70), (50, 62), (40, 46), (60, 40))):
        s += coin(P, x, y, 22)
    return s


def coin_sign(P, sign):
    s = coin(P, 42, 56, 34)
    col = "#4f9a22" if sign == "+" else "#c62828"
    s += circle(76, 26, 18, col, sw=P.sw)
    s += text(76, 25, sign, 30, fill="#ffffff", stroke=None)
    return s


def gold_item(P, i):
    r = P.r
    return nugget(P, 50, 52, 44, 38 + r.uniform(-4, 2))


def dragon_target(P):
    s = circle(50, 50, 44, "#5e0d0d", sw=P.sw)
    s += circle(50, 50, 32, "#ffd447", sw=P.sw * 0.7) + circle(50, 50, 20, "#c62828", sw=P.sw * 0.7)
    s += poly(star_points(50, 50, 12, 5, 4), "#ffffff", stroke=None)
    for a in range(0, 360, 45):
        s += group(poly([(50, 2), (46, 10), (54, 10)], "#ffd447", sw=1.5), f"rotate({a} 50 50)")
    return s


def toxic_gold(P):
    s = nugget(P, 50, 54, 44, 36, toxic=True)
    s += circle(50, 52, 12, "#f4ead2", sw=P.sw * 0.6) + circle(46, 50, 3, OUT, stroke=None) + circle(
        54, 50, 3, OUT, stroke=None)
    return s


def dark_gold(P, mode):
    if mode == "shadow":
        return ellipse(50, 50, 48, 44, P.grad(rad, [(0, "#000000", 0.75), (0.7, "#000000", 0.45), (1, "#000000", 0)]),
                       stroke=None)
    if mode == "dark":
        return nugget(P, 50, 52, 44, 38, dark=True)
    s = ""
    if mode == "lit":
        s += circle(50, 52, 48, P.grad(rad, [(0, "#fff2a8", 0.9), (1, "#ffd447", 0)]), stroke=None)
    s += nugget(P, 50, 52, 40, 34)
    s += poly(star_points(28, 30, 10, 2.5, 4), "#ffffff", stroke=None)
    return s


# Power-up and item drawings by id, all in the 100 x 100 box.
DRAW = {
    101: lambda P: rock(P, tone=STONE), 102: lambda P: rock(P, tone=STONE),
    103: lambda P: gold_item(P, 103),
    104: lambda P: gold_item(P, 104), 105: lambda P: gold_item(P, 105), 112: lambda P: gold_item(P, 112),
    106: lambda P: gem(P, "ruby"), 107: lambda P: gem(P, "diamond"),
    109: egg, 110: lambda P: minecart(P, "diamond"), 111: lambda P: minecart(P, "ruby"),
    200: bomb, 201: lambda P: dynamite(P, 50, 56, 70, 22, 20), 202: lambda P: (
        dynamite(P, 36, 58, 64, 20, -14) + dynamite(P, 64, 58, 64, 20, 14) + dynamite(P, 50, 54, 70, 22, 0)),
    203: cheese, 204: lambda P: bottle(P, "#7ccc3a", "+"), 205: stopwatch, 206: magnifier, 207: muscle,
    208: lambda P: claw(P, True), 209: lightning, 210: wheel_speed, 211: lambda P: gem(P, "diamond") + poly(
        star_points(20, 22, 14, 4, 4), "#ffffff", stroke="#2a8cc8", sw=1.5) + poly(
        star_points(84, 70, 10, 3, 4), "#ffffff", stroke="#2a8cc8", sw=1.5),
    212: clover, 213: fever, 216: oilcan, 217: eye_slash, 218: laser_gun, 219: swap_arrows, 220: bubble,
    221: lambda P: brick(P), 222: lambda P: rock(P, tone=("#6a6a78", "#4a4a58", "#34343e", "#24242c", "#101018")),
    223: web, 224: barrel, 225: poison_cloud,
    302: mushroom_pic, 303: lambda P: clock_face(P), 304: toxic_gold, 306: goblin_gold, 401: sack,
    501: stopwatch, 502: coin_stack, 503: lambda P: coin_sign(P, "+"), 504: lambda P: coin_sign(P, "-"),
    505: touches_left, 506: lambda P: coin(P), 608: dragon_target,
    701: volcano, 702: drill, 703: hole_pic, 704: lava_piece, 705: mound,
}

# Map sizes in pixels (width, height) of the item pictures.
SIZE = {
    101: (130, 112), 102: (66, 58), 103: (92, 80), 104: (150, 130), 105: (52, 46), 106: (50, 46), 107: (52, 48),
    108: (96, 70), 109: (52, 62), 110: (120, 96), 111: (120, 96), 112: (70, 60), 200: (76, 76), 221: (84, 64),
    222: (100, 88), 223: (120, 120), 224: (72, 80), 225: (110, 100), 301: (72, 72), 302: (90, 90), 303: (72, 72),
    304: (82, 72), 305: (92, 80), 306: (110, 86), 401: (72, 78), 701: (170, 130), 702: (76, 64), 703: (120, 64),
    705: (104, 74),
}
DEFAULT_SIZE = (68, 68)
