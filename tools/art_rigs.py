"""Part pictures of the skeletons (assets/art/spine/<rig>/<part>.svg) and of the armature
exports (assets/art/armature/<armature>/<part>.svg). Parts are drawn upright around their
own centre, so a bone at the part's joint can turn them."""

import math

import art_ui as U
from art_items import Pic, coin, finger, gem, nugget
from svglib import (CAVE, CREAM, DIRT, GOLD, OUT, blob, circle, ellipse, group, lin, line, path, poly, rad,
                    rect, star_points)

PARTS = {}


def part(name):
    def deco(fn):
        PARTS[name] = fn
        return fn
    return deco


def sub(P, gid, x, y, size):
    return U.glyph(P, gid, x, y, size)


# ------------------------------------------------------------------ the miner

SKIN = {"normal": ("#3a6a9a", "#24486a", "#c8902e"), "hunter": ("#4f7a32", "#2e5212", "#8a5a30"),
        "marquis": ("#7a3aa8", "#4a1a70", "#ffd447"), "warrior": ("#9e1b1b", "#5e0d0d", "#c9c0b4")}


def miner_body(kind):
    main, dark, trim = SKIN[kind]

    def fn(P):
        w, h = 120, 130
        s = path("M14,20 C14,6 106,6 106,20 L112,118 C112,126 8,126 8,118 Z", main, sw=4)
        s += rect(24, 40, 72, 60, dark, rx=10, sw=3)
        s += line(36, 8, 36, 46, stroke=trim, sw=8) + line(84, 8, 84, 46, stroke=trim, sw=8)
        s += circle(36, 46, 5, GOLD[1], sw=2) + circle(84, 46, 5, GOLD[1], sw=2)
        if kind == "warrior":
            s += path("M30,56 L90,56 L84,96 L36,96 Z", "#c9c0b4", sw=3)
        if kind == "marquis":
            s += poly(star_points(60, 74, 14, 6, 5), GOLD[1], sw=2)
        if kind == "hunter":
            s += rect(26, 84, 68, 10, "#8a5a30", rx=3, sw=2)
        s += rect(14, 104, 92, 14, "#5a3a22", rx=4, sw=3) + rect(52, 104, 16, 14, GOLD[1], rx=2, sw=2)
        return w, h, s
    return fn


def miner_arm(kind, front):
    main, dark, _ = SKIN[kind]

    def fn(P):
        w, h = 40, 110
        s = rect(6, 4, 28, 70, main if front else dark, rx=13, sw=4)
        s += circle(20, 88, 17, "#f4c8a0", sw=4)
        s += rect(4, 64, 32, 12, "#8a5a30", rx=4, sw=3)
        return w, h, s
    return fn


for _k in SKIN:
    PARTS[f"spine/miner/body_{_k}.svg"] = miner_body(_k)
    PARTS[f"spine/miner/arm_front_{_k}.svg"] = miner_arm(_k, True)
    PARTS[f"spine/miner/arm_back_{_k}.svg"] = miner_arm(_k, False)


@part("spine/miner/leg.svg")
def miner_leg(P):
    w, h = 44, 80
    s = rect(8, 0, 28, 56, "#5a3a22", rx=8, sw=4)
    s += path("M2,58 L38,58 C44,58 44,76 38,76 L2,76 Z", "#2a160a", sw=4)
    return w, h, s


@part("spine/miner/head.svg")
def miner_head(P):
    w, h = 130, 130
    s = circle(65, 62, 50, "#f4c8a0", sw=4)
    s += ellipse(14, 66, 10, 14, "#f4c8a0", sw=3) + ellipse(116, 66, 10, 14, "#f4c8a0", sw=3)
    # the big ginger beard is the miner's mark
    s += path("M18,70 C20,120 50,128 65,128 C80,128 110,120 112,70 C100,90 30,90 18,70 Z", "#c8602a", sw=4)
    s += path("M40,86 Q65,74 90,86 Q80,96 65,92 Q50,96 40,86 Z", "#a04a1a", sw=3)
    return w, h, s


