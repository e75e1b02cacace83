"""Placed objects: trees, water pieces, fires, buildings, rocks, and the smaller props."""
import math

import numpy as np

from gfxlib import Canvas, col, from_array, mix, periodic_noise, rng_for, smoothstep, strip
from registry import Pic, pictures
from shapes import blob, cylinder, flame, ground_shadow, leaf, plank, stones_ring


# ---------------------------------------------------------------------------------------
# Trees. Drawn standing, foot at the bottom centre (the definition's "center" should point
# there, about 0.5,0.92), because the game sways and fells them around that point and casts
# their shadow from it. Frame 0 is plain, frame 1 carries fruit.

def tree_palm(name, w=96, h=128, footf=0.93):
    frames = []
    for fruit in (False, True):
        r2 = rng_for(name)
        c = Canvas(w, h)
        top = (w * 0.56, h * (footf - 0.56))
        foot = (w * 0.5, h * footf)
        pts = []
        for i in range(9):
            t = i / 8
            x = foot[0] + (top[0] - foot[0]) * t + math.sin(t * math.pi) * w * 0.06
            y = foot[1] + (top[1] - foot[1]) * t
            pts.append((x, y))
        for i in range(8):
            (x0, y0), (x1, y1) = pts[i], pts[i + 1]
            cylinder(c, x0, y0, x1, y1, 3.6 - i * 0.2, col("#8a6238") * (0.9 + 0.1 * (i % 2)), r2)
        cx, cy = top
        for i in range(9):
            a = math.radians(-180 + i * 40 + r2.rand() * 12)
            ln = w * (0.36 + 0.08 * r2.rand())
            droop = 14 if math.sin(a) > -0.3 else 4
            tip = (cx + math.cos(a) * ln, cy + math.sin(a) * ln * 0.55 + droop)
            shade = col("#2f7a2a") * (0.85 + 0.3 * r2.rand())
            leaf(c, cx, cy, tip[0], tip[1], 5.5, shade, r2)
        if fruit:
            for dx, dy in ((-5, 5), (5, 6), (0, 9), (-1, 3)):
                blob(c, cx + dx, cy + dy, 4.2, 4.2, col("#6b4a26"), r2, tex=0.1)
        frames.append(c.image())
    return Pic(strip(frames), 2, (0.5, footf), 0)


def tree_leafy(name, w, h, fruit, leaves="#3f8a30", trunk="#7a5230", foot=0.93, frames_n=2):
    frames = []
    for laden in (False, True)[:frames_n]:
        r2 = rng_for(name)
        c = Canvas(w, h)
        fx, fy = w * 0.5, h * foot
        cylinder(c, fx, fy, fx + 1, fy - h * 0.42, 5.0, col(trunk), r2)
        cylinder(c, fx, fy - h * 0.3, fx - 12, fy - h * 0.5, 2.6, col(trunk), r2)
        cylinder(c, fx, fy - h * 0.34, fx + 13, fy - h * 0.52, 2.6, col(trunk), r2)
        # Crown laid out in units of the height above the foot, so it always fits.
        k = foot * h / 0.93 / h
        crown = [(0, -0.62, 0.34, 0.2), (-0.22, -0.52, 0.2, 0.17), (0.22, -0.54, 0.21, 0.17),
                 (-0.28, -0.64, 0.14, 0.12), (0.28, -0.67, 0.14, 0.12), (-0.12, -0.74, 0.2, 0.14),
                 (0.1, -0.79, 0.17, 0.12), (0.02, -0.48, 0.26, 0.13)]
        base = col(leaves)
        for dx, dy, rx, ry in crown:
            blob(c, fx + dx * w, fy + dy * h * k, rx * w, ry * h * k,
                 base * (0.9 + 0.2 * r2.rand()), r2, tex=0.25, cells=9, ragged=0.35)
        if laden:
            for _ in range(9):
                a = r2.rand() * 2 * math.pi
                rr = r2.rand() ** 0.5
                x = fx + math.cos(a) * w * 0.3 * rr
                y = fy - h * 0.6 * k + math.sin(a) * h * 0.16 * k * rr
                blob(c, x, y, 3.2, 3.4, col(fruit), r2, tex=0.05)
        frames.append(c.image())
    return Pic(strip(frames), len(frames), (0.5, foot), 0)


def tree_banana(name, w=96, h=128, foot=0.93):
    frames = []
    for fruit in (False, True):
        r2 = rng_for(name)
        c = Canvas(w, h)
        fx, fy = w * 0.5, h * foot
        cylinder(c, fx, fy, fx, fy - h * 0.45, 5, col("#7a8a40"), r2)
        cx, cy = fx, fy - h * 0.47
        if fruit:
            for i in range(6):
                blob(c, cx + 5 + (i % 2) * 4, cy + 6 + i * 3, 5, 2.2, col("#f2d43a"), r2,
                     rot=-30, tex=0.05)
        for i in range(7):
            a = math.radians(-170 + i * 27 + r2.rand() * 8)
            ln = w * (0.38 + 0.08 * r2.rand())
            tip = (cx + math.cos(a) * ln, cy + math.sin(a) * ln * 0.7 + 10)
            leaf(c, cx, cy, tip[0], tip[1], 11, col("#3f8a2c") * (0.85 + 0.3 * r2.rand()), r2)
        frames.append(c.image())
    return Pic(strip(frames), 2, (0.5, foot), 0)


