#!/usr/bin/python3
"""Checks a built asset root against the manifests: every picture, sheet frame, font,
sound, physics body, skeleton name, armature movement and data file the game names is
there and well formed. Prints one line per problem and exits 1 when there is any.

  tools/check_assets.py ROOT"""

import argparse
import json
import os
import plistlib
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_texts  # noqa: E402
from assetlib import (ART, ASSETS, companion_base, language_sheet, read_bodies, read_fonts, read_json,  # noqa: E402
                      read_looping_sounds, read_pictures, read_sounds)

RECT = re.compile(r"^\{\{(-?\d+),(-?\d+)\},\{(\d+),(\d+)\}\}$")
SIZE = re.compile(r"^\{(\d+),(\d+)\}$")


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def language_forms(pictures):
    """(form, picture) for every other-language form the pictures drawing words must have."""
    table = art_texts.load_table()
    out = []
    for name, _ in pictures:
        src = os.path.join(ART, name[:-4] + ".svg")
        if os.path.exists(src):
            with open(src, encoding="utf-8") as fh:
                if art_texts.texts_of(fh.read(), table):
                    out += [(name[:-4] + suffix + ".png", name) for suffix in art_texts.LANGUAGES]
    return out


def form_sheet(root, sheet, suffix):
    """Where a language form of a picture of sheet is: the language's own sheet, when
    the packer made one for it, else sheet itself."""
    own = language_sheet(sheet, suffix)
    return own if os.path.exists(os.path.join(root, "plist", own + ".plist")) else sheet


def check_pictures(root, errors):
    sheets = {}
    sizes = {}
    pictures = read_pictures()
    forms = language_forms(pictures)
    in_sheets_of = dict(pictures)
    form_sheets = [(form, [form_sheet(root, s, form[len(base) - 4:-4]) for s in in_sheets_of[base]])
                   for form, base in forms]
    for name, in_sheets in pictures + form_sheets:
        path = os.path.join(root, name)
        if not os.path.exists(path):
            errors.append(f"missing picture: {name}")
            continue
        size = png_size(path)
        if size is None:
            errors.append(f"not a PNG: {name}")
            continue
        sizes[name] = size
        for s in in_sheets:
            sheets.setdefault(s, []).append(name)
    # a language form stands in the same place: the game lays it out by its size
    for form, base in forms:
        if form in sizes and base in sizes and sizes[form] != sizes[base]:
            errors.append(f"{form} is {sizes[form]}, {base} {sizes[base]}")
    for sheet, names in sorted(sheets.items()):
        check_sheet(root, sheet, names, sizes, errors)
        base = companion_base(sheet, sheets)
        if base is not None:
            check_companion(root, base, sheet, errors)


def check_companion(root, base, sheet, errors):
    """A sheet that goes with another is only found through the other's list."""
    try:
        with open(os.path.join(root, "plist", base + ".plist"), "rb") as fh:
            meta = plistlib.load(fh).get("metadata", {})
    except (OSError, plistlib.InvalidFileException, ValueError):
        return
    if os.path.basename(sheet) + ".plist" not in meta.get("companions", []):
        errors.append(f"plist/{base}.plist: does not list its companion {sheet}.plist")


def check_plist_frames(root, plist_path, label, errors):
    """Parses a format-2 sheet; returns its frames {name: (x, y, w, h)} or None."""
    try:
        with open(plist_path, "rb") as fh:
            doc = plistlib.load(fh)
    except (OSError, plistlib.InvalidFileException, ValueError) as e:
        errors.append(f"{label}: property list does not parse: {e}")
        return None
    meta = doc.get("metadata", {})
    if meta.get("format") != 2:
        errors.append(f"{label}: metadata format is not 2")
    tex = os.path.join(os.path.dirname(plist_path), meta.get("textureFileName", ""))
    tsize = png_size(tex) if os.path.isfile(tex) else None
    if tsize is None:
        errors.append(f"{label}: texture {meta.get('textureFileName')} missing or not a PNG")
        return None
    m = SIZE.match(meta.get("size", ""))
    if not m or (int(m.group(1)), int(m.group(2))) != tsize:
        errors.append(f"{label}: metadata size {meta.get('size')} is not the texture's {tsize}")
    frames = {}
    for fname, fr in doc.get("frames", {}).items():
        m = RECT.match(fr.get("frame", ""))
        if not m:
            errors.append(f"{label}: frame {fname} has no frame rectangle")
            continue
        x, y, w, h = map(int, m.groups())
        if fr.get("rotated"):
            w, h = h, w
        if x < 0 or y < 0 or x + w > tsize[0] or y + h > tsize[1]:
            errors.append(f"{label}: frame {fname} lies outside its {tsize[0]}x{tsize[1]} texture")
        for key in ("offset", "sourceColorRect", "sourceSize"):
            if key not in fr:
                errors.append(f"{label}: frame {fname} has no {key}")
        frames[fname] = (x, y, w, h)
    return frames


