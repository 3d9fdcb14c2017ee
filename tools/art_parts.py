"""Templates of the screen pictures (home, select level, dialogs, shop, HUD, loading,
backgrounds), the tool hooks, and the part pictures of the skeletons and armatures."""

import math

import art_ui as U
from art_items import Pic, coin, gem, mound, relic
from relics import RELICS
from svglib import (CAVE, CREAM, GOLD, OUT, blob, circle, doc, ellipse, f, group, lin, line, path, poly, rad,
                    rect, rng, shine, star_points)



# ---------------------------------------------------------------- tools

def hook(P, tool, k):
    """Hook frames: 1 resting (closed), 2 open (shooting or pulling empty), 3 gripping."""
    big = tool == "big_dig"
    w, h = (84, 72) if big else (64, 56)
    if tool == "driller":
        w, h = 76, 48
        s = rect(2, 12, 26, 24, "#e0a93a", rx=5, sw=3)
        s += rect(6, 16, 8, 16, "#c62828", rx=2, stroke=None)
        spin = [0, 8, 16][k - 1]
        s += poly([(28, 8), (74, 24), (28, 40)], P.grad(lin, [(0, "#f0f0f4"), (1, "#6a6a74")]), sw=3)
        for x in (36, 46, 56, 66):
            xx = x + (spin % 10) * 0.3
            s += line(xx, 24 - (74 - xx) * 0.34, xx + 5, 24 + (74 - xx - 5) * 0.34, stroke=OUT, sw=2)
        return w, h, s
    # the wire runs along +x from the pivot: the hook hangs from the left edge centre
    open_a = {1: 18, 2: 42, 3: 10}[k]
    cy = h / 2
    metal = P.grad(lin, [(0, "#f0f0f4"), (0.5, "#b8b8c0"), (1, "#6a6a74")])
    s = rect(0, cy - 7, 18, 14, "#7f766c", rx=3, sw=3)
    s += circle(22, cy, 10 if not big else 13, "#a39a8f", sw=3)
    L = w - 26
    for sgn in (-1, 1):
        a = math.radians(open_a) * sgn
        x1, y1 = 24 + L * 0.55 * math.cos(a), cy + L * 0.55 * math.sin(a)
        x2, y2 = 24 + L * math.cos(a * 0.35), cy + L * math.sin(a * 0.35) + sgn * 4
        tipx, tipy = x2 - 6, y2 - sgn * 10
        d = (f"M24,{f(cy + sgn * 4)} Q{f(x1)},{f(y1 + sgn * 8)} {f(x2)},{f(y2)} L{f(tipx)},{f(tipy)} "
             f"Q{f(x1 - 4)},{f(y1 - sgn * 2)} 26,{f(cy - sgn * 3)} Z")
        s += path(d, metal, sw=3)
    s += circle(22, cy, 4, "#5a534c", stroke=None)
    if k == 3:
        s += poly(star_points(w - 8, cy, 6, 2, 4), "#fff2a8", stroke=None)
    return w, h, s


# ---------------------------------------------------------------- helpers

def _board(P, w, h, title=None, tone="wood"):
    return w, h, U.board(P, w, h, title, tone)


def _btn(P, w, h, label, color="gold", icon=None, pressed=False, size=None):
    return w, h, U.button(P, w, h, label, color, size=size, icon=icon, pressed=pressed)


def _round(P, d, color, inner):
    return d, d, U.round_button(P, d, color, inner)


def _title(P, w, h, label, color=GOLD):
    return w, h, U.title_text(P, w, h, label, color)


def _glyph(P, gid, x, y, size):
    return U.glyph(P, gid, x, y, size)


def dimmer(P, w, h, alpha, color="#0a0604"):
    return w, h, rect(0, 0, w, h, color, stroke=None, extra=f' opacity="{f(alpha)}"')


def home_bg(P):
    """The mine on the left half; the play and classic buttons stand on the right half."""
    w, h = 1440, 768
    r = P.r
    s = U.sky_and_hills(P, w, h, "#2a1f3a", "#e8864a", "#5a3a22", "#7a4a3a")
    # the sun sits where the home screen puts its light overlay (0.7625, 0.8828 of the picture)
    sx, sy = 0.7625 * w, h * (1 - 0.8828125)
    s += circle(sx, sy, 70, P.grad(rad, [(0, "#fff2a8"), (1, "#ffd447", 0)]), stroke=None)
    s += circle(sx, sy, 40, "#fff2a8", stroke=None)
    mx = 540
    s += path(f"M{mx - 340},{h} L{mx - 80},290 C{mx - 40},240 {mx + 40},240 {mx + 80},290 L{mx + 400},{h} Z",
              P.grad(lin, [(0, "#8a5a30"), (1, "#3b2416")]), sw=4)
    s += path(f"M{mx - 120},370 L{mx - 80},290 C{mx - 40},240 {mx + 40},240 {mx + 80},290 L{mx + 120},370 "
              f"C{mx + 70},340 {mx - 70},340 {mx - 120},370 Z", "#c8b8a8", stroke=None, extra=' opacity="0.5"')
    s += path(f"M{mx - 110},{h} L{mx - 110},560 C{mx - 110},470 {mx + 110},470 {mx + 110},560 L{mx + 110},{h} Z",
              "#140c08", sw=4)
    s += path(f"M{mx - 130},{h} L{mx - 130},550 L{mx + 130},550 L{mx + 130},{h}", "none", stroke="#8a5a30", sw=22)
    s += rect(mx - 150, 530, 300, 34, "#a06a3a", rx=4, sw=4)
    s += U.text(mx, 547, "OZZARD MINE", 22, fill=CREAM, stroke=OUT, sw=4)
    s += path(f"M{mx - 100},{h} L{mx - 20},600 M{mx + 100},{h} L{mx + 20},600", "none", stroke="#7f766c", sw=8)
    for k in range(5):
        y = 610 + k * 34
        s += line(mx - 20 - (y - 600) * 0.45, y, mx + 20 + (y - 600) * 0.45, y, stroke="#5a3a22", sw=10)
    s += rect(0, h - 50, w, 50, "#3b2416", stroke=None)
    for _ in range(30):
        x, y = r.uniform(0, w), r.uniform(h - 60, h - 6)
        s += ellipse(x, y, r.uniform(4, 10), r.uniform(3, 6), GOLD[1], sw=2)
    # a cart of gold waiting on the rails
    s += group(U.cart_icon(0, 0, 60), f"translate({mx + 260} {h - 110})")
    s += U.text(mx + 40, 100, "OZZARD", 116, fill=P.grad(lin, [(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[3])]),
                stroke=OUT, sw=16)
    s += U.text(mx + 40, 180, "GOLD MINER", 38, fill=CREAM, stroke=OUT, sw=7)
    return w, h, s