@part("spine/miner/face_normal.svg")
def face_normal(P):
    w, h = 90, 60
    s = ellipse(26, 22, 8, 10, "#ffffff", sw=3) + ellipse(64, 22, 8, 10, "#ffffff", sw=3)
    s += circle(28, 24, 4.5, OUT, stroke=None) + circle(62, 24, 4.5, OUT, stroke=None)
    s += path("M18,8 L34,6 M56,6 L72,8", "none", stroke="#a04a1a", sw=5)
    s += ellipse(45, 38, 11, 9, "#e8a070", sw=3)
    return w, h, s


@part("spine/miner/face_poison.svg")
def face_poison(P):
    w, h = 90, 60
    s = ellipse(45, 30, 42, 28, "#7ccc3a", stroke=None, extra=' opacity="0.55"')
    s += path("M18,20 L34,26 M34,18 L18,28", "none", stroke=OUT, sw=4) + path("M56,18 L72,28 M72,20 L56,26", "none",
                                                                            stroke=OUT, sw=4)
    s += ellipse(45, 40, 11, 9, "#a0c060", sw=3)
    return w, h, s


@part("spine/miner/hat_none.svg")
def hat_none(P):
    w, h = 120, 60
    s = path("M10,56 C10,10 110,10 110,56 Z", "#ffd447", sw=4)
    s += rect(4, 50, 112, 10, "#e0a93a", rx=4, sw=3)
    s += circle(60, 30, 10, "#fff2a8", sw=3)
    return w, h, s


@part("spine/miner/hat_hunter.svg")
def hat_hunter(P):
    w, h = 150, 70
    s = ellipse(75, 56, 72, 12, "#5a7a32", sw=4)
    s += path("M30,56 C30,14 120,14 120,56 Z", "#4f7a32", sw=4)
    s += path("M96,30 C120,0 140,10 130,22", "none", stroke="#e03a30", sw=5)
    return w, h, s


@part("spine/miner/hat_marquis.svg")
def hat_marquis(P):
    w, h = 150, 80
    s = path("M6,70 C40,50 110,50 144,70 C110,78 40,78 6,70 Z", "#4a1a70", sw=4)
    s += path("M40,62 L52,8 L98,8 L110,62 Z", "#7a3aa8", sw=4)
    s += rect(44, 46, 62, 12, GOLD[1], sw=3)
    s += path("M98,10 C130,0 140,30 120,40", "none", stroke="#ffffff", sw=6)
    return w, h, s


@part("spine/miner/hat_sheriff.svg")
def hat_sheriff(P):
    w, h = 170, 80
    s = path("M4,56 C30,76 140,76 166,56 C150,70 20,70 4,56 Z", "#8a5a30", sw=4)
    s += path("M40,60 C36,20 56,6 70,18 C78,10 92,10 100,18 C114,6 134,20 130,60 Z", "#a06a3a", sw=4)
    s += rect(40, 48, 90, 10, "#3b2416", stroke=None)
    s += poly(star_points(85, 36, 11, 5, 5), GOLD[1], sw=2)
    return w, h, s


@part("spine/miner/pickaxe.svg")
def pickaxe(P):
    w, h = 120, 40
    s = rect(4, 16, 100, 9, "#8a5a30", rx=4, sw=3)
    s += path("M96,2 C110,10 116,26 112,38 L104,34 C106,24 100,16 92,12 Z", "#a39a8f", sw=3)
    return w, h, s


@part("spine/miner/stars.svg")
def stars(P):
    w, h = 140, 50
    s = ""
    for x in (20, 70, 120):
        s += poly(star_points(x, 25, 16, 7, 5), GOLD[1], sw=3)
    return w, h, s


@part("spine/poison/bubble.svg")
def poison_bubble(P):
    w = h = 60
    return w, h, circle(30, 30, 24, "#7ccc3a", sw=3, extra=' fill-opacity="0.85"') + circle(22, 22, 7, "#e8ffb0",
                                                                                           stroke=None)