def check_sheet(root, sheet, names, sizes, errors):
    plist = os.path.join(root, "plist", sheet + ".plist")
    if not os.path.exists(plist):
        errors.append(f"missing sheet: plist/{sheet}.plist")
        return
    frames = check_plist_frames(root, plist, f"plist/{sheet}.plist", errors)
    if frames is None:
        return
    for n in names:
        if n not in frames:
            errors.append(f"plist/{sheet}.plist: missing frame {n}")
        elif n in sizes and frames[n][2:] != sizes[n]:
            errors.append(f"plist/{sheet}.plist: frame {n} is {frames[n][2:]}, the picture {sizes[n]}")


def parse_fnt(path):
    tags = {}
    chars = []
    with open(path, encoding="utf-8") as fh:
        for raw in fh:
            parts = raw.split()
            if not parts:
                continue
            kv = dict(re.findall(r'(\w+)=("[^"]*"|\S+)', raw))
            kv = {k: v.strip('"') for k, v in kv.items()}
            if parts[0] == "char":
                chars.append(kv)
            else:
                tags.setdefault(parts[0], []).append(kv)
    return tags, chars


def check_fonts(root, errors):
    for row in read_fonts():
        name, kind = row[0], row[1]
        path = os.path.join(root, name)
        if not os.path.exists(path):
            errors.append(f"missing font: {name}")
            continue
        if kind == "ttf":
            with open(path, "rb") as fh:
                magic = fh.read(4)
            if magic not in (b"\x00\x01\x00\x00", b"true", b"OTTO"):
                errors.append(f"not a TrueType font: {name}")
            continue
        try:
            tags, chars = parse_fnt(path)
            common = tags["common"][0]
            sw, sh = int(common["scaleW"]), int(common["scaleH"])
            pages = {int(p["id"]): p["file"] for p in tags["page"]}
            count = int(tags["chars"][0]["count"])
        except (KeyError, ValueError, IndexError) as e:
            errors.append(f"{name}: not a BMFont text file ({e})")
            continue
        if count != len(chars):
            errors.append(f"{name}: chars count {count}, {len(chars)} chars listed")
        for pid, pfile in pages.items():
            ppath = os.path.join(os.path.dirname(path), pfile)
            if not os.path.exists(ppath) or png_size(ppath) != (sw, sh):
                errors.append(f"{name}: page {pfile} missing or not {sw}x{sh}")
        for c in chars:
            x, y, w, h = (int(c[k]) for k in ("x", "y", "width", "height"))
            if x < 0 or y < 0 or x + w > sw or y + h > sh or int(c["page"]) not in pages:
                errors.append(f"{name}: char {c['id']} lies outside its page")
        wanted = row[4] if len(row) > 4 else ""
        have = {int(c["id"]) for c in chars}
        for ch in wanted:
            if ord(ch) not in have:
                errors.append(f"{name}: no glyph for {ch!r}")


MAGIC = {".ogg": [b"OggS"], ".wav": [b"RIFF"], ".mp3": [b"ID3", b"\xff\xfb", b"\xff\xf3", b"\xff\xf2", b"\xff\xe3"]}


def check_sounds(root, errors):
    for name in read_sounds():
        path = os.path.join(root, name)
        if not os.path.exists(path):
            errors.append(f"missing sound: {name}")
            continue
        with open(path, "rb") as fh:
            head = fh.read(12)
        ext = os.path.splitext(name)[1]
        if not any(head.startswith(m) for m in MAGIC.get(ext, [])) or (ext == ".wav" and head[8:12] != b"WAVE"):
            errors.append(f"sound not in its {ext} format: {name}")


LOOP_JUMP = 0.1