def select_bg(P):
    w, h = 1440, 800
    s = rect(0, 0, w, h, P.grad(lin, [(0, CAVE[2]), (1, CAVE[0])]), stroke=None)
    s += U.strata(P, w, h, 0, (CAVE[1], CAVE[2], CAVE[3], CAVE[4]), P.r)
    return w, h, s


def mainshop_bg(P):
    w, h = 1440, 800
    s = rect(0, 0, w, h, P.grad(lin, [(0, "#5a3a22"), (1, "#2a160a")]), stroke=None)
    for x in range(0, w, 120):
        s += rect(x, 0, 116, h, "#6a4428", stroke=None, extra=' opacity="0.5"')
        s += line(x + 118, 0, x + 118, h, stroke="#2a160a", sw=4)
    for x in range(60, w, 240):
        s += circle(x, 80, 30, P.grad(rad, [(0, "#fff2a8"), (1, "#f08a24", 0)]), stroke=None)
    return w, h, s


def loading_pic(P):
    """No wider than the text's room: the loading screen sets its turning icon beside the
    picture's edge, so empty margins would push the icon away from the cart."""
    w, h = 400, 300
    s = U.cart_icon(w / 2, 140, 110)
    s += U.text(w / 2, 270, "LOADING...", 48, fill=GOLD[1], stroke=OUT, sw=8, fit=w - 40)
    return w, h, s


def loading_icon(P):
    """A ring of beads fading round it: it reads as "busy" wherever it turns, alone or
    beside the cart."""
    w = h = 84
    s = ""
    for k in range(8):
        a = 2 * math.pi * k / 8
        s += circle(42 + 30 * math.cos(a), 42 + 30 * math.sin(a), 5 + 0.6 * k, GOLD[2], sw=2,
                    extra=f' opacity="{f(0.25 + 0.75 * k / 7)}"')
    return w, h, s


def logo(P):
    w, h = 760, 320
    s = U.nugget_mini(380, 70, 60)
    s += U.text(380, 190, "OZZARD", 140, fill=P.grad(lin, [(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[3])]), stroke=OUT,
                sw=18)
    s += U.text(380, 285, "a gold mining adventure", 34, fill="#8a5a30", stroke=None, fit=w - 80)
    return w, h, s


def wheel(P):
    d = 480
    c = d / 2
    s = circle(c, c, c - 4, "#7e1010", sw=4)
    cols = ["#f2b515", "#c62828", "#e0a93a", "#9e1b1b"]
    n = 12
    for i in range(n):
        a0, a1 = 2 * math.pi * i / n - math.pi / 2, 2 * math.pi * (i + 1) / n - math.pi / 2
        R = c - 26
        s += path(f"M{c},{c} L{f(c + R * math.cos(a0))},{f(c + R * math.sin(a0))} "
                  f"A{R},{R} 0 0 1 {f(c + R * math.cos(a1))},{f(c + R * math.sin(a1))} Z", cols[i % 4], sw=2.5)
    s += circle(c, c, c - 26, "none", stroke=GOLD[3], sw=5)
    return d, d, s


def needle(P):
    w, h = 64, 96
    s = path("M32,92 L8,30 C8,10 56,10 56,30 Z", P.grad(lin, [(0, "#ff6b5e"), (1, "#9e1b1b")]), sw=4)
    s += circle(32, 30, 10, GOLD[1], sw=3)
    return w, h, s


def center(P):
    d = 120
    s = circle(60, 60, 54, P.grad(lin, [(0, GOLD[0]), (1, GOLD[3])]), sw=4)
    s += U.text(60, 60, "SPIN", 26, fill=CREAM, stroke=OUT, sw=5, fit=d - 30)
    return d, d, s


def peg(P, name, m):
    lit = m.group(2) == "1"
    d = 24
    col = "#fff2a8" if lit else "#8a5a00"
    if m.group(1) == "2":
        col = "#ffffff" if lit else "#7a6a50"
    s = circle(12, 12, 9, col, sw=2.5)
    if lit:
        s = circle(12, 12, 12, P.grad(rad, [(0, "#ffffff", 0.9), (1, "#ffd447", 0)]), stroke=None) + s
    return d, d, s