@part("spine/poison/cloud.svg")
def poison_cloud(P):
    w, h = 200, 110
    s = ""
    for cx, cy, r in ((60, 60, 40), (110, 50, 48), (150, 66, 36), (90, 80, 30)):
        s += path(blob(cx, cy, r, r * 0.8, P.r, 7, 0.1), "#7ccc3a", sw=3, extra=' opacity="0.8"')
    s += circle(100, 58, 16, "#f4ead2", sw=3) + circle(94, 56, 4, OUT, stroke=None) + circle(106, 56, 4, OUT,
                                                                                            stroke=None)
    return w, h, s


# ------------------------------------------------------------------ carts

@part("spine/cart/body.svg")
def cart_body(P):
    w, h = 220, 110
    s = poly([(6, 10), (214, 10), (196, 104), (24, 104)], P.grad(lin, [(0, "#a06a3a"), (1, "#5a3a22")]), sw=5)
    s += rect(2, 2, 216, 16, "#7f766c", rx=5, sw=4)
    for x in (60, 110, 160):
        s += line(x, 22, x - (x - 110) * 0.1, 100, stroke="#3b2416", sw=4)
    s += rect(20, 60, 180, 10, "#5a534c", rx=3, sw=3)
    for x in (30, 190):
        s += circle(x, 65, 5, "#c9c0b4", sw=2)
    return w, h, s


@part("spine/cart/wheel.svg")
def cart_wheel(P):
    d = 64
    s = circle(32, 32, 28, "#3a342f", sw=4) + circle(32, 32, 18, "#7f766c", sw=3)
    for i in range(4):
        a = i * math.pi / 4
        s += line(32 - 18 * math.cos(a), 32 - 18 * math.sin(a), 32 + 18 * math.cos(a), 32 + 18 * math.sin(a), sw=3)
    s += circle(32, 32, 6, "#c62828", sw=2)
    return d, d, s


@part("spine/cart/load_diamond.svg")
def load_diamond(P):
    w, h = 190, 80
    s = ""
    for x, y, sz in ((40, 46, 26), (96, 40, 32), (150, 46, 26), (70, 56, 22), (124, 58, 22)):
        s += group(gem(Pic("x", P.r), "diamond", 50, 50, 40), f"translate({x - sz} {y - sz}) scale({sz * 2 / 100})")
    return w, h, s


@part("spine/cart/load_ruby.svg")
def load_ruby(P):
    w, h = 190, 80
    s = ""
    for x, y, sz in ((40, 46, 26), (96, 40, 32), (150, 46, 26), (70, 56, 22), (124, 58, 22)):
        s += group(gem(Pic("x", P.r), "ruby", 50, 50, 40), f"translate({x - sz} {y - sz}) scale({sz * 2 / 100})")
    return w, h, s


@part("spine/cart/dust.svg")
def cart_dust(P):
    w, h = 70, 50
    return w, h, path(blob(35, 25, 30, 20, P.r, 7), "#c0a080", stroke=None, extra=' opacity="0.7"')


# ------------------------------------------------------------------ creatures

@part("spine/shark/body.svg")
def shark_body(P):
    w, h = 300, 160
    s = ellipse(150, 86, 140, 64, P.grad(lin, [(0, "#7a9aaa"), (1, "#3a5a6a")]), sw=5)
    s += ellipse(160, 116, 96, 30, "#c8d8e0", stroke=None)
    for x in (90, 140, 190):
        s += poly([(x, 26), (x + 16, 0), (x + 30, 26)], GOLD[1], sw=4)
    for x, y in ((120, 70), (170, 60), (210, 90)):
        s += ellipse(x, y, 16, 10, "#5a7a8a", stroke=None)
    s += circle(238, 62, 16, "#ffffff", sw=4) + circle(242, 62, 8, OUT, stroke=None)
    return w, h, s


