#!/usr/bin/python3
"""Builds one stage of the asset root from the sources in assets/:
  art    - rasterise the SVGs, pack the sprite sheets, write the picture files, trace the
           physics bodies, build the skeletons and the armature exports
  fonts  - the TrueType copy and the bitmap fonts
  sounds - the effects and the music loops
  data   - copy assets/init_data/ into the root
  tools/build_assets.py STAGE WORK ROOT"""

import argparse
import os
import subprocess
import sys
import time

TOOLS = os.path.dirname(os.path.abspath(__file__))

STAGES = {
    "art": [["rasterise.py", "{work}"], ["pack_sheets.py", "{work}", "{root}"], ["make_bodies.py", "{work}", "{root}"],
            ["make_spine.py", "{work}", "{root}"], ["make_armatures.py", "{work}", "{root}"]],
    "fonts": [["make_fonts.py", "{root}"]],
    "sounds": [["sounds.py", "{work}", "{root}"]],
    "data": [["copy_data.py", "{root}"]],
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("stage", choices=sorted(STAGES))
    ap.add_argument("work")
    ap.add_argument("root")
    args = ap.parse_args()
    os.makedirs(args.work, exist_ok=True)
    os.makedirs(args.root, exist_ok=True)
    t0 = time.time()
    for step in STAGES[args.stage]:
        cmd = [sys.executable, os.path.join(TOOLS, step[0])] + [a.format(work=args.work, root=args.root)
                                                                 for a in step[1:]]
        if subprocess.run(cmd).returncode != 0:
            sys.exit(f"build_assets: {args.stage}: {step[0]} failed")
    print(f"build_assets: {args.stage} done in {time.time() - t0:.1f} s")


if __name__ == "__main__":
    main()
