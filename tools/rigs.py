"""Skeleton rigs: bones, slots, skins and animations of every skeleton, by the "kind" of
assets/manifest/skeletons.json. Coordinates are skeleton units, y up; an attachment names
a part picture of assets/art/spine/<parts>/ and is sized from that picture times `res`."""

import math


def keys(period, values):
    """Evenly spaced keys over one period, the first repeated at the end so loops close."""
    n = len(values)
    out = [(round(period * i / n, 4), v) for i, v in enumerate(values)]
    return out + [(period, values[0])]


def osc(period, amp, base=0.0, phase=0.0, steps=4):
    return keys(period, [round(base + amp * math.sin(2 * math.pi * (i / steps) + phase), 3) for i in range(steps)])


def spin(period, direction=-1):
    return [(round(period * i / 4, 4), direction * 90 * i) for i in range(5)]


def rot(period, amp, phase=0.0):
    return {"rotate": osc(period, amp, phase=phase)}


def bob(period, dy, dx=0.0, phase=0.0):
    return {"translate": [(t, (round(dx * math.sin(2 * math.pi * t / period + phase), 3), v))
                          for t, v in osc(period, dy, phase=phase)]}


def breathe(period, amount):
    return {"scale": [(t, (1.0, v)) for t, v in osc(period, amount, base=1.0)]}


def merge(*parts):
    out = {}
    for p in parts:
        out.update(p)
    return out


# ------------------------------------------------------------------ the miner

MINER_BONES = [
    # the miner stands in his cart: both skeletons share the character's point, so the hip
    # sits at the cart's rim and the cart, drawn over him, hides his legs
    ("root", None, 0, 0), ("hip", "root", 0, 467), ("leg_l", "hip", -45, 0), ("leg_r", "hip", 45, 0),
    ("body", "hip", 0, 0), ("head", "body", 0, 290), ("arm_back", "body", -140, 250), ("arm_front", "body", 140, 250),
]
MINER_SLOTS = [
    ("arm_back", "arm_back", "arm_back"), ("leg_l", "leg_l", "leg"), ("leg_r", "leg_r", "leg"),
    ("body", "body", "body"), ("head", "head", "head"), ("face main", "head", "mat binh thuong"),
    ("hat", "head", "khong co mu"), ("arm_front", "arm_front", "arm_front"), ("stars", "head", None),
]


def miner_skin(kind):
    return {"body": {"body": (f"body_{kind}", 0, 150)},
            "arm_back": {"arm_back": (f"arm_back_{kind}", 0, -120)},
            "arm_front": {"arm_front": (f"arm_front_{kind}", 0, -120)}}


MINER_DEFAULT = merge(miner_skin("normal"), {
    "leg_l": {"leg": ("leg", 0, -90)}, "leg_r": {"leg": ("leg", 0, -90)},
    "head": {"head": ("head", 0, 130)},
    "face main": {"mat binh thuong": ("face_normal", 0, 150), "mat doc": ("face_poison", 0, 150)},
    "hat": {"khong co mu": ("hat_none", 0, 275), "hat hunter": ("hat_hunter", 0, 285),
            "marquis": ("hat_marquis", 0, 295), "sheriff": ("hat_sheriff", 0, 290)},
    "stars": {"stars": ("stars", 0, 330)},
})


def pull(period, lean, arm_amp):
    return {"bones": {"body": {"rotate": osc(period, 3, base=lean)},
                      "arm_front": {"rotate": osc(period, arm_amp, base=60)},
                      "arm_back": {"rotate": osc(period, arm_amp, base=50, phase=math.pi)},
                      "head": rot(period, 4)}}


def throw(period):
    return {"bones": {"arm_front": {"rotate": [(0, 0), (period * 0.3, 160), (period * 0.55, -40), (period, 0)]},
                      "body": {"rotate": [(0, 0), (period * 0.3, 8), (period * 0.55, -10), (period, 0)]},
                      "head": {"rotate": [(0, 0), (period * 0.55, -6), (period, 0)]}}}


