#!/usr/bin/python3
"""Armature exports: for every armature of assets/manifest/armatures.json, packs its part
pictures (assets/art/armature/<name>/) into <name>0.plist/.png beside the export and writes
the .ExportJson (armature_data with bone_data and display_data, animation_data with
mov_data, mov_bone_data and frame_data, texture_data, config_file_path). The movements,
played by index, are described below in frames of 1/60 s.

  tools/make_armatures.py WORK ROOT"""

import argparse
import json
import math
import os
import plistlib
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_texts  # noqa: E402
from assetlib import ensure_dir, pmap, read_json, write_if_changed  # noqa: E402
from pack_sheets import pack  # noqa: E402

TAU = 2 * math.pi


def k(fi, x=0, y=0, s=1.0, r=0.0, a=255, d=0, sx=None, sy=None):
    """One key: position, uniform scale (or sx/sy), rotation in radians, alpha, display (-1 hides)."""
    return {"fi": fi, "x": x, "y": y, "cX": s if sx is None else sx, "cY": s if sy is None else sy,
            "kX": r, "kY": r, "a": a, "dI": d}


def pop(n, peak=1.2):
    return [k(0, s=0.0), k(int(n * 0.1), s=peak), k(int(n * 0.18), s=1.0), k(int(n * 0.85), s=1.0),
            k(n, s=1.3, a=0)]