@part("spine/shark/jaw.svg")
def shark_jaw(P):
    w, h = 120, 60
    s = path("M4,8 L116,4 C116,40 80,56 40,52 C20,50 4,30 4,8 Z", "#c62828", sw=4)
    for x in range(14, 110, 18):
        s += poly([(x, 6), (x + 8, 22), (x + 16, 6)], "#ffffff", sw=2)
    return w, h, s


@part("spine/shark/tail.svg")
def shark_tail(P):
    w, h = 110, 120
    s = path("M104,60 L20,4 C30,40 30,80 20,116 Z", "#5a7a8a", sw=5)
    return w, h, s


@part("spine/shark/gold.svg")
def shark_gold(P):
    w, h = 70, 60
    return w, h, group(nugget(P, 50, 50, 44, 38), "scale(0.7 0.6)")


@part("spine/chicken/body.svg")
def chicken_body(P):
    w, h = 150, 120
    s = ellipse(75, 64, 68, 52, "#f4ead2", sw=5)
    s += path("M10,50 C-4,30 6,10 22,30 Z", "#f4ead2", sw=4)
    s += path("M40,62 C50,84 94,86 104,62", "none", stroke="#c8b890", sw=4)
    return w, h, s


@part("spine/chicken/head.svg")
def chicken_head(P):
    w, h = 90, 90
    s = circle(42, 50, 30, "#f4ead2", sw=5)
    s += path("M28,22 q6,-18 14,-4 q6,-16 14,2 q4,10 -6,10 Z", "#e03a30", sw=3)
    s += poly([(70, 48), (88, 54), (70, 60)], GOLD[2], sw=3)
    s += ellipse(66, 70, 6, 9, "#e03a30", stroke=None)
    return w, h, s


@part("spine/chicken/eye_closed.svg")
def chicken_eye_closed(P):
    return 30, 20, path("M4,8 Q15,18 26,8", "none", stroke=OUT, sw=4)


@part("spine/chicken/eye_open.svg")
def chicken_eye_open(P):
    return 30, 20, circle(15, 10, 7, "#ffffff", sw=2) + circle(17, 10, 4, OUT, stroke=None)


@part("spine/chicken/wing.svg")
def chicken_wing(P):
    w, h = 80, 60
    return w, h, path("M6,10 C40,0 76,20 74,50 C50,56 20,44 6,10 Z", "#e8dcc0", sw=4)


@part("spine/chicken/leg.svg")
def chicken_leg(P):
    w, h = 30, 50
    return w, h, line(15, 2, 15, 40, stroke=GOLD[2], sw=6) + path("M4,46 L15,38 L26,46", "none", stroke=GOLD[2], sw=5)


@part("spine/chicken/zzz.svg")
def zzz(P):
    w, h = 80, 70
    return w, h, (U.text(20, 52, "z", 26, fill=CREAM) + U.text(42, 34, "z", 32, fill=CREAM)
                  + U.text(64, 14, "Z", 26, fill=CREAM))


@part("spine/dragon/body.svg")
def dragon_body(P):
    w, h = 300, 300
    s = ellipse(150, 170, 110, 120, P.grad(lin, [(0, "#e03a30"), (1, "#7e1010")]), sw=6)
    s += ellipse(150, 200, 64, 84, P.grad(lin, [(0, "#f0c060"), (1, "#c8902e")]), sw=4)
    for y in (150, 180, 210, 240):
        s += path(f"M100,{y} Q150,{y + 14} 200,{y}", "none", stroke="#a06a1a", sw=3)
    for x in (90, 210):
        s += ellipse(x, 282, 40, 18, "#9e1b1b", sw=5)
        for k in (-20, 0, 20):
            s += poly([(x + k - 6, 292), (x + k, 300), (x + k + 6, 292)], "#f4ead2", sw=2)
    return w, h, s


