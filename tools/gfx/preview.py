#!/usr/bin/python3
"""Island preview without the game: composes the tile textures the way the game does
(plain, two-biome and three-biome textures from the masks), lays a small island with the
game's neighbour-matching rule, turns the grid, puts the sea beneath and some objects on it.

Usage: preview.py [data dir] [output png] [--seed N] [--size COLSxROWS]
Reads the biome and transition sections of data/lang/english.ini. Output goes to /tmp."""
import math
import os
import random
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
T = 64


def ini_sections(path):
    sec, out = None, {}
    for line in open(path, encoding="latin-1"):
        line = line.split(";")[0].strip()
        if line.startswith("[") and line.endswith("]"):
            sec = line[1:-1].lower()
            out[sec] = []
        elif "=" in line and sec:
            k, v = line.split("=", 1)
            out[sec].append((k.strip().lower(), v.strip()))
    return out


def load_rgba(path):
    return np.asarray(Image.open(path).convert("RGBA")).astype(np.float64)


def over(a, c):
    """C drawn over A with alpha blending (straight alpha)."""
    ca, aa = c[..., 3:4] / 255, a[..., 3:4] / 255
    oa = ca + aa * (1 - ca)
    rgb = (c[..., :3] * ca + a[..., :3] * aa * (1 - ca)) / np.maximum(oa, 1e-6)
    return np.dstack([rgb, oa * 255])


def compose(data, secs):
    biomes = [os.path.join(data, v) for k, v in secs["biomes"] if k == "biomefile"]
    masks, first, post = [], None, None
    for k, v in secs["biometransitions"]:
        if k == "transitionfile":
            masks.append({"img": load_rgba(os.path.join(data, v)), "link": [0, 0, 0, 0]})
        elif k == "link":
            masks[-1]["link"] = [int(x) for x in v.split(",")]
        elif k == "first":
            first = masks[-1]
        elif k == "post":
            post = masks[-1]
    tex = [(load_rgba(p), [i] * 4) for i, p in enumerate(biomes)]
    B = len(biomes)
    for i in range(B - 1):
        for t in masks:
            if t is post:
                continue
            a = tex[i][0].copy()
            c = tex[i + 1][0].copy()
            m = t["img"][..., 3]
            c[..., 3] = (np.abs(1 - m) * c[..., 3]) // 256
            tex.append((over(a, c), [i + 1 if t["link"][k] else i for k in range(4)]))
        if i < B - 2:
            a = tex[i][0].copy()
            c = tex[i + 1][0].copy()
            c[..., 3] = ((256 - first["img"][..., 3]) * c[..., 3]) // 256
            a = over(a, c)
            c = tex[i + 2][0].copy()
            c[..., 3] = (np.abs(1 - post["img"][..., 3]) * c[..., 3]) // 256
            a = over(a, c)
            link = [i if first["link"][k] else i + 1 for k in range(4)]
            link = [i + 2 if post["link"][k] else link[k] for k in range(4)]
            tex.append((a, link))
    return tex


def generate(tex, cols, rows, rng):
    grid = [[None] * rows for _ in range(cols)]
    for i in range(cols):
        grid[i][0] = (0, rng.randrange(4))
    for j in range(1, rows):
        grid[0][j] = (0, rng.randrange(4))
    links = [t[1] for t in tex]

    def check(t, i, j):
        lt, f = grid[i - 1][j]
        ut, u = grid[i][j - 1]
        L, U, K = links[lt], links[ut], links[t]
        fits = [k for k in range(4) if K[k ^ 1] == L[f] and K[k ^ 3] == L[(f + 2) % 4]
                and K[k] == U[(u + 2) % 4]]
        return rng.choice(fits) if fits else 4

    cx, cy = 1 + (cols - 1) // 2, 1 + (rows - 1) // 2
    hx, hy = (cols - 1) // 2, (rows - 1) // 2
    for i in range(1, cols):
        for j in range(1, rows):
            v = max(0.0, 1 - math.sqrt(((i - cx) / hx) ** 2 + ((j - cy) / hy) ** 2))
            lim = int(v * len(tex))
            n = (rng.randrange(lim) if lim > 0 else 0) // 12
            o, c = rng.randrange(4), 0
            for k in range(len(tex)):
                r = check(k, i, j)
                if r < 4:
                    c, o = k, r
                    if n == 0:
                        break
                    n -= 1
            grid[i][j] = (c, o)
    return grid


