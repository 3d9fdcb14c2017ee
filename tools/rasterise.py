#!/usr/bin/python3
"""Rasterises every SVG source under assets/art/ into PNGs under WORK/png/ with
rsvg-convert, several at once; an up-to-date PNG (newer than its SVG) is kept. A source
that draws texts of the art string table is also rasterised in each other language
(NAME_vn.png, see art_texts.py)."""

import argparse
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_texts  # noqa: E402
from assetlib import ART, ensure_dir, workers  # noqa: E402


def sources():
    out = []
    for root, _, files in os.walk(ART):
        for n in files:
            if n.endswith(".svg"):
                out.append(os.path.relpath(os.path.join(root, n), ART))
    return sorted(out)


def rasterise_one(args):
    src, dst, svg = args
    newest = os.path.getmtime(src) if svg is None else max(os.path.getmtime(src), os.path.getmtime(art_texts.TABLE))
    if os.path.exists(dst) and os.path.getmtime(dst) >= newest:
        return None
    ensure_dir(dst)
    tmp = dst + ".tmp"
    if svg is not None:
        src = dst + ".svg"
        with open(src, "w", encoding="utf-8") as fh:
            fh.write(svg)
    r = subprocess.run(["rsvg-convert", "-f", "png", "-o", tmp, src], capture_output=True, text=True)
    if svg is not None:
        os.remove(src)
    if r.returncode != 0:
        return f"{src}: {r.stderr.strip()}"
    os.replace(tmp, dst)
    return None


def prune(work, keep):
    """Removes pictures whose SVG source is gone, so a stale picture cannot stand in for it."""
    top = os.path.join(work, "png")
    for root, _, files in os.walk(top):
        for n in files:
            p = os.path.join(root, n)
            if p not in keep:
                os.remove(p)


def language_jobs(src, base, table):
    """The other-language pictures of one source: (source, destination, localised SVG)."""
    with open(src, encoding="utf-8") as fh:
        svg = fh.read()
    if not art_texts.texts_of(svg, table):
        return []
    return [(src, base + suffix + ".png", art_texts.localise(svg, table, language))
            for suffix, language in art_texts.LANGUAGES.items()]


def rasterise(work):
    table = art_texts.load_table()
    jobs = []
    for s in sources():
        src, base = os.path.join(ART, s), os.path.join(work, "png", s[:-4])
        jobs.append((src, base + ".png", None))
        jobs += language_jobs(src, base, table)
    prune(work, {dst for _, dst, _ in jobs})
    # rsvg-convert is its own process: threads are enough to keep several busy
    with ThreadPoolExecutor(max_workers=workers()) as ex:
        errors = [e for e in ex.map(rasterise_one, jobs) if e]
    if errors:
        raise SystemExit("rasterise: " + "\n".join(errors))
    return len(jobs)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("work")
    n = rasterise(ap.parse_args().work)
    print(f"rasterise: {n} pictures")


if __name__ == "__main__":
    main()
