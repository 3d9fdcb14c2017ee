"""Effect frame sequences: each drawing takes its progress t in [0, 1] across the sequence."""

import math
import random

from svglib import OUT, blob, circle, ellipse, f, group, line, path, poly, rad, star_points


def _r(seed):
    return random.Random(seed)


def explosion(P, t, w, h, small=False):
    """A fireball that swells, turns to smoke and fades."""
    cx, cy = w / 2, h / 2
    R = min(w, h) / 2 * (0.35 + 0.6 * min(1, t * 1.6))
    r = _r(7 if not small else 9)
    s = ""
    fade = 1 - max(0, (t - 0.55) / 0.45)
    smoke = "#5a534c" if t > 0.5 else "#3a342f"
    if t > 0.3:
        for _ in range(7):
            a = r.uniform(0, 2 * math.pi)
            s += path(blob(cx + R * 0.6 * math.cos(a), cy + R * 0.6 * math.sin(a), R * 0.42, R * 0.4, r, 7), smoke,
                      stroke=None, extra=f' opacity="{f(0.7 * fade)}"')
    core = P.grad(rad, [(0, "#ffffff"), (0.3, "#fff2a8"), (0.6, "#f08a24"), (1, "#c62828")])
    pts = star_points(cx, cy, R, R * 0.62, 11 if not small else 8, rot=t * 2)
    s += poly(pts, core, stroke="#9e1b1b", sw=2, extra=f' opacity="{f(fade)}"')
    s += circle(cx, cy, R * 0.42 * (1 - t * 0.6), "#ffffff", stroke=None, extra=f' opacity="{f(0.9 * fade)}"')
    for k in range(8 if not small else 6):
        a = k * 2 * math.pi / (8 if not small else 6) + 0.3
        d0, d1 = R * (0.9 + t * 0.3), R * (1.05 + t * 0.45)
        s += line(cx + d0 * math.cos(a), cy + d0 * math.sin(a), cx + d1 * math.cos(a), cy + d1 * math.sin(a),
                  stroke="#ffd447", sw=4, extra=f' opacity="{f(fade)}"')
    return s


def fragments(P, t, w, h, colors, seed):
    """Pieces of a brick or stone flying apart and falling."""
    r = _r(seed)
    cx, cy = w / 2, h * 0.45
    s = ""
    fade = 1 - max(0, (t - 0.6) / 0.4)
    dust = path(blob(cx, cy + h * 0.1, w * 0.3 * (0.4 + t), h * 0.18 * (0.4 + t), _r(seed + 1), 8), "#c0a080",
                stroke=None, extra=f' opacity="{f(0.5 * (1 - t))}"')
    s += dust
    for k in range(9):
        a = -math.pi / 2 + r.uniform(-1.4, 1.4)
        v = r.uniform(0.25, 0.45) * w
        x = cx + math.cos(a) * v * t
        y = cy + math.sin(a) * v * t + 0.5 * h * 1.1 * t * t
        sz = r.uniform(0.07, 0.13) * w
        rot = r.uniform(-180, 180) * t
        pts = [(x - sz, y - sz * 0.6), (x + sz * 0.8, y - sz * 0.7), (x + sz, y + sz * 0.5), (x - sz * 0.6, y + sz * 0.7)]
        s += group(poly(pts, colors[k % len(colors)], stroke=OUT, sw=2), f"rotate({f(rot)} {f(x)} {f(y)})",
                   f' opacity="{f(fade)}"')
    return s


def impact_stars(P, t, w, h):
    cx, cy = w / 2, h / 2
    s = ""
    for k in range(5):
        a = k * 2 * math.pi / 5 + t * 2
        d = w * 0.3
        s += poly(star_points(cx + d * math.cos(a), cy + d * 0.5 * math.sin(a), w * 0.1, w * 0.04, 5), "#ffd447",
                  stroke=OUT, sw=2)
    s += poly(star_points(cx, cy, w * 0.22 * (1 - t * 0.5), w * 0.1, 8), "#ffffff", stroke="#f08a24", sw=2,
              extra=f' opacity="{f(1 - t * 0.6)}"')
    return s


