#!/usr/bin/python3
"""Contact sheets: one PNG per sprite sheet (and one for the picture files) with every
picture on a checkerboard and its name under it, so all the art can be seen at once.

  tools/contact_sheet.py ROOT OUTDIR [--sheet NAME ...]
ROOT is a built asset root; pictures are read from ROOT/<name>."""

import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetlib import read_pictures  # noqa: E402

CELL = 168
LABEL = 28
COLS = 8
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def checker(w, h):
    im = Image.new("RGBA", (w, h), (70, 60, 54, 255))
    d = ImageDraw.Draw(im)
    for y in range(0, h, 16):
        for x in range(0, w, 16):
            if (x // 16 + y // 16) % 2:
                d.rectangle([x, y, x + 15, y + 15], fill=(92, 80, 72, 255))
    return im


def sheet(root, names, title):
    rows = (len(names) + COLS - 1) // COLS
    W, H = COLS * CELL, rows * (CELL + LABEL) + 40
    out = Image.new("RGBA", (W, H), (40, 30, 24, 255))
    d = ImageDraw.Draw(out)
    font = ImageFont.truetype(FONT, 11)
    d.text((8, 10), title, fill=(255, 212, 71, 255), font=ImageFont.truetype(FONT, 18))
    bg = checker(CELL - 8, CELL - 8)
    for i, n in enumerate(names):
        x, y = (i % COLS) * CELL, 40 + (i // COLS) * (CELL + LABEL)
        out.paste(bg, (x + 4, y + 4))
        im = Image.open(os.path.join(root, n)).convert("RGBA")
        k = min(1.0, (CELL - 12) / max(im.width, im.height))
        if k < 1:
            im = im.resize((max(1, int(im.width * k)), max(1, int(im.height * k))), Image.LANCZOS)
        out.alpha_composite(im, (x + (CELL - im.width) // 2, y + (CELL - im.height) // 2))
        label = n if len(n) <= 26 else "…" + n[-25:]
        d.text((x + 4, y + CELL + 2), label, fill=(255, 243, 214, 255), font=font)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("root")
    ap.add_argument("outdir")
    ap.add_argument("--sheet", action="append")
    args = ap.parse_args()
    groups = {}
    for name, sheets in read_pictures():
        key = sheets[0] if sheets else "files"
        if key.startswith("bg_ingame/"):
            key = "bg_ingame"
        groups.setdefault(key, []).append(name)
    os.makedirs(args.outdir, exist_ok=True)
    for key, names in groups.items():
        if args.sheet and key not in args.sheet:
            continue
        path = os.path.join(args.outdir, f"contact_{key}.png")
        sheet(args.root, names, f"{key}: {len(names)} pictures").save(path)
        print(path)


if __name__ == "__main__":
    main()