def check_loops(root, errors):
    """A looping sound must end where it starts: a jump at the seam is an audible click."""
    import subprocess
    for name in read_looping_sounds():
        path = os.path.join(root, name)
        if not os.path.exists(path):
            continue
        r = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-"], capture_output=True)
        data = r.stdout
        if r.returncode != 0 or len(data) < 8:
            errors.append(f"sound does not decode: {name}")
            continue
        first, last = struct.unpack("<h", data[:2])[0] / 32768, struct.unpack("<h", data[-2:])[0] / 32768
        if abs(last - first) > LOOP_JUMP:
            errors.append(f"looping sound clicks at its seam ({abs(last - first):.2f}): {name}")


def convex_ccw(pts):
    n = len(pts)
    for i in range(n):
        a, b, c = pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        if (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]) <= 0:
            return False
    return True


def check_bodies(root, errors):
    path = os.path.join(root, "tmp_dig_tool.json")
    try:
        with open(path, encoding="utf-8") as fh:
            doc = json.load(fh)
    except (OSError, ValueError) as e:
        errors.append(f"tmp_dig_tool.json: {e}")
        return
    bodies = {}
    for b in doc.get("rigidBodies", []):
        bodies.setdefault(b.get("name"), b)
    for name, picture in read_bodies():
        b = bodies.get(name)
        if b is None:
            errors.append(f"tmp_dig_tool.json: no body {name}")
            continue
        size = png_size(os.path.join(root, picture)) if os.path.exists(os.path.join(root, picture)) else None
        polys = b.get("polygons", [])
        if not polys:
            errors.append(f"tmp_dig_tool.json: body {name} has no polygon")
        for poly in polys:
            pts = [(v["x"], v["y"]) for v in poly]
            if not 3 <= len(pts) <= 8 or not convex_ccw(pts):
                errors.append(f"tmp_dig_tool.json: body {name} is not a convex counter-clockwise polygon of 3-8 vertices")
            top = size[1] / size[0] if size else 10
            if any(x < 0 or x > 1 or y < 0 or y > top + 1e-3 for x, y in pts):
                errors.append(f"tmp_dig_tool.json: body {name} reaches outside its picture")


def check_data(root, errors):
    src = os.path.join(ASSETS, "init_data")
    for d, _, files in os.walk(src):
        for n in files:
            rel = os.path.relpath(os.path.join(d, n), ASSETS)
            if not os.path.exists(os.path.join(root, rel)):
                errors.append(f"missing data file: {rel}")


def parse_atlas(path):
    """libGDX text atlas: {page file: (w, h)} and {region: (page, x, y, w, h)}."""
    pages, regions = {}, {}
    page = None
    with open(path, encoding="utf-8") as fh:
        lines = [ln.rstrip("\n") for ln in fh]
    i = 0
    while i < len(lines):
        ln = lines[i]
        if not ln.strip():
            page = None
            i += 1
            continue
        if page is None:
            page = ln.strip()
            pages[page] = None
            i += 1
            while i < len(lines) and ":" in lines[i] and not lines[i].startswith(" "):
                key, val = (x.strip() for x in lines[i].split(":", 1))
                if key == "size":
                    pages[page] = tuple(int(v) for v in val.split(","))
                i += 1
            continue
        name = ln.strip()
        props = {}
        i += 1
        while i < len(lines) and lines[i].startswith(" "):
            key, val = (x.strip() for x in lines[i].split(":", 1))
            props[key] = val
            i += 1
        x, y = (int(v) for v in props["xy"].split(","))
        w, h = (int(v) for v in props["size"].split(","))
        regions[name] = (page, x, y, w, h)
    return pages, regions


