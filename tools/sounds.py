#!/usr/bin/python3
"""Sounds: the effects of assets/sounds/recipes.txt rendered with sox, and the three music
loops composed here (bass, strummed chords and a tune over a chord progression, rendered
with numpy; the tails of the last notes wrap round to the start, so a loop has no seam).
Each file is encoded in the format its extension says: .ogg with oggenc, .mp3 with lame,
.wav as 16-bit PCM.

  tools/sounds.py WORK ROOT"""

import argparse
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetlib import ASSETS, ensure_dir, pmap, read_looping_sounds, read_sounds  # noqa: E402

RATE = 44100
# effects are normalised to this peak unless their recipe asks for another ("@-8")
DEFAULT_PEAK_DB = -3.0
NOTE = {n: i for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def hz(name):
    """'A4' -> 440.0"""
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((NOTE[pitch] + 12 * (octave + 1) - 69) / 12)


CHORDS = {
    "G": ["G2", "B3", "D4", "G4"], "C": ["C3", "C4", "E4", "G4"], "D": ["D3", "A3", "D4", "F#4"],
    "Em": ["E2", "B3", "E4", "G4"], "A": ["A2", "A3", "C#4", "E4"], "Bm": ["B2", "B3", "D4", "F#4"],
    "Am": ["A2", "A3", "C4", "E4"], "F": ["F2", "A3", "C4", "F4"], "E": ["E2", "G#3", "B3", "E4"],
}

SONGS = {
    # name: tempo, chords (one a bar), tune (note or '-' per eighth), voice of the tune
    "music_alaska": (96, "G C D G Em C D G",
                     "D4 G4 B4 D5 B4 G4 A4 B4 C5 - E5 - D5 C5 B4 A4 D5 - F#4 A4 D5 C5 B4 A4 G4 - B4 - G4 - - - "
                     "E4 G4 B4 E5 D5 B4 G4 E4 C5 - E5 - G5 E5 C5 - A4 - D5 - C5 - A4 F#4 G4 - - - - - - -",
                     "square"),
    "music_loop4": (110, "D G A D Bm G A D",
                     "A4 - D5 - F#5 - E5 D5 B4 - D5 - G5 - F#5 E5 E5 - C#5 - A4 - B4 C#5 D5 - - - A4 - - - "
                     "B4 - D5 - F#5 - D5 B4 G4 - B4 - D5 - E5 D5 C#5 - E5 - A5 - G5 E5 D5 - - - - - - -",
                     "triangle"),
    "music_oregon": (120, "Am F G Am Am F E Am C G Am E Am F E Am",
                     "A4 C5 E5 - D5 C5 A4 - F4 A4 C5 - A4 - F4 - G4 B4 D5 - B4 - G4 - A4 - E4 - A4 - - - "
                     "E5 - D5 C5 B4 A4 C5 - A4 - F4 A4 C5 - D5 - E5 - G#4 - B4 - E5 - C5 B4 A4 - - - E4 - "
                     "C5 - E5 - G5 - E5 C5 B4 - D5 - G5 - D5 B4 A4 C5 E5 - A5 - E5 C5 B4 - G#4 - B4 - E5 - "
                     "A4 - C5 - A4 F4 A4 C5 E5 - D5 C5 B4 - G#4 - E4 - G#4 B4 A4 - - - - - - -",
                     "square"),
}


def tone(freq, dur, kind, n, decay):
    t = np.arange(n) / RATE
    env = np.exp(-t * decay) * np.minimum(1, t / 0.005)
    if kind == "pluck":
        harm = [(1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12), (5, 0.06)]
    elif kind == "square":
        harm = [(1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14)]
    elif kind == "triangle":
        harm = [(1, 1.0), (3, 0.11), (5, 0.04)]
    else:
        harm = [(1, 1.0), (2, 0.3)]
    sig = sum(a * np.sin(2 * np.pi * freq * h * t) * np.exp(-t * decay * (h - 1) * 0.5) for h, a in harm)
    release = np.clip((dur + 0.05 - t) / 0.05, 0, 1)
    return sig * env * release


def compose(name):
    bpm, chords, tune, lead = SONGS[name]
    beat = 60.0 / bpm
    bars = chords.split()
    total = int(round(len(bars) * 4 * beat * RATE))
    tail = int(2.0 * RATE)
    out = np.zeros(total + tail)

    def add(start, dur, freq, kind, gain, decay):
        s = int(round(start * RATE))
        n = int((dur + 1.5) * RATE)
        out[s:s + n] += gain * tone(freq, dur, kind, n, decay)[: len(out) - s]

    for b, ch in enumerate(bars):
        notes = CHORDS[ch]
        t0 = b * 4 * beat
        for k in range(4):  # bass on root and fifth, chords strummed on the off-beats
            bass = hz(notes[0]) * (1.5 if k % 2 else 1.0)
            add(t0 + k * beat, beat * 0.9, bass, "sine", 0.32, 3.0)
            for j, nn in enumerate(notes[1:]):
                add(t0 + (k + 0.5) * beat + j * 0.012, beat * 0.4, hz(nn), "pluck", 0.07, 6.0)
        add(t0, beat * 0.05, 2000, "noise", 0.0, 1.0)
    eighth = beat / 2
    steps = tune.split()
    for i, nn in enumerate(steps):
        if nn == "-":
            continue
        dur = eighth
        j = i + 1
        while j < len(steps) and steps[j] == "-":
            dur += eighth
            j += 1
        add(i * eighth, dur * 0.95, hz(nn), lead, 0.12, 2.5)
    # a soft shaker on every eighth keeps the pulse
    rng = np.random.default_rng(len(name))
    for i in range(int(len(bars) * 8)):
        s = int(round(i * eighth * RATE))
        n = int(0.05 * RATE)
        out[s:s + n] += rng.standard_normal(n) * np.exp(-np.arange(n) / (0.01 * RATE)) * (0.03 if i % 2 else 0.05)
    loop = out[:total].copy()
    loop[:tail] += out[total:]
    loop *= 0.8 / max(1e-9, np.abs(loop).max())
    return loop


def read_wav(path):
    with wave.open(path, "rb") as w:
        return np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32767


def close_loop(samples, fade=0.03):
    """Folds the last `fade` seconds over the first, so the end runs on into the start."""
    n = int(fade * RATE)
    ramp = np.linspace(0, 1, n)
    out = samples[:-n].copy()
    out[:n] = samples[:n] * ramp + samples[-n:] * (1 - ramp)
    return out


def write_wav(path, samples):
    data = (np.clip(samples, -1, 1) * 32767).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def run(cmd):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise SystemExit(f"sounds: {' '.join(cmd)}: {r.stderr.strip()}")


EFFECTS = {"lowpass", "highpass", "bandpass", "fade", "tremolo", "gain", "vol"}


def with_headroom(seg):
    """Lowers the synthesised signal before its first effect: sox clips at full scale inside
    its chain, and filters ring above it. The level is set once at the end."""
    for i, tok in enumerate(seg):
        if tok in EFFECTS:
            return seg[:i] + ["gain", "-10"] + seg[i:]
    return seg + ["gain", "-10"]


def read_recipes():
    recipes = {}
    with open(os.path.join(ASSETS, "sounds", "recipes.txt"), encoding="utf-8") as fh:
        for raw in fh:
            s = raw.strip()
            if s and not s.startswith("#"):
                name, args = s.split(":", 1)
                level = DEFAULT_PEAK_DB
                if " @" in args:
                    args, level = args.rsplit(" @", 1)
                    level = float(level)
                recipes[name.strip()] = ([seg.split() for seg in args.split(" ; ")], level)
    return recipes


def encode(wav, dst):
    ensure_dir(dst)
    ext = os.path.splitext(dst)[1]
    if ext == ".ogg":
        run(["oggenc", "-Q", "-q", "4", "-o", dst, wav])
    elif ext == ".mp3":
        run(["lame", "--quiet", "-V", "4", wav, dst])
    elif ext == ".wav":
        run(["sox", wav, "-b", "16", dst])
    else:
        raise SystemExit(f"sounds: no encoder for {dst}")


def make_one(args):
    name, recipe, loop, root = args
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "out.wav")
        base = os.path.splitext(os.path.basename(name))[0]
        if base in SONGS:
            write_wav(wav, compose(base))
        else:
            segments, peak = recipe
            segs = []
            for i, seg in enumerate(segments):
                p = os.path.join(tmp, f"s{i}.wav")
                run(["sox", "-n", "-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32", p]
                    + with_headroom(seg))
                segs.append(p)
            run(["sox"] + segs + ["-b", "16", wav, "norm", str(peak)])
            if loop:
                looped = close_loop(read_wav(wav))
                if name.endswith(".mp3"):
                    # an MP3 decoder may add the encoder's silence at either end: the loop
                    # reaches zero at its seam so that silence cannot click
                    n = int(0.006 * RATE)
                    looped[:n] *= np.linspace(0, 1, n)
                    looped[-n:] *= np.linspace(1, 0, n)
                    # one frame of silence keeps the fade out of the encoder's last, cut frame
                    looped = np.concatenate([looped, np.zeros(1152)])
                write_wav(wav, looped)
        encode(wav, os.path.join(root, name))
    return name


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("work")
    ap.add_argument("root")
    args = ap.parse_args()
    recipes = read_recipes()
    loops = set(read_looping_sounds())
    jobs = []
    for name in read_sounds():
        base = os.path.splitext(os.path.basename(name))[0]
        if base not in SONGS and name not in recipes:
            raise SystemExit(f"sounds: no recipe for {name}")
        jobs.append((name, recipes.get(name), name in loops, args.root))
    # the music takes longest: start it first
    jobs.sort(key=lambda j: j[1] is not None)
    done = pmap(make_one, jobs)
    print(f"sounds: {len(done)} files")


if __name__ == "__main__":
    main()