def spin_burst(n, turns=0.5, a0=220):
    return [k(0, s=0.5, r=0, a=a0), k(n // 2, s=1.1, r=TAU * turns / 2, a=a0), k(n, s=1.3, r=TAU * turns, a=0)]


def fly(n, angle, dist, delay=0):
    dx, dy = math.cos(angle) * dist, math.sin(angle) * dist
    return [k(0, s=0.3, a=0), k(delay, s=0.6), k(delay + n // 2, dx * 0.7, dy * 0.7 + 20, 1.0),
            k(n, dx, dy - 30, 0.8, a=0)]


# armature -> (bones [(name, part, z)], movements [(name, frames, loop, {bone: keys})])
ARMATURES = {
    "hide_item": ([("burst", "burst", 0), ("icon", "icon", 1)],
                  [("show", 120, False, {"icon": pop(120), "burst": spin_burst(120)})]),
    "change_item": ([("burst", "burst", 0), ("icon", "icon", 1)],
                    [("show", 90, False, {"icon": [k(0, s=0), k(15, s=1.2, r=TAU), k(30, s=1.0, r=TAU * 2),
                                                   k(75, s=1.0, r=TAU * 2), k(90, s=1.4, r=TAU * 2, a=0)],
                                          "burst": spin_burst(90, 1.0)})]),
    "fever": ([("burst", "burst", 0), ("flame", "flame", 1), ("label", "label", 2)],
              [("show", 180, False, {"label": [k(0, 0, 60, s=0), k(15, 0, 60, 1.3), k(25, 0, 60, 1.0),
                                               k(40, 0, 60, 1.0, r=0.08), k(55, 0, 60, 1.0, r=-0.08),
                                               k(70, 0, 60, 1.0), k(150, 0, 60, 1.0), k(180, 0, 80, 1.2, a=0)],
                                     "flame": [k(0, 0, -40, 0), k(20, 0, -40, 1.1), k(40, 0, -40, 0.95),
                                               k(60, 0, -40, 1.1), k(80, 0, -40, 0.95), k(150, 0, -40, 1.0),
                                               k(180, 0, -40, 1.3, a=0)],
                                     "burst": spin_burst(180, 1.0)})]),
    "dongho": ([("burst", "burst", 0), ("clock", "clock", 1), ("sparkle", "sparkle", 2)],
               [("hide", 120, False, {"clock": [k(0), k(30, r=0.3), k(60, s=0.8, r=-0.3), k(100, s=0.2, r=TAU),
                                                k(120, s=0.0, a=0)],
                                      "burst": spin_burst(120, 0.5, 160),
                                      "sparkle": [k(0, 0, 0, 0.2, a=0), k(60, 30, 40, 1.0), k(120, 60, 80, 0.4, a=0)]}),
                ("show", 30, False, {"clock": [k(0, s=0), k(18, s=1.25), k(30, s=1.0)],
                                     "burst": [k(0, s=0.3, a=200), k(30, s=1.2, a=0)],
                                     "sparkle": [k(0, 0, 0, 0, a=0), k(30, 0, 0, 0, a=0)]}),
                ("ring", 40, True, {"clock": [k(0, r=0), k(5, r=0.15), k(10, r=-0.15), k(15, r=0.15),
                                              k(20, r=0), k(40, r=0)],
                                    "burst": [k(0, a=0, d=-1), k(40, a=0, d=-1)],
                                    "sparkle": [k(0, 26, 30, 0.5, a=0), k(10, 26, 30, 0.8), k(20, 26, 30, 0.5, a=0),
                                                k(40, 26, 30, 0.5, a=0)]})]),
    "bubble": ([("bubble", "bubble", 1)] + [(f"drop{i}", "drop", 2) for i in range(6)],
               [("float", 60, True, dict({"bubble": [k(0, 0, 0, 1.0), k(30, 0, 6, 1.05), k(60, 0, 0, 1.0)]},
                                         **{f"drop{i}": [k(0, a=0, d=-1), k(60, a=0, d=-1)] for i in range(6)})),
                ("pop", 24, False, dict({"bubble": [k(0, s=1.0), k(8, s=1.4, a=160), k(24, s=1.7, a=0)]},
                                        **{f"drop{i}": fly(24, TAU * i / 6, 80) for i in range(6)}))]),
    "nuilua": ([("cone", "cone", 1), ("lava", "lava", 0), ("smoke", "smoke", 2)],
               [("rest", 90, True, {"cone": [k(0), k(90)],
                                    "lava": [k(0, 0, 60, 0.2, a=0), k(90, 0, 60, 0.2, a=0)],
                                    "smoke": [k(0, 0, 70, 0.5, a=0), k(30, 5, 100, 0.9, a=200),
                                              k(90, 15, 150, 1.3, a=0)]}),
                ("erupt", 60, True, {"cone": [k(0), k(5, 3, 0), k(10, -3, 0), k(15, 0, 0), k(60)],
                                     "lava": [k(0, 0, 60, 0.3), k(15, 0, 90, 1.0), k(40, 0, 100, 1.1),
                                              k(60, 0, 70, 0.4, a=80)],
                                     "smoke": [k(0, 0, 90, 0.6, a=220), k(60, 20, 170, 1.5, a=0)]})]),
    "effect_ngam_dao": ([("ring", "ring", 0), ("drill", "drill", 1)] + [(f"sp{i}", "sparkle", 2) for i in range(4)],
                        [("small", 90, False, dict({"ring": [k(0, s=0.2, a=255), k(60, s=1.4, a=120), k(90, s=1.8, a=0)],
                                                    "drill": pop(90, 1.3)},
                                                   **{f"sp{i}": fly(90, TAU * i / 4 + 0.4, 110, 10) for i in range(4)})),
                         ("big", 90, False, dict({"ring": [k(0, s=0.3, a=255), k(45, s=1.8, a=160), k(90, s=2.4, a=0)],
                                                  "drill": [k(0, s=0), k(12, s=1.5), k(24, s=1.1, r=0.2),
                                                            k(36, s=1.1, r=-0.2), k(48, s=1.1), k(78, s=1.1),
                                                            k(90, s=1.6, a=0)]},
                                                 **{f"sp{i}": fly(90, TAU * i / 4, 160, 5) for i in range(4)}))]),
    "target_rong": ([("ring", "ring", 0), ("target", "target", 1), ("burst", "burst", 2)],
                    [("appear", 30, False, {"target": [k(0, s=0), k(20, s=1.2), k(30, s=1.0)],
                                            "ring": [k(0, s=0, a=0), k(30, s=1.0)],
                                            "burst": [k(0, d=-1), k(30, d=-1)]}),
                     ("idle", 60, True, {"target": [k(0, s=1.0), k(30, s=1.08), k(60, s=1.0)],
                                         "ring": [k(0, r=0), k(60, r=TAU)],
                                         "burst": [k(0, d=-1), k(60, d=-1)]}),
                     ("sleep", 60, True, {"target": [k(0, s=0.9, a=200), k(30, s=0.95, a=255), k(60, s=0.9, a=200)],
                                          "ring": [k(0, s=0.9, a=120, r=0), k(60, s=0.9, a=120, r=TAU / 2)],
                                          "burst": [k(0, d=-1), k(60, d=-1)]}),
                     ("explode", 30, False, {"target": [k(0, s=1.0), k(10, s=1.3), k(30, s=0.2, a=0)],
                                             "ring": [k(0, s=1.0), k(30, s=2.0, a=0)],
                                             "burst": [k(0, s=0.3), k(15, s=1.2, a=220), k(30, s=1.6, a=0)]})]),
    "mua_vang_shop": ([("burst", "burst", 0)] + [(f"coin{i}", "coin", 1) for i in range(6)],
                      [("buy", 60, False, dict({"burst": spin_burst(60, 0.3)},
                                               **{f"coin{i}": fly(60, TAU * i / 6 + 0.3, 120, i) for i in range(6)}))]),
    "mua_diamond_shop": ([("burst", "burst", 0)] + [(f"gem{i}", "gem", 1) for i in range(6)],
                         [("buy", 60, False, dict({"burst": spin_burst(60, 0.3)},
                                                  **{f"gem{i}": fly(60, TAU * i / 6, 120, i) for i in range(6)}))]),
    "cicle_select": ([("ring", "ring", 0), ("sparkle", "sparkle", 1)],
                     [("loop", 60, True, {"ring": [k(0, s=1.0, r=0), k(30, s=1.12, r=TAU / 2), k(60, s=1.0, r=TAU)],
                                          "sparkle": [k(0, 0, 60, 0.6), k(15, 60, 0, 0.9), k(30, 0, -60, 0.6),
                                                      k(45, -60, 0, 0.9), k(60, 0, 60, 0.6)]})]),
    "tut_finger": ([("ripple", "ripple", 0), ("finger", "finger", 1)],
                   [("tap", 60, True, {"finger": [k(0, 10, 40), k(20, 0, 0, 0.9), k(30, 0, 0, 0.9), k(60, 10, 40)],
                                       "ripple": [k(0, 0, 20, 0.2, a=0), k(20, 0, 20, 0.3, a=255),
                                                  k(45, 0, 20, 1.2, a=0), k(60, 0, 20, 0.2, a=0)]})]),
}


def frame_json(key):
    return {"dI": key["dI"], "x": key["x"], "y": key["y"], "z": 0, "cX": key["cX"], "cY": key["cY"],
            "kX": round(key["kX"], 4), "kY": round(key["kY"], 4), "fi": key["fi"], "twE": 0, "tweenFrame": True,
            "bd_src": 1, "bd_dst": 771, "color": {"a": key["a"], "r": 255, "g": 255, "b": 255}}


def build(args):
    entry, work, root = args
    name = entry["name"]
    bones, movements = ARMATURES[name]
    if len(movements) < entry["movements"]:
        raise SystemExit(f"make_armatures: {name} has {len(movements)} movements, the game plays {entry['movements']}")
    parts = sorted({p for _, p, _ in bones})
    # a part with words in it also carries its other-language forms, found by the game
    # under the same frame name with the language's suffix
    folder_png = os.path.join(work, "png", "armature", name)
    sheet_parts = parts + [p + suffix for p in parts for suffix in art_texts.LANGUAGES
                           if os.path.exists(os.path.join(folder_png, p + suffix + ".png"))]
    images = {p: Image.open(os.path.join(folder_png, p + ".png")).convert("RGBA") for p in sheet_parts}
    W, H, pos = pack([images[p].size for p in sheet_parts])
    page = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    frames = {}
    for p, (x, y) in zip(sheet_parts, pos):
        page.paste(images[p], (x, y))
        w, h = images[p].size
        frames[f"{name}_{p}.png"] = {"frame": "{{%d,%d},{%d,%d}}" % (x, y, w, h), "offset": "{0,0}", "rotated": False,
                                     "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h), "sourceSize": "{%d,%d}" % (w, h)}
    folder = os.path.join(root, os.path.dirname(entry["export"]))
    sheet = f"{name}0"
    ensure_dir(os.path.join(folder, sheet))
    page.save(os.path.join(folder, sheet + ".png"), compress_level=6)
    write_if_changed(os.path.join(folder, sheet + ".plist"), plistlib.dumps(
        {"frames": frames, "metadata": {"format": 2, "textureFileName": sheet + ".png",
                                        "realTextureFileName": sheet + ".png", "size": "{%d,%d}" % (W, H)}},
        sort_keys=False))
    bone_data = [{"name": b, "parent": "", "dI": 0, "x": 0, "y": 0, "z": z, "cX": 1, "cY": 1, "kX": 0, "kY": 0,
                  "arrow_x": 0, "arrow_y": 0, "effectbyskeleton": True, "bl": 0,
                  "display_data": [{"name": f"{name}_{p}.png", "displayType": 0,
                                    "skin_data": [{"x": 0, "y": 0, "cX": 1, "cY": 1, "kX": 0, "kY": 0}]}]}
                 for b, p, z in bones]
    mov_data = []
    for mname, dur, loop, tracks in movements:
        mov_data.append({"name": mname, "dr": dur, "lp": loop, "to": 0, "drTW": dur, "twE": 0, "sc": 1,
                         "mov_bone_data": [{"name": b, "dl": 0, "frame_data": [frame_json(key) for key in keys]}
                                           for b, keys in tracks.items()]})
    doc = {"content_scale": 1.0,
           "armature_data": [{"name": name, "strVersion": "1.6.0.0", "version": 1.6, "bone_data": bone_data}],
           "animation_data": [{"name": name, "mov_data": mov_data}],
           "texture_data": [{"name": f"{name}_{p}", "width": images[p].width, "height": images[p].height,
                             "pX": 0.5, "pY": 0.5, "plistFile": ""} for p in parts],
           "config_file_path": [sheet + ".plist"], "config_png_path": [sheet + ".png"]}
    write_if_changed(os.path.join(root, entry["export"]), json.dumps(doc, indent=1) + "\n")
    return name


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("work")
    ap.add_argument("root")
    args = ap.parse_args()
    done = pmap(build, [(a, args.work, args.root) for a in read_json("armatures.json")["armatures"]])
    print(f"make_armatures: {len(done)} exports")


if __name__ == "__main__":
    main()
