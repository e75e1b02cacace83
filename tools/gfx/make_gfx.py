#!/usr/bin/python3
"""Writes every picture of the game into data/gfx/ from tools/assets.txt (seeded: reruns
reproduce the same bytes).

Usage: tools/gfx/make_gfx.py [--assets FILE] [--out DATA_DIR]
Needs Debian's python3-pil and python3-numpy (run with /usr/bin/python3)."""
import argparse
import os
import shutil
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))  # the reader of the content list, shared with sfx/

import assets  # noqa: E402
import creatures  # noqa: E402,F401  (each module registers the pictures it draws)
import font  # noqa: E402,F401
import general  # noqa: E402,F401
import icons  # noqa: E402,F401
import items  # noqa: E402,F401
import objects  # noqa: E402,F401
import ui  # noqa: E402,F401
from gfxlib import save_png, save_sidecar  # noqa: E402
from registry import GENERATORS, Request  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def unmatched(entries):
    """Where the list and the generator table disagree: a listed picture that nothing draws,
    or a generator of a picture the list does not name (a renamed or dropped entry)."""
    listed = {e.path for e in entries if e.kind in ("picture", "strip", "icon")}
    made = set(GENERATORS)
    return (["no generator draws %s: add one to the table of its folder's module" % p
             for p in sorted(listed - made)]
            + ["a generator draws %s, which the content list does not name" % p
               for p in sorted(made - listed)])


def build(assets_path, out):
    """Writes every listed picture and its sidecar; returns the written paths and the places
    where a picture and its sidecar line disagree. Raises assets.ListError, before anything
    is written, when the list and the generators do not match one to one."""
    entries = assets.read(assets_path, assets.GFX)
    faults = unmatched(entries)
    if faults:
        raise assets.ListError("\n".join(faults))
    gfx = os.path.join(out, "gfx")
    if os.path.isdir(gfx):
        shutil.rmtree(gfx)  # the folder is entirely ours: no stale pictures survive
    listing = {e.path: e for e in entries}
    sidecars = {e.path for e in entries if e.kind == "sidecar"}
    written = set()
    problems = []
    for e in entries:
        if e.kind == "sidecar":
            continue
        pic = GENERATORS[e.path](Request(e, listing))
        save_png(pic.img, out, e.path)
        written.add(e.path)
        if pic.frames != e.frames:
            problems.append("%s: list says %d frames, picture has %d" % (e.path, e.frames, pic.frames))
        layout = listing.get(e.sidecar)
        if pic.frames > 1 or layout is not None:
            frames = pic.frames
            if layout is not None and layout.frames != frames:
                problems.append("%s: list says %d frames, picture has %d" % (e.sidecar, layout.frames, frames))
            # A listed sidecar says exactly what the list gives (the loader's defaults fill
            # in the rest); an unlisted one gets the generator's own values.
            if layout is not None:
                center, speed = layout.center, layout.speed
            else:
                center, speed = pic.center, pic.speed
            save_sidecar(out, e.path, frames, center, speed)
            written.add(e.sidecar)
            if layout is None:
                problems.append("strip without a listed sidecar: " + e.path)
    for txt in sorted(sidecars - written):
        problems.append("sidecar listed for no picture: " + txt)
    return written, problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=assets.LIST)
    ap.add_argument("--out", default=os.path.join(ROOT, "data"))
    args = ap.parse_args()
    try:
        written, problems = build(args.assets, args.out)
    except assets.ListError as err:
        print("error: %s" % err, file=sys.stderr)
        return 1
    for p in problems:
        print("error:", p, file=sys.stderr)
    print("%d files written under %s" % (len(written), os.path.join(args.out, "gfx")))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
