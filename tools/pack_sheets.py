#!/usr/bin/python3
"""Packs the pictures of every sprite sheet into one PNG atlas per sheet and writes its
property list in the common sprite-sheet format 2 (frames with frame, offset, rotated,
sourceColorRect, sourceSize; metadata with format, textureFileName, size). Every picture
is also written as a picture file under its own name. A picture's other-language forms
(NAME_vn.png) go to the language's own sheet beside each sheet the picture is in
(tmp2_lang_vn beside tmp2), so a screen in one language never holds the other's pictures,
unless they are too few to be worth a sheet (LANGUAGE_SHEET_SHARE).

A sheet named after another with a suffix (tmp2_lang_vn, tmp2_shop) goes with it: the
metadata of tmp2 lists it under "companions", so whoever loads tmp2 gets its frames too,
and its own metadata says "decodeOnFirstUse", so its atlas costs no memory until a
picture of it is drawn (the shop in a level, the pictures of a language not shown).

Sheets left in ROOT/plist/ by an earlier build that this one no longer makes are
deleted, so that no atlas the manifest has dropped is loaded or checked.

  tools/pack_sheets.py WORK ROOT     (pictures come from WORK/png/)"""

import argparse
import os
import plistlib
import shutil
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_texts  # noqa: E402
from assetlib import companion_base, ensure_dir, language_sheet, pmap, read_pictures, write_if_changed  # noqa: E402

PAD = 2
MAX_SIDE = 4096
# A sheet's language forms get a sheet of their own once they would take this share of
# it; a few small ones stay where they are, and the sheet keeps the layout its
# pictures had.
LANGUAGE_SHEET_SHARE = 0.05