@part("spine/dragon/head.svg")
def dragon_head(P):
    w, h = 240, 200
    s = path("M30,110 C30,30 210,30 210,110 C210,170 170,196 120,196 C70,196 30,170 30,110 Z", "#c62828", sw=6)
    s += poly([(60, 60), (40, 0), (90, 44)], "#f4ead2", sw=4) + poly([(180, 60), (200, 0), (150, 44)], "#f4ead2",
                                                                     sw=4)
    s += ellipse(86, 100, 22, 16, "#ffd447", sw=4) + ellipse(154, 100, 22, 16, "#ffd447", sw=4)
    s += ellipse(86, 100, 5, 13, OUT, stroke=None) + ellipse(154, 100, 5, 13, OUT, stroke=None)
    s += path("M60,76 L106,88 M180,76 L134,88", "none", stroke=OUT, sw=7)
    s += path("M70,150 Q120,178 170,150", "none", stroke=OUT, sw=5)
    for x in (86, 154):
        s += poly([(x - 8, 152), (x, 168), (x + 8, 154)], "#ffffff", sw=2)
    s += circle(104, 134, 5, OUT, stroke=None) + circle(136, 134, 5, OUT, stroke=None)
    return w, h, s


@part("spine/dragon/wing.svg")
def dragon_wing(P):
    w, h = 260, 220
    s = path("M250,200 C200,120 150,40 40,10 C60,60 20,90 4,110 C40,110 60,140 50,170 C90,150 130,170 150,214 Z",
             P.grad(lin, [(0, "#9e1b1b"), (1, "#5e0d0d")]), sw=6)
    for x, y in ((60, 40), (40, 120), (90, 160)):
        s += line(250, 200, x, y, stroke="#3a0808", sw=4)
    return w, h, s


@part("spine/dragon/tail.svg")
def dragon_tail(P):
    w, h = 200, 90
    s = path("M4,40 C60,10 120,80 170,40 L196,20 L190,60 C130,100 60,60 4,70 Z", "#9e1b1b", sw=5)
    return w, h, s


@part("spine/dragon/smoke.svg")
def dragon_smoke(P):
    w, h = 80, 60
    return w, h, path(blob(40, 30, 34, 24, P.r, 7), "#5a534c", stroke=None, extra=' opacity="0.7"')


@part("spine/mushroom/stem.svg")
def mush_stem(P):
    w, h = 90, 100
    s = path("M18,6 L72,6 L82,94 L8,94 Z", "#f4ead2", sw=5)
    s += path("M26,70 q6,-6 12,0 M52,70 q6,-6 12,0", "none", stroke="#c8b890", sw=3)
    return w, h, s


@part("spine/mushroom/cap.svg")
def mush_cap(P):
    w, h = 190, 110
    s = path("M6,100 C6,10 184,10 184,100 C150,112 40,112 6,100 Z", P.grad(lin, [(0, "#ff6b5e"), (1, "#9e1b1b")]),
             sw=5)
    for x, y, r in ((50, 56, 16), (100, 34, 18), (146, 62, 14), (92, 80, 10)):
        s += circle(x, y, r, CREAM, stroke=None)
    return w, h, s


@part("spine/mushroom/face_sleep.svg")
def mush_face_sleep(P):
    w, h = 70, 40
    s = path("M6,14 Q16,24 26,14 M44,14 Q54,24 64,14", "none", stroke=OUT, sw=4)
    s += ellipse(35, 32, 8, 5, "#c62828", stroke=OUT, sw=2)
    return w, h, s


@part("spine/mushroom/face_awake.svg")
def mush_face_awake(P):
    w, h = 70, 40
    s = circle(16, 14, 9, "#ffffff", sw=3) + circle(54, 14, 9, "#ffffff", sw=3)
    s += circle(18, 15, 4.5, OUT, stroke=None) + circle(52, 15, 4.5, OUT, stroke=None)
    s += path("M24,30 Q35,40 46,30", "none", stroke=OUT, sw=4)
    return w, h, s


