#!/usr/bin/python3
"""Writes every picture of the game into data/gfx/ from tools/assets.txt (seeded: reruns
reproduce the same bytes).

Usage: tools/gfx/make_gfx.py [--assets FILE] [--out DATA_DIR]
Needs Debian's python3-pil and python3-numpy (run with /usr/bin/python3)."""
import argparse
import os
import re
import shutil
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import creatures  # noqa: E402
import font  # noqa: E402
import general  # noqa: E402
import items  # noqa: E402
import objects  # noqa: E402
import ui  # noqa: E402
from gfxlib import save_png, save_sidecar  # noqa: E402
from objects import Pic  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


# ---------------------------------------------------------------------------------------
# The content list

class Entry:
    def __init__(self, path, kind, layout, desc):
        self.path, self.kind, self.layout, self.desc = path, kind, layout, desc
        m = re.search(r"(\d+)\s*x\s*(\d+)", layout)
        self.w, self.h = (int(m.group(1)), int(m.group(2))) if m else (0, 0)
        m = re.search(r"(\d+)\s*frames?", layout) or re.search(r"frames\s*=\s*(\d+)", layout)
        self.frames = int(m.group(1)) if m else 1
        m = re.search(r"center\s*=\s*([\d.]+)\s*,\s*([\d.]+)", layout)
        self.center = (float(m.group(1)), float(m.group(2))) if m else None
        m = re.search(r"speed\s*=\s*([\d.]+)", layout)
        self.speed = float(m.group(1)) if m else None
        self.name = os.path.splitext(os.path.basename(path))[0]


def read_assets(path):
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = [p.strip() for p in line.split("|")]
            if len(parts) < 2 or not parts[0].startswith("gfx/"):
                continue
            while len(parts) < 4:
                parts.append("")
            entries.append(Entry(*parts[:4]))
    return entries


# ---------------------------------------------------------------------------------------
# Dispatch: which generator makes which file

def mask_link(entry):
    m = re.search(r"link\s*([01])\s*,\s*([01])\s*,\s*([01])\s*,\s*([01])", entry.desc)
    if m:
        return tuple(int(g) for g in m.groups())
    n = entry.name.lower()
    if "three" in n:
        return (1, 1, 0, 1)
    if "diag" in n:
        return (0, 1, 1, 0)
    if "edge" in n:
        return (1, 1, 0, 0)
    if "side" in n:
        return (0, 1, 0, 1)
    if "post" in n:
        return (0, 0, 1, 0)
    return (0, 1, 0, 0)


def make_general(e):
    n = e.name
    if n == "title":
        return Pic(general.title_banner(n, e.w or 400, e.h or 100))
    if n == "water":
        img, frames = general.water_strip(n, e.h or 128, e.frames if e.frames > 1 else 8)
        return Pic(img, frames, (0.5, 0.5))
    if n == "sky":
        return Pic(general.sky_disc(n, e.w or 160))
    if n == "rain":
        return Pic(general.rain_drop(n, e.w or 2, e.h or 3))
    return None


def make_object(e, foot):
    n = e.name.lower()
    w, h, fr = e.w, e.h, e.frames
    if "treehouse" in n:
        return objects.treehouse(e.name, w or 128, h or 128, foot or 0.6)
    if any(k in n for k in ("palm", "banana", "mango", "ironwood", "tree", "bush", "pine")):
        return objects.tree_for(e.name, w, h, foot or 0.85, fr)
    if n.startswith("river"):
        kind = "straight"
        if "bend" in n or "turn" in n or "curve" in n:
            kind = "left" if "left" in n else "right"
        elif "mouth" in n or "end" in n:
            kind = "mouth"
        return objects.river_piece(e.name, kind, fr, w or 64)
    if "spring" in n or "source" in n:
        return objects.spring(e.name, fr, w or 64)
    if "sluice" in n:
        return objects.irrigation(e.name, True, fr - 1, w or 64)
    if "channel" in n or "irrigation" in n or "ditch" in n:
        return objects.irrigation(e.name, False, fr - 1, w or 64)
    if "field" in n or "corn" in n:
        return objects.cornfield(e.name, fr, w or 64)
    if "bonfire" in n or "campfire" in n:
        return objects.bonfire(e.name, fr - 1, w or 64, h or 64)
    if "fire" in n:
        return objects.wildfire(e.name, fr, w or 64, h or 64)
    if "smoke" in n:
        return objects.smoke(e.name, w or 32)
    if "tent" in n:
        return objects.tent(e.name, w or 96, h or 80)
    if "wind" in n:
        return objects.windmill(e.name, fr - 1, w or 96, h or 128, foot or 0.75)
    if "drum" in n:
        return objects.drum(e.name, w or 64, h or 64)
    if "fish" in n:
        return objects.fishbasket(e.name, fr - 1, w or 64)
    if "site" in n or "construction" in n:
        return objects.construction(e.name, w or 64, h or 64)
    if "chest" in n:
        return objects.chest(e.name, w or 48, h or 40)
    if "sos" in n:
        return objects.sos_sign(e.name, w or 96, h or 64)
    if "wreck" in n:
        return objects.wreck(e.name, w or 128, h or 96)
    if "rock" in n or "boulder" in n or "stone" in n:
        return objects.rock(e.name, w or 64, h or 64)
    return None