def sparkle(P, t, w, h):
    cx, cy = w / 2, h / 2
    k = math.sin(math.pi * (0.25 + 0.75 * t))
    s = circle(cx, cy, w * 0.3 * k, P.grad(rad, [(0, "#ffffff", 0.9), (1, "#fff2a8", 0)]), stroke=None)
    s += poly(star_points(cx, cy, w * 0.48 * k, w * 0.06, 4, rot=t * 0.8), "#ffffff", stroke=None)
    s += poly(star_points(cx, cy, w * 0.25 * k, w * 0.04, 4, rot=math.pi / 4 + t * 0.8), "#fff2a8", stroke=None)
    return s


def smoke_ring(P, t, w, h):
    cx, cy = w / 2, h / 2
    s = ""
    n = 10
    R = w * (0.18 + 0.26 * t)
    r = _r(3)
    for k in range(n):
        a = 2 * math.pi * k / n
        s += circle(cx + R * math.cos(a), cy + R * math.sin(a), w * (0.1 + 0.05 * r.random()) * (1 - 0.4 * t),
                    "#e8e0d4", stroke="#a39a8f", sw=1.5, extra=f' opacity="{f(0.9 * (1 - t))}"')
    return s


def web_grow(P, t, w, h):
    cx, cy = w / 2, h / 2
    s = ""
    R = min(w, h) * 0.48 * (0.3 + 0.7 * t)
    for i in range(8):
        a = i * math.pi / 4
        s += line(cx, cy, cx + R * math.cos(a), cy + R * math.sin(a), stroke="#f4f4f4", sw=2.2)
    for frac in (0.3, 0.55, 0.8, 1.0):
        if frac > t + 0.25:
            continue
        rr = R * frac
        pts = [(cx + rr * math.cos(i * math.pi / 4), cy + rr * math.sin(i * math.pi / 4)) for i in range(9)]
        d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts)
        s += path(d, "none", stroke="#f4f4f4", sw=1.8)
    return s


def poison(P, t, w, h):
    r = _r(11)
    s = ""
    for k in range(6):
        x = w * (0.2 + 0.6 * r.random())
        y = h * (0.85 - 0.7 * ((t + k / 6) % 1))
        rr = w * (0.06 + 0.06 * r.random())
        s += circle(x, y, rr, "#7ccc3a", stroke="#2e6412", sw=2, extra=' opacity="0.85"')
        s += circle(x - rr * 0.3, y - rr * 0.3, rr * 0.3, "#e8ffb0", stroke=None)
    s += path(blob(w / 2, h * 0.85, w * 0.4, h * 0.12, _r(12), 8), "#4f9a22", stroke="#2e6412", sw=2,
              extra=' opacity="0.8"')
    return s


def puff(P, t, w, h):
    r = _r(5)
    s = ""
    fade = 1 - t
    for k in range(5):
        x = w * 0.5 + r.uniform(-0.2, 0.2) * w
        y = h * (0.75 - 0.5 * t) - k * h * 0.08
        rr = w * (0.14 + 0.18 * t) * (1 - k * 0.1)
        s += path(blob(x, y, rr, rr * 0.85, r, 7), "#8a8078", stroke="#5a534c", sw=1.5,
                  extra=f' opacity="{f(0.85 * fade)}"')
    return s


def lava_bubble(P, t, w, h):
    cx = w / 2
    if t < 0.75:
        k = t / 0.75
        R = w * 0.42 * k
        return (circle(cx, h - R - 2, R, "#f08a24", stroke="#9e1b1b", sw=2)
                + circle(cx - R * 0.35, h - R * 1.4 - 2, R * 0.25, "#fff2a8", stroke=None))
    k = (t - 0.75) / 0.25
    s = ""
    for i in range(6):
        a = -math.pi / 2 + (i - 2.5) * 0.45
        d = w * 0.2 + w * 0.25 * k
        s += circle(cx + d * math.cos(a), h * 0.6 + d * math.sin(a), w * 0.06 * (1 - k * 0.5), "#f08a24",
                    stroke="#9e1b1b", sw=1.5)
    return s