MINER_ANIMS = {
    "binh thuong": {"bones": {"body": breathe(2.0, 0.02), "head": rot(2.0, 2),
                              "arm_front": rot(2.0, 4), "arm_back": rot(2.0, 4, math.pi)}},
    "Choang": {"bones": {"head": rot(0.8, 14), "body": rot(0.8, 5, math.pi)},
               "slots": {"stars": {"attachment": [(0, "stars")]}}},
    "keo vat": pull(0.6, -6, 25),
    "keo vat nang": merge(pull(0.9, -12, 35),
                          {"slots": {"head": {"color": [(0, "ffffffff"), (0.45, "ffb0a0ff"), (0.9, "ffffffff")]}}}),
    "anim_lanh": {"bones": {"body": bob(0.2, 0, dx=6), "head": rot(0.2, 3)},
                  "slots": {"head": {"color": [(0, "c0e0ffff")]}, "body": {"color": [(0, "c0e0ffff")]}}},
    "nem phao": throw(0.6),
    "nem pho mai": throw(0.5),
    "tang suc manh": {"bones": {"hip": {"scale": [(0, (1, 1)), (0.25, (1.15, 1.15)), (0.5, (1, 1))]},
                                "arm_front": {"rotate": [(0, 0), (0.25, 120), (0.5, 0)]},
                                "arm_back": {"rotate": [(0, 0), (0.25, -120), (0.5, 0)]}},
                      "slots": {"body": {"color": [(0, "ffffffff"), (0.25, "fff080ff"), (0.5, "ffffffff")]}}},
    "anim_trungdoc": {"bones": {"body": rot(1.6, 6), "head": rot(1.6, 8, 1.0)},
                      "slots": {"face main": {"attachment": [(0, "mat doc")]},
                                "head": {"color": [(0, "c8ffb0ff")]}}},
    "chien thang": {"bones": {"hip": {"translate": [(0, (0, 0)), (0.25, (0, 70)), (0.5, (0, 0))]},
                              "arm_front": {"rotate": [(0, 150), (0.25, 170), (0.5, 150)]},
                              "arm_back": {"rotate": [(0, -150), (0.25, -170), (0.5, -150)]},
                              "head": rot(0.5, 6)}},
    "suc manh": {"bones": {"arm_front": {"rotate": osc(0.5, 20, base=110)},
                           "arm_back": {"rotate": osc(0.5, 20, base=-110)},
                           "hip": {"scale": [(t, (v, v)) for t, v in osc(0.5, 0.04, base=1.08)]}}},
}

RIGS = {}

# The miner and his cart stand on a point 134 points below the top of the screen: at
# their skeleton scales both stay under the top edge (the miner about 127 points tall).
RIGS["miner"] = dict(parts="miner", res=2.3, size=0.739, bones=MINER_BONES, slots=MINER_SLOTS, default=MINER_DEFAULT,
                     skins={"normal": miner_skin("normal"), "hunter": miner_skin("hunter"),
                            "marquis": miner_skin("marquis"), "warrior": miner_skin("warrior")},
                     animations=MINER_ANIMS)

RIGS["poison"] = dict(
    parts="poison", res=1.0,
    bones=[("root", None, 0, 0), ("cloud", "root", 0, 40), ("b1", "root", -60, 40), ("b2", "root", 10, 60),
           ("b3", "root", 70, 30)],
    slots=[("cloud", "cloud", "cloud"), ("b1", "b1", "bubble"), ("b2", "b2", "bubble"), ("b3", "b3", "bubble")],
    default={"cloud": {"cloud": ("cloud", 0, 0)}, "b1": {"bubble": ("bubble", 0, 0, 0, 0.6)},
             "b2": {"bubble": ("bubble", 0, 0, 0, 0.45)}, "b3": {"bubble": ("bubble", 0, 0, 0, 0.5)}},
    animations={"anim_trungdoc": {
        "bones": {"cloud": breathe(1.2, 0.06),
                  "b1": {"translate": [(0, (0, 0)), (1.2, (0, 120))]},
                  "b2": {"translate": [(0, (0, 40)), (0.6, (0, 120)), (0.61, (0, 0)), (1.2, (0, 40))]},
                  "b3": {"translate": [(0, (0, 80)), (0.3, (0, 120)), (0.31, (0, 0)), (1.2, (0, 80))]}},
        "slots": {"b1": {"color": [(0, "ffffffff"), (1.2, "ffffff00")]}}}})


def cart(parts, load_names):
    bones = [("root", None, 0, 0), ("body", "root", 0, 110), ("wheel_l", "root", -120, 50),
             ("wheel_r", "root", 120, 50), ("load", "body", 0, 130), ("dust", "root", -230, 30)]
    slots = [("dust", "dust", None), ("load", "load", load_names[0] if load_names else None),
             ("body", "body", "body"), ("wheel_l", "wheel_l", "wheel"), ("wheel_r", "wheel_r", "wheel")]
    default = {"body": {"body": ("body", 0, 0)}, "wheel_l": {"wheel": ("wheel", 0, 0)},
               "wheel_r": {"wheel": ("wheel", 0, 0)}, "dust": {"dust": ("dust", 0, 0)}}
    if load_names:
        default["load"] = {n: (n, 0, 0) for n in load_names}
    return bones, slots, default