def wheel_coin(P, name, m):
    k = int(m.group(1))
    w = h = 72
    s = ""
    for j in range(min(k + 1, 4)):
        s += coin(P, 36 + (j - min(k, 3) / 2) * 10, 40 - j * 4, 22)
    if k >= 4:
        s += gem(P, "diamond" if k == 5 else "ruby", 36, 22, 12)
    return w, h, s


def level_button(P, name, m):
    state, kind = m.group(1) or "", m.group(2)
    d = 120 if kind == "main" else 76
    if state == "invisible_":
        s = circle(d / 2, d / 2 + 3, d / 2 - 4, "#3a342f", sw=3) + circle(d / 2, d / 2, d / 2 - 4, "#7f766c", sw=3)
        s += U.lock(d / 2, d / 2, d * 0.42)
        return d, d, s
    color = "gold" if kind == "main" else "wood"
    if state == "selected_":
        color = "red" if kind == "main" else "gold"
    s = U.round_button(P, d, color, "")
    if kind == "main":
        # low on the button: the level number is written over its upper part
        s += poly(star_points(d / 2, d * 0.76, d * 0.11, d * 0.05, 5), "#fff2a8", sw=2)
    else:
        s += U.nugget_mini(d / 2, d / 2, d * 0.18)
    return d, d, s


def keys_prompt(P, name, m):
    c = int(m.group(1))
    w, h = 220, 96
    s = U.button(P, w, h, "", "red")
    s += U.key_icon(56, 46, 56)
    s += U.text(150, 44, f"KEYS {c}", 30, fill=CREAM, stroke=OUT, sw=5, fit=120)
    return w, h, s


def chapter_frame(P, name, m):
    c = int(m.group(1))
    w = h = 320
    tint = ["#5cc8f0", "#e8213f", "#7ccc3a", "#b070e0", "#f08a24", "#ffffff"][c - 1]
    s = rect(6, 6, w - 12, h - 12, "#3b2416", rx=24, sw=4)
    s += rect(18, 18, w - 36, h - 36, "none", rx=18, stroke=tint, sw=3)
    for k in range(4):
        x, y = SLOTS[k]
        s += circle(x, y, 58, "#2a160a", stroke=GOLD[3], sw=3, extra=' stroke-dasharray="8 6"')
        s += U.text(x, y, "?", 48, fill="#5a3a22", stroke=None)
    return w, h, s


SLOTS = [(90, 90), (230, 90), (90, 230), (230, 230)]


def chapter_relic(P, name, m):
    L = int(m.group(1))
    k = RELICS.index(L) % 4
    w = h = 320
    x, y = SLOTS[k]
    sub = Pic(name, P.r)
    body = relic(sub, L)
    P.defs.extend(sub.defs)
    s = circle(x, y, 58, P.grad(rad, [(0, "#fff2a8", 0.8), (1, "#ffd447", 0.1)]), stroke=GOLD[2], sw=3)
    s += group(body, f"translate({x - 46} {y - 46}) scale(0.92)")
    return w, h, s


def power_button(P, name, m):
    iid = int(m.group(1))
    disabled = m.group(2) is not None
    d = 110
    color = "grey" if disabled else "wood"
    s = U.round_button(P, d, color, "")
    if iid != 0:
        s += _glyph(P, iid, 18, 16, 74)
    if disabled:
        s += circle(d / 2, d / 2, d / 2 - 4, "#3a342f", stroke=None, extra=' opacity="0.45"')
    return d, d, s


def shop_thumb(P, name, m):
    iid = int(m.group(1))
    d = 128
    s = circle(64, 64, 60, P.grad(rad, [(0, "#fff2a8", 0.9), (1, "#f2b515", 0)]), stroke=None)
    s += _glyph(P, iid, 12, 12, 104)
    return d, d, s


def bonus_icon(P, name, m):
    iid = int(m.group(1))
    gid = {201: 201, 205: 205, 209: 209}[iid]
    d = 96
    s = circle(48, 48, 44, P.grad(rad, [(0, "#ffffff", 0.9), (1, "#ffd447", 0)]), stroke=None)
    s += _glyph(P, gid, 10, 10, 76)
    return d, d, s


def lava_rock(P, name, m):
    k = int(m.group(1))
    w, h = [(70, 56), (90, 64), (56, 48), (80, 70)][k - 1]
    s = path(blob(w / 2, h / 2, w / 2 - 4, h / 2 - 4, P.r, n=7, jitter=0.15), "#3a2a2a", sw=3)
    s += path(f"M{w * 0.2},{h * 0.5} L{w * 0.45},{h * 0.4} L{w * 0.6},{h * 0.6}", "none", stroke="#f08a24", sw=3)
    s += shine(w * 0.35, h * 0.3, w * 0.12, h * 0.06, opacity=0.3)
    return w, h, s


