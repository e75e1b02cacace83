#!/usr/bin/python3
"""Writes every sound and music piece of the game into data/sfx/ and data/music/ from
tools/assets.txt (seeded: reruns reproduce the same bytes).

Usage: tools/sfx/make_sfx.py [--assets FILE] [--out DATA_DIR] [--only NAME ...] [--check]
       [--twice]
  --check  decodes what was written and reports level, length and loop seams
  --twice  writes everything a second time into a scratch folder and compares the bytes
Needs Debian's python3-numpy and vorbis-tools (oggenc, oggdec); run with /usr/bin/python3."""
import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import wave
import zlib

sys.dont_write_bytecode = True  # keep the source tree free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))  # the reader of the content list, shared with gfx/

import numpy as np  # noqa: E402

import action_sfx  # noqa: E402,F401  (registers generators)
import creature_sfx  # noqa: E402,F401
import music  # noqa: E402,F401
import world_sfx  # noqa: E402,F401
import assets  # noqa: E402
from dsp import RATE, fade, rng  # noqa: E402
from registry import GENERATORS  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CEILING = 10 ** (-1.0 / 20)  # no written sample goes above -1 dBFS: the encoder overshoots


def render(gen):
    x = np.asarray(gen.func(rng(gen.name)), dtype=np.float64)
    if not gen.loop:
        x = fade(x, 0.001, 0.005) if x.ndim == 1 else np.stack(
            [fade(x[:, c], 0.001, 0.005) for c in range(x.shape[1])], axis=1)
    peak = np.max(np.abs(x))
    if peak > CEILING:
        x = x * (CEILING / peak)
    return x


def write_wav(path, x, rate):
    pcm = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1 if x.ndim == 1 else x.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def encode(wav, dest, quality, serial, rate):
    cmd = ["oggenc", "-Q", "-q", str(quality), "--serial", str(serial), "-o", dest]
    if rate != RATE:
        cmd += ["--resample", str(rate)]  # music: a lower rate keeps it small in memory
    subprocess.run(cmd + [wav], check=True)


def make(entries, out, only=None):
    """Writes the listed files below `out`; returns the names that have no generator."""
    missing = []
    with tempfile.TemporaryDirectory() as tmp:
        for e in entries:
            path, name = e.path, e.name
            if only and name not in only:
                continue
            gen = GENERATORS.get(name)
            if gen is None:
                missing.append(path)
                continue
            dest = os.path.join(out, path)
            os.makedirs(os.path.dirname(dest), exist_ok=True)
            x = render(gen)
            if path.endswith(".wav"):
                write_wav(dest, x, RATE)
                continue
            wav = os.path.join(tmp, name + ".wav")
            serial = zlib.crc32(path.encode()) & 0x7FFFFFFF
            for _ in range(8):
                write_wav(wav, x, RATE)
                encode(wav, dest, gen.quality, serial, gen.rate)
                # sharp attacks come out of the codec louder than they went in
                peak = np.max(np.abs(decode(dest)[0]))
                if peak <= CEILING:
                    break
                x = x * (CEILING / peak) * 0.96
            print(f"  {path}", flush=True)
    return missing


def make_all(entries, out):
    """Writes everything into a scratch folder, then swaps it in: no stale sound survives a
    rename in the content list, and the game directory is never left half empty for long."""
    os.makedirs(out, exist_ok=True)
    stage = tempfile.mkdtemp(prefix=".sfx-", dir=out)
    try:
        missing = make(entries, stage)
        for sub in ("sfx", "music"):
            old, new = os.path.join(out, sub), os.path.join(stage, sub)
            if os.path.isdir(old):
                shutil.rmtree(old)
            if os.path.isdir(new):
                os.replace(new, old)
    finally:
        shutil.rmtree(stage, ignore_errors=True)
    return missing


def decode(path):
    """Samples (float, frames x channels) and rate of a written file, as the game reads it."""
    src = path
    tmp = None
    if path.endswith(".ogg"):
        fd, tmp = tempfile.mkstemp(suffix=".wav")
        os.close(fd)
        subprocess.run(["oggdec", "-Q", "-o", tmp, path], check=True)
        src = tmp
    try:
        with wave.open(src, "rb") as w:
            ch, rate = w.getnchannels(), w.getframerate()
            data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    finally:
        if tmp:
            os.remove(tmp)
    return data.reshape(-1, ch).astype(np.float64) / 32768.0, rate


def seam(x):
    """How much louder the jump across a loop's seam is than a typical step inside it."""
    steps = np.abs(np.diff(x, axis=0))
    typical = np.percentile(steps, 99, axis=0) + 1e-9
    jump = np.abs(x[0] - x[-1])
    return float(np.max(jump / typical))


def check(entries, out):
    """Prints one line per file; returns the number of problems found."""
    bad = 0
    for e in entries:
        path = e.path
        full = os.path.join(out, path)
        if not os.path.exists(full):
            print(f"MISSING {path}")
            bad += 1
            continue
        x, rate = decode(full)
        peak = 20 * np.log10(np.max(np.abs(x)) + 1e-12)
        rms = 20 * np.log10(np.sqrt(np.mean(x ** 2)) + 1e-12)
        gen = GENERATORS.get(e.name)
        loop = bool(gen and gen.loop)
        note = []
        if peak > -0.1:
            note.append("CLIPS")
        if loop and seam(x) > 1.0:
            note.append("SEAM")
        if rms < -40:
            note.append("QUIET")
        bad += bool(note)
        print(f"{path:28s} {len(x) / rate:6.2f}s {x.shape[1]}ch peak {peak:6.1f} rms {rms:6.1f}"
              f"{'  loop seam %.2f' % seam(x) if loop else ''}  {' '.join(note)}  [{e.layout}]")
    total = sum(os.path.getsize(os.path.join(dp, f)) for sub in ("sfx", "music")
                for dp, _, fs in os.walk(os.path.join(out, sub)) for f in fs)
    print(f"total {total / 1e6:.2f} MB in sfx/ and music/")
    return bad


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=assets.LIST)
    ap.add_argument("--out", default=os.path.join(ROOT, "data"))
    ap.add_argument("--only", nargs="*")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--twice", action="store_true")
    a = ap.parse_args()
    entries = assets.read(a.assets, assets.SOUNDS)
    missing = make(entries, a.out, set(a.only)) if a.only else make_all(entries, a.out)
    for path in missing:
        print(f"warning: no generator makes {path}", file=sys.stderr)
    status = 1 if missing else 0
    if a.check:
        status |= 1 if check(entries, a.out) else 0
    if a.twice:
        with tempfile.TemporaryDirectory() as again:
            make(entries, again, set(a.only or ()))
            for e in entries:
                first, second = os.path.join(a.out, e.path), os.path.join(again, e.path)
                if os.path.exists(first) and not filecmp.cmp(first, second, shallow=False):
                    print(f"DIFFERS on a second run: {e.path}")
                    status = 1
        print("second run compared")
    return status


if __name__ == "__main__":
    sys.exit(main())
