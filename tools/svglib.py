"""Small SVG building blocks shared by the art generators: the palette, outlined shapes,
smooth random blobs, gradients and outlined display text. Everything returns SVG text."""

import math
import random
import zlib

OUT = "#2b1a0e"  # the one outline colour of the whole look
CREAM = "#fff3d6"
GOLD = ("#fff2a8", "#ffd447", "#f2b515", "#c98a0b", "#8a5a00")
DIRT = ("#3b2416", "#5a3a22", "#7a4f2c", "#9c6b3c", "#c08a55")
RED = ("#ff6b5e", "#e03a30", "#c62828", "#9e1b1b", "#5e0d0d")
CAVE = ("#0f1824", "#1b2a3a", "#24384f", "#34506e", "#4d7396")
STONE = ("#c9c0b4", "#a39a8f", "#7f766c", "#5a534c", "#3a342f")
GREEN = ("#b8f06a", "#7ccc3a", "#4f9a22", "#2e6412")
BLUE = ("#e8fbff", "#a8ecff", "#5cc8f0", "#2a8cc8", "#15507a")
FONT = "DejaVu Sans"
CAP_MIDDLE = 0.3645  # half the capital height of DejaVu Sans Bold, in ems


def rng(name):
    return random.Random(zlib.crc32(name.encode()))


def doc(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + (f"<defs>{defs}</defs>\n" if defs else "") + body + "\n</svg>\n")


def f(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def lin(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{f(o)}" stop-color="{c}"' + (f' stop-opacity="{f(a)}"' if a != 1 else "") + "/>"
                for o, c, a in _stops(stops))
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join(f'<stop offset="{f(o)}" stop-color="{c}"' + (f' stop-opacity="{f(a)}"' if a != 1 else "") + "/>"
                for o, c, a in _stops(stops))
    fxy = f' fx="{f(fx)}" fy="{f(fy)}"' if fx is not None else ""
    return f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{fxy}>{s}</radialGradient>'


def _stops(stops):
    out = []
    for s in stops:
        if len(s) == 2:
            out.append((s[0], s[1], 1))
        else:
            out.append(s)
    return out


def style(fill, stroke=OUT, sw=3, extra=""):
    st = f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'fill="{fill}"{st}{extra}'


def circle(cx, cy, r, fill, stroke=OUT, sw=3, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {style(fill, stroke, sw, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=OUT, sw=3, extra=""):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {style(fill, stroke, sw, extra)}/>'


def rect(x, y, w, h, fill, rx=0, stroke=OUT, sw=3, extra=""):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" '
            f'{style(fill, stroke, sw, extra)}/>')


def path(d, fill, stroke=OUT, sw=3, extra=""):
    return f'<path d="{d}" {style(fill, stroke, sw, extra)}/>'


def poly(points, fill, stroke=OUT, sw=3, extra=""):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polygon points="{pts}" {style(fill, stroke, sw, extra)}/>'


def line(x1, y1, x2, y2, stroke=OUT, sw=3, extra=""):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{stroke}" '
            f'stroke-width="{f(sw)}" stroke-linecap="round"{extra}/>')


def group(body, transform="", extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}{extra}>{body}</g>"


def smooth_closed(points):
    """Catmull-Rom through the points, as a closed cubic Bezier path."""
    n = len(points)
    d = f"M{f(points[0][0])},{f(points[0][1])}"
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}"
    return d + "Z"


def blob_points(cx, cy, rx, ry, r, n=9, jitter=0.16, rot=0.0):
    pts = []
    for i in range(n):
        a = rot + 2 * math.pi * i / n + r.uniform(-0.2, 0.2)
        k = 1 + r.uniform(-jitter, jitter)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return pts


def blob(cx, cy, rx, ry, r, n=9, jitter=0.16, rot=0.0):
    return smooth_closed(blob_points(cx, cy, rx, ry, r, n, jitter, rot))


def star_points(cx, cy, ro, ri, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        rr = ro if i % 2 == 0 else ri
        a = rot + math.pi * i / n
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def longest(label):
    """The longest form of a text in any language the art is drawn in (assets/art/texts.json)."""
    import art_texts
    forms = [label] + [v for v in art_texts.load_table().get(label, {}).values()]
    return max(forms, key=len)


def text(x, y, s, size, fill=CREAM, stroke=OUT, sw=None, anchor="middle", weight="bold", extra="", fit=None,
         fit_height=None):
    """fit, fit_height: the room the text's ink may take, kept for the texts set in other languages."""
    sw = size * 0.16 if sw is None else sw
    if fit is not None:
        extra += f' data-fit="{f(fit)}"'
    if fit_height is not None:
        extra += f' data-fit-height="{f(fit_height)}"'
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    st = (f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" paint-order="stroke"'
          if stroke else "")
    # y is where the capitals' middle stands; the baseline is written out, as renderers differ
    # on dominant-baseline (librsvg ignores it)
    return (f'<text x="{f(x)}" y="{f(y + CAP_MIDDLE * size)}" font-family="{FONT}" font-weight="{weight}" '
            f'font-size="{f(size)}" text-anchor="{anchor}" fill="{fill}"{st}{extra}>{s}</text>')


def shadow(cx, cy, rx, ry, opacity=0.35):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="#1a0f08" opacity="{f(opacity)}"/>'


def shine(cx, cy, rx, ry, rot=-30, opacity=0.75):
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="#ffffff" opacity="{f(opacity)}" '
            f'transform="rotate({rot} {f(cx)} {f(cy)})"/>')