def make_creature(e):
    n = e.name.lower()
    w, h, fr = e.w, e.h, e.frames
    if n.startswith("player"):
        if "walk" in n:
            return creatures.player_walk(e.name, w or 48, h or 48, fr)
        if "sit" in n:
            return creatures.player_sit(e.name, w or 48, h or 48)
        if "swim" in n:
            return creatures.player_swim(e.name, w or 48, h or 48, fr)
        if "sleep" in n:
            return creatures.player_sleep(e.name, w or 48, h or 48)
        return creatures.player_dead(e.name, w or 48, h or 48)
    if "strike" in n or "swing" in n:
        return creatures.strike(e.name, w or 64, h or 64, fr)
    return creatures.animal_for(e.name, w, h, fr)


def make_picture(e, sidecars):
    """The picture of one picture or strip entry (None: nothing knows how to draw it)."""
    foot = None
    side = sidecars.get(os.path.splitext(e.path)[0] + ".txt")
    if side is not None and side.center:
        foot = side.center[1]
    folder = os.path.dirname(e.path)
    if folder == "gfx":
        return make_general(e)
    if folder == "gfx/tiles":
        if e.name.lower().startswith("mask"):
            return Pic(general.transition_mask(e.name, mask_link(e)))
        return Pic(general.tile_texture(e.name))
    if folder == "gfx/objects":
        return make_object(e, foot)
    if folder == "gfx/creatures":
        return make_creature(e)
    if folder == "gfx/items":
        return items.item_for(e.name, e.frames)
    if folder == "gfx/ui":
        return ui.ui_for(e.name, e.w, e.h)
    return None


# ---------------------------------------------------------------------------------------

def textheight_of(entries):
    for e in entries:
        if e.path == "gfx/font.png":
            m = re.search(r"(\d+)\s*px", e.layout)
            if m:
                return int(m.group(1))
    return 16


def build(assets, out):
    entries = read_assets(assets)
    gfx = os.path.join(out, "gfx")
    if os.path.isdir(gfx):
        shutil.rmtree(gfx)  # the folder is entirely ours: no stale pictures survive
    sidecars = {e.path: e for e in entries if e.kind == "sidecar"}
    written = set()
    problems = []

    glyphs, cmap = font.make_font(textheight_of(entries))
    save_png(glyphs, out, "gfx/font.png")
    save_png(cmap, out, "gfx/font d.png")
    corner, side = general.box_pictures()
    save_png(corner, out, "gfx/box c.png")
    save_png(side, out, "gfx/box s.png")
    written.update({"gfx/font.png", "gfx/font d.png", "gfx/box c.png", "gfx/box s.png"})

    for e in entries:
        if e.kind not in ("picture", "strip") or e.path in written:
            continue
        pic = make_picture(e, sidecars)
        if pic is None:
            problems.append("no generator for " + e.path)
            pic = objects.generic_prop(e.name, e.w or 48, e.h or 48)
        save_png(pic.img, out, e.path)
        written.add(e.path)
        txt = os.path.splitext(e.path)[0] + ".txt"
        layout = sidecars.get(txt)
        if pic.frames > 1 or layout is not None:
            frames = pic.frames
            if layout is not None and layout.frames != frames:
                problems.append("%s: list says %d frames, picture has %d" % (txt, layout.frames, frames))
            # A listed sidecar says exactly what the list gives (the loader's defaults fill
            # in the rest); an unlisted one gets the generator's own values.
            if layout is not None:
                center, speed = layout.center, layout.speed
            else:
                center, speed = pic.center, pic.speed
            save_sidecar(out, e.path, frames, center, speed)
            written.add(txt)
            if layout is None:
                problems.append("strip without a listed sidecar: " + e.path)
    for txt in sidecars:
        if txt not in written:
            problems.append("sidecar listed for no picture: " + txt)
    return written, problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(ROOT, "tools", "assets.txt"))
    ap.add_argument("--out", default=os.path.join(ROOT, "data"))
    args = ap.parse_args()
    written, problems = build(args.assets, args.out)
    for p in problems:
        print("warning:", p, file=sys.stderr)
    print("%d files written under %s" % (len(written), os.path.join(args.out, "gfx")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