def lava_bg(P, name, m):
    k = int(m.group(1))
    w, h = 1280, 228 if k == 1 else 220
    r = P.r
    s = rect(0, 20, w, h - 20, P.grad(lin, [(0, "#ff9a3a"), (0.3, "#e03a30"), (1, "#5e0d0d")]), stroke=None)
    d = "M0,24"
    for i in range(1, 17):
        d += f" Q{f(w * (i - 0.5) / 16)},{f(r.uniform(0, 40))} {f(w * i / 16)},{f(20 + r.uniform(-6, 6))}"
    d += f" L{w},{h} L0,{h} Z"
    s += path(d, P.grad(lin, [(0, "#ffd447"), (0.15, "#f08a24"), (1, "#7e1010")]), stroke=None)
    for _ in range(40):
        x, y = r.uniform(0, w), r.uniform(50, h)
        s += ellipse(x, y, r.uniform(10, 40), r.uniform(3, 8), "#ffd447", stroke=None,
                     extra=f' opacity="{f(r.uniform(0.2, 0.5))}"')
    return w, h, s


THEMES = {
    1: dict(sky=("#f0a050", "#ffd8a0"), hill="#c8803a", far="#e0a870", dirt=("#5a3a22", "#7a4f2c", "#9c6b3c",
                                                                              "#c08a55")),
    2: dict(sky=("#1b2a3a", "#4d7396"), hill="#24384f", far="#34506e", dirt=("#1b1a22", "#2a2834", "#3a3444",
                                                                             "#5a5066")),
    3: dict(sky=("#3a2416", "#7a4f2c"), hill="#5a3a22", far="#6a4428", dirt=("#3b2416", "#5a3a22", "#6a4428",
                                                                             "#8a5a30")),
    4: dict(sky=("#2a0a0a", "#9e1b1b"), hill="#3a1410", far="#5e1d0e", dirt=("#2a1410", "#3a1a14", "#5e1d0e",
                                                                             "#c62828")),
}


def bg_above(P, name, m):
    """The surface strip that hangs from the top of a level. The cart stands at 0.825 of the
    design height, 134 points below the top: the rails run there, on the ground's lip."""
    k = int(m.group(1))
    t = THEMES[k]
    w, h, rail = 1640, 156, 134
    s = U.sky_and_hills(P, w, rail, t["sky"][0], t["sky"][1], t["hill"], t["far"])
    if k == 2 or k == 3:
        # a cave ceiling with stalactites instead of open sky
        for i in range(24):
            x = i * w / 23 + P.r.uniform(-20, 20)
            s += poly([(x - 30, 0), (x + 30, 0), (x + P.r.uniform(-5, 5), P.r.uniform(30, 80))], t["dirt"][1], sw=3)
    s += rect(0, rail - 2, w, h - rail + 2, t["dirt"][2], stroke=None)
    s += rect(0, rail - 4, w, 6, t["dirt"][3], stroke=None)
    s += path(f"M0,{h} " + " ".join(f"Q{i * 80 + 40},{h - 10 + (i % 3) * 4} {i * 80 + 80},{h}" for i in range(21)),
              t["dirt"][2], stroke=None)
    for i in range(0, w, 48):
        s += rect(i, rail - 2, 30, 8, "#5a3a22", rx=2, stroke=None)
    s += rect(0, rail - 6, w, 4, "#a39a8f", stroke=None)
    return w, h, s


def bg_under(P, name, m):
    k = int(m.group(1))
    t = THEMES[k]
    w, h = 1640, 640
    s = U.strata(P, w, h, 0, t["dirt"], P.r)
    s += rect(0, 0, w, 14, "#1a0f08", stroke=None, extra=' opacity="0.35"')
    r = P.r
    # embedded glints and fossils for flavour: never look like catchable items
    for _ in range(26):
        x, y = r.uniform(0, w), r.uniform(40, h)
        s += poly(star_points(x, y, 4, 1.2, 4), "#ffd447", stroke=None, extra=' opacity="0.35"')
    if k == 4:
        for _ in range(8):
            x = r.uniform(0, w)
            s += path(f"M{f(x)},{h} q{f(r.uniform(-40, 40))},-120 {f(r.uniform(-20, 20))},-240", "none",
                      stroke="#f08a24", sw=4, extra=' opacity="0.5"')
    return w, h, s


def level_badge(P):
    w, h = 150, 92
    s = path("M8,8 L142,8 L142,70 L75,88 L8,70 Z", P.grad(lin, [(0, "#ff6b5e"), (1, "#9e1b1b")]), sw=4)
    # the level number follows it on the right, so "LV" keeps the left end to itself
    s += U.text(32, 40, "LV", 24, fill=GOLD[1], stroke=OUT, sw=5)
    return w, h, s


def lifebar(P, fill):
    w, h = 320, 34
    if fill:
        return w, h, rect(4, 4, w - 8, h - 8, P.grad(lin, [(0, "#ff6b5e"), (1, "#9e1b1b")]), rx=12, stroke=None)
    return w, h, rect(2, 2, w - 4, h - 4, "#2a160a", rx=14, sw=3)


def thumb(P):
    d = 48
    return d, d, circle(24, 24, 20, P.grad(lin, [(0, GOLD[0]), (1, GOLD[3])]), sw=3) + shine(18, 16, 6, 3)


def progress(P, kind):
    w, h = 380, 36
    if kind == "bg":
        return w, h, rect(2, 2, w - 4, h - 4, "#2a160a", rx=16, sw=3)
    col = ("#b8f06a", "#4f9a22") if kind == "music" else ("#9ad8ff", "#3a8cd0")
    return w, h, rect(5, 5, w - 10, h - 10, P.grad(lin, [(0, col[0]), (1, col[1])]), rx=12, stroke=None)


