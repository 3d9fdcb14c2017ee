"""The words baked into pictures, in every language the game speaks.

assets/art/texts.json maps each English text drawn by an SVG source to its Vietnamese
form. A source whose <text> elements hold a key of that table is rasterised twice: as
drawn (NAME.png) and with every such text replaced (NAME_vn.png). A replaced text keeps
the place of the one it stands for: it is scaled down until it fits the width the source
allows it (data-fit, else the width the English text takes) and the height it allows
(data-fit-height, else a little more than the English ink: Vietnamese marks stand above
the capitals), and set so both inks share their centre."""

import functools
import json
import os
import re

from PIL import ImageFont

from assetlib import ART

TABLE = os.path.join(ART, "texts.json")
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
LANGUAGES = {"_vn": "vi"}
# a Vietnamese line may stand this much taller than its English one before it is shrunk
HEIGHT_SLACK = 1.2

TEXT = re.compile(r'<text (?P<attrs>[^>]*)>(?P<body>[^<]*)</text>')
ATTR = re.compile(r'(?P<name>[a-z-]+)="(?P<value>[^"]*)"')


@functools.lru_cache(maxsize=None)
def load_table(path=TABLE):
    with open(path, encoding="utf-8") as fh:
        return {k: {"vi": v} for k, v in json.load(fh).items()}


def unescape(s):
    return s.replace("&lt;", "<").replace("&amp;", "&")


def escape(s):
    return s.replace("&", "&amp;").replace("<", "&lt;")


def texts_of(svg, table):
    """The table keys an SVG source draws."""
    return [unescape(m.group("body")) for m in TEXT.finditer(svg) if unescape(m.group("body")) in table]


_fonts = {}


def ink(text, size):
    """(width, top, bottom) of the text's ink at a font size; top and bottom from the baseline."""
    key = round(size * 4)
    font = _fonts.get(key)
    if font is None:
        font = _fonts[key] = ImageFont.truetype(FONT_FILE, key)
    x0, y0, x1, y1 = font.getbbox(text, anchor="ls")
    k = size / key
    return (x1 - x0) * k, y0 * k, y1 * k


def fitted(english, other, size, fit, fit_height):
    """(font size, vertical shift) that set `other` where `english` stood at `size`."""
    w_en, top_en, bot_en = ink(english, size)
    w, top, bot = ink(other, size)
    limit = fit if fit is not None else max(w_en, size)
    k = min(1.0, limit / w if w > 0 else 1.0)
    height_limit = fit_height if fit_height is not None else HEIGHT_SLACK * (bot_en - top_en)
    if bot - top > 0 and height_limit > 0:
        k = min(k, height_limit / (bot - top))
    top, bot = top * k, bot * k
    shift = (top_en + bot_en) / 2 - (top + bot) / 2
    return size * k, shift


def _fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return s if s not in ("-0", "") else "0"


def localise(svg, table, language):
    """The SVG with every table text in the language, fitted into the English text's place."""

    def swap(m):
        body = unescape(m.group("body"))
        if body not in table:
            return m.group(0)
        other = table[body][language]
        attrs = {a.group("name"): a.group("value") for a in ATTR.finditer(m.group("attrs"))}
        size = float(attrs["font-size"])
        fit = float(attrs["data-fit"]) if "data-fit" in attrs else None
        fit_height = float(attrs["data-fit-height"]) if "data-fit-height" in attrs else None
        new_size, shift = fitted(body, other, size, fit, fit_height)
        k = new_size / size

        def attr(a):
            name, value = a.group("name"), a.group("value")
            if name == "font-size":
                value = _fmt(new_size)
            elif name == "stroke-width":
                value = _fmt(float(value) * k)
            elif name == "y":
                value = _fmt(float(value) + shift)
            return f'{name}="{value}"'

        return f'<text {ATTR.sub(attr, m.group("attrs"))}>{escape(other)}</text>'

    return TEXT.sub(swap, svg)