def check_skeletons(root, errors):
    for sk in read_json("skeletons.json")["skeletons"]:
        jpath, apath = sk["json"], sk["atlas"]
        try:
            with open(os.path.join(root, jpath), encoding="utf-8") as fh:
                doc = json.load(fh)
        except (OSError, ValueError) as e:
            errors.append(f"{jpath}: {e}")
            continue
        for key in ("skeleton", "bones", "slots", "skins", "animations"):
            if key not in doc:
                errors.append(f"{jpath}: no {key}")
        anims = doc.get("animations", {})
        for a in sk.get("animations", []):
            if a not in anims:
                errors.append(f"{jpath}: no animation {a!r}")
            elif not anims[a].get("bones") and not anims[a].get("slots"):
                errors.append(f"{jpath}: animation {a!r} moves nothing")
        skins = doc.get("skins", {})
        if isinstance(skins, list):
            skins = {s.get("name"): s.get("attachments", {}) for s in skins}
        for s in sk.get("skins", []):
            if s not in skins:
                errors.append(f"{jpath}: no skin {s!r}")
        slot_names = {s.get("name") for s in doc.get("slots", [])}
        for slot, atts in sk.get("slots", {}).items():
            if slot not in slot_names:
                errors.append(f"{jpath}: no slot {slot!r}")
                continue
            have = set()
            for skin in skins.values():
                have |= set(skin.get(slot, {}))
            for a in atts:
                if a not in have:
                    errors.append(f"{jpath}: slot {slot!r} has no attachment {a!r}")
        bone_names = {b.get("name") for b in doc.get("bones", [])}
        for name, anim in anims.items():
            for b in anim.get("bones", {}):
                if b not in bone_names:
                    errors.append(f"{jpath}: animation {name!r} moves unknown bone {b!r}")
        try:
            pages, regions = parse_atlas(os.path.join(root, apath))
        except (OSError, ValueError, KeyError) as e:
            errors.append(f"{apath}: not a text atlas ({e})")
            continue
        for page, size in pages.items():
            ppath = os.path.join(root, os.path.dirname(apath), page)
            if not os.path.exists(ppath) or png_size(ppath) != size:
                errors.append(f"{apath}: page {page} missing or not {size}")
        for rname, (page, x, y, w, h) in regions.items():
            size = pages.get(page)
            if size and (x < 0 or y < 0 or x + w > size[0] or y + h > size[1]):
                errors.append(f"{apath}: region {rname} lies outside its page")
        for skin in skins.values():
            for atts in skin.values():
                for aname, a in atts.items():
                    region = a.get("path", a.get("name", aname))
                    if a.get("type", "region") == "region" and region not in regions:
                        errors.append(f"{jpath}: attachment {aname!r} has no atlas region {region!r}")


def check_armatures(root, errors):
    for arm in read_json("armatures.json")["armatures"]:
        path = arm["export"]
        try:
            with open(os.path.join(root, path), encoding="utf-8") as fh:
                doc = json.load(fh)
        except (OSError, ValueError) as e:
            errors.append(f"{path}: {e}")
            continue
        names = [a.get("name") for a in doc.get("armature_data", [])]
        if arm["name"] not in names:
            errors.append(f"{path}: no armature {arm['name']!r}")
            continue
        movs = [m for a in doc.get("animation_data", []) if a.get("name") == arm["name"] for m in a.get("mov_data", [])]
        if len(movs) < arm["movements"]:
            errors.append(f"{path}: armature {arm['name']!r} has {len(movs)} movements, needs {arm['movements']}")
        frames = {}
        for sheet in doc.get("config_file_path", []):
            sp = os.path.join(root, os.path.dirname(path), sheet)
            got = check_plist_frames(root, sp, os.path.join(os.path.dirname(path), sheet), errors) if os.path.exists(
                sp) else None
            if got is None:
                errors.append(f"{path}: sheet {sheet} missing or broken")
            else:
                frames.update(got)
        armature = doc["armature_data"][names.index(arm["name"])]
        bones = {b.get("name") for b in armature.get("bone_data", [])}
        for b in armature.get("bone_data", []):
            for d in b.get("display_data", []):
                if d.get("name") not in frames:
                    errors.append(f"{path}: bone {b.get('name')!r} shows {d.get('name')!r}, which no sheet holds")
        for m in movs[:arm["movements"]]:
            if int(m.get("dr", 0)) <= 0 or not any(len(mb.get("frame_data", [])) >= 2 for mb in m.get("mov_bone_data", [])):
                errors.append(f"{path}: movement {m.get('name')!r} has no length or moves nothing")
        for m in movs:
            for mb in m.get("mov_bone_data", []):
                if mb.get("name") not in bones:
                    errors.append(f"{path}: movement {m.get('name')!r} moves unknown bone {mb.get('name')!r}")


CHECKS = [check_pictures, check_fonts, check_sounds, check_loops, check_bodies, check_skeletons, check_armatures, check_data]


def check(root):
    errors = []
    for c in CHECKS:
        c(root, errors)
    return errors


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("root")
    errors = check(ap.parse_args().root)
    for e in errors:
        print("check_assets:", e)
    if errors:
        sys.exit(1)
    print("check_assets: asset root complete")


if __name__ == "__main__":
    main()
