#!/usr/bin/python3
"""The asset check must catch what it is there for: a copy of a built root with one
picture and one picture's Vietnamese form removed, one frame pushed outside its texture, one font glyph missing, one sound
in the wrong format, a loop that clicks at its seam, one physics body gone, a skeleton animation and attachment renamed
and an armature movement dropped must fail naming each of them.

  tools/test_check_assets.py ROOT"""

import json
import os
import plistlib
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_assets import check  # noqa: E402


def mirror(src, dst):
    """Links every file of src into dst, so damaging dst leaves the real root alone."""
    for d, _, files in os.walk(src):
        out = os.path.join(dst, os.path.relpath(d, src))
        os.makedirs(out, exist_ok=True)
        for n in files:
            os.symlink(os.path.join(d, n), os.path.join(out, n))


def replace(path, data):
    os.remove(path)
    with open(path, "wb") as fh:
        fh.write(data)


def main():
    root = os.path.abspath(sys.argv[1])
    failures = []
    if check(root):
        failures.append("the built root itself does not pass")
    with tempfile.TemporaryDirectory() as tmp:
        mirror(root, tmp)
        os.remove(os.path.join(tmp, "items", "item_104_s.png"))
        os.remove(os.path.join(tmp, "dialogs", "text_saveme_vn.png"))
        plist = os.path.join(tmp, "plist", "tmp1.plist")
        with open(plist, "rb") as fh:
            doc = plistlib.load(fh)
        doc["frames"]["bomno_03.png"]["frame"] = "{{4000,4000},{220,220}}"
        replace(plist, plistlib.dumps(doc))
        fnt = os.path.join(tmp, "fonts", "font_shop.fnt")
        with open(fnt, encoding="utf-8") as fh:
            lines = [ln for ln in fh if not ln.startswith("char id=55 ")]
        replace(fnt, "".join(lines).encode())
        replace(os.path.join(tmp, "sounds", "win.mp3"), b"not a sound at all")
        # a loop cut off mid-tone: it ends far from where it starts
        subprocess.run(["sox", "-n", "-r", "44100", "-c", "1", "-b", "16", os.path.join(tmp, "cut.wav"), "synth", "1.0125",
                        "square", "40"], check=True)
        os.remove(os.path.join(tmp, "sounds", "mushroom_sleeping.wav"))
        os.rename(os.path.join(tmp, "cut.wav"), os.path.join(tmp, "sounds", "mushroom_sleeping.wav"))
        body = os.path.join(tmp, "tmp_dig_tool.json")
        with open(body, encoding="utf-8") as fh:
            text = fh.read().replace('"item_203.png"', '"item_999.png"')
        replace(body, text.encode())
        skel = os.path.join(tmp, "spine", "ozzard", "maincharNormal.json")
        with open(skel, encoding="utf-8") as fh:
            text = fh.read().replace('"keo vat nang"', '"keo vat manh"').replace('"sheriff"', '"cowboy"')
        replace(skel, text.encode())
        export = os.path.join(tmp, "dongho", "dongho.ExportJson")
        with open(export, encoding="utf-8") as fh:
            doc = json.load(fh)
        doc["animation_data"][0]["mov_data"] = doc["animation_data"][0]["mov_data"][:2]
        replace(export, json.dumps(doc).encode())
        errors = "\n".join(check(tmp))
    for needle in ("items/item_104_s.png", "dialogs/text_saveme_vn.png", "bomno_03.png", "font_shop.fnt", "win.mp3", "item_203.png",
                   "'keo vat nang'", "'sheriff'", "dongho.ExportJson", "mushroom_sleeping.wav"):
        if needle not in errors:
            failures.append(f"a damaged {needle} went unnoticed")
    for f in failures:
        print("test_check_assets:", f)
    if failures:
        sys.exit(1)
    print("test_check_assets: 1 passed, 0 failed")


if __name__ == "__main__":
    main()
