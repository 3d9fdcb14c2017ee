#!/usr/bin/python3
"""Skeletons: for every skeleton of assets/manifest/skeletons.json, packs the part pictures
of its rig (tools/rigs.py) into one atlas page, writes the libGDX text atlas and the Spine
JSON (3.x layout: skeleton, bones, slots, skins by name, animations with bone rotate,
translate and scale timelines and slot attachment and colour timelines).

  tools/make_spine.py WORK ROOT"""

import argparse
import json
import os
import sys
import zlib

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetlib import ensure_dir, pmap, read_json, write_if_changed  # noqa: E402
from pack_sheets import pack  # noqa: E402
from rigs import RIGS  # noqa: E402


def regions_of(rig):
    names = set()
    for skin in [rig["default"]] + list(rig.get("skins", {}).values()):
        for atts in skin.values():
            for a in atts.values():
                names.add(a[0])
    return sorted(names)


def attachment(a, size, res, k=1.0):
    region, x, y = a[0], a[1] * k, a[2] * k
    rotation = a[3] if len(a) > 3 else 0
    scale = a[4] if len(a) > 4 else 1.0
    w, h = size
    out = {"path": region, "x": x, "y": y, "width": round(w * res * abs(scale), 2), "height": round(h * res * abs(scale), 2)}
    if rotation:
        out["rotation"] = rotation
    if scale < 0:
        out["scaleX"] = -1
    return out


def skin_json(skin, sizes, res, k=1.0):
    return {slot: {name: attachment(a, sizes[a[0]], res, k) for name, a in atts.items()} for slot, atts in skin.items()}


def timeline_json(anim, k=1.0):
    out = {}
    bones = {}
    for bone, tls in anim.get("bones", {}).items():
        b = {}
        for kind, ks in tls.items():
            if kind == "rotate":
                b[kind] = [{"time": t, "angle": v} for t, v in ks]
            else:
                m = k if kind == "translate" else 1.0
                b[kind] = [{"time": t, "x": round(v[0] * m, 3), "y": round(v[1] * m, 3)} for t, v in ks]
        bones[bone] = b
    if bones:
        out["bones"] = bones
    slots = {}
    for slot, tls in anim.get("slots", {}).items():
        s = {}
        for kind, ks in tls.items():
            if kind == "attachment":
                s[kind] = [{"time": t, "name": v} for t, v in ks]
            else:
                s[kind] = [{"time": t, "color": v} for t, v in ks]
        slots[slot] = s
    if slots:
        out["slots"] = slots
    return out


def build(args):
    entry, work, root = args
    rig = RIGS[entry["kind"]]
    # "size" shrinks or grows a whole rig: positions, moves and attachments alike
    k = rig.get("size", 1.0)
    res = rig["res"] * k
    names = regions_of(rig)
    images = {n: Image.open(os.path.join(work, "png", "spine", rig["parts"], n + ".png")).convert("RGBA") for n in names}
    sizes = {n: im.size for n, im in images.items()}
    W, H, pos = pack([sizes[n] for n in names])
    page = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    atlas_path = os.path.join(root, entry["atlas"])
    page_name = os.path.splitext(os.path.basename(entry["atlas"]))[0] + ".png"
    lines = ["", page_name, f"size: {W},{H}", "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for n, (x, y) in zip(names, pos):
        page.paste(images[n], (x, y))
        w, h = sizes[n]
        lines += [n, "  rotate: false", f"  xy: {x}, {y}", f"  size: {w}, {h}", f"  orig: {w}, {h}",
                  "  offset: 0, 0", "  index: -1"]
    ensure_dir(atlas_path)
    page.save(os.path.join(os.path.dirname(atlas_path), page_name), compress_level=6)
    write_if_changed(atlas_path, "\n".join(lines) + "\n")

    bones = []
    for name, parent, x, y in rig["bones"]:
        b = {"name": name}
        if parent:
            b["parent"] = parent
        if x or y:
            b.update({"x": round(x * k, 3), "y": round(y * k, 3)})
        bones.append(b)
    slots = []
    for name, bone, att in rig["slots"]:
        s = {"name": name, "bone": bone}
        if att:
            s["attachment"] = att
        slots.append(s)
    skins = {"default": skin_json(rig["default"], sizes, res, k)}
    for sk, skin in rig.get("skins", {}).items():
        skins[sk] = skin_json(skin, sizes, res, k)
    xs, ys = [], []
    for slot in skins["default"].values():
        for a in slot.values():
            xs += [a["x"] - a["width"] / 2, a["x"] + a["width"] / 2]
            ys += [a["y"] - a["height"] / 2, a["y"] + a["height"] / 2]
    doc = {"skeleton": {"hash": format(zlib.crc32(entry["json"].encode()), "08x"), "spine": "3.6.53",
                        "width": round(max(xs) - min(xs), 2), "height": round(max(ys) - min(ys), 2), "images": "./"},
           "bones": bones, "slots": slots, "skins": skins,
           "animations": {name: timeline_json(a, k) for name, a in rig["animations"].items()}}
    write_if_changed(os.path.join(root, entry["json"]), json.dumps(doc, indent=1, ensure_ascii=False) + "\n")
    return entry["json"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("work")
    ap.add_argument("root")
    args = ap.parse_args()
    skeletons = read_json("skeletons.json")["skeletons"]
    done = pmap(build, [(s, args.work, args.root) for s in skeletons])
    print(f"make_spine: {len(done)} skeletons")


if __name__ == "__main__":
    main()