def laser(P):
    w, h = 600, 5
    s = ""
    for x in range(0, w, 20):
        s += rect(x, 0, 12, h, "#ff3a3a", rx=2, stroke=None, extra=' opacity="0.85"')
    return w, h, s


def glint(P):
    import art_fx
    return 80, 160, art_fx.glint(P, 80, 160)


def hole_tunnel(P):
    w, h = 160, 70
    s = rect(0, 8, w, h - 16, P.grad(lin, [(0, "#1a0f08"), (0.5, "#3b2416"), (1, "#1a0f08")]), rx=26, stroke=None)
    s += path(f"M0,14 Q{w / 2},0 {w},14", "none", stroke="#7a4f2c", sw=5)
    s += path(f"M0,{h - 14} Q{w / 2},{h} {w},{h - 14}", "none", stroke="#7a4f2c", sw=5)
    return w, h, s


def hole_head(P):
    w, h = 64, 76
    s = ellipse(40, 38, 22, 34, "#1a0f08", sw=3)
    s += path("M40,4 C8,10 8,66 40,72", "none", stroke="#9c6b3c", sw=8)
    for y in (16, 38, 60):
        s += ellipse(16, y, 6, 4, "#7a4f2c", sw=2)
    return w, h, s


def hole_mask(P):
    w, h = 160, 70
    return w, h, rect(0, 6, w, h - 12, "#ffffff", rx=28, stroke=None)


def brick_cracked(P):
    from art_items import brick
    return 84, 64, group(brick(P, cracked=True), "scale(0.84 0.64)")


def mound_normal(P):
    return 104, 74, group(mound(P), "scale(1.04 0.74)")


def dialog_title(label, w=560, h=120, color=GOLD):
    return lambda P: _title(P, w, h, label, color)


def icon_button(color, icon_fn, d=150):
    return lambda P: _round(P, d, color, icon_fn(d / 2, d / 2, d * 0.36))


def counter_frame(label):
    def fn(P):
        w, h = 280, 72
        s = U.frame_box(P, w, h)
        s += U.text(24, 36, label, 24, fill=GOLD[1], stroke=OUT, sw=4, anchor="start")
        return w, h, s
    return fn


def saveme_btn(P):
    """The gem and room on its right for the price the dialog writes there."""
    w, h = 340, 110
    sub = Pic("sm", P.r)
    g = group(gem(sub, "diamond", 50, 50, 30), "translate(20 10) scale(0.9)")
    P.defs.extend(sub.defs)
    return w, h, U.button(P, w, h, "", "green_deep", icon=g)


def exchange_icon(P, first, second):
    w, h = 260, 120
    s = ""
    s += U.glyph(P, 506 if first == "coin" else 107, 10, 10, 100) if first == "coin" else _gem_glyph(P, 10, 10, 100)
    s += U.arrow_right(130, 60, 50, GOLD[1])
    s += U.glyph(P, 506, 150, 10, 100) if second == "coin" else _gem_glyph(P, 150, 10, 100)
    return w, h, s


def _gem_glyph(P, x, y, size):
    sub = Pic("gg", P.r)
    sub.n = P.n + 50
    body = gem(sub, "diamond")
    P.defs.extend(sub.defs)
    P.n = sub.n
    return group(body, f"translate({x} {y}) scale({size / 100})")


def money_btn(P, kind):
    """The money paid is written right of the icon, which keeps the left 0.3 of the button."""
    # a little lower than the rows of the exchange panel stand apart
    w, h = 210, 76
    icon = U.glyph(P, 506, 10, 10, 50) if kind == "cash" else _gem_glyph(P, 10, 10, 50)
    return w, h, U.button(P, w, h, "", "green_deep" if kind == "cash" else "blue_deep", icon=icon)


def tab(P, label, open_look):
    """A shop tab; the game shows the open tab with the picture named without "_selected"."""
    w, h = 230, 76
    color = "gold" if open_look else "wood"
    s = path(f"M6,{h} L6,16 Q6,4 18,4 L{w - 18},4 Q{w - 6},4 {w - 6},16 L{w - 6},{h} Z",
             P.grad(lin, [(0, U.BTN[color][0]), (1, U.BTN[color][1])]), sw=3)
    s += U.text(w / 2, h / 2 + 2, label, 28, fill=CREAM, stroke=OUT, sw=5, fit=w - 28)
    return w, h, s


def item_cell(P):
    w, h = 250, 300
    s = rect(4, 4, w - 8, h - 8, P.grad(lin, [(0, "#7a4f2c"), (1, "#3b2416")]), rx=20, sw=3)
    s += rect(14, 14, w - 28, h - 28, "none", rx=14, stroke=GOLD[3], sw=2)
    s += ellipse(w / 2, h * 0.25, 70, 56, "#2a160a", stroke=None, extra=' opacity="0.5"')
    return w, h, s


def text_frame(P, kind):
    """The money received is written right of the icon, which keeps the left 0.3 of the frame."""
    w, h = 200, 72
    s = U.frame_box(P, w, h, color="#2a160a")
    s += U.glyph(P, 506, 10, 12, 48) if kind == "cash" else _gem_glyph(P, 10, 12, 48)
    return w, h, s


def count_bg(P):
    d = 56
    return d, d, circle(28, 28, 24, "#c62828", sw=3) + shine(22, 18, 7, 3, opacity=0.5)


