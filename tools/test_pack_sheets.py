#!/usr/bin/python3
"""The sheet packer's clean-up must delete what an older build left in the sheet folder
and nothing else: a sheet the manifest dropped (with its atlas), one dropped from a
sub-folder (and the folder it leaves empty), while the sheets still built, another
file in the folder and every file outside it stay.

  tools/test_pack_sheets.py"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pack_sheets import remove_stale_sheets  # noqa: E402

BUILT = ["tmp0", "tmp2", "tmp2_lang_vn", "bg_ingame/bg_above_1"]
STALE = ["tmp1_lang_vn", "old_sheet", "gone/bg_gone"]
# Left alone: not a sheet's file, or not in the sheet folder.
OTHERS = ["plist/notes.txt", "tmp1_lang_vn.png", "items/old_sheet.plist", "old_sheet.png"]


def touch(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as fh:
        fh.write(b"x")


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        for sheet in BUILT + STALE:
            for ext in (".plist", ".png"):
                touch(os.path.join(root, "plist", sheet + ext))
        for other in OTHERS:
            touch(os.path.join(root, other))
        removed = remove_stale_sheets(root, set(BUILT))
        expected = sorted(s + ext for s in STALE for ext in (".plist", ".png"))
        if removed != expected:
            failures.append(f"removed {removed}, expected {expected}")
        for sheet in BUILT:
            for ext in (".plist", ".png"):
                if not os.path.exists(os.path.join(root, "plist", sheet + ext)):
                    failures.append(f"a sheet still built went: plist/{sheet}{ext}")
        for sheet in STALE:
            for ext in (".plist", ".png"):
                if os.path.exists(os.path.join(root, "plist", sheet + ext)):
                    failures.append(f"a stale sheet stayed: plist/{sheet}{ext}")
        for other in OTHERS:
            if not os.path.exists(os.path.join(root, other)):
                failures.append(f"a file that is no sheet of the folder went: {other}")
        if os.path.exists(os.path.join(root, "plist", "gone")):
            failures.append("the folder the stale sheet left empty stayed")
        if not os.path.isdir(os.path.join(root, "plist", "bg_ingame")):
            failures.append("the folder of a sheet still built went")
        if remove_stale_sheets(root, set(BUILT)):
            failures.append("a second clean-up found more to remove")
    for f in failures:
        print("test_pack_sheets:", f)
    if failures:
        sys.exit(1)


if __name__ == "__main__":
    main()
