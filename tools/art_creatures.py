"""Animals drawn side-on facing right in a 100-wide box, with a walk phase (0..1) and a
scared pose, so frame sequences come from one drawing."""

import math

from svglib import OUT, circle, ellipse, f, group, line, path, poly, rect, text


def _legs(cx, cy, phase, spread, length, color, sw, n=2):
    s = ""
    for k in range(n):
        a = math.sin(2 * math.pi * (phase + k * 0.5)) * 0.6
        for sgn in (-1, 1):
            x0 = cx + sgn * spread
            s += line(x0, cy, x0 + length * math.sin(a * sgn), cy + length * math.cos(a), stroke=OUT, sw=sw * 2.4)
            s += line(x0, cy, x0 + length * math.sin(a * sgn), cy + length * math.cos(a), stroke=color, sw=sw * 1.2)
    return s


def scared_marks(x, y, size=14):
    return (text(x, y, "!", size * 1.6, fill="#ffd447", stroke=OUT, sw=size * 0.25)
            + path(f"M{f(x + size)},{f(y - size)} l6,-6 M{f(x + size + 4)},{f(y)} l8,0", "none", stroke=OUT, sw=2))


def mouse(phase, scared, thief=False, sw=2.5):
    """A round brown mouse in a 100 x 64 box."""
    bob = math.sin(2 * math.pi * phase * 2) * 1.5
    jump = -8 if scared else 0
    body = "#8a6a5a" if not thief else "#6a6a78"
    belly = "#e8d0b8"
    s = ""
    tail_w = math.sin(2 * math.pi * phase) * 6
    s += path(f"M14,{40 + jump} C2,{36 + jump + tail_w} 4,{22 + jump} 12,{18 + jump}", "none", stroke=OUT, sw=sw * 2)
    s += path(f"M14,{40 + jump} C2,{36 + jump + tail_w} 4,{22 + jump} 12,{18 + jump}", "none", stroke="#e8a0a0",
              sw=sw)
    s += _legs(46, 49 + jump, phase if not scared else 0.25, 14, 12, body, sw)
    s += ellipse(46, 38 + jump + bob, 32, 17, body, sw=sw)
    s += ellipse(50, 44 + jump + bob, 20, 8, belly, stroke=None)
    hx, hy = 76, 32 + jump + bob
    s += circle(hx - 6, hy - 13, 9, body, sw=sw) + circle(hx - 6, hy - 13, 5, "#e8a0a0", stroke=None)
    s += path(f"M{hx - 14},{hy - 8} C{hx},{hy - 16} {hx + 18},{hy - 4} {hx + 20},{hy + 4} "
              f"C{hx + 12},{hy + 10} {hx - 10},{hy + 12} {hx - 14},{hy - 8} Z", body, sw=sw)
    s += circle(hx + 20, hy + 3, 3.5, "#3a2020", stroke=None)
    if scared:
        s += circle(hx + 2, hy - 4, 5, "#ffffff", sw=1.5) + circle(hx + 3, hy - 4, 2, OUT, stroke=None)
        s += ellipse(hx + 10, hy + 7, 3, 4, "#5e0d0d", stroke=None)
    else:
        s += circle(hx + 4, hy - 3, 2.6, OUT, stroke=None) + circle(hx + 5, hy - 4, 0.9, "#fff", stroke=None)
    for dy in (-1, 3):
        s += line(hx + 16, hy + 3, hx + 28, hy + dy, stroke="#3a2020", sw=1)
    if thief:
        s += rect(hx - 6, hy - 8, 24, 7, "#1a1a22", rx=3, stroke=None)
        s += circle(hx + 4, hy - 4.5, 2, "#ffffff", stroke=None) + circle(hx + 13, hy - 4, 1.6, "#ffffff",
                                                                          stroke=None)
        s += path(f"M20,{28 + jump + bob} C14,{14 + jump} 34,{8 + jump} 38,{22 + jump + bob}", "#c8a070", sw=sw)
        s += text(29, 18 + jump + bob, "$", 11, fill="#ffd447", stroke=OUT, sw=2)
    if scared:
        s += scared_marks(90, 10, 8)
    return s


def mole(phase, scared, sw=2.5):
    """A dark mole with a pink nose and big digging paws, 100 x 78 box."""
    bob = math.sin(2 * math.pi * phase) * 2
    jump = -6 if scared else 0
    s = _legs(44, 60 + jump, phase if not scared else 0.25, 16, 12, "#4a3a44", sw)
    s += ellipse(44, 46 + jump + bob, 34, 22, "#4a3a44", sw=sw)
    s += ellipse(46, 54 + jump + bob, 22, 9, "#7a6a74", stroke=None)
    hx, hy = 78, 40 + jump + bob
    s += ellipse(hx, hy, 16, 14, "#4a3a44", sw=sw)
    s += ellipse(hx + 15, hy + 2, 7, 5, "#ff8aa0", sw=sw * 0.7)
    s += rect(hx - 6, hy - 8, 20, 7, "#1a1a22", rx=3, stroke=None) if not scared else ""
    s += (circle(hx + 2, hy - 5, 3.5, "#ffffff", sw=1.2) + circle(hx + 2, hy - 5, 1.5, OUT, stroke=None)) if scared \
        else ""
    paw_a = math.sin(2 * math.pi * phase) * 12
    s += group(ellipse(hx + 4, hy + 14, 8, 5, "#f4c8a0", sw=sw * 0.7), f"rotate({f(paw_a)} {hx} {hy + 10})")
    # a hard hat: the miner's rival
    s += path(f"M{hx - 16},{hy - 10} C{hx - 14},{hy - 28} {hx + 14},{hy - 28} {hx + 16},{hy - 10} Z", "#ffd447",
              sw=sw)
    s += rect(hx - 19, hy - 12, 38, 5, "#e0a93a", rx=2, sw=sw * 0.6)
    s += circle(hx, hy - 20, 3.5, "#fff2a8", sw=1)
    if scared:
        s += scared_marks(92, 8, 8)
    return s


