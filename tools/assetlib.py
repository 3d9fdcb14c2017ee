"""Shared helpers of the asset tools: where things are, reading the manifests, writing
files only when their content changes, and a process pool sized for a shared machine."""

import json
import os
from concurrent.futures import ProcessPoolExecutor

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(REPO, "assets")
MANIFEST = os.path.join(ASSETS, "manifest")
ART = os.path.join(ASSETS, "art")


def read_lines(name):
    with open(os.path.join(MANIFEST, name), encoding="utf-8") as fh:
        for raw in fh:
            s = raw.strip()
            if s and not s.startswith("#"):
                yield s


def read_pictures():
    """[(picture name, [sheet, ...])] in manifest order."""
    out = []
    for s in read_lines("pictures.txt"):
        parts = s.split()
        out.append((parts[0], [p for p in parts[1:] if p != "-"]))
    return out


def language_sheet(sheet, suffix):
    """The sheet that carries the language forms of the pictures of sheet. Not sheet +
    suffix: the game would take that atlas for the language form of the sheet's own."""
    return sheet + "_lang" + suffix


def companion_base(sheet, sheets):
    """The sheet that sheet goes with (tmp2 for tmp2_lang_vn and tmp2_shop), or None."""
    cut = sheet.rfind("_")
    while cut > 0:
        if sheet[:cut] in sheets:
            return sheet[:cut]
        cut = sheet.rfind("_", 0, cut)
    return None


def read_json(name):
    with open(os.path.join(MANIFEST, name), encoding="utf-8") as fh:
        return json.load(fh)


def read_bodies():
    return [tuple(s.split()[:2]) for s in read_lines("bodies.txt")]


def read_sounds():
    return [s.split()[0] for s in read_lines("sounds.txt")]


def read_looping_sounds():
    return [s.split()[0] for s in read_lines("sounds.txt") if s.split()[1:] == ["loop"]]


def read_fonts():
    return [s.split() for s in read_lines("fonts.txt")]


def workers():
    """At most six processes: the machine is shared with other builds."""
    return max(1, min(6, os.cpu_count() or 1))


def pmap(fn, items):
    items = list(items)
    if len(items) <= 1:
        return [fn(i) for i in items]
    with ProcessPoolExecutor(max_workers=workers()) as ex:
        return list(ex.map(fn, items, chunksize=max(1, len(items) // (workers() * 4))))


def ensure_dir(path):
    d = os.path.dirname(path)
    if d:
        os.makedirs(d, exist_ok=True)


def write_if_changed(path, data):
    """Write bytes or text; leave the file (and its time stamp) alone when unchanged."""
    if isinstance(data, str):
        data = data.encode("utf-8")
    if os.path.exists(path):
        with open(path, "rb") as fh:
            if fh.read() == data:
                return False
    ensure_dir(path)
    with open(path, "wb") as fh:
        fh.write(data)
    return True
