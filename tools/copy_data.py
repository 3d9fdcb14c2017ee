#!/usr/bin/python3
"""Copies assets/init_data/** verbatim into ROOT/init_data/ (value table, shop catalogue,
levels and maps).  tools/copy_data.py ROOT"""

import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetlib import ASSETS  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("root")
    root = ap.parse_args().root
    src = os.path.join(ASSETS, "init_data")
    n = 0
    for d, _, files in os.walk(src):
        for name in files:
            s = os.path.join(d, name)
            t = os.path.join(root, "init_data", os.path.relpath(s, src))
            os.makedirs(os.path.dirname(t), exist_ok=True)
            shutil.copyfile(s, t)
            n += 1
    print(f"copy_data: {n} files")


if __name__ == "__main__":
    main()