def roll(period):
    return {"wheel_l": {"rotate": spin(period)}, "wheel_r": {"rotate": spin(period)},
            "body": bob(period / 2, 3)}


def stop():
    return {"wheel_l": {"rotate": [(0, 0), (0.3, -60), (0.6, -70)]},
            "wheel_r": {"rotate": [(0, 0), (0.3, -60), (0.6, -70)]},
            "body": {"rotate": [(0, 0), (0.2, 3), (0.4, -1.5), (0.6, 0)]}}


_b, _s, _d = cart("cart", None)
RIGS["minecar"] = dict(parts="cart", res=1.7, size=0.765, bones=_b, slots=_s, default=_d, animations={
    "dichuyen": {"bones": roll(0.8), "slots": {"dust": {"attachment": [(0, "dust")],
                                                        "color": [(0, "ffffffb0"), (0.4, "ffffff20"),
                                                                  (0.8, "ffffffb0")]}}},
    "dunglai": {"bones": stop()}})

_b, _s, _d = cart("cart", ["load_diamond", "load_ruby"])
RIGS["loadcart"] = dict(parts="cart", res=1.8, bones=_b, slots=_s, default=_d, animations={
    "dichuyen_diamond": {"bones": roll(0.9), "slots": {"load": {"attachment": [(0, "load_diamond")]}}},
    "dichuyen_ruby": {"bones": roll(0.9), "slots": {"load": {"attachment": [(0, "load_ruby")]}}},
    "dunglai_diamond": {"bones": stop(), "slots": {"load": {"attachment": [(0, "load_diamond")]}}},
    "dunglaij_ruby": {"bones": stop(), "slots": {"load": {"attachment": [(0, "load_ruby")]}}}})

RIGS["shark"] = dict(
    parts="shark", res=3.5,
    bones=[("root", None, 0, 0), ("body", "root", 0, 280), ("tail", "body", -480, 0), ("jaw", "body", 330, -120),
           ("gold", "body", 360, -60)],
    slots=[("tail", "tail", "tail"), ("gold", "gold", None), ("body", "body", "body"), ("jaw", "jaw", "jaw")],
    default={"tail": {"tail": ("tail", -150, 0)}, "body": {"body": ("body", 0, 0)},
             "jaw": {"jaw": ("jaw", 60, -40)}, "gold": {"gold": ("gold", 0, 0)}},
    animations={
        "thuanvang_dichuyen": {"bones": {"tail": rot(0.8, 18), "body": bob(0.8, 10), "jaw": rot(0.8, 4)}},
        "thuanvang_an": {"bones": {"jaw": {"rotate": keys(1.0, [0, -25, 0, -25, 0, -25])},
                                   "body": breathe(0.33, 0.04), "tail": rot(0.5, 10)},
                         "slots": {"gold": {"attachment": [(0, "gold"), (0.7, None)]}}},
        "thuanvang_bibat": {"bones": {"tail": rot(0.2, 30), "body": rot(0.2, 6), "jaw": {"rotate": [(0, -30)]}}}})

RIGS["chicken"] = dict(
    parts="chicken", res=1.0,
    bones=[("root", None, 0, 0), ("body", "root", 0, 80), ("head", "body", 60, 50), ("wing", "body", -10, 0),
           ("leg_l", "root", -20, 20), ("leg_r", "root", 20, 20), ("zzz", "head", 20, 60)],
    slots=[("leg_l", "leg_l", "leg"), ("leg_r", "leg_r", "leg"), ("body", "body", "body"), ("wing", "wing", "wing"),
           ("head", "head", "head"), ("eye", "head", "eye_closed"), ("zzz", "zzz", None)],
    default={"leg_l": {"leg": ("leg", 0, 0)}, "leg_r": {"leg": ("leg", 0, 0)}, "body": {"body": ("body", 0, 0)},
             "wing": {"wing": ("wing", 0, 0)}, "head": {"head": ("head", 0, 0)},
             "eye": {"eye_closed": ("eye_closed", 12, 5), "eye_open": ("eye_open", 12, 5)},
             "zzz": {"zzz": ("zzz", 0, 0)}},
    animations={
        "anim_ngu": {"bones": {"body": breathe(2.0, 0.04), "head": {"rotate": osc(2.0, 3, base=-25)},
                               "zzz": {"translate": [(0, (0, 0)), (2.0, (20, 40))]}},
                     "slots": {"zzz": {"attachment": [(0, "zzz")],
                                       "color": [(0, "ffffffff"), (2.0, "ffffff00")]},
                               "eye": {"attachment": [(0, "eye_closed")]}}},
        "anim_detrung": {"bones": {"body": {"scale": [(0, (1, 1)), (0.3, (1.12, 0.85)), (0.6, (0.95, 1.1)),
                                                      (1.0, (1, 1))]},
                                   "wing": {"rotate": [(0, 0), (0.15, -40), (0.3, 0), (0.45, -40), (0.6, 0)]},
                                   "head": {"rotate": [(0, 0), (0.3, 15), (1.0, 0)]}},
                         "slots": {"eye": {"attachment": [(0, "eye_open")]}}}})

