#!/usr/bin/env python3
"""Records the bot's run of shipped levels of different kinds and replays each
through the game's command line: the replay must end with the recorded result
and exit status, every recorded state matching. A replay with one input moved
must stop at the step where it diverges; one from another version must say the
game has changed; a broken replay file must be refused with a line naming it.
A scripted walk through the whole game must leave a replay of every level it
played, reached from home, the map or a restart, and each must replay the same.

usage: check_replays.py OZZARD WALK_SCRIPT
"""

import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

OZZARD = sys.argv[1]
WALK = sys.argv[2]
# The levels the walk plays: won from the map, restarted and left, a classic run.
WALKED = ["level1", "level1", "classic"]
failures = []

# Animals, dark gold, lava, the dragon and a classic level.
LEVELS = [("animals", ["--level", "6"]), ("dark gold", ["--level", "21"]),
          ("lava", ["--level", "101"]), ("the dragon", ["--level", "120"]),
          ("classic", ["--classic", "1"])]
SEED = "21"


def ozzard(args, replays):
    env = dict(os.environ, OZZARD_REPLAY_DIR=replays)
    env.pop("OZZARD_WRITABLE_DIR", None)
    return subprocess.run([OZZARD] + args, env=env, capture_output=True, text=True, timeout=300)


def recorded_in(folder):
    names = sorted(name for name in os.listdir(folder) if name.startswith("replay-"))
    return [os.path.join(folder, name) for name in names]


def record_and_replay(kind, level, workdir):
    folder = os.path.join(workdir, kind.replace(" ", "-"))
    os.makedirs(folder)
    played = ozzard(level + ["--headless", "--autoplay", "--seed", SEED], folder)
    files = recorded_in(folder)
    if len(files) != 1:
        return [f"{kind}: the run left {len(files)} replays\n{played.stderr}"]
    replay = files[0]
    with open(replay) as source:
        lines = source.read().splitlines()
    states = sum(1 for line in lines if line.startswith("state "))
    again = ozzard(["--replay", replay], folder)
    problems = []
    # The bot's line goes on with the level's targets and purse: "won gold 661/600 ...".
    result = " ".join(played.stdout.split()[:3])
    if again.returncode != played.returncode:
        problems.append(f"{kind}: the replay exits {again.returncode}, the run {played.returncode}"
                        f"\n{again.stderr}")
    if again.stdout.strip() != result:
        problems.append(f"{kind}: the replay ends {again.stdout.strip()!r}, the run {result!r}")
    if f"matched at all {states} recorded states" not in again.stderr:
        problems.append(f"{kind}: not all {states} states matched\n{again.stderr}")
    if len(recorded_in(folder)) != 1:
        problems.append(f"{kind}: replaying recorded another replay")
    return problems, lines


def replay_the_walk(workdir):
    folder = os.path.join(workdir, "walk")
    os.makedirs(folder)
    walked = ozzard(["--script", WALK, "--headless", "--seed", SEED], folder)
    if walked.returncode != 0:
        return [f"the walk failed: {walked.stderr}"]
    files = recorded_in(folder)
    # Names sort by the time written, then the level: compared as a set.
    levels = sorted(re.search(r"-(level\d+|classic)\d*-", os.path.basename(name)).group(1)
                    for name in files)
    problems = []
    keys = [name for name in files if " key-down " in open(name).read()]
    if not keys:
        problems.append("the walk's shot and power-up by key were not recorded")
    if levels != sorted(WALKED):
        problems.append(f"the walk recorded {levels}, it played {sorted(WALKED)}\n{walked.stderr}")
    for replay in files:
        with open(replay) as source:
            lines = source.read().splitlines()
        states = sum(1 for line in lines if line.startswith("state "))
        status = int(next(line for line in lines if line.startswith("end ")).split()[2])
        again = ozzard(["--replay", replay], folder)
        if again.returncode != status or f"matched at all {states} recorded states" not in again.stderr:
            problems.append(f"the walk's {os.path.basename(replay)}: exit {again.returncode}, "
                            f"recorded {status}\n{again.stderr}")
    return problems


def moved_tap(lines):
    """The replay with its first shot (the third tap: shop, quest, shot) a second
    later, and the step that tap had."""
    taps = [i for i, line in enumerate(lines) if line.startswith("input ")]
    shot = taps[4:6]
    step = int(lines[shot[0]].split()[1])
    edited = list(lines)
    for i in shot:
        words = edited[i].split()
        words[1] = str(step + 60)
        edited[i] = " ".join(words)
    # Inputs stay in step order.
    inputs = sorted((edited[i] for i in taps), key=lambda line: int(line.split()[1]))
    others = [line for i, line in enumerate(edited) if i not in set(taps)]
    end = others.index(next(line for line in others if line.startswith("end ")))
    return others[:end] + inputs + others[end:], step


with tempfile.TemporaryDirectory() as workdir:
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        runs = {kind: pool.submit(record_and_replay, kind, level, workdir)
                for kind, level in LEVELS}
        walk = pool.submit(replay_the_walk, workdir)
    recorded = {}
    for kind, run in runs.items():
        outcome = run.result()
        if isinstance(outcome, list):
            failures += outcome
        else:
            failures += outcome[0]
            recorded[kind] = outcome[1]
    failures += walk.result()

    if "animals" in recorded:
        edited, step = moved_tap(recorded["animals"])
        for version, says in [(None, "diverges at step"),
                              ("0.0.1", "the game has changed since")]:
            text = edited if version is None else [
                f"version {version}" if line.startswith("version ") else line for line in edited]
            path = os.path.join(workdir, "edited.txt")
            with open(path, "w") as out:
                out.write("\n".join(text) + "\n")
            done = ozzard(["--replay", path], workdir)
            if done.returncode != 3 or says not in done.stderr:
                failures.append(f"moved tap (version {version}): exit {done.returncode}, "
                                f"wanted 3 and {says!r}\n{done.stderr}")
            # Caught at the first state after the tap's old step.
            at = re.search(r"diverges at step (\d+)", done.stderr)
            if at is None or not step < int(at.group(1)) <= step + 60:
                failures.append(f"moved tap at step {step}: {done.stderr}")

    header = "ozzard-replay 1\nversion 0.1\nlevel arcade 6\nseed 1\n"
    broken = [
        ("not a replay", "hello\n", "line 1: not a replay"),
        ("an empty file", "", "ends inside its header"),
        ("no end", header + "input 0 touch-began 0 640 384\n", "without its \"end\" line"),
        ("a touch at nan", header + "input 0 touch-began 0 nan 384\nend 1 0 won\n", "line 5"),
        ("a malformed host answer", header.replace("ozzard-replay 1", "ozzard-replay 2") +
         "host 0 purchase taken\nend 1 0 won\n", "line 5: expected \"host <step>"),
        ("a level 0", header.replace("arcade 6", "arcade 0") + "end 1 0 won\n", "line 3"),
        ("a level that is not shipped", header.replace("arcade 6", "arcade 9999") +
         "end 1 0 won\n", "could not be played"),
    ]
    for name, text, says in broken:
        path = os.path.join(workdir, "broken.txt")
        with open(path, "w") as out:
            out.write(text)
        done = ozzard(["--replay", path], workdir)
        if done.returncode != 2 or says not in done.stderr:
            failures.append(f"{name}: exit {done.returncode}, wanted 2 and {says!r}\n{done.stderr}")
    done = ozzard(["--replay", os.path.join(workdir, "missing.txt")], workdir)
    if done.returncode != 2 or "missing.txt: cannot be read" not in done.stderr:
        failures.append(f"a missing file: exit {done.returncode}\n{done.stderr}")

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