def scroll_bg(P):
    return 4096, 400, rect(0, 0, 4096, 400, "#1a0f08", stroke=None, extra=' opacity="0.15"')


def tarnwick(P):
    d = 110
    s = rect(6, 6, d - 12, d - 12, P.grad(lin, [(0, "#5cc8f0"), (1, "#15507a")]), rx=22, sw=3)
    s += U.text(d / 2, d / 2, "T", 56, fill=CREAM, stroke=OUT, sw=6)
    s += U.text(d / 2, d - 20, "GAME", 14, fill=CREAM, stroke=OUT, sw=3)
    return d, d, s


def pellory(P):
    d = 110
    s = rect(6, 6, d - 12, d - 12, P.grad(lin, [(0, "#b070e0"), (1, "#4a1a70")]), rx=22, sw=3)
    s += U.text(d / 2, d / 2 - 6, "MORE", 22, fill=CREAM, stroke=OUT, sw=4, fit=d - 24)
    s += U.text(d / 2, d / 2 + 18, "GAMES", 18, fill=CREAM, stroke=OUT, sw=4, fit=d - 24)
    return d, d, s


def about(P):
    w, h, s = _board(P, 760, 540, "ABOUT")
    lines = ["Ozzard - a gold mining game", "", "Swing the hook, tap to dig,", "bring up the gold before",
             "the clock runs out!", "", "Tap anywhere to close"]
    for i, l in enumerate(lines):
        s += U.text(w / 2, 140 + i * 48, l, 30, fill=CREAM, stroke=OUT, sw=4, fit=w - 100, fit_height=44)
    return w, h, s


def quit_board(P):
    w, h, s = _board(P, 700, 420, "QUIT?")
    s += U.text(w / 2, 180, "Leave the mine", 36, fill=CREAM, stroke=OUT, sw=5, fit=w - 100, fit_height=44)
    s += U.text(w / 2, 230, "for today?", 36, fill=CREAM, stroke=OUT, sw=5, fit=w - 100, fit_height=44)
    return w, h, s


def congrats(P):
    w, h, s = _board(P, 900, 560)
    # the title keeps inside the board's rim
    s += group(U.title_text(P, w - 120, 180, "CONGRATULATIONS!"), "translate(60 0)")
    s += U.text(w / 2, 260, "You beat the dragon!", 40, fill=CREAM, stroke=OUT, sw=6, fit=w - 100, fit_height=44)
    s += U.text(w / 2, 320, "You are a hero of the mine.", 34, fill=CREAM, stroke=OUT, sw=5, fit=w - 100, fit_height=44)
    s += U.glyph(P, 506, w / 2 - 45, 350, 90)
    # the ending has no button: any tap goes on, and the board says so
    s += U.text(w / 2, 490, "Tap anywhere to go on", 28, fill=CREAM, stroke=OUT, sw=4, fit=w - 100, fit_height=36)
    return w, h, s


def finished_bg(P):
    w, h, s = _board(P, 800, 520)
    s += rect(60, 150, w - 120, 240, "#2a160a", rx=18, stroke=None, extra=' opacity="0.55"')
    return w, h, s


def quest_bg(P):
    w, h, s = _board(P, 820, 460, "MISSION")
    s += rect(50, 110, w - 100, 260, "#2a160a", rx=18, stroke=None, extra=' opacity="0.55"')
    return w, h, s


def shop_bg(P):
    """The game shop frame: tabs sit on its top left, the gold and gem counters on its top right."""
    w, h = 1180, 700
    s = U.board(P, w, h)
    s += rect(40, 130, w - 80, h - 190, "#2a160a", rx=18, stroke=None, extra=' opacity="0.6"')
    label_x = w / 2 + 0.388 * w
    # the gold counter with its coin; the gems counter starts under the add-gems button
    s += group(U.frame_box(P, 290, 60, color="#2a160a"), f"translate({label_x - 190} 76)")
    s += U.glyph(P, 506, label_x - 182, 82, 48)
    s += group(U.frame_box(P, 250, 56, color="#2a160a"), f"translate({label_x - 130} 6)")
    return w, h, s


def levelshop_bg(P):
    # four offers side by side fit inside the rim; more scroll
    w, h = 1180, 620
    s = U.board(P, w, h, "SHOP")
    s += rect(40, 120, w - 80, h - 170, "#2a160a", rx=18, stroke=None, extra=' opacity="0.6"')
    # the gold label sits at 0.43 of the height over the centre and reaches six digits:
    # the box is centred on it and runs past the widest amount
    s += group(U.frame_box(P, 336, 64, color="#2a160a"), f"translate({w - 384} 11)")
    s += U.glyph(P, 506, w - 376, 15, 56)
    return w, h, s


def iap_bg(P):
    w, h = 1000, 620
    s = U.board(P, w, h, "GEM STORE", tone="cave")
    # beside each pack's count (drawn right of the pile by the store layer), a pile of
    # gems that grows with the pack, so the count reads as gems
    piles = [[(0, 0)], [(-20, 0), (20, 4)], [(0, -16), (-30, 8), (30, 8)],
             [(-22, -16), (22, -16), (-44, 10), (0, 10), (44, 10)]]
    counts = [(311, 195), (807, 195), (311, 456), (807, 456)]
    for pile, (count_x, count_y) in zip(piles, counts):
        # the pile ends 49 short of the count's centre; a gem is 60 wide
        left = count_x - 49 - 30 - max(dx for dx, _ in pile)
        for dx, dy in pile:
            s += gem(P, "blue", left + dx, count_y + dy - 3, 30)
    return w, h, s