RIGS["dragon"] = dict(
    parts="dragon", res=1.2,
    bones=[("root", None, 0, 0), ("body", "root", 0, 180), ("head", "body", 0, 230), ("wing_l", "body", -90, 100),
           ("wing_r", "body", 90, 100), ("tail", "body", 120, -120), ("smoke", "head", 60, 80)],
    slots=[("wing_l", "wing_l", "wing"), ("wing_r", "wing_r", "wing"), ("tail", "tail", "tail"),
           ("body", "body", "body"), ("head", "head", "head"), ("smoke", "smoke", "smoke")],
    default={"wing_l": {"wing": ("wing", -140, 60)}, "wing_r": {"wing": ("wing", 140, 60, 0, -1.0)},
             "tail": {"tail": ("tail", 100, 0)}, "body": {"body": ("body", 0, 0)}, "head": {"head": ("head", 0, 60)},
             "smoke": {"smoke": ("smoke", 0, 0)}},
    animations={
        "anim_tho": {"bones": {"body": breathe(2.4, 0.03), "head": rot(2.4, 3),
                               "wing_l": rot(2.4, 10), "wing_r": rot(2.4, 10, math.pi), "tail": rot(2.4, 8),
                               "smoke": {"translate": [(0, (0, 0)), (1.2, (30, 60)), (2.4, (0, 0))]}},
                     "slots": {"smoke": {"color": [(0, "ffffff00"), (0.6, "ffffffc0"), (1.2, "ffffff00"),
                                                   (2.4, "ffffff00")]}}},
        "anim_trungdan": {"bones": {"head": {"rotate": [(0, 0), (0.1, 12), (0.3, -8), (0.6, 0)],
                                             "translate": [(0, (0, 0)), (0.1, (-20, 10)), (0.6, (0, 0))]},
                                    "body": {"scale": [(0, (1, 1)), (0.1, (0.95, 1.05)), (0.6, (1, 1))]}},
                          "slots": {"body": {"color": [(0, "ffffffff"), (0.1, "ff6060ff"), (0.3, "ffffffff"),
                                                       (0.4, "ff6060ff"), (0.6, "ffffffff")]},
                                    "head": {"color": [(0, "ffffffff"), (0.1, "ff6060ff"), (0.3, "ffffffff"),
                                                       (0.4, "ff6060ff"), (0.6, "ffffffff")]}}}})

RIGS["mushroom"] = dict(
    parts="mushroom", res=1.0,
    bones=[("root", None, 0, 0), ("stem", "root", 0, 50), ("cap", "stem", 0, 80)],
    slots=[("stem", "stem", "stem"), ("face", "stem", "face_sleep"), ("cap", "cap", "cap")],
    default={"stem": {"stem": ("stem", 0, 0)}, "cap": {"cap": ("cap", 0, 20)},
             "face": {"face_sleep": ("face_sleep", 0, 10), "face_awake": ("face_awake", 0, 10)}},
    animations={
        "nam_ngu2": {"bones": {"cap": {"rotate": osc(2.0, 3, base=-6)}, "stem": breathe(2.0, 0.03)},
                     "slots": {"face": {"attachment": [(0, "face_sleep")]}}},
        "nam_thuc1": {"bones": {"stem": {"scale": [(0, (1, 1)), (0.2, (1.2, 0.8)), (0.5, (0.9, 1.25)),
                                                   (0.8, (1, 1))],
                                         "translate": [(0, (0, 0)), (0.5, (0, 40)), (0.8, (0, 0))]}},
                      "slots": {"face": {"attachment": [(0, "face_sleep"), (0.3, "face_awake")]}}},
        "nam_thuc2": {"bones": {"stem": bob(0.8, 8), "cap": rot(0.8, 5)},
                      "slots": {"face": {"attachment": [(0, "face_awake")]}}}})


