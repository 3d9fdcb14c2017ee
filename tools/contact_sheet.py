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


def rgba(root, name):
    return Image.open(os.path.join(root, name)).convert("RGBA")


def centred(canvas, im, x, y):
    """Draws im centred on (x, y) in y-up screen coordinates of the canvas."""
    canvas.alpha_composite(im, (int(x - im.width / 2), int(canvas.height - y - im.height / 2)))


def mock_level(root, theme=1):
    """A level screen as the game lays it out: backgrounds, items, the miner on his cart, HUD."""
    from pose import Skeleton
    W, H = 1280, 768
    out = Image.new("RGBA", (W, H), (0, 0, 0, 255))
    under, above = rgba(root, f"bg_under_{theme}.png"), rgba(root, f"bg_above_{theme}.png")
    centred(out, under, W / 2, under.height / 2)
    centred(out, above, W / 2, H - above.height / 2)
    items = [("items/item_104_s.png", 260, 260), ("items/item_103_s.png", 640, 330), ("items/item_101_s.png", 930, 400),
             ("items/item_107_s.png", 480, 130), ("items/item_105_s.png", 820, 180), ("items/item_106_s.png", 1080, 250),
             ("items/item_200_s.png", 150, 430), ("items/item_401_s.png", 720, 470), ("items/item_102_s.png", 380, 480),
             ("items/item_108_2_s.png", 1150, 120), ("animals/mouse_walk_03.png", 560, 260),
             ("items/item_305_darked_s.png", 1000, 90)]
    for n, x, y in items:
        centred(out, rgba(root, n), x, y)
    cart = Skeleton(root, "spine/mining_car/xekeo.json", "spine/mining_car/xekeo.atlas")
    miner = Skeleton(root, "spine/ozzard/maincharNormal.json", "spine/ozzard/newcharacter0.txt")
    px, py = W / 2, H * 0.825
    # both skeletons stand on the character's point; the cart draws over the miner
    m = miner.draw("keo vat", 0.1, skin="normal", scale=0.145, size=(300, 300), origin=(0.5, 0.5))
    c = cart.draw("dunglai", 0, scale=0.35, size=(300, 300), origin=(0.5, 0.5))
    out.alpha_composite(m, (int(px - 150), int(H - py - 150)))
    out.alpha_composite(c, (int(px - 150), int(H - py - 150)))
    hook = rgba(root, "character/small_dig1_tool.png").rotate(60, expand=True, resample=Image.BICUBIC)
    d = ImageDraw.Draw(out)
    hx, hy = px - 10 + 120 * 0.5, py + 15 - 120 * 0.87
    d.line([(px - 10, H - py - 15), (hx, H - hy)], fill=(138, 122, 96, 255), width=4)
    centred(out, hook, hx, hy - 10)
    centred(out, rgba(root, "level_bg.png"), 75, H - 46)
    centred(out, rgba(root, "dialogs/btn_pause.png"), W - 46, H - 46)
    centred(out, rgba(root, "items/item_502_i.png").resize((64, 64)), 64, 0.8 * H)
    centred(out, rgba(root, "items/item_501_i.png").resize((64, 64)), 0.9 * W, 0.9 * H)
    centred(out, rgba(root, "buttons/201.png"), W - 55, H - 1.5 * 110 + 20)
    return out


def skeleton_cells(root):
    """(image, label) for every skeleton animation at two moments, cropped to what shows."""
    from assetlib import read_json
    from pose import Skeleton
    cells = []
    for entry in read_json("skeletons.json")["skeletons"]:
        sk = Skeleton(root, entry["json"], entry["atlas"])
        info = sk.doc["skeleton"]
        scale = 260 / max(info["width"], info["height"])
        skins = entry.get("skins") or [None]
        for i, anim in enumerate(entry["animations"]):
            for t in (0.0, 0.3):
                im = sk.draw(anim, t, skin=skins[i % len(skins)], scale=scale, size=(900, 900), origin=(0.5, 0.62))
                box = im.getbbox()
                if box:
                    im = im.crop(box)
                cells.append((im, f"{os.path.basename(entry['json'])[:-5]} {anim} @{t}"))
    return cells


def cell_sheet(cells, title):
    rows = (len(cells) + COLS - 1) // COLS
    W, H = COLS * CELL, rows * (CELL + LABEL) + 40
    out = Image.new("RGBA", (W, H), (40, 30, 24, 255))
    d = ImageDraw.Draw(out)
    font = ImageFont.truetype(FONT, 11)
    d.text((8, 10), title, fill=(255, 212, 71, 255), font=ImageFont.truetype(FONT, 18))
    bg = checker(CELL - 8, CELL - 8)
    for i, (im, label) in enumerate(cells):
        x, y = (i % COLS) * CELL, 40 + (i // COLS) * (CELL + LABEL)
        out.paste(bg, (x + 4, y + 4))
        k = min(1.0, (CELL - 12) / max(im.width, im.height))
        im = im.resize((max(1, int(im.width * k)), max(1, int(im.height * k))), Image.LANCZOS)
        out.alpha_composite(im, (x + (CELL - im.width) // 2, y + (CELL - im.height) // 2))
        d.text((x + 4, y + CELL + 2), label if len(label) <= 26 else label[:25] + "…", fill=(255, 243, 214, 255),
               font=font)
    return out


def armature_cells(root):
    """Every movement the game plays, at a quarter, half and three quarters of its length."""
    from assetlib import read_json
    from pose import Armature
    cells = []
    for a in read_json("armatures.json")["armatures"]:
        arm = Armature(root, a["export"])
        for i in range(a["movements"]):
            dur = arm.doc["animation_data"][0]["mov_data"][i]["dr"]
            for q in (0.25, 0.5, 0.75):
                cells.append((arm.draw(i, dur * q, size=(400, 400)), f"{a['name']} {i} @{q:.2f}"))
    return cells


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("root")
    ap.add_argument("outdir")
    ap.add_argument("--sheet", action="append")
    ap.add_argument("--mock", action="store_true", help="also draw a level screen laid out as in the game")
    args = ap.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    if not args.sheet or "skeletons" in args.sheet:
        path = os.path.join(args.outdir, "contact_skeletons.png")
        cell_sheet(skeleton_cells(args.root), "skeletons: every animation at 0 s and 0.3 s").save(path)
        print(path)
    if not args.sheet or "armatures" in args.sheet:
        path = os.path.join(args.outdir, "contact_armatures.png")
        cell_sheet(armature_cells(args.root), "armatures: every movement by index").save(path)
        print(path)
    if args.mock:
        for theme in (1, 2, 3, 4):
            path = os.path.join(args.outdir, f"mock_level_{theme}.png")
            mock_level(args.root, theme).convert("RGB").save(path)
            print(path)
    groups = {}
    for name, sheets in read_pictures():
        key = sheets[0] if sheets else "files"
        if key.startswith("bg_ingame/"):
            key = "bg_ingame"
        groups.setdefault(key, []).append(name)
    for key, names in groups.items():
        if args.sheet and key not in args.sheet:
            continue
        path = os.path.join(args.outdir, f"contact_{key}.png")
        sheet(args.root, names, f"{key}: {len(names)} pictures").save(path)
        print(path)


if __name__ == "__main__":
    main()
