#!/usr/bin/python3
"""The contact page of every audited screen: the golden frames the layout audit
compares against, English beside Vietnamese, one row per screen, named.

  tools/screen_contact_page.py GOLDEN_DIR OUT.png
GOLDEN_DIR holds NAME_en.png and NAME_vi.png for each screen."""

import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
LABEL = 22
GAP = 8
PAIRS_PER_ROW = 2
LANGUAGES = ("en", "vi")


def screens(folder):
    names = {}
    for file in sorted(os.listdir(folder)):
        stem, ext = os.path.splitext(file)
        if ext != ".png" or "_" not in stem:
            continue
        name, language = stem.rsplit("_", 1)
        if language in LANGUAGES:
            names.setdefault(name, {})[language] = os.path.join(folder, file)
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("golden")
    parser.add_argument("out")
    args = parser.parse_args()
    found = screens(args.golden)
    if not found:
        print(f"screen_contact_page: no golden frames in {args.golden}", file=sys.stderr)
        return 1
    first = next(iter(next(iter(found.values())).values()))
    w, h = Image.open(first).size
    pair_w = len(LANGUAGES) * w + GAP
    rows = (len(found) + PAIRS_PER_ROW - 1) // PAIRS_PER_ROW
    page = Image.new("RGB", (PAIRS_PER_ROW * (pair_w + GAP) + GAP, rows * (h + LABEL + GAP) + GAP),
                     (40, 36, 34))
    draw = ImageDraw.Draw(page)
    font = ImageFont.truetype(FONT, 14) if os.path.exists(FONT) else ImageFont.load_default()
    for i, (name, files) in enumerate(sorted(found.items())):
        x = GAP + (i % PAIRS_PER_ROW) * (pair_w + GAP)
        y = GAP + (i // PAIRS_PER_ROW) * (h + LABEL + GAP)
        draw.text((x, y + 2), name.replace("_", " "), fill=(240, 230, 210), font=font)
        for k, language in enumerate(LANGUAGES):
            if language in files:
                page.paste(Image.open(files[language]).convert("RGB"), (x + k * w, y + LABEL))
            draw.text((x + k * w + w - 24, y + 2), language, fill=(170, 160, 150), font=font)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    page.save(args.out, optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