def shelf_pack(sizes, width):
    """Places (w, h) boxes on shelves, tallest first; returns positions and the height used."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0]))
    pos = [None] * len(sizes)
    x = y = shelf = 0
    for i in order:
        w, h = sizes[i][0] + PAD, sizes[i][1] + PAD
        if w > width:
            return None, None
        if x + w > width:
            y += shelf
            x = shelf = 0
        pos[i] = (x, y)
        x += w
        shelf = max(shelf, h)
    return pos, y + shelf


def pack(sizes):
    """The smallest power-of-two-wide atlas that holds every box."""
    best = None
    for width in (256, 512, 1024, 2048, 4096):
        pos, height = shelf_pack(sizes, width)
        if pos is None or height > MAX_SIDE:
            continue
        # squarish atlases first: the longest side decides what a device can load
        key = (max(width, height), width * height)
        if best is None or key < best[0]:
            best = (key, width, height, pos)
    if best is None:
        raise SystemExit("pack_sheets: pictures do not fit a 4096 x 4096 atlas")
    return best[1], best[2], best[3]


def rect(x, y, w, h):
    return "{{%d,%d},{%d,%d}}" % (x, y, w, h)


def build_sheet(args):
    sheet, names, companions, on_first_use, work, root = args
    images = [Image.open(os.path.join(work, "png", n)).convert("RGBA") for n in names]
    W, H, pos = pack([im.size for im in images])
    atlas = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    frames = {}
    for n, im, (x, y) in zip(names, images, pos):
        atlas.paste(im, (x, y))
        w, h = im.size
        frames[n] = {"frame": rect(x, y, w, h), "offset": "{0,0}", "rotated": False,
                     "sourceColorRect": rect(0, 0, w, h), "sourceSize": "{%d,%d}" % (w, h)}
    base = os.path.join(root, "plist", sheet)
    tex = os.path.basename(sheet) + ".png"
    metadata = {"format": 2, "textureFileName": tex, "realTextureFileName": tex, "size": "{%d,%d}" % (W, H),
                "smartupdate": ""}
    if companions:
        metadata["companions"] = [os.path.basename(c) + ".plist" for c in companions]
    if on_first_use:
        metadata["decodeOnFirstUse"] = True
    doc = {"frames": frames, "metadata": metadata}
    write_if_changed(base + ".plist", plistlib.dumps(doc, fmt=plistlib.FMT_XML, sort_keys=False))
    ensure_dir(base + ".png")
    atlas.save(base + ".png", compress_level=6)
    return sheet, len(names), W, H


def sheets_of(pictures):
    sheets = {}
    for name, in_sheets in pictures:
        for s in in_sheets:
            sheets.setdefault(s, []).append(name)
    return sheets


def with_languages(pictures, work):
    """Every picture with its other-language forms, each form in the sheets it goes to."""
    forms = []
    for name, in_sheets in pictures:
        for suffix in art_texts.LANGUAGES:
            variant = name[:-4] + suffix + ".png"
            if os.path.exists(os.path.join(work, "png", variant)):
                forms.append((variant, suffix, in_sheets))
    area = {}
    for name, in_sheets in pictures:
        for s in in_sheets:
            area[s] = area.get(s, 0) + picture_area(work, name)
    form_area = {}
    for variant, suffix, in_sheets in forms:
        for s in in_sheets:
            form_area[(s, suffix)] = form_area.get((s, suffix), 0) + picture_area(work, variant)
    out = list(pictures)
    for variant, suffix, in_sheets in forms:
        out.append((variant, [language_sheet(s, suffix) if form_area[(s, suffix)] >= LANGUAGE_SHEET_SHARE * area[s]
                              else s for s in in_sheets]))
    return out


def picture_area(work, name):
    with Image.open(os.path.join(work, "png", name)) as im:
        return im.size[0] * im.size[1]


def companions_of(sheets):
    """{sheet: [its companion sheets]} for the sheets that have any."""
    out = {}
    for s in sheets:
        base = companion_base(s, sheets)
        if base is not None:
            out.setdefault(base, []).append(s)
    return {base: sorted(c) for base, c in out.items()}


def remove_stale_sheets(root, sheets):
    """Deletes the sheet files (.plist, .png) under ROOT/plist/ that are none of sheets,
    and the folders that leaves empty; returns what went, relative to ROOT/plist/."""
    folder = os.path.join(root, "plist")
    keep = {s + ext for s in sheets for ext in (".plist", ".png")}
    removed = []
    for d, _, files in os.walk(folder, topdown=False):
        for n in files:
            rel = os.path.relpath(os.path.join(d, n), folder).replace(os.sep, "/")
            if n.endswith((".plist", ".png")) and rel not in keep:
                os.remove(os.path.join(d, n))
                removed.append(rel)
        if d != folder and not os.listdir(d):
            os.rmdir(d)
    return sorted(removed)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("work")
    ap.add_argument("root")
    args = ap.parse_args()
    pictures = read_pictures()
    missing = [n for n, _ in pictures if not os.path.exists(os.path.join(args.work, "png", n))]
    if missing:
        raise SystemExit("pack_sheets: no source assets/art/<name>.svg for: " + ", ".join(missing))
    pictures = with_languages(pictures, args.work)
    for name, _ in pictures:
        dst = os.path.join(args.root, name)
        ensure_dir(dst)
        shutil.copyfile(os.path.join(args.work, "png", name), dst)
    sheets = sheets_of(pictures)
    companions = companions_of(sheets)
    # big sheets first so the pool is not left waiting on one at the end
    jobs = sorted(((s, n, companions.get(s, []), companion_base(s, sheets) is not None, args.work, args.root)
                   for s, n in sheets.items()),
                  key=lambda j: -len(j[1]))
    for sheet, n, W, H in pmap(build_sheet, jobs):
        print(f"pack_sheets: {sheet}: {n} frames in {W}x{H}")
    for stale in remove_stale_sheets(args.root, sheets):
        print(f"pack_sheets: removed plist/{stale}, a sheet no longer built")


if __name__ == "__main__":
    main()