def fire_jet(P, t, w, h):
    """The dragon's breath: a jet to the right that grows and flickers."""
    L = w * (0.25 + 0.75 * min(1, t * 2)) * (1 - max(0, t - 0.8) * 2)
    cy = h / 2
    r = _r(int(t * 100))
    d = (f"M0,{f(cy)} C{f(L * 0.3)},{f(cy - h * 0.25)} {f(L * 0.7)},{f(cy - h * 0.45)} {f(L)},{f(cy - h * 0.2 * r.uniform(0.6, 1))} "
         f"C{f(L * 0.9)},{f(cy)} {f(L)},{f(cy + h * 0.2)} {f(L * 0.85)},{f(cy + h * 0.4)} "
         f"C{f(L * 0.6)},{f(cy + h * 0.3)} {f(L * 0.3)},{f(cy + h * 0.2)} 0,{f(cy)} Z")
    s = path(d, P.grad(rad, [(0, "#fff2a8"), (0.5, "#f08a24"), (1, "#c62828")], cx=0.1, cy=0.5, r=0.9), stroke="#9e1b1b",
             sw=2)
    d2 = (f"M0,{f(cy)} C{f(L * 0.3)},{f(cy - h * 0.1)} {f(L * 0.5)},{f(cy - h * 0.15)} {f(L * 0.7)},{f(cy)} "
          f"C{f(L * 0.5)},{f(cy + h * 0.12)} {f(L * 0.3)},{f(cy + h * 0.1)} 0,{f(cy)} Z")
    s += path(d2, "#ffffff", stroke=None, extra=' opacity="0.7"')
    return s


def relic_glow(P, t, w, h):
    cx, cy = w / 2, h / 2
    s = circle(cx, cy, w * 0.45, P.grad(rad, [(0, "#fff2a8", 0.9), (0.6, "#ffd447", 0.35), (1, "#ffd447", 0)]),
               stroke=None)
    for k in range(12):
        a = k * math.pi / 6 + t * math.pi / 6
        s += poly([(cx, cy), (cx + w * 0.5 * math.cos(a - 0.08), cy + w * 0.5 * math.sin(a - 0.08)),
                   (cx + w * 0.5 * math.cos(a + 0.08), cy + w * 0.5 * math.sin(a + 0.08))], "#fff2a8", stroke=None,
                  extra=' opacity="0.45"')
    return s


def glint(P, w, h):
    """A diagonal light streak swept across big gold."""
    return (ellipse(w / 2, h / 2, w * 0.12, h * 0.48, P.grad(rad, [(0, "#ffffff"), (1, "#ffffff", 0)]), stroke=None,
                    extra=f' transform="rotate(25 {f(w / 2)} {f(h / 2)})"')
            + ellipse(w / 2, h / 2, w * 0.04, h * 0.4, "#ffffff", stroke=None,
                      extra=f' opacity="0.9" transform="rotate(25 {f(w / 2)} {f(h / 2)})"'))


def gold_glow(P, w, h):
    return circle(w / 2, h / 2, w / 2, P.grad(rad, [(0, "#ffffff", 0.95), (0.35, "#fff2a8", 0.7), (1, "#ffd447", 0)]),
                  stroke=None)


SEQUENCES = {
    # name prefix: (frame count, size, drawer)
    "bomno_": (7, (220, 220), lambda P, t, w, h: explosion(P, t, w, h)),
    "phao_": (6, (140, 140), lambda P, t, w, h: explosion(P, t, w, h, small=True)),
    "brick_broken_": (8, (140, 120), lambda P, t, w, h: fragments(P, t, w, h, ["#9e3b22", "#c0502e", "#7a2a18"], 21)),
    "stone_broken_": (8, (140, 120), lambda P, t, w, h: fragments(P, t, w, h, ["#5a5a66", "#7a7a86", "#3a3a44"], 22)),
    "goblin_uynh_": (4, (120, 100), impact_stars),
    "loe_": (4, (64, 64), sparkle),
    "khoi_cicle_anim_": (8, (200, 200), smoke_ring),
    "spider_grid_effect": (5, (220, 220), web_grow),
    "obstacle_poision_effect_": (5, (120, 120), poison),
    "khoi": (9, (140, 160), puff),
    "lava_bubble_": (8, (60, 70), lava_bubble),
    "lua": (10, (360, 120), fire_jet),
    "item_301_effect_": (9, (180, 180), relic_glow),
}