def goblin(tool):
    return dict(
        parts="goblin", res=1.0,
        bones=[("root", None, 0, 0), ("body", "root", 0, 60), ("head", "body", 0, 100), ("arm", "body", 30, 70),
               ("tool", "arm", 0, -60), ("dirt", "root", 70, 10)],
        slots=[("dirt", "dirt", None), ("body", "body", "body"), ("head", "head", "head"), ("tool", "tool", tool),
               ("arm", "arm", "arm")],
        default={"body": {"body": ("body", 0, 0)}, "head": {"head": ("head", 0, 20)},
                 "arm": {"arm": ("arm", 0, -30)}, "tool": {tool: (tool, 40, 0)}, "dirt": {"dirt": ("dirt", 0, 0)}},
        animations={"animation": {
            "bones": {"arm": {"rotate": keys(0.5, [60, -40] if tool == "pick" else [20, -20, 20, -20])},
                      "body": rot(0.5, 4), "head": rot(0.5, 5, 1.0)},
            "slots": {"dirt": {"attachment": [(0, None), (0.25, "dirt"), (0.45, None)]}} if tool == "pick" else {}}})


RIGS["goblin_dig"] = goblin("pick")
RIGS["goblin_cut"] = goblin("knife")

RIGS["shopgirl"] = dict(
    parts="shopgirl", res=2.0,
    bones=[("root", None, 0, 0), ("body", "root", 0, 320), ("head", "body", 0, 300), ("arm_l", "body", -110, 250),
           ("arm_r", "body", 110, 250), ("coin", "arm_r", 0, -300)],
    slots=[("arm_l", "arm_l", "arm"), ("body", "body", "body"), ("head", "head", "head"), ("arm_r", "arm_r", "arm"),
           ("coin", "coin", None)],
    default={"body": {"body": ("body", 0, 0)}, "head": {"head": ("head", 0, 150)},
             "arm_l": {"arm": ("arm", 0, -130)}, "arm_r": {"arm": ("arm", 0, -130)}, "coin": {"coin": ("coin", 0, 0)}},
    animations={
        "dung yen": {"bones": {"body": breathe(2.4, 0.015), "head": rot(2.4, 3), "arm_l": rot(2.4, 3),
                               "arm_r": rot(2.4, 3, math.pi)}},
        "moi hang": {"bones": {"arm_r": {"rotate": [(0, 0), (0.3, 140), (0.5, 120), (0.7, 140), (0.9, 120),
                                                    (1.2, 0)]},
                               "head": {"rotate": [(0, 0), (0.3, -8), (1.2, 0)]}},
                     "slots": {"coin": {"attachment": [(0, None), (0.3, "coin"), (1.0, None)]}}}})


def page(k):
    fireflies = [(-400, -100), (-150, 120), (200, -180), (420, 60), (0, -260)]
    bones = [("root", None, 0, 0), ("bg", "root", 0, 0)]
    slots = [("bg", "bg", "bg")]
    default = {"bg": {"bg": ("bg", 0, 0)}}
    lamps = [(-520, 240), (-180, 250), (180, 240), (520, 250)]
    anim_b, anim_s = {}, {}
    for i, (x, y) in enumerate(lamps):
        bones += [(f"lamp{i}", "root", x, y)]
        slots += [(f"glow{i}", f"lamp{i}", "glow"), (f"lamp{i}", f"lamp{i}", "lamp")]
        default[f"glow{i}"] = {"glow": ("glow", 0, 0)}
        default[f"lamp{i}"] = {"lamp": ("lamp", 0, 0)}
        anim_b[f"lamp{i}"] = rot(2.0, 4, phase=i)
        anim_s[f"glow{i}"] = {"color": [(0, "ffffffff"), (0.5 + i * 0.1, "ffffff90"), (2.0, "ffffffff")]}
    effect_b = dict(anim_b)
    for i, (x, y) in enumerate(fireflies):
        bones += [(f"fly{i}", "root", x, y)]
        slots += [(f"fly{i}", f"fly{i}", "firefly")]
        default[f"fly{i}"] = {"firefly": ("firefly", 0, 0)}
        effect_b[f"fly{i}"] = {"translate": [(0, (0, 0)), (1.0, (40, 30 - i * 10)), (2.0, (0, 0))]}
        anim_s[f"fly{i}"] = {"color": [(0, "ffffff00"), (1.0, "ffffffff"), (2.0, "ffffff00")]}
    return dict(parts=f"page{k}", res=1.0, bones=bones, slots=slots, default=default,
                animations={"effect": {"bones": effect_b, "slots": anim_s},
                            "animation": {"bones": anim_b, "slots": {k2: v for k2, v in anim_s.items()
                                                                      if k2.startswith("glow")}}})


for _k in (1, 2, 3):
    RIGS[f"page{_k}"] = page(_k)