@part("spine/goblin/body.svg")
def goblin_body(P):
    w, h = 110, 120
    s = path("M20,30 C20,10 90,10 90,30 L98,110 L12,110 Z", "#6a4a2a", sw=5)
    s += rect(20, 70, 70, 12, "#3b2416", rx=4, sw=3)
    s += rect(18, 104, 30, 14, "#2a160a", rx=5, sw=3) + rect(62, 104, 30, 14, "#2a160a", rx=5, sw=3)
    return w, h, s


@part("spine/goblin/head.svg")
def goblin_head(P):
    w, h = 150, 110
    s = poly([(8, 40), (40, 50), (36, 70)], "#7ccc3a", sw=4) + poly([(142, 40), (110, 50), (114, 70)], "#7ccc3a",
                                                                    sw=4)
    s += circle(75, 60, 42, "#7ccc3a", sw=5)
    s += ellipse(60, 54, 10, 12, "#ffd447", sw=3) + ellipse(92, 54, 10, 12, "#ffd447", sw=3)
    s += circle(62, 56, 4.5, OUT, stroke=None) + circle(90, 56, 4.5, OUT, stroke=None)
    s += path("M56,82 Q76,96 96,82", "none", stroke=OUT, sw=4)
    s += poly([(66, 84), (70, 92), (74, 85)], "#ffffff", sw=1.5)
    s += path("M40,30 C50,2 100,2 110,30 Z", "#c62828", sw=4)
    return w, h, s


@part("spine/goblin/arm.svg")
def goblin_arm(P):
    w, h = 34, 80
    return w, h, rect(8, 2, 18, 60, "#7ccc3a", rx=9, sw=4) + circle(17, 68, 11, "#7ccc3a", sw=4)


@part("spine/goblin/pick.svg")
def goblin_pick(P):
    w, h = 110, 44
    s = rect(2, 18, 90, 8, "#8a5a30", rx=3, sw=3)
    s += path("M86,2 C100,10 106,26 102,42 L94,38 C96,28 90,18 82,14 Z", "#a39a8f", sw=3)
    return w, h, s


@part("spine/goblin/knife.svg")
def goblin_knife(P):
    w, h = 90, 30
    s = rect(2, 10, 30, 12, "#5a3a22", rx=3, sw=3)
    s += path("M32,8 L86,14 L32,24 Z", "#e0e0e8", sw=3)
    return w, h, s


@part("spine/goblin/dirt.svg")
def goblin_dirt(P):
    w, h = 60, 40
    s = ""
    for x, y in ((14, 26), (30, 14), (46, 28)):
        s += ellipse(x, y, 9, 6, "#7a4f2c", sw=2)
    return w, h, s


@part("spine/shopgirl/body.svg")
def girl_body(P):
    w, h = 200, 320
    s = path("M60,10 L140,10 L150,120 C190,200 200,280 196,310 L4,310 C0,280 10,200 50,120 Z",
             P.grad(lin, [(0, "#e8213f"), (1, "#9e1b1b")]), sw=5)
    s += path("M60,10 L140,10 L146,110 L54,110 Z", CREAM, sw=4)
    s += rect(48, 104, 104, 18, "#5a3a22", rx=6, sw=3) + rect(90, 104, 20, 18, GOLD[1], rx=3, sw=2)
    s += path("M30,240 Q100,262 170,240", "none", stroke="#ffffff", sw=5, extra=' opacity="0.6"')
    return w, h, s


@part("spine/shopgirl/head.svg")
def girl_head(P):
    w, h = 180, 190
    s = path("M20,100 C10,20 170,20 160,100 L166,180 L14,180 Z", "#8a4a1a", sw=5)
    s += circle(90, 96, 58, "#f4c8a0", sw=5)
    s += path("M34,80 C40,30 140,30 146,80 C120,60 60,60 34,80 Z", "#8a4a1a", sw=4)
    s += ellipse(68, 104, 8, 11, OUT, stroke=None) + ellipse(112, 104, 8, 11, OUT, stroke=None)
    s += circle(70, 100, 3, "#ffffff", stroke=None) + circle(114, 100, 3, "#ffffff", stroke=None)
    s += path("M74,130 Q90,142 106,130", "none", stroke="#9e1b1b", sw=4)
    s += ellipse(52, 122, 10, 6, "#ff8a9a", stroke=None, extra=' opacity="0.6"') + ellipse(
        128, 122, 10, 6, "#ff8a9a", stroke=None, extra=' opacity="0.6"')
    s += poly(star_points(140, 46, 14, 6, 5), GOLD[1], sw=3)
    return w, h, s