def worm(phase, sw=2.5):
    """A pink segmented worm crawling with a travelling wave, 100 x 44 box."""
    s = ""
    n = 7
    pts = []
    for i in range(n):
        x = 12 + i * 11.5
        y = 26 - 6 * abs(math.sin(math.pi * (i / (n - 1)) * 1.5 - 2 * math.pi * phase))
        pts.append((x, y))
    for x, y in pts:
        s += circle(x, y, 9, "#f08aa0", sw=sw)
    for x, y in pts[:-1]:
        s += path(f"M{f(x + 4)},{f(y - 7)} q3,7 0,14", "none", stroke="#c05a70", sw=1.4)
    hx, hy = pts[-1]
    s += circle(hx, hy, 11, "#f8a0b4", sw=sw)
    s += circle(hx + 3, hy - 3, 3.4, "#ffffff", sw=1) + circle(hx + 4, hy - 3, 1.6, OUT, stroke=None)
    s += path(f"M{f(hx + 2)},{f(hy + 5)} q4,3 7,-1", "none", stroke=OUT, sw=1.4)
    return s


def shark_still(sw=3):
    """The gold-eating beast: a round armoured burrower with a big jaw, 100 x 60 box."""
    s = path("M4,30 L16,20 L14,40 Z", "#5a7a8a", sw=sw)
    s += ellipse(50, 32, 38, 22, "#5a7a8a", sw=sw)
    s += ellipse(54, 40, 26, 10, "#c8d8e0", stroke=None)
    for x in (36, 48, 60):
        s += poly([(x, 12), (x + 6, 2), (x + 10, 12)], "#ffd447", sw=sw * 0.6)
    s += path("M70,36 L94,30 L92,44 L70,44 Z", "#e03a30", sw=sw * 0.8)
    for x in (74, 80, 86):
        s += poly([(x, 36), (x + 3, 41), (x + 6, 35)], "#ffffff", stroke=None)
    s += circle(72, 24, 5, "#ffffff", sw=1.5) + circle(73, 24, 2.4, OUT, stroke=None)
    return s


def chicken_still(sw=3):
    s = ellipse(48, 60, 32, 26, "#f4ead2", sw=sw)
    s += path("M20,50 C6,40 10,26 20,34 Z", "#f4ead2", sw=sw)
    s += circle(70, 34, 16, "#f4ead2", sw=sw)
    s += path("M64,20 q4,-10 8,-2 q4,-8 8,2 q2,6 -4,6 Z", "#e03a30", sw=sw * 0.7)
    s += poly([(84, 34), (96, 38), (84, 42)], "#f2b515", sw=sw * 0.7)
    s += ellipse(82, 46, 4, 6, "#e03a30", stroke=None)
    s += path("M72,32 q4,-3 8,0", "none", stroke=OUT, sw=2)
    for x in (40, 56):
        s += line(x, 84, x, 96, stroke="#f2b515", sw=sw * 1.2)
    s += path("M34,58 C40,70 60,70 62,58", "none", stroke="#c8b890", sw=sw)
    return s


def dragon_still(sw=3):
    """The lava boss, front three-quarter, 100 x 86 box."""
    s = path("M30,40 C10,20 4,40 2,56 C14,48 22,52 30,56 Z", "#9e1b1b", sw=sw)
    s += path("M70,40 C90,20 96,40 98,56 C86,48 78,52 70,56 Z", "#9e1b1b", sw=sw)
    s += ellipse(50, 60, 26, 24, "#c62828", sw=sw)
    s += ellipse(50, 66, 16, 16, "#f0c060", stroke=None)
    s += path("M32,30 C32,8 68,8 68,30 C68,44 60,48 50,48 C40,48 32,44 32,30 Z", "#c62828", sw=sw)
    s += poly([(36, 16), (30, 2), (42, 12)], "#f4ead2", sw=sw * 0.6) + poly([(64, 16), (70, 2), (58, 12)], "#f4ead2",
                                                                           sw=sw * 0.6)
    s += ellipse(42, 26, 5, 4, "#ffd447", sw=1.5) + ellipse(58, 26, 5, 4, "#ffd447", sw=1.5)
    s += line(42, 23, 42, 29, stroke=OUT, sw=2) + line(58, 23, 58, 29, stroke=OUT, sw=2)
    s += path("M40,40 Q50,46 60,40", "none", stroke=OUT, sw=sw * 0.7)
    s += circle(45, 36, 1.6, OUT, stroke=None) + circle(55, 36, 1.6, OUT, stroke=None)
    for x in (36, 64):
        s += ellipse(x, 82, 9, 5, "#9e1b1b", sw=sw)
    return s


ANIMAL_SIZES = {"mouse": (80, 52), "thief_mouse": (84, 56), "mole": (90, 70), "worm": (80, 36)}
ANIMAL_BOX = {"mouse": (100, 64), "thief_mouse": (100, 66), "mole": (100, 78), "worm": (100, 44)}


def animal_frame(kind, phase, scared):
    if kind == "mouse":
        return mouse(phase, scared)
    if kind == "thief_mouse":
        return mouse(phase, scared, thief=True)
    if kind == "mole":
        return mole(phase, scared)
    return worm(phase)