def see_ads(P):
    # what the video gives, a gem, drawn after its "+1"
    w, h = 400, 96
    s = U.button(P, w, h, "", "blue", icon=U.play_icon(40, 46, 48))
    s += U.text(212, h / 2 - 2, "VIDEO +1", 40, fill=CREAM, stroke=OUT, sw=7, fit=228)
    s += _gem_glyph(P, 326, 10, 64)
    return w, h, s


def add_diamond(P):
    d = 76
    s = U.round_button(P, d, "green", U.text(38, 36, "+", 54, fill=CREAM, stroke=OUT, sw=7))
    return d, d, s


def close_btn(P):
    d = 96
    return d, d, U.round_button(P, d, "red", U.cross(48, 48, 18))


SCREENS = {
    "home_bg.png": home_bg,
    "select_level_bg.png": select_bg,
    "mainshop_bg.png": mainshop_bg,
    "loading.png": loading_pic,
    "loading_icon.png": loading_icon,
    "logo_name.png": logo,
    "wheel.png": wheel,
    "luckywheel_needle.png": needle,
    "center.png": center,
    "btn_arcade.png": lambda P: _btn(P, 320, 124, "PLAY", "gold", size=58),
    "btn_classic.png": lambda P: _btn(P, 320, 124, "CLASSIC", "red", size=50),
    "btn_setting.png": lambda P: _round(P, 100, "wood", U.gear(50, 50, 28, GOLD[1])),
    "btn_rate.png": lambda P: _round(P, 100, "gold", U.star_poly(50, 50, 30, "#ffffff")),
    "tarnwick_icon.png": tarnwick,
    "pellory_icon.png": pellory,
    "board_bg.png": lambda P: _board(P, 760, 540),
    "ribbon_setting.png": lambda P: (540, 112, U.ribbon(P, 540, 112, "SETTINGS")),
    "eng_flag.png": lambda P: (150, 100, U.flag_uk(P, 150, 100)),
    "vie_flag.png": lambda P: (150, 100, U.flag_vn(P, 150, 100)),
    "btn_about.png": lambda P: _btn(P, 230, 84, "ABOUT", "wood"),
    "btn_music_on.png": lambda P: _round(P, 84, "green", U.music_note(42, 42, 30)),
    "btn_sound_on.png": lambda P: _round(P, 84, "blue", U.speaker(42, 42, 30)),
    "progress_bg.png": lambda P: progress(P, "bg"),
    "progress_music.png": lambda P: progress(P, "music"),
    "progress_sound.png": lambda P: progress(P, "sound"),
    "btn_close.png": close_btn,
    "about.png": about,
    "quit.png": quit_board,
    # narrow enough to stand inside the exit board's left end
    "btn_accept.png": lambda P: _btn(P, 180, 84, "YES", "green"),
    "btn_shop.png": lambda P: _round(P, 112, "gold", U.cart_icon(56, 60, 30)),
    "btn_home.png": lambda P: _round(P, 112, "wood", U.house(56, 58, 30)),
    "hardstar.png": lambda P: (72, 72, U.star_poly(36, 38, 32, GOLD[1])),
    "select_level/slider_bar_normal.png": lambda P: (30, 30, circle(15, 15, 10, "#7f766c", sw=3)),
    "select_level/slider_bar_selected.png": lambda P: (30, 30, circle(15, 15, 12, GOLD[1], sw=3)),
    "chapter_keys/bg.png": lambda P: _board(P, 900, 600),
    "chapter_keys/btn_next.png": lambda P: _btn(P, 230, 86, "NEXT", "green"),
    "chapter_keys/btn_select.png": lambda P: _btn(P, 230, 86, "MAP", "wood"),
    "chapter_keys/button_normal.png": lambda P: _btn(P, 170, 58, "PLAY", "gold"),
    "chapter_keys/button_disabled.png": lambda P: _btn(P, 170, 58, "FOUND", "grey"),
    "chapter_keys/title.png": dialog_title("FIND THE RELICS", 600, 100),
    "chapter_keys/title_pass.png": dialog_title("CHAPTER CLEAR!", 600, 100),
    "level_bg.png": level_badge,
    "lifebar0.png": lambda P: lifebar(P, False),
    "lifebar1.png": lambda P: lifebar(P, True),
    "thumb_slider.png": thumb,
    "buttons/btn_play.png": lambda P: _btn(P, 280, 104, "PLAY", "green", size=50),
    "dialogs/quest_bg.png": quest_bg,
    "dialogs/pause_bg.png": lambda P: _board(P, 640, 420, "PAUSED"),
    "dialogs/classic_dialog_bg.png": lambda P: _board(P, 780, 540),
    "dialogs/finished_bg.png": finished_bg,
    "dialogs/clear.png": dialog_title("LEVEL CLEAR!"),
    "dialogs/lose.png": dialog_title("OUT OF TIME", color=("#ffb0a0", "#e03a30", "#c62828", "#7e1010")),
    "dialogs/conguratulations.png": congrats,
    "dialogs/text_saveme.png": dialog_title("SAVE ME?", 460, 96),
    "dialogs/youhave_frame.png": counter_frame("You have:"),
    "dialogs/saveme_btn.png": saveme_btn,
    "dialogs/giveup_btn.png": lambda P: _btn(P, 340, 110, "GIVE UP", "red"),
    "dialogs/leaderboard_btn.png": lambda P: _btn(P, 240, 96, "", "blue", icon=U.trophy(120, 48, 60)),
    "dialogs/btn_next.png": icon_button("green", U.arrow_right),
    "dialogs/btn_pause.png": icon_button("wood", U.pause_icon, 92),
    "dialogs/btn_restart.png": icon_button("gold", U.restart_icon),
    "dialogs/btn_resume.png": icon_button("green", U.play_icon),
    "dialogs/btn_select.png": icon_button("wood", U.map_icon),
    "dialogs/best_score_frame.png": lambda P: (230, 72, U.frame_box(P, 230, 72)),
    "dialogs/best_target.png": lambda P: (96, 96, U.glyph(P, 608, 4, 4, 88)),
    "dialogs/best_total_gold.png": lambda P: (96, 96, U.glyph(P, 502, 4, 4, 88)),
    "dialogs/ctarget_frame.png": counter_frame("TARGET"),
    "dialogs/ctotal_frame.png": counter_frame("TOTAL"),
    "dialogs/text_classic_fail.png": dialog_title("RUN OVER", color=("#ffb0a0", "#e03a30", "#c62828", "#7e1010")),
    "dialogs/text_classic_finished_1st.png": dialog_title("RUN COMPLETE!"),
    "dialogs/text_classic_win.png": dialog_title("LEVEL CLEAR!"),
    "shop/shop_bg.png": shop_bg,
    "shop/board.png": lambda P: _board(P, 700, 420),
    "shop/btn_buy.png": lambda P: _btn(P, 180, 72, "BUY", "green"),
    "shop/btn_buy_in.png": lambda P: _btn(P, 180, 72, "BUY", "grey", pressed=True),
    "shop/btn_close.png": close_btn,
    "shop/btn_no.png": close_btn,
    "shop/cash_btn.png": lambda P: money_btn(P, "cash"),
    "shop/diamond_btn.png": lambda P: money_btn(P, "gem"),
    "shop/add_diamond.png": add_diamond,
    "shop/frame_exchange.png": lambda P: (460, 440, U.board(P, 460, 440, tone="cave")),
    "shop/iap_bg_frame.png": iap_bg,
    "shop/iap_buy_btn.png": lambda P: _btn(P, 210, 84, "", "green_deep"),
    "shop/icon_cash2diamond.png": lambda P: exchange_icon(P, "coin", "gem"),
    "shop/icon_diamond2cash.png": lambda P: exchange_icon(P, "gem", "coin"),
    "shop/item_bg.png": item_cell,
    "shop/item_frame_cash2diamond.png": lambda P: text_frame(P, "gem"),
    "shop/item_frame_diamond2cash.png": lambda P: text_frame(P, "cash"),
    "shop/levelshop_bg.png": levelshop_bg,
    "shop/new_t1.png": lambda P: tab(P, "ITEMS", True),
    "shop/new_t1_selected.png": lambda P: tab(P, "ITEMS", False),
    "shop/new_t2.png": lambda P: tab(P, "EXCHANGE", True),
    "shop/new_t2_selected.png": lambda P: tab(P, "EXCHANGE", False),
    "shop/see_ads_button.png": see_ads,
    "bg_minishop.png": lambda P: dimmer(P, 1640, 800, 0.55),
    "blank_transparent.png": lambda P: dimmer(P, 1640, 800, 0.6),
    "blank_transparent2.png": lambda P: dimmer(P, 1640, 800, 0.7, "#0f1824"),
    "scroll_bg_tmp.png": scroll_bg,
    "count_bg.png": count_bg,
    "laser.png": laser,
    "anhsang01.png": glint,
    "hole.png": hole_tunnel,
    "hole_head.png": hole_head,
    "hole_mask.png": hole_mask,
    "brick_beforebroken.png": brick_cracked,
    "brick_normal.png": mound_normal,
}