@part("spine/shopgirl/arm.svg")
def girl_arm(P):
    w, h = 46, 150
    return w, h, rect(10, 4, 26, 110, CREAM, rx=12, sw=4) + circle(23, 126, 18, "#f4c8a0", sw=4)


@part("spine/shopgirl/coin.svg")
def girl_coin(P):
    return 70, 70, group(coin(P, 50, 50, 44), "scale(0.7)")


def page_bg(k):
    def fn(P):
        w, h = 1280, 768
        t = {1: ("#f0a050", "#ffd8a0", "#c8803a", "#9c6b3c"), 2: (CAVE[1], CAVE[3], CAVE[2], CAVE[1]),
             3: ("#3a2416", "#7a4f2c", "#5a3a22", "#6a4428")}[k]
        s = U.sky_and_hills(P, w, 300, t[0], t[1], t[2], t[3])
        s += U.strata(P, w, h, 280, (t[3], t[2], t[1], t[0]) if k != 1 else DIRT[1:], P.r)
        s += path(f"M0,290 Q320,250 640,290 T1280,290 L1280,320 L0,320 Z", t[2], stroke=None, extra=' opacity="0.8"')
        if k == 1:
            for x in (150, 1100):  # cacti of the far west
                s += rect(x, 180, 26, 110, "#4f9a22", rx=12, sw=3) + rect(x - 26, 210, 18, 50, "#4f9a22", rx=8, sw=3)
        for i in range(8):  # old mine beams
            x = 80 + i * 160
            s += rect(x, 420 + (i % 3) * 90, 14, 120, "#5a3a22", sw=3)
            s += rect(x - 40, 420 + (i % 3) * 90, 94, 14, "#7a4f2c", sw=3)
        return w, h, s
    return fn


def page_lamp(P):
    w, h = 60, 90
    s = line(30, 0, 30, 20, stroke=OUT, sw=3)
    s += path("M14,20 L46,20 L40,70 L20,70 Z", "#3b2416", sw=3) + ellipse(30, 46, 10, 16, "#ffd447", stroke=None)
    return w, h, s


def page_glow(P):
    d = 200
    return d, d, circle(100, 100, 98, P.grad(rad, [(0, "#fff2a8", 0.7), (1, "#ffd447", 0)]), stroke=None)


def page_firefly(P):
    d = 30
    return d, d, circle(15, 15, 14, P.grad(rad, [(0, "#ffffff"), (0.4, "#fff2a8", 0.8), (1, "#ffd447", 0)]),
                        stroke=None)


for _k in (1, 2, 3):
    PARTS[f"spine/page{_k}/bg.svg"] = page_bg(_k)
    PARTS[f"spine/page{_k}/lamp.svg"] = page_lamp
    PARTS[f"spine/page{_k}/glow.svg"] = page_glow
    PARTS[f"spine/page{_k}/firefly.svg"] = page_firefly


# ------------------------------------------------------------------ armature parts

def icon_part(gid, size=120):
    def fn(P):
        return size, size, sub(P, gid, 0, 0, size)
    return fn


def drawing_part(draw, size=120):
    """A drawing of the 100 box, as icon_part places an item's."""
    def fn(P):
        sub = Pic(P.name + "part", P.r)
        sub.n = P.n + 100
        sub.sw = max(2.5, min(6.0, 300 / size))
        body = draw(sub)
        P.defs.extend(sub.defs)
        P.n = sub.n
        return size, size, group(body, f"translate(0 0) scale({size / 100:g})")
    return fn