def render(data, tex, grid, cols, rows, rng, props):
    flat = Image.new("RGBA", (cols * T, rows * T), (0, 0, 0, 0))
    for i in range(cols):
        for j in range(rows):
            t, f = grid[i][j]
            img = Image.fromarray(np.round(tex[t][0]).astype(np.uint8), "RGBA")
            if f & 1:
                img = img.transpose(Image.FLIP_LEFT_RIGHT)
            if f & 2:
                img = img.transpose(Image.FLIP_TOP_BOTTOM)
            flat.paste(img, (i * T, j * T))
    rot = math.degrees(-math.atan2(-11, 63.05))
    turned = flat.rotate(-rot, resample=Image.BICUBIC, expand=True)
    # Where the flat grid's origin went.
    r = math.radians(rot)
    corners = [(x * math.cos(r) - y * math.sin(r), x * math.sin(r) + y * math.cos(r))
               for x, y in ((0, 0), (flat.width, 0), (0, flat.height), (flat.width, flat.height))]
    minx, miny = min(c[0] for c in corners), min(c[1] for c in corners)
    water = Image.open(os.path.join(data, "gfx/water.png")).convert("RGBA")
    frame = water.crop((0, 0, water.height, water.height))
    out = Image.new("RGBA", turned.size)
    for x in range(0, out.width, frame.width):
        for y in range(0, out.height, frame.height):
            out.paste(frame, (x, y))
    out.alpha_composite(turned)

    def to_screen(i, j):
        x, y = i * T + 32, j * T + 32
        return (x * math.cos(r) - y * math.sin(r) - minx, x * math.sin(r) + y * math.cos(r) - miny)

    placed = []
    for i in range(1, cols - 1):
        for j in range(1, rows - 1):
            t = grid[i][j][0]
            top = max(tex[t][1])
            for name, lo, hi, chance in props:
                if lo <= top <= hi and rng.random() < chance:
                    placed.append((to_screen(i, j), name))
                    break
    placed.sort(key=lambda p: p[0][1])
    for (x, y), name in placed:
        path = os.path.join(data, "gfx", name)
        img = Image.open(path).convert("RGBA")
        frames, cx, cy = 1, 0.5, 0.5
        txt = os.path.splitext(path)[0] + ".txt"
        if os.path.exists(txt):
            for line in open(txt):
                line = line.split(";")[0]
                if line.startswith("frames"):
                    frames = int(line.split("=")[1])
                if line.startswith("center"):
                    cx, cy = (float(v) for v in line.split("=")[1].split(","))
        fw = img.width // frames
        cell = img.crop((fw * (frames - 1 if "bonfire" in name else 0), 0,
                         fw * (frames if "bonfire" in name else 1), img.height))
        if "tree" not in name and name.split("/")[-1].startswith(("palm", "mango", "banana")):
            cell = img.crop((fw, 0, 2 * fw, img.height)) if rng.random() < 0.3 else cell
        if name.split("/")[-1].startswith(("palm", "mango", "banana", "ironwood")):
            cx, cy = 0.5, 0.85
        out.alpha_composite(cell, (int(x - cell.width * cx), int(y - cell.height * cy)))
    return out


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    data = args[0] if args else os.path.join(HERE, "..", "..", "data")
    out = args[1] if len(args) > 1 else "/tmp/gfx_preview.png"
    seed, cols, rows = 3, 16, 12
    for i, a in enumerate(argv):
        if a == "--seed":
            seed = int(argv[i + 1])
        if a == "--size":
            cols, rows = (int(v) for v in argv[i + 1].split("x"))
    secs = ini_sections(os.path.join(data, "lang", "english.ini"))
    tex = compose(data, secs)
    rng = random.Random(seed)
    grid = generate(tex, cols, rows, rng)
    props = [("objects/palm.png", 2, 3, 0.25), ("objects/banana.png", 4, 5, 0.2),
             ("objects/mango.png", 5, 7, 0.3), ("objects/ironwood.png", 8, 9, 0.3),
             ("objects/rocks.png", 9, 9, 0.2), ("objects/bonfire.png", 2, 2, 0.03),
             ("objects/tent.png", 3, 4, 0.05)]
    img = render(data, tex, grid, cols, rows, rng, props)
    img.save(out)
    print(out, img.size, len(tex), "textures")


if __name__ == "__main__":
    main(sys.argv[1:])
