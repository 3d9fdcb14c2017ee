#!/usr/bin/python3
"""Fonts: copies the TrueType font the game names from its Debian package (with the
package's licence beside it) and bakes the bitmap fonts into BMFont text files with one
PNG page each: outlined glyphs filled with the font's gradient.

  tools/make_fonts.py ROOT"""

import argparse
import os
import shutil
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetlib import ensure_dir, read_fonts, write_if_changed  # noqa: E402

BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
GRADIENTS = {
    "gold": ((255, 246, 190), (255, 212, 71), (201, 138, 11)),
    "cream": ((255, 255, 255), (255, 243, 214), (224, 169, 58)),
}
OUTLINE = (43, 26, 14, 255)


def gradient_fill(h, stops):
    t = np.linspace(0, 1, h)[:, None]
    a, b, c = (np.array(s, dtype=float) for s in stops)
    top = a + (b - a) * np.clip(t * 2, 0, 1)
    bottom = b + (c - b) * np.clip(t * 2 - 1, 0, 1)
    return np.where(t < 0.5, top, bottom)


def bake(name, size, chars, style):
    font = ImageFont.truetype(BOLD, size)
    stroke = max(2, size // 12)
    ascent, descent = font.getmetrics()
    line_h = ascent + descent + 2 * stroke
    glyphs = []
    for ch in chars:
        l, t, r, b = font.getbbox(ch, stroke_width=stroke)
        w, h = r - l, b - t
        im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        d = ImageDraw.Draw(im)
        d.text((-l, -t), ch, font=font, fill=(255, 255, 255, 255), stroke_width=stroke, stroke_fill=OUTLINE)
        mask = Image.new("L", (w, h), 0)
        ImageDraw.Draw(mask).text((-l, -t), ch, font=font, fill=255)
        fill = gradient_fill(h, GRADIENTS[style])
        arr = np.asarray(im).astype(float)
        m = np.asarray(mask).astype(float)[:, :, None] / 255
        rgb = arr[:, :, :3] * (1 - m) + np.broadcast_to(fill[:, None, :], (h, w, 3)) * m
        out = np.dstack([rgb, arr[:, :, 3]]).clip(0, 255).astype(np.uint8)
        adv = int(round(font.getlength(ch))) + stroke
        glyphs.append((ch, Image.fromarray(out, "RGBA"), l, t + stroke, adv))
    # one row per glyph run, in a page 512 wide
    W, x, y, row = 512, 2, 2, 0
    places = []
    for ch, im, l, t, adv in glyphs:
        if x + im.width + 2 > W:
            x, y, row = 2, y + row + 2, 0
        places.append((x, y))
        x += im.width + 2
        row = max(row, im.height)
    H = 1 << (y + row + 2 - 1).bit_length()
    page = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    lines = []
    for (ch, im, l, t, adv), (px, py) in zip(glyphs, places):
        page.paste(im, (px, py))
        lines.append(f"char id={ord(ch)} x={px} y={py} width={im.width} height={im.height} xoffset={l} "
                     f"yoffset={t} xadvance={adv} page=0 chnl=15")
    base = os.path.splitext(os.path.basename(name))[0]
    head = [f'info face="{base}" size={size} bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
            f"padding=0,0,0,0 spacing=2,2",
            f"common lineHeight={line_h} base={ascent + stroke} scaleW={W} scaleH={H} pages=1 packed=0",
            f'page id=0 file="{base}.png"', f"chars count={len(glyphs)}"]
    space = f"char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance={size // 3} page=0 chnl=15"
    return "\n".join(head[:3] + [f"chars count={len(glyphs) + 1}", space] + lines) + "\n", page


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("root")
    root = ap.parse_args().root
    for row in read_fonts():
        name, kind = row[0], row[1]
        dst = os.path.join(root, name)
        ensure_dir(dst)
        if kind == "ttf":
            shutil.copyfile(row[2], dst)
            shutil.copyfile(row[3], os.path.splitext(dst)[0] + ".LICENSE.txt")
        else:
            style, size, chars = row[2], int(row[3]), row[4]
            fnt, page = bake(name, size, chars, style)
            write_if_changed(dst, fnt)
            page.save(os.path.splitext(dst)[0] + ".png")
        print(f"make_fonts: {name}")


if __name__ == "__main__":
    main()