def tree_ironwood(name, w=112, h=128, foot=0.9):
    """A gnarled hill tree with a dark, flat crown; never bears fruit (one frame)."""
    r2 = rng_for(name)
    c = Canvas(w, h)
    fx, fy = w * 0.5, h * foot
    trunk = col("#4a3a2c")
    pts = [(fx, fy), (fx - 4, fy - h * 0.16), (fx + 3, fy - h * 0.3), (fx - 2, fy - h * 0.42)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        cylinder(c, x0, y0, x1, y1, 5.5, trunk, r2, tex=0.2)
    for sx, ex, ey in ((-1, -30, -0.5), (1, 32, -0.52), (-1, -18, -0.6), (1, 12, -0.62)):
        cylinder(c, fx + sx * 2, fy - h * 0.34, fx + ex, fy + h * ey, 2.4, trunk, r2)
    for dx, dy, rx, ry in ((-0.26, -0.56, 0.2, 0.1), (0.26, -0.58, 0.2, 0.1), (0, -0.64, 0.28, 0.12),
                           (-0.12, -0.7, 0.18, 0.08), (0.14, -0.71, 0.17, 0.08)):
        blob(c, fx + dx * w, fy + dy * h, rx * w, ry * h, col("#2c4a26") * (0.9 + 0.2 * r2.rand()),
             r2, tex=0.25, cells=9, ragged=0.4)
    return Pic(c.image(), 1, (0.5, foot), 0)


# ---------------------------------------------------------------------------------------
# Rivers and irrigation. Top-down pieces covering one 64 px tile, drawn turned with the
# grid; at rot 0 the water flows up the picture (it enters at the bottom edge).

def _flow_field(c, path_fn, width, frames, rng, name, bank=True):
    """Frames of water along a centre line; path_fn(X, Y) gives (distance to the line,
    position along it in pixels)."""
    dist, along = path_fn(c.X, c.Y)
    n = periodic_noise(c.w * c.ss, c.h * c.ss, 4, rng, 3)
    out = []
    for f in range(frames):
        cf = Canvas(c.w, c.h)
        if bank:
            mud = smoothstep(width + 4.5, width + 1.5, dist)
            cf.paint(mud, mix(col("#6b5434"), col("#8a7048"), n[..., None]), 0.85)
        water = smoothstep(width + 0.6, width - 0.6, dist)
        phase = f / frames * 2 * math.pi
        ripples = 0.5 + 0.5 * np.sin(along * (2 * math.pi / 16) - phase + n * 6)
        depth = np.clip(1 - dist / max(width, 1), 0, 1)
        colour = mix(col("#3aa0c0"), col("#1d6f9a"), depth[..., None])
        colour = mix(colour, col("#bfeaf5"), (smoothstep(0.75, 0.95, ripples) * 0.5)[..., None])
        cf.paint(water, colour)
        out.append(cf.image(outline=False))
    return out


def river_piece(name, kind, frames=8, size=64):
    rng = rng_for(name)
    c = Canvas(size, size)
    half = size / 2
    width = 14  # water 28 px, banks 36 px
    if kind == "straight":
        fn = lambda X, Y: (np.abs(X - half + 1.5 * np.sin(Y / size * 2 * np.pi)), size - Y)
    elif kind in ("right", "left"):
        # Quarter circle about the bottom-right (or bottom-left) corner, from the bottom
        # edge's midpoint to the side edge's midpoint.
        sx = size if kind == "right" else 0
        def fn(X, Y):
            r = np.sqrt((X - sx) ** 2 + (Y - size) ** 2)
            ang = np.arctan2(size - Y, np.abs(X - sx))
            return np.abs(r - half), ang * half
    elif kind == "mouth":
        def fn(X, Y):
            t = np.clip((size - Y) / size, 0, 1)
            w = 1 + t ** 2 * 1.8
            return np.abs(X - half) / w, size - Y
    else:
        raise ValueError("unknown river piece: " + kind)
    imgs = _flow_field(c, fn, width, frames, rng, name)
    if kind == "mouth":
        imgs = [_fade_top(im) for im in imgs]
    return Pic(strip(imgs), frames, (0.5, 0.5), 0.25)


def _fade_top(img):
    """The mouth dissolves into the sea: opacity falls off over the upper part."""
    arr = np.asarray(img).astype(float)
    ramp = smoothstep(0.05, 0.6, (np.arange(img.height) + 0.5) / img.height)
    arr[..., 3] *= ramp[:, None]
    return from_array(arr / 255.0)


def spring(name, frames=5, size=64):
    """The river's source: a pool in a ring of mossy stones. Every cell is complete (pool,
    stones, rising bubbles), the last one without bubbles, so it reads right whether the
    game layers the cells over the last one or blends them alone."""
    half = size / 2

    def pool(c, f):
        n = periodic_noise(size * c.ss, size * c.ss, 4, rng_for(name), 3)
        d = np.sqrt((c.X - half) ** 2 + ((c.Y - half) * 1.1) ** 2)
        c.paint(smoothstep(27, 24, d), mix(col("#5a6a34"), col("#7a7a44"), n[..., None]), 0.9)
        depth = np.clip(1 - d / 22, 0, 1)
        c.paint(smoothstep(22.5, 21, d), mix(col("#4ab0c8"), col("#1d6f9a"), depth[..., None]))
        if f is not None:
            for k in range(3):
                t = ((f / (frames - 1)) + k / 3) % 1
                r = 2 + 15 * t
                ring = smoothstep(1.2, 0.2, np.abs(np.sqrt((c.X - half) ** 2 + (c.Y - half) ** 2) - r))
                c.paint(ring, col("#d8f4fa"), 0.7 * (1 - t))
            for k in range(4):
                bx = half + math.cos(k * 1.7 + f) * 5
                by = half + math.sin(k * 2.3 + f * 1.3) * 4
                c.paint(c.ellipse(bx, by, 1.3, 1.3), col("#ffffff"), 0.8)
        stones = Canvas(size, size)
        r2 = rng_for(name + "stones")
        stones_ring(stones, half, half, 25, 22, r2, n=14, size=4.0, color="#7f8472")
        for k in range(5):
            a = r2.rand() * 2 * math.pi
            stones.paint(stones.ellipse(half + math.cos(a) * 25, half + math.sin(a) * 22 - 2, 3, 1.6),
                         col("#5a8a3a"), 0.8)
        return stones

    cells = []
    for f in list(range(frames - 1)) + [None]:
        c = Canvas(size, size)
        st = pool(c, f)
        img = c.image(outline=False)
        img.alpha_composite(st.image())
        cells.append(img)
    return Pic(strip(cells), frames, (0.5, 0.5), 0.2)


def irrigation(name, sluice=False, frames=6, size=64):
    """Channels reach all four edges so any neighbouring channels join; the last frame is
    the dry ditch."""
    rng = rng_for(name)
    c = Canvas(size, size)
    half = size / 2
    w = 6
    if sluice:
        # The game turns a sluice a quarter turn against its river, so the water here runs
        # across the picture and the gate stands along the picture's vertical axis.
        w = 14
        fn = lambda X, Y: (np.abs(Y - half), X)
    else:
        fn = lambda X, Y: (np.minimum(np.abs(X - half), np.abs(Y - half)),
                           np.where(np.abs(X - half) < np.abs(Y - half), Y, X))
    wet = _flow_field(c, fn, w, frames, rng, name)
    dry_c = Canvas(size, size)
    dist, _ = fn(dry_c.X, dry_c.Y)
    n = periodic_noise(size * dry_c.ss, size * dry_c.ss, 4, rng, 3)
    dry_c.paint(smoothstep(w + 4.5, w + 1.5, dist), mix(col("#6b5434"), col("#8a7048"), n[..., None]))
    dry_c.paint(smoothstep(w + 0.5, w - 1, dist), mix(col("#5a4628"), col("#735a38"), n[..., None]))
    dry = dry_c.image(outline=False)
    if sluice:
        gate = _sluice_gate(name, size)
        wet = [_over(im, gate) for im in wet]
        dry = _over(dry, gate)
    return Pic(strip(wet + [dry]), frames + 1, (0.5, 0.5), 0.3)


def _over(a, b):
    out = a.copy()
    out.alpha_composite(b)
    return out


def _sluice_gate(name, size):
    """Planks standing across the water between two posts, along the vertical axis."""
    rng = rng_for(name + "gate")
    c = Canvas(size, size)
    half = size / 2
    for i in range(6):
        y0 = 11 + i * 7
        plank(c, half - 4, y0, half + 4, y0 + 7, col("#9a7044"), rng, 1)
    for y in (8, size - 8):
        blob(c, half, y, 5.5, 5.5, col("#6a4a2a"), rng, tex=0.1)
    return c.image()


def cornfield(name, stages=5, size=64):
    frames = []
    for s in range(stages):
        rng = rng_for(name)
        c = Canvas(size, size)
        n = periodic_noise(size * c.ss, size * c.ss, 4, rng, 3)
        soil = c.rect(3, 3, size - 3, size - 3, 6)
        c.paint(soil, mix(col("#6a4a2c"), col("#85603a"), n[..., None]))
        for r in range(5):
            y = 9 + r * 11.5
            c.paint(c.rect(5, y - 1.5, size - 5, y + 2), col("#4e361f"), 0.7)
        t = s / max(1, stages - 1)
        for r in range(5):
            y = 9 + r * 11.5
            for k in range(6):
                x = 9 + k * 9.5 + rng.rand() * 2
                if s == 0:
                    blob(c, x, y, 1.2, 1.0, col("#c9b070"), rng, tex=0)
                    continue
                height = 2 + 7 * t
                green = mix(col("#5aa838"), col("#3f8a2a"), t)
                if s == stages - 1:
                    green = col("#8a9a3a")
                leaf(c, x, y + 1, x - 3 - 2 * t, y - height, 1.4 + t, green, rng)
                leaf(c, x, y + 1, x + 3 + 2 * t, y - height * 0.9, 1.4 + t, green * 0.9, rng)
                if s == stages - 1:
                    blob(c, x + 0.5, y - height * 0.6, 1.8, 3.6, col("#f0c840"), rng, tex=0.1)
                elif s == stages - 2:
                    blob(c, x + 0.5, y - height * 0.6, 1.4, 3.0, col("#b8c860"), rng, tex=0.1)
        frames.append(c.image(outline_alpha=0.4))
    return Pic(strip(frames), stages, (0.5, 0.5), 0)


# ---------------------------------------------------------------------------------------
# Fires. The bonfire strip is flame cells followed by the unlit base cell; the game draws
# the base and then blends flame cells over it.

def bonfire(name, flames=8, w=64, h=64):
    """Flame cells, then the unlit base: logs in a ring of stones a little below the middle
    (the handle is the picture's centre), flames rising from the logs."""
    rng = rng_for(name)
    base_y = h * 0.66
    cells = []
    for f in range(flames):
        c = Canvas(w, h)
        flame(c, w / 2, base_y + 1, w * 0.42, h * 0.6, f / flames, rng_for(name))
        cells.append(c.image(outline=False))
    c = Canvas(w, h)
    ground_shadow(c, w / 2, base_y + 2, w * 0.44, h * 0.16)
    c.paint(c.ellipse(w / 2, base_y, w * 0.3, h * 0.1), col("#2a2018"), 0.85)
    for a in (-35, 35, 0):
        r = math.radians(a)
        cylinder(c, w / 2 - math.sin(r) * 15, base_y + 4 - abs(a) * 0.05, w / 2 + math.sin(r) * 13,
                 base_y - 6 + abs(a) * 0.05, 3.2, col("#6a4526"), rng)
    stones_ring(c, w / 2, base_y, w * 0.36, h * 0.13, rng, n=10, size=4)
    cells.append(c.image())
    return Pic(strip(cells), flames + 1, (0.5, 0.5), 0.3)


def wildfire(name, frames=6, w=64, h=64):
    rng = rng_for(name)
    cells = []
    for f in range(frames):
        c = Canvas(w, h)
        for k, (dx, sc) in enumerate(((-14, 0.7), (12, 0.75), (0, 1.0))):
            flame(c, w / 2 + dx, h * 0.78 - (2 if k == 2 else 0), w * 0.42 * sc, h * 0.66 * sc,
                  (f / frames + k * 0.33) % 1, rng)
        cells.append(c.image(outline=False))
    return Pic(strip(cells), frames, (0.5, 0.5), 0.35)


def smoke(name, size=32):
    """A soft puff of a few overlapping round clouds, brightest in the middle."""
    c = Canvas(size, size)
    rng = rng_for(name)
    half = size / 2
    for k in range(5):
        a = 2 * math.pi * k / 5 + rng.rand()
        x, y = half + math.cos(a) * size * 0.14, half + math.sin(a) * size * 0.14
        r = size * (0.22 + 0.06 * rng.rand())
        d = np.sqrt((c.X - x) ** 2 + (c.Y - y) ** 2) / r
        c.paint(np.clip(1 - d, 0, 1) ** 1.2, col("#dcd8d0") * (0.9 + 0.1 * rng.rand()), 0.55)
    d = np.sqrt((c.X - half) ** 2 + (c.Y - half) ** 2) / (size * 0.3)
    c.paint(np.clip(1 - d, 0, 1) ** 1.5, col("#eeeae4"), 0.5)
    return Pic(c.image(outline=False))


# ---------------------------------------------------------------------------------------
# Buildings and props (standing, foot near the bottom).

def tent(name, w=96, h=80, foot=0.7):
    """A-frame of sticks thatched with palm leaves; its ground line sits at `foot`."""
    rng = rng_for(name)
    c = Canvas(w, h)
    gy = h * foot + 6
    ground_shadow(c, w / 2, gy, w * 0.46, h * 0.1)
    apex = (w * 0.5, gy - h * 0.62)
    left, right = (w * 0.08, gy), (w * 0.92, gy)
    c.paint(c.polygon([apex, left, right]), col("#4a6a26"))
    # Rows of leaves from the ridge down, lighter on the lit left slope.
    for row in range(6):
        t = (row + 0.6) / 6.4
        y = apex[1] + (gy - apex[1]) * t
        half = (w * 0.42) * t
        n = 3 + row * 2
        for k in range(n):
            x0 = w / 2 - half + (2 * half) * (k + 0.5) / n
            lit = 1.1 if x0 < w / 2 else 0.85
            leaf(c, x0, y - 8, x0 + (x0 - w / 2) * 0.12, y + 5, 4.2,
                 col("#5a9a34") * lit * (0.85 + 0.3 * rng.rand()), rng)
    door = c.polygon([(w * 0.5, apex[1] + h * 0.2), (w * 0.4, gy), (w * 0.6, gy)])
    c.paint(door, col("#2a1c10"))
    for x0, x1 in ((w * 0.5 - 4, w * 0.5 + 6), (w * 0.5 + 4, w * 0.5 - 6)):
        cylinder(c, x0, apex[1] + 8, x1, apex[1] - 6, 1.6, col("#7a5230"), rng)
    return Pic(c.image(), center=(0.5, foot))


def treehouse(name, w=128, h=128, foot=0.6):
    """A leaf-roofed platform up in the crown of the tree it is built in; the handle (foot)
    is where the tree stands. Frame 1: a sleeper in the hammock."""
    frames = []
    fx, fy = w / 2, h * foot
    py = fy - h * 0.3  # platform level
    for used in (False, True):
        rng = rng_for(name)
        c = Canvas(w, h)
        # Ladder from the ground up to the platform.
        for x in (fx + 10, fx + 19):
            cylinder(c, x, fy + 2, x, py, 1.4, col("#7a5230"), rng)
        for i in range(6):
            y = fy - 2 - i * (fy - py - 4) / 6
            cylinder(c, fx + 10, y, fx + 19, y, 1.0, col("#9a7044"), rng)
        for x in (fx - 30, fx + 30):
            cylinder(c, x, py + 2, x, py - h * 0.2, 2.0, col("#6a4526"), rng)
        plank(c, fx - 38, py - 3, fx + 38, py + 5, col("#8a6238"), rng, 1.5)
        for k in range(8):
            x = fx - 36 + k * 9.5
            c.paint(c.line([(x, py - 3), (x, py + 5)], 0.6), col("#5a3a20"), 0.6)
        # Hammock between the posts.
        sag = c.line([(fx - 28, py - 12), (fx - 10, py - 6), (fx + 10, py - 6), (fx + 28, py - 12)], 4)
        c.paint(sag, col("#d8c090"))
        if used:
            blob(c, fx - 4, py - 8, 14, 4.5, col("#e8e0cc"), rng, tex=0.05)
            blob(c, fx + 13, py - 9, 4, 4, col("#d9a06c"), None)
            c.paint(c.ellipse(fx + 15, py - 11, 3.5, 2.2), col("#5a3a1e"))
            for k, (zx, zy) in enumerate(((fx + 20, py - 20), (fx + 26, py - 27))):
                s = 2.2 + k
                c.paint(c.line([(zx, zy), (zx + s, zy), (zx, zy + s), (zx + s, zy + s)], 0.8),
                        col("#ffffff"), 0.9)
        # Leaf roof.
        roof_y = py - h * 0.2
        for k in range(11):
            t = k / 10
            x0 = fx - 44 + 88 * t
            leaf(c, fx, roof_y - 5, x0, roof_y + 10 + 4 * math.sin(math.pi * t), 7,
                 col("#4a8a2e") * (0.85 + 0.3 * rng.rand()), rng)
        frames.append(c.image())
    return Pic(strip(frames), 2, (0.5, foot), 0)


def windmill(name, blade_frames=4, w=96, h=128, foot=0.75):
    """Bonfire-type strip: sail-wheel cells first (a quarter turn over all of them, the
    wheel having four sails), the tower over its well last."""
    rng = rng_for(name)
    fy = h * foot
    hub = (w / 2, fy - h * 0.56)
    cells = []
    for f in range(blade_frames):
        c = Canvas(w, h)
        ang0 = f / blade_frames * 90.0
        for k in range(4):
            a = math.radians(ang0 + k * 90)
            ex, ey = hub[0] + math.cos(a) * 34, hub[1] + math.sin(a) * 34
            c.paint(c.line([hub, (ex, ey)], 2), col("#5a4028"))
            px, py = -math.sin(a), math.cos(a)
            pts = [(hub[0] + math.cos(a) * 10, hub[1] + math.sin(a) * 10),
                   (ex, ey), (ex + px * 9, ey + py * 9),
                   (hub[0] + math.cos(a) * 10 + px * 6, hub[1] + math.sin(a) * 10 + py * 6)]
            c.paint(c.polygon(pts), col("#eee2c6"), 0.95)
        blob(c, hub[0], hub[1], 4.5, 4.5, col("#6a4526"), rng, tex=0)
        cells.append(c.image())
    c = Canvas(w, h)
    ground_shadow(c, w / 2, fy + 2, w * 0.36, h * 0.07)
    top = hub[1] + 4
    legs = [((w * 0.24, fy), (w * 0.45, top)), ((w * 0.76, fy), (w * 0.55, top))]
    for (x0, y0), (x1, y1) in legs:
        cylinder(c, x0, y0, x1, y1, 2.4, col("#8a6238"), rng)
    for t in (0.35, 0.7):
        y = top + (fy - top) * t
        half = (w * 0.05) + (w * 0.21) * t
        cylinder(c, w / 2 - half, y, w / 2 + half, y, 1.6, col("#7a5230"), rng)
    c.paint(c.line([(w * 0.33, top + (fy - top) * 0.7), (w * 0.6, top + (fy - top) * 0.35)], 1.2),
            col("#6a4526"))
    # The well with its water at the foot: the pump's reason to be.
    c.paint(c.ellipse(w / 2, fy - 2, 15, 7), col("#6a655a"))
    c.paint(c.ellipse(w / 2, fy - 3, 11, 4.5), col("#2a7aa8"))
    stones_ring(c, w / 2, fy - 2, 15, 6.5, rng, n=9, size=2.8)
    cylinder(c, w / 2, fy - 3, w / 2, top + 6, 1.2, col("#5a5048"), None)
    plank(c, w * 0.42, top - 4, w * 0.58, top + 6, col("#9a7044"), rng, 2)
    cells.append(c.image())
    return Pic(strip(cells), blade_frames + 1, (0.5, foot), 0.25)


def drum(name, w=56, h=56):
    rng = rng_for(name)
    c = Canvas(w, h)
    ground_shadow(c, w / 2, h * 0.9, w * 0.4, h * 0.08)
    for x0, x1 in ((w * 0.18, w * 0.3), (w * 0.82, w * 0.7)):
        cylinder(c, x0, h * 0.92, x1, h * 0.55, 2, col("#5a3a20"), rng)
    body = c.rect(w * 0.2, h * 0.3, w * 0.8, h * 0.8, 8)
    shade = 0.7 + 0.5 * np.clip(1 - np.abs(c.X - w * 0.42) / (w * 0.35), 0, 1)
    c.paint(body, col("#9a4a24")[None, None, :] * shade[..., None])
    for y in (h * 0.36, h * 0.74):
        c.paint(c.rect(w * 0.2, y - 1, w * 0.8, y + 1), col("#3a2414"))
    for k in range(6):
        x = w * (0.25 + k * 0.1)
        blob(c, x, h * 0.36, 1, 1, col("#e0c070"), None)
    c.paint(c.ellipse(w / 2, h * 0.3, w * 0.3, h * 0.09), col("#e8d8b0"))
    c.paint(c.ellipse(w / 2, h * 0.3, w * 0.18, h * 0.05), col("#d0b890"), 0.6)
    return Pic(c.image())


def fishbasket(name, frames=4, size=64):
    """Strip: wriggling-fish frames, then the empty basket (last)."""
    rng = rng_for(name)

    def basket(c):
        c.paint(c.ellipse(size / 2, size / 2 + 2, size * 0.42, size * 0.36), col("#2a6a8a"), 0.35)
        m = c.ellipse(size / 2, size / 2, size * 0.34, size * 0.3)
        weave = 0.8 + 0.25 * ((np.floor(c.X / 3) + np.floor(c.Y / 3)) % 2)
        c.paint(m, col("#b08a4a")[None, None, :] * weave[..., None])
        c.paint(c.ellipse(size / 2, size / 2, size * 0.22, size * 0.18), col("#2a4a5a"))
        c.paint(c.ellipse(size / 2, size / 2, size * 0.22, size * 0.18) *
                (1 - c.ellipse(size / 2, size / 2, size * 0.2, size * 0.16)), col("#6a4a24"))

    cells = []
    for f in range(frames):
        c = Canvas(size, size)
        basket(c)
        wig = math.sin(f / frames * 2 * math.pi) * 15
        blob(c, size / 2, size / 2, 8, 3.2, col("#b8c8d0"), rng, rot=wig, tex=0.1)
        a = math.radians(wig)
        tx, ty = size / 2 - math.cos(a) * 9, size / 2 - math.sin(a) * 9
        c.paint(c.polygon([(tx, ty), (tx - math.cos(a) * 4 - math.sin(a) * 3, ty - math.sin(a) * 4 + math.cos(a) * 3),
                           (tx - math.cos(a) * 4 + math.sin(a) * 3, ty - math.sin(a) * 4 - math.cos(a) * 3)]),
                col("#8a9aa6"))
        cells.append(c.image())
    c = Canvas(size, size)
    basket(c)
    cells.append(c.image())
    return Pic(strip(cells), frames + 1, (0.5, 0.5), 0.3)


def construction(name, w=64, h=64):
    rng = rng_for(name)
    c = Canvas(w, h)
    ground_shadow(c, w / 2, h * 0.62, w * 0.42, h * 0.2, 0.2)
    c.paint(c.rect(8, 18, w - 8, h - 8, 3), col("#8a7050"), 0.35)
    posts = [(10, 18), (w - 10, 18), (10, h - 8), (w - 10, h - 8)]
    for (x0, y0), (x1, y1) in ((posts[0], posts[1]), (posts[1], posts[3]), (posts[3], posts[2]),
                               (posts[2], posts[0])):
        c.paint(c.line([(x0, y0 - 6), (x1, y1 - 6)], 0.9), col("#d8c090"))
    for x, y in posts:
        cylinder(c, x, y, x, y - 10, 1.8, col("#7a5230"), rng)
    for i in range(3):
        plank(c, 18 + i * 2, 34 + i * 5, 46 + i * 2, 38 + i * 5, col("#b08a54"), rng, 1)
    blob(c, 44, 48, 5, 4, col("#8d877b"), rng)
    return Pic(c.image())


def chest(name, w=48, h=40):
    rng = rng_for(name)
    c = Canvas(w, h)
    ground_shadow(c, w / 2, h * 0.88, w * 0.45, h * 0.1)
    plank(c, 5, h * 0.38, w - 5, h * 0.9, col("#8a5a2e"), rng, 2)
    lid = c.rect(4, h * 0.12, w - 4, h * 0.42, 6)
    c.paint(lid, c.vgrad(h * 0.12, h * 0.42, col("#b07a42"), col("#7a4e26")))
    for x in (10, w - 10):
        c.paint(c.rect(x - 2, h * 0.12, x + 2, h * 0.9), col("#5a5048"))
    c.paint(c.rect(w / 2 - 3, h * 0.36, w / 2 + 3, h * 0.52, 1), col("#d8b040"))
    return Pic(c.image())


def sos_sign(name, w=96, h=64):
    """S O S laid on the ground in white stones (the S) and driftwood logs (the O), read
    from above."""
    rng = rng_for(name)
    c = Canvas(w, h)
    ground_shadow(c, w / 2, h / 2, w * 0.48, h * 0.42, 0.12)
    lw, lh = w * 0.26, h * 0.72  # one letter's box
    top = (h - lh) / 2

    def stones(points):
        for x, y in points:
            r = 2.8 + rng.rand() * 0.8
            blob(c, x, y, r, r * 0.85, col("#eeeae0") * (0.88 + 0.16 * rng.rand()), rng, tex=0.1)

    def letter_s(x0):
        cx, r = x0 + lw / 2, lh / 4
        pts = [(cx + math.cos(a) * lw * 0.42, top + r - math.sin(a) * r)
               for a in np.linspace(0.15 * math.pi, 1.5 * math.pi, 7)]
        pts += [(cx + math.cos(a) * lw * 0.42, top + 3 * r - math.sin(a) * r)
                for a in np.linspace(0.5 * math.pi, -0.85 * math.pi, 7)[1:]]
        stones(pts)

    def letter_o(x0):
        cx, cy = x0 + lw / 2, h / 2
        rx, ry = lw * 0.42, lh * 0.46
        for k in range(6):
            a0, a1 = 2 * math.pi * k / 6, 2 * math.pi * (k + 1) / 6
            cylinder(c, cx + math.cos(a0) * rx, cy + math.sin(a0) * ry, cx + math.cos(a1) * rx,
                     cy + math.sin(a1) * ry, 2.6, col("#c8bca0"), rng)

    gap = (w - 3 * lw) / 4
    letter_s(gap)
    letter_o(2 * gap + lw)
    letter_s(3 * gap + 2 * lw)
    return Pic(c.image(outline_alpha=0.45))


def wreck(name, w=128, h=96):
    """A wrecked boat lying in the shallows: hull half under water, foam along the
    waterline, a broken mast with a torn sail."""
    rng = rng_for(name)
    c = Canvas(w, h)
    hull_pts = [(w * 0.06, h * 0.5), (w * 0.72, h * 0.36), (w * 0.96, h * 0.52), (w * 0.76, h * 0.78),
                (w * 0.14, h * 0.74)]
    c.paint(c.polygon(hull_pts), col("#0d3e5a"), 0.35)
    hull = c.polygon([(x, y - 4) for x, y in hull_pts])
    n = c.noise(rng, 5, 3)
    wood = mix(col("#5a3e24"), col("#7a5632"), n[..., None])
    wet = np.clip((c.Y - h * 0.55) / (h * 0.2), 0, 1)[..., None]
    c.paint(hull, mix(wood, col("#2e3a34"), wet * 0.7))
    for i in range(6):
        y = h * 0.44 + i * 5
        c.paint(c.line([(w * 0.1, y + 2), (w * 0.8, y - 3 + i)], 0.8) * hull, col("#3a2614"), 0.8)
    # Broken planks open to the sky.
    c.paint(c.polygon([(w * 0.32, h * 0.47), (w * 0.5, h * 0.44), (w * 0.47, h * 0.58),
                       (w * 0.34, h * 0.6)]), col("#1a120a"))
    for k in range(3):
        cylinder(c, w * (0.34 + k * 0.05), h * 0.46, w * (0.33 + k * 0.05), h * 0.6, 1.0, col("#6a4a2a"), rng)
    # Foam on the waterline.
    edge = c.polygon([(x, y - 1) for x, y in hull_pts]) - c.polygon([(x, y - 5) for x, y in hull_pts])
    foam = np.clip(edge, 0, 1) * (c.Y > h * 0.55) * (0.5 + 0.5 * n)
    c.paint(foam, col("#f0faff"), 0.85)
    cylinder(c, w * 0.56, h * 0.42, w * 0.66, h * 0.08, 2.8, col("#6a4a2a"), rng)
    sail = c.polygon([(w * 0.65, h * 0.12), (w * 0.86, h * 0.24), (w * 0.78, h * 0.3), (w * 0.72, h * 0.26),
                      (w * 0.63, h * 0.32)])
    c.paint(sail, col("#e2d6b8")[None, None, :] * (0.85 + 0.2 * n[..., None]))
    return Pic(c.image())


def rock(name, w=56, h=48):
    rng = rng_for(name)
    c = Canvas(w, h)
    ground_shadow(c, w / 2, h * 0.8, w * 0.44, h * 0.14)
    base = col("#8a8478")
    blob(c, w * 0.45, h * 0.55, w * 0.36, h * 0.34, base, rng, tex=0.2, cells=4)
    blob(c, w * 0.68, h * 0.66, w * 0.2, h * 0.2, base * 0.92, rng, tex=0.2, cells=4)
    blob(c, w * 0.26, h * 0.7, w * 0.14, h * 0.13, base * 1.05, rng, tex=0.2, cells=4)
    c.paint(c.line([(w * 0.35, h * 0.4), (w * 0.45, h * 0.55), (w * 0.42, h * 0.7)], 0.7),
            col("#4a4640"), 0.6)
    c.paint(c.ellipse(w * 0.4, h * 0.32, w * 0.1, h * 0.05), col("#6c8a3a"), 0.6)
    return Pic(c.image(), center=(0.5, 0.6))


# ---------------------------------------------------------------------------------------
# The objects of the content list and what draws each. Sizes, frame counts and handles
# come from the list; the numbers here only stand in where a line leaves one out.

pictures("gfx/objects", {
    "palm": lambda r: tree_palm(r.name, r.w or 96, r.h or 128, r.foot or 0.85),
    "banana": lambda r: tree_banana(r.name, r.w or 96, r.h or 128, r.foot or 0.85),
    "mango": lambda r: tree_leafy(r.name, r.w or 96, r.h or 128, "#f29a2a", foot=r.foot or 0.85,
                                  frames_n=r.frames),
    "ironwood": lambda r: tree_ironwood(r.name, r.w or 112, r.h or 128, r.foot or 0.85),
    "river_straight": lambda r: river_piece(r.name, "straight", r.frames, r.w or 64),
    "river_bend": lambda r: river_piece(r.name, "right", r.frames, r.w or 64),
    "river_mouth": lambda r: river_piece(r.name, "mouth", r.frames, r.w or 64),
    "spring": lambda r: spring(r.name, r.frames, r.w or 64),
    "rocks": lambda r: rock(r.name, r.w or 64, r.h or 64),
    "wreck": lambda r: wreck(r.name, r.w or 128, r.h or 96),
    "sluice": lambda r: irrigation(r.name, True, r.frames - 1, r.w or 64),
    "channel": lambda r: irrigation(r.name, False, r.frames - 1, r.w or 64),
    "field": lambda r: cornfield(r.name, r.frames, r.w or 64),
    "tent": lambda r: tent(r.name, r.w or 96, r.h or 80),
    "treehouse": lambda r: treehouse(r.name, r.w or 128, r.h or 128, r.foot or 0.6),
    "windpump": lambda r: windmill(r.name, r.frames - 1, r.w or 96, r.h or 128, r.foot or 0.75),
    "drum": lambda r: drum(r.name, r.w or 64, r.h or 64),
    "fishbasket": lambda r: fishbasket(r.name, r.frames - 1, r.w or 64),
    "site": lambda r: construction(r.name, r.w or 64, r.h or 64),
    "chest": lambda r: chest(r.name, r.w or 48, r.h or 40),
    "sos": lambda r: sos_sign(r.name, r.w or 96, r.h or 64),
    "bonfire": lambda r: bonfire(r.name, r.frames - 1, r.w or 64, r.h or 64),
    "fire": lambda r: wildfire(r.name, r.frames, r.w or 64, r.h or 64),
    "smoke": lambda r: smoke(r.name, r.w or 32),
})