PATTERNS = [
    (r"luckywheel_peg(\d)_(\d)\.png$", peg),
    (r"coin(\d)\.png$", wheel_coin),
    (r"select_level/(selected_|invisible_)?(normal|main)_level\.png$", level_button),
    (r"select_level/keys_(\d+)\.png$", keys_prompt),
    (r"chapter_keys/ci_chapter_(\d+)\.png$", chapter_frame),
    (r"chapter_keys/ci_(\d+)\.png$", chapter_relic),
    (r"buttons/(\d+)(_disabled)?\.png$", power_button),
    (r"shop/col_(\d+)\.png$", shop_thumb),
    (r"bonus_icon/col_(\d+)\.png$", bonus_icon),
    (r"lava/da(\d)\.png$", lava_rock),
    (r"lava/bg(\d)\.png$", lava_bg),
    (r"bg_above_(\d)\.png$", bg_above),
    (r"bg_under_(\d)\.png$", bg_under),
]


# ---------------------------------------------------------------- skeleton and armature parts

def part_names():
    import art_rigs
    return sorted(art_rigs.PARTS.keys())


def make_part(name):
    import art_rigs
    fn = art_rigs.PARTS[name]
    P = Pic(name, rng(name))
    w, h, body = fn(P)
    return doc(w, h, body, "".join(P.defs))
