#!/usr/bin/env python3
"""Runs the game's command line at its edges: numbers out of range, a snapshot
that cannot be written, and levels whose shared files are missing or cut short.
Each run must end at once with its status and a line naming what was wrong, and
leave no temporary folder behind. A run given a seed must replay the same way
whenever it is started.

usage: check_command_line.py OZZARD ASSET_ROOT
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

OZZARD, ASSETS = sys.argv[1], sys.argv[2]
failures = []


def damaged_root(workdir, damage):
    """A copy of the asset root with some files removed (None) or replaced.
    A copy, not links: the game refuses files that resolve outside its root."""
    root = os.path.join(workdir, "assets")
    shutil.copytree(ASSETS, root)
    for path, content in damage.items():
        os.remove(os.path.join(root, path))
        if content is not None:
            with open(os.path.join(root, path), "wb") as out:
                out.write(content)
    return root


def truncated(path):
    with open(os.path.join(ASSETS, path), "rb") as source:
        data = source.read()
    return data[: len(data) // 2]


def run(name, args, status, says, damage=None):
    with tempfile.TemporaryDirectory() as workdir:
        env = dict(os.environ, TMPDIR=workdir)
        env.pop("OZZARD_WRITABLE_DIR", None)
        if damage is not None:
            env["OZZARD_ASSET_ROOT"] = damaged_root(workdir, damage)
        try:
            done = subprocess.run([OZZARD] + args, env=env, capture_output=True, text=True,
                                  timeout=120)
        except subprocess.TimeoutExpired:
            failures.append(f"{name}: still running after 120 s")
            return
        output = done.stdout + done.stderr
        if done.returncode != status:
            failures.append(f"{name}: exit {done.returncode}, wanted {status}\n{output}")
        if says not in output:
            failures.append(f"{name}: output lacks {says!r}\n{output}")
        left = [entry for entry in os.listdir(workdir) if entry.startswith("ozzard-headless-")]
        if left:
            failures.append(f"{name}: left {left} behind")


USAGE = "usage: ozzard"
LEVEL = ["--level", "3", "--headless", "--autoplay"]
cases = [
    ("a level beyond int", ["--level", "99999999999999999999", "--headless", "--autoplay"], 2,
     USAGE),
    ("a level that wraps to 1", ["--level", "4294967297", "--headless", "--autoplay"], 2, USAGE),
    ("level 0", ["--level", "0", "--headless", "--autoplay"], 2, USAGE),
    ("a seed beyond 32 bits", ["--seed", "4294967296"] + LEVEL, 2, USAGE),
    ("a negative seed", ["--seed", "-1"] + LEVEL, 2, USAGE),
    ("a snapshot time that is not a number",
     ["--level", "1", "--headless", "--snapshot", "x.png", "--at", "nan"], 2, USAGE),
    ("a snapshot time past any level",
     ["--level", "1", "--headless", "--snapshot", "x.png", "--at", "1e30"], 2, USAGE),
    ("a snapshot that cannot be written",
     ["--level", "1", "--headless", "--snapshot", "/nonexistent/folder/x.png", "--at", "0.5"], 2,
     "/nonexistent/folder/x.png"),
    ("a level file that does not exist", ["--level", "9999", "--headless", "--autoplay"], 2,
     "could not be played"),
    ("no value table", LEVEL, 2, "init_data/value_table.xml",
     {"init_data/value_table.xml": None}),
    ("a value table cut short", LEVEL, 2, "init_data/value_table.xml",
     {"init_data/value_table.xml": truncated("init_data/value_table.xml")}),
    ("no body file", LEVEL, 2, "tmp_dig_tool.json", {"tmp_dig_tool.json": None}),
    ("a body file cut short", LEVEL, 2, "tmp_dig_tool.json",
     {"tmp_dig_tool.json": truncated("tmp_dig_tool.json")}),
    ("no level sheet", LEVEL, 2, "plist/tmp1.plist", {"plist/tmp1.plist": None}),
    ("a level sheet cut short", LEVEL, 2, "plist/tmp2.plist",
     {"plist/tmp2.plist": truncated("plist/tmp2.plist")}),
    ("a classic level without its sheet", ["--classic", "2", "--headless", "--autoplay"], 2,
     "plist/tmp0.plist", {"plist/tmp0.plist": None}),
]
for case in cases:
    run(*case)

# Seeds once followed the clock's second: runs a second apart must agree too.
seeded = ["--level", "50", "--headless", "--autoplay", "--seed", "1"]
outcomes = []
for attempt in range(3):
    if attempt:
        time.sleep(1.1)
    done = subprocess.run([OZZARD] + seeded, capture_output=True, text=True, timeout=300)
    outcomes.append((done.returncode, done.stdout))
if len(set(outcomes)) != 1:
    failures.append(f"level 50 seed 1 ended differently: {outcomes}")

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