def ring(color, d=200):
    def fn(P):
        return d, d, (circle(d / 2, d / 2, d / 2 - 10, "none", stroke=color, sw=10, extra=' opacity="0.9"')
                      + circle(d / 2, d / 2, d / 2 - 10, "none", stroke="#ffffff", sw=3))
    return fn


def burst(color):
    def fn(P):
        d = 220
        return d, d, poly(star_points(d / 2, d / 2, d / 2 - 4, d * 0.22, 12), P.grad(
            rad, [(0, "#ffffff", 0.9), (0.5, color, 0.7), (1, color, 0)]), stroke=None)
    return fn


def sparkle_part(P):
    d = 60
    return d, d, poly(star_points(30, 30, 28, 5, 4), "#ffffff", stroke=None) + circle(30, 30, 6, "#fff2a8",
                                                                                     stroke=None)


def label_part(label, w=420, h=120, color=GOLD):
    def fn(P):
        return w, h, U.title_text(P, w, h, label, color)
    return fn


PARTS["armature/hide_item/icon.svg"] = icon_part(217, 140)
PARTS["armature/hide_item/burst.svg"] = burst("#5cc8f0")
PARTS["armature/change_item/icon.svg"] = icon_part(219, 140)
PARTS["armature/change_item/burst.svg"] = burst("#7ccc3a")
PARTS["armature/fever/label.svg"] = label_part("FEVER!", 460, 130, ("#fff2a8", "#f08a24", "#e03a30", "#9e1b1b"))
PARTS["armature/fever/flame.svg"] = icon_part(213, 160)
PARTS["armature/fever/burst.svg"] = burst("#f08a24")
PARTS["armature/dongho/clock.svg"] = icon_part(303, 90)
PARTS["armature/dongho/burst.svg"] = burst("#ffd447")
PARTS["armature/dongho/sparkle.svg"] = sparkle_part
PARTS["armature/bubble/bubble.svg"] = icon_part(220, 110)
PARTS["armature/bubble/drop.svg"] = lambda P: (24, 24, circle(12, 12, 9, "#a8ecff", stroke="#2a8cc8", sw=2))
PARTS["armature/nuilua/cone.svg"] = icon_part(701, 170)
PARTS["armature/nuilua/lava.svg"] = lambda P: (120, 150, DRAW_FLAME(P))
PARTS["armature/nuilua/smoke.svg"] = lambda P: (80, 60, path(blob(40, 30, 34, 24, P.r, 7), "#8a8078", stroke=None,
                                                              extra=' opacity="0.8"'))
PARTS["armature/effect_ngam_dao/drill.svg"] = icon_part(702, 150)
PARTS["armature/effect_ngam_dao/ring.svg"] = ring("#ffd447")
PARTS["armature/effect_ngam_dao/sparkle.svg"] = sparkle_part
PARTS["armature/target_rong/target.svg"] = icon_part(608, 110)
PARTS["armature/target_rong/ring.svg"] = ring("#e03a30", 160)
PARTS["armature/target_rong/burst.svg"] = burst("#f08a24")
PARTS["armature/mua_vang_shop/coin.svg"] = icon_part(506, 60)
PARTS["armature/mua_vang_shop/burst.svg"] = burst("#ffd447")
PARTS["armature/mua_diamond_shop/gem.svg"] = lambda P: (60, 60, group(gem(P, "diamond"), "scale(0.6)"))
PARTS["armature/mua_diamond_shop/burst.svg"] = burst("#5cc8f0")
PARTS["armature/cicle_select/ring.svg"] = ring("#ffd447", 130)
PARTS["armature/cicle_select/sparkle.svg"] = sparkle_part
PARTS["armature/tut_finger/finger.svg"] = drawing_part(finger, 110)
PARTS["armature/tut_finger/ripple.svg"] = ring("#ffffff", 80)


def DRAW_FLAME(P):
    from art_items import flame
    return group(flame(P, 50, 56, 1.0), "scale(1.2 1.5)")
