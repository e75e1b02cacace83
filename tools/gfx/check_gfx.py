#!/usr/bin/python3
"""Checks data/gfx the way the game will read it; exits non-zero on the first kind of fault.

- every gfx/ file of tools/assets.txt exists, pictures are PNGs of the listed size;
- strips divide evenly into the frame count of their sidecar, sidecars hold sane keys;
- the font map, scanned the way the game's font loader scans it, yields every printable
  Latin-1 code with glyph and map of one size;
- tile textures are opaque or (sea, shallows) partly clear and wrap without seams;
- transition masks are opaque at their listed corners and clear at the others;
- with --twice: a second run of make_gfx.py into a scratch folder gives the same bytes.

Usage: check_gfx.py [--twice]"""
import filecmp
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

sys.dont_write_bytecode = True  # keep the source tree free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))  # the reader of the content list
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "data")

import assets  # noqa: E402
from font import CODES  # noqa: E402
from general import link_of  # noqa: E402

faults = []


def fault(msg):
    faults.append(msg)


def rgba(path):
    return np.asarray(Image.open(path).convert("RGBA"))


def read_sidecar(path):
    keys = {}
    for line in open(path, encoding="latin-1"):
        line = line.split(";")[0].strip()
        if "=" in line:
            k, v = line.split("=", 1)
            keys[k.strip().lower()] = v.strip()
    return keys


def check_listed(entries):
    for e in entries:
        path = os.path.join(DATA, e.path)
        if not os.path.exists(path):
            fault("missing: " + e.path)
            continue
        if e.kind == "sidecar":
            keys = read_sidecar(path)
            try:
                frames = int(keys.get("frames", "1"))
                cx, cy = (float(v) for v in keys.get("center", "0.5,0.5").split(","))
                float(keys.get("speed", "1"))
            except ValueError:
                fault("unreadable sidecar: " + e.path)
                continue
            png = os.path.splitext(path)[0] + ".png"
            if os.path.exists(png):
                w = Image.open(png).width
                if frames < 1 or w % frames:
                    fault("%s: width %d does not split into %d frames" % (e.path, w, frames))
            if not (0 <= cx <= 1 and 0 <= cy <= 1):
                fault("%s: handle outside the frame" % e.path)
            continue
        if e.kind not in ("picture", "strip", "icon"):
            continue
        with open(path, "rb") as f:
            if f.read(8) != b"\x89PNG\r\n\x1a\n":
                fault("not a PNG: " + e.path)
                continue
        img = Image.open(path)
        if e.w and e.h and e.path not in ("gfx/font.png", "gfx/font d.png"):
            fw = img.width // max(1, e.frames)
            if (fw, img.height) != (e.w, e.h):
                fault("%s: frame %dx%d, list says %dx%d" % (e.path, fw, img.height, e.w, e.h))


def scan_font(map_px, pic_px):
    """The game's scan: returns {code: (cell width, cell height, first inked row)}."""
    h, w = map_px.shape[:2]
    wide = w >= h
    a = b = 0
    cells = {}
    while True:
        code = int(map_px[b, a, 0])
        cw = 0
        while a + cw < w and map_px[b, a + cw, 3] and map_px[b, a + cw, 0] == code:
            cw += 1
        ch = 0
        while b + ch < h and map_px[b + ch, a, 3] and map_px[b + ch, a, 0] == code:
            ch += 1
        if cw and ch:
            inked = np.nonzero(pic_px[b:b + ch, a:a + cw, 3].any(axis=1))[0]
            cells[code] = (cw, ch, int(inked[0]) if len(inked) else 0)
        x = a + cw
        while x < w and not map_px[b, x, 3]:
            x += 1
        if x >= w and wide:
            return cells
        na = x if x < w else a
        y = b + ch
        while y < h and not map_px[y, a, 3]:
            y += 1
        if y >= h and not wide:
            return cells
        nb = y if y < h else b
        if (na, nb) == (a, b):
            return cells
        a, b = na, nb


def check_font():
    pic = rgba(os.path.join(DATA, "gfx/font.png"))
    cmap = rgba(os.path.join(DATA, "gfx/font d.png"))
    if pic.shape != cmap.shape:
        fault("font picture and map differ in size")
        return
    cells = scan_font(cmap, pic)
    missing = [c for c in CODES if c not in cells]
    if missing:
        fault("font: no glyph for codes %s" % missing[:10])
    for c, (cw, ch, top) in cells.items():
        if c not in (32, 160) and not pic[:, :, 3][cmap[..., 0] == c].any():
            fault("font: glyph %d is blank" % c)
    if (pic[..., :3][pic[..., 3] > 0] != 255).any():
        fault("font: glyphs must be white (the game tints them)")


def check_tiles(entries):
    for e in entries:
        if not e.path.startswith("gfx/tiles/") or not e.path.endswith(".png"):
            continue
        px = rgba(os.path.join(DATA, e.path)).astype(int)
        if px.shape[:2] != (64, 64):
            fault("%s: tiles are 64 x 64" % e.path)
            continue
        if e.name.startswith("mask"):
            link = link_of(e.desc)
            if link is None:
                continue
            at = {0: (0, 63), 1: (0, 0), 2: (63, 63), 3: (63, 0)}  # corner -> (row, column)
            for k, want in enumerate(link):
                r, c = at[k]
                got = px[r, c, 3]
                if (want and got < 250) or (not want and got > 5):
                    fault("%s: corner %d alpha %d, link says %d" % (e.path, k, got, want))
            continue
        watery = any(k in e.name for k in ("sea", "shallow"))
        alpha = px[..., 3]
        if watery and not (alpha < 255).all():
            fault("%s: water tiles must let the sea below show through" % e.path)
        if not watery and not (alpha == 255).all():
            fault("%s: land tiles must be opaque" % e.path)
        # Wrapping: the step across the wrap-around edge is no bigger than steps inside.
        inner = np.abs(np.diff(px, axis=1)).mean()
        seam = np.abs(px[:, 0] - px[:, -1]).mean()
        inner_v = np.abs(np.diff(px, axis=0)).mean()
        seam_v = np.abs(px[0] - px[-1]).mean()
        if seam > 2.5 * inner + 2 or seam_v > 2.5 * inner_v + 2:
            fault("%s: visible seam where the tile repeats" % e.path)


def check_twice():
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, os.path.join(HERE, "make_gfx.py"), "--out", tmp],
                       check=True, stdout=subprocess.DEVNULL)
        cmp = filecmp.dircmp(os.path.join(DATA, "gfx"), os.path.join(tmp, "gfx"))
        stack = [cmp]
        while stack:
            d = stack.pop()
            for n in d.left_only + d.right_only:
                fault("second run differs: %s only on one side" % n)
            _, mismatch, errors = filecmp.cmpfiles(d.left, d.right, d.common_files, shallow=False)
            for n in mismatch + errors:
                fault("second run differs: " + os.path.join(d.left, n))
            stack.extend(d.subdirs.values())


def main():
    entries = assets.read(kinds=assets.GFX)
    check_listed(entries)
    check_font()
    check_tiles(entries)
    if "--twice" in sys.argv:
        check_twice()
    size = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(os.path.join(DATA, "gfx"))
               for f in fs)
    for f in faults:
        print("FAULT:", f)
    print("%d gfx entries checked, data/gfx is %.1f MB, %d faults" % (len(entries), size / 1e6, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
