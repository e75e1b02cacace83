"""General pictures: tile textures and masks, the sea strip, sky disc, title, frame box, rain."""
import math
import re

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

from assets import ListError
from gfxlib import (Canvas, col, from_array, mix, periodic_noise, rng_for, smoothstep, strip)
from registry import Pic, pictures
from shapes import leaf

TILE = 64
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


# ---------------------------------------------------------------------------------------
# Tile textures. Every texture wraps around, so tiles of the same biome meet without seams
# whichever of the four mirror orientations they are drawn in.

def _tile_from(rgb, alpha):
    return from_array(np.dstack([rgb, alpha]))


def _speckles(rng, density, size=TILE):
    return (rng.rand(size, size) < density).astype(float)


def tile_deep_sea(name):
    rng = rng_for(name)
    n = periodic_noise(TILE, TILE, 2, rng, 3)
    rgb = mix(col("#0b3f6e"), col("#0a5a86"), n[..., None])
    # Mostly clear: the animated sea below shows through; only a light deep-blue veil on top,
    # faint enough that the edge of the map does not stand out against the open water.
    return _tile_from(rgb, 0.12 + 0.1 * n)


def tile_shallow(name):
    """Clear turquoise water over a sandy bottom with ripple marks; partly transparent, so
    the moving sea below shows through."""
    rng = rng_for(name)
    n = periodic_noise(TILE, TILE, 2, rng, 4)
    # Sand ridges as a fine isotropic network: directional stripes would turn into
    # herringbone where mirrored tiles meet.
    ridges = periodic_noise(TILE, TILE, 6, rng, 2)
    marks = smoothstep(0.07, 0.0, np.abs(ridges - 0.5)) * 0.8
    sand = mix(col("#b9b07c"), col("#d2c796"), marks[..., None])
    turq = mix(col("#1c9cb0"), col("#3cc0c0"), n[..., None])
    rgb = mix(turq, sand, (0.38 + 0.22 * n)[..., None])
    return _tile_from(rgb, 0.58 + 0.12 * n + 0.05 * marks)


def tile_rock(name):
    """Grey-brown rock and scree. Tiles are mirrored against each other, so every feature is
    small and low in contrast: large shapes would show up as mirrored pairs."""
    rng = rng_for(name)
    n = periodic_noise(TILE, TILE, 4, rng, 5)
    cracks = periodic_noise(TILE, TILE, 10, rng, 2)
    rgb = mix(col("#807a6c"), col("#a39b8a"), n[..., None])
    crack = smoothstep(0.03, 0.0, np.abs(cracks - 0.5))
    rgb = mix(rgb, col("#5a544a"), crack[..., None] * 0.45)
    rgb = mix(rgb, col("#c9c1ae"), _speckles(rng, 0.05)[..., None] * 0.45)
    rgb = mix(rgb, col("#5e5a52"), _speckles(rng, 0.04)[..., None] * 0.4)
    tuft = smoothstep(0.66, 0.74, periodic_noise(TILE, TILE, 8, rng, 2))
    rgb = mix(rgb, col("#6c8a3a"), tuft[..., None] * 0.45)
    return _tile_from(rgb, np.ones((TILE, TILE)))


def tile_beach(name):
    """Wet sand near the water line: darker, smooth, a few pebbles and shells."""
    rng = rng_for(name)
    n = periodic_noise(TILE, TILE, 2, rng, 4)
    fine = periodic_noise(TILE, TILE, 16, rng, 2)
    rgb = mix(col("#c4ad78"), col("#dcc898"), n[..., None])
    rgb = rgb * (0.94 + 0.1 * fine[..., None])
    rgb = mix(rgb, col("#8f7a52"), _speckles(rng, 0.04)[..., None] * 0.5)
    rgb = _dots(rgb, rng, 6, col("#8a8478"), 1.2)
    rgb = _dots(rgb, rng, 4, col("#f6eee0"), 0.9)
    return _tile_from(rgb, np.ones((TILE, TILE)))


def tile_dunes(name):
    """Dry warm sand in soft ripples with tufts of beach grass."""
    rng = rng_for(name)
    n = periodic_noise(TILE, TILE, 2, rng, 4)
    ys, xs = np.mgrid[0:TILE, 0:TILE]
    ripple = 0.5 + 0.5 * np.sin((ys + 3 * np.sin(xs / TILE * 2 * math.pi)) / TILE * 2 * math.pi * 5)
    rgb = mix(col("#e6cf96"), col("#f4e2b2"), n[..., None])
    rgb = rgb * (0.97 + 0.04 * ripple[..., None])
    rgb = _tufts(rgb, rng, 5, col("#8a9a48"), 5)
    return _tile_from(np.clip(rgb, 0, 1), np.ones((TILE, TILE)))


def tile_meadow(name):
    """Short light-green grass, sandy soil showing through."""
    rng = rng_for(name)
    n = periodic_noise(TILE, TILE, 2, rng, 4)
    soil = periodic_noise(TILE, TILE, 8, rng, 3)
    rgb = mix(col("#7cae48"), col("#9cc45c"), n[..., None])
    rgb = mix(rgb, col("#c8b47c"), smoothstep(0.6, 0.75, soil)[..., None] * 0.7)
    rgb = mix(rgb, col("#b4d46c"), _speckles(rng, 0.1)[..., None] * 0.5)
    return _tile_from(rgb, np.ones((TILE, TILE)))


def tile_grassland(name):
    """Taller, richer grass with small flowers."""
    rng = rng_for(name)
    n = periodic_noise(TILE, TILE, 2, rng, 4)
    fine = periodic_noise(TILE, TILE, 16, rng, 2)
    rgb = mix(col("#4e8e30"), col("#6aa83c"), n[..., None])
    rgb = mix(rgb, col("#3a7024"), (fine[..., None] > 0.6) * 0.5)
    rgb = mix(rgb, col("#8cc450"), _speckles(rng, 0.12)[..., None] * 0.5)
    rgb = _dots(rgb, rng, 7, col("#f4e060"), 0.8)
    rgb = _dots(rgb, rng, 5, col("#f4f0f0"), 0.8)
    rgb = _dots(rgb, rng, 3, col("#c860a0"), 0.8)
    return _tile_from(rgb, np.ones((TILE, TILE)))


def tile_scrub(name):
    """Grass with low dark bushes."""
    rng = rng_for(name)
    n = periodic_noise(TILE, TILE, 2, rng, 4)
    rgb = mix(col("#5a8a34"), col("#74a040"), n[..., None])
    bushes = periodic_noise(TILE, TILE, 6, rng, 3)
    b = smoothstep(0.58, 0.66, bushes)
    leaves = (0.8 + 0.4 * periodic_noise(TILE, TILE, 16, rng, 1))[..., None]
    rgb = mix(rgb, col("#2c5220") * leaves, b[..., None])
    rgb = mix(rgb, col("#1e3a16"), (smoothstep(0.54, 0.58, bushes) * (1 - b))[..., None] * 0.5)
    return _tile_from(rgb, np.ones((TILE, TILE)))


def tile_forest(name):
    """Forest floor: brown leaf litter with green ferns."""
    rng = rng_for(name)
    n = periodic_noise(TILE, TILE, 3, rng, 4)
    fine = periodic_noise(TILE, TILE, 16, rng, 2)
    rgb = mix(col("#5a4a2a"), col("#74603a"), n[..., None])
    rgb = mix(rgb, col("#9a7a3a"), (fine[..., None] > 0.62) * 0.5)
    ferns = smoothstep(0.56, 0.64, periodic_noise(TILE, TILE, 7, rng, 3))
    rgb = mix(rgb, col("#3e6a26") * (0.8 + 0.4 * fine)[..., None], ferns[..., None] * 0.85)
    return _tile_from(rgb, np.ones((TILE, TILE)))


def tile_jungle(name):
    """Dense dark-green undergrowth: many small leaves, light and dark, with no larger shape
    that the mirrored neighbours would repeat."""
    rng = rng_for(name)
    n = periodic_noise(TILE, TILE, 4, rng, 4)
    rgb = mix(col("#1e4418"), col("#2e5e22"), n[..., None])
    leaves = periodic_noise(TILE, TILE, 16, rng, 2)
    rgb = rgb * (0.8 + 0.45 * leaves[..., None])
    rgb = mix(rgb, col("#5a8e34"), _speckles(rng, 0.07)[..., None] * 0.55)
    rgb = mix(rgb, col("#0e2209"), _speckles(rng, 0.08)[..., None] * 0.6)
    return _tile_from(np.clip(rgb, 0, 1), np.ones((TILE, TILE)))


def _dots(rgb, rng, count, colour, radius):
    """Small round specks (pebbles, shells, flowers); wrapped, so the tile stays seamless."""
    ys, xs = np.mgrid[0:TILE, 0:TILE]
    out = rgb.copy()
    for _ in range(count):
        x, y = rng.rand() * TILE, rng.rand() * TILE
        dx = np.minimum(np.abs(xs + 0.5 - x), TILE - np.abs(xs + 0.5 - x))
        dy = np.minimum(np.abs(ys + 0.5 - y), TILE - np.abs(ys + 0.5 - y))
        m = smoothstep(radius + 0.6, radius - 0.4, np.sqrt(dx * dx + dy * dy))
        out = mix(out, colour * (0.9 + 0.2 * rng.rand()), m[..., None])
    return out


def _tufts(rgb, rng, count, colour, size):
    """Little bunches of blades radiating from a point (wrapped)."""
    ys, xs = np.mgrid[0:TILE, 0:TILE]
    out = rgb.copy()
    for _ in range(count):
        x, y = rng.rand() * TILE, rng.rand() * TILE
        dx = (xs + 0.5 - x + TILE / 2) % TILE - TILE / 2
        dy = (ys + 0.5 - y + TILE / 2) % TILE - TILE / 2
        ang = np.arctan2(dy, dx)
        r = np.sqrt(dx * dx + dy * dy)
        blades = (np.cos(ang * 7) > 0.6) & (r < size) & (dy < 1.5)
        out = mix(out, colour * (0.85 + 0.3 * rng.rand()), blades[..., None] * 0.9)
    return out


# ---------------------------------------------------------------------------------------
# Transition masks. Alpha selects the second biome; the corners of `link` that are 1 are
# fully opaque. The edge of the region wanders with noise that fades out at the tile's
# border, so along each border the mask depends only on that border's two corners and
# neighbouring tiles agree however they are mirrored.

CORNER_POS = {0: (1.0, 0.0), 1: (0.0, 0.0), 2: (1.0, 1.0), 3: (0.0, 1.0)}
ADJACENT = ((0, 1), (2, 3), (0, 2), (1, 3))  # corner pairs sharing an edge: top, bottom, right, left


def _region_distance(link, u, v):
    """Signed distance (tile widths, positive inside) to the second biome's region: quarter
    discs of radius one half around its corners, half tiles where both corners of an edge are
    its own, and for three corners everything but the remaining corner's quarter disc."""
    link = [1 if k else 0 for k in link]
    ones = sum(link)
    if ones == 0:
        return np.full(u.shape, -1.0)
    if ones == 4:
        return np.full(u.shape, 1.0)
    if ones == 3:
        k = link.index(0)
        cx, cy = CORNER_POS[k]
        return np.hypot(u - cx, v - cy) - 0.5
    best = np.full(u.shape, -2.0)
    for k in range(4):
        if link[k]:
            cx, cy = CORNER_POS[k]
            best = np.maximum(best, 0.5 - np.hypot(u - cx, v - cy))
    for a, b in ADJACENT:
        if link[a] and link[b]:
            if CORNER_POS[a][1] == CORNER_POS[b][1]:  # top or bottom edge
                d = 0.5 - (v if CORNER_POS[a][1] == 0 else 1 - v)
            else:
                d = 0.5 - (u if CORNER_POS[a][0] == 0 else 1 - u)
            best = np.maximum(best, d)
    return best


LINK = re.compile(r"link\s*([01])\s*,\s*([01])\s*,\s*([01])\s*,\s*([01])")


def link_of(desc):
    """The corners a mask's description says it covers ("link 0,1,0,0"), or None."""
    m = LINK.search(desc)
    return tuple(int(g) for g in m.groups()) if m else None


def transition_mask(name, link):
    """Alpha 255 where the second biome shows. The border wanders with noise that dies away
    towards the tile's edges, so along each edge the mask depends only on that edge's two
    corners and neighbouring tiles meet whatever their mirror orientation."""
    rng = rng_for(name)
    ys, xs = np.mgrid[0:TILE, 0:TILE]
    u = (xs + 0.5) / TILE
    v = (ys + 0.5) / TILE
    d = _region_distance(link, u, v)
    wobble = periodic_noise(TILE, TILE, 3, rng, 4, 0.6) - 0.5
    window = (np.sin(math.pi * u) * np.sin(math.pi * v)) ** 0.6
    d = d + 0.38 * wobble * window
    alpha = smoothstep(-0.05, 0.05, d)
    return from_array(np.dstack([np.ones((TILE, TILE, 3)), alpha]))


# ---------------------------------------------------------------------------------------
# The sea: a strip of frames, each wrapping around in x and y (it is tiled over the whole
# canvas), built from waves with whole numbers of periods in space and in time, so the last
# frame leads seamlessly back to the first.

def water_strip(name, size=128, frames=8):
    rng = rng_for(name)
    ys, xs = np.mgrid[0:size, 0:size]
    u = xs / size * 2 * math.pi
    v = ys / size * 2 * math.pi

    def waves(count, kmax):
        out = []
        for _ in range(count):
            kx, ky = rng.randint(-kmax, kmax + 1), rng.randint(-kmax, kmax + 1)
            if kx == 0 and ky == 0:
                ky = 1
            out.append((kx, ky, rng.rand() * 2 * math.pi, rng.choice([-1, 1])))
        return out

    swell = waves(4, 2)
    chop = waves(7, 5)
    base = periodic_noise(size, size, 2, rng, 3)
    out = []
    for f in range(frames):
        t = f / frames * 2 * math.pi
        s = sum(np.sin(kx * u + ky * v + ph + w * t) for kx, ky, ph, w in swell) / len(swell)
        h = sum(np.sin(kx * u + ky * v + ph + w * t + 1.3 * s) for kx, ky, ph, w in chop) / len(chop)
        # Thin bright lines where the choppy field crosses zero: light caught by wave edges.
        lines = smoothstep(0.08, 0.0, np.abs(h)) * (0.55 + 0.45 * smoothstep(-0.6, 0.6, s))
        # Broad light and dark patches would repeat visibly every tile of the strip, so the
        # large-scale variation stays faint and the detail is small.
        rgb = mix(col("#11548a"), col("#1a6ca0"), (0.5 + 0.25 * s)[..., None])
        rgb = mix(rgb, col("#0b3e68"), (base[..., None] - 0.5) * 0.3 + 0.15)
        rgb = mix(rgb, col("#2a86b8"), smoothstep(0.3, 0.8, h)[..., None] * 0.25)
        rgb = mix(rgb, col("#8fd0e8"), lines[..., None] * 0.26)
        out.append(from_array(np.dstack([rgb, np.ones((size, size))])))
    return strip(out), frames


# ---------------------------------------------------------------------------------------
# Sky disc. Drawn turned by the time of day and clipped to its upper half: at midnight the
# picture's top half shows, at noon the bottom half. So the night (moon, stars) fills the top
# half and the day (sun) the bottom half; the sun rises on the left and sets on the right.

def sky_disc(name, size=128):
    rng = rng_for(name)
    c = Canvas(size, size)
    r = size / 2
    cx = cy = r
    disc = c.ellipse(cx, cy, r - 0.5, r - 0.5)
    d = np.sqrt((c.X - cx) ** 2 + (c.Y - cy) ** 2) / r
    below = c.Y >= cy
    # Day: pale around the sun, deepening to blue away from it; night: dark blue. The halves
    # meet in a short twilight band, which is what shows at dawn and dusk.
    sx, sy = cx, cy + r * 0.58
    from_sun = np.sqrt((c.X - sx) ** 2 + (c.Y - sy) ** 2) / r
    day = mix(col("#cfeaf8"), col("#3d8fd6"), smoothstep(0.1, 1.2, from_sun)[..., None])
    dist_h = np.abs(c.Y - cy) / r
    night = mix(col("#23275e"), col("#070b26"), smoothstep(0.0, 0.6, dist_h)[..., None])
    sky = np.where(below[..., None], day, night)
    c.paint(disc, sky)
    dusk = smoothstep(0.16, 0.0, dist_h) * below
    c.paint(disc * dusk, col("#f29a50"), 0.75)
    # Sun (bottom centre) and its glow.
    glow = np.clip(1 - from_sun / 0.42, 0, 1) ** 2
    c.paint(disc * glow * below, col("#fff3b0"), 0.6)
    c.paint(c.ellipse(sx, sy, r * 0.17, r * 0.17), col("#ffe680"))
    c.paint(c.ellipse(sx - 2, sy - 2, r * 0.11, r * 0.11), col("#fffbe0"), 0.8)
    # Moon (top centre), a crescent lit from the left.
    mx, my = cx, cy - r * 0.58
    moon = c.ellipse(mx, my, r * 0.15, r * 0.15)
    bite = c.ellipse(mx + r * 0.08, my - r * 0.04, r * 0.13, r * 0.13)
    c.paint(moon * (1 - bite), col("#f1efd8"))
    halo = np.clip(1 - np.sqrt((c.X - mx) ** 2 + (c.Y - my) ** 2) / (r * 0.34), 0, 1) ** 2
    c.paint(halo * (1 - moon), col("#c8d2ff"), 0.3)
    # Stars scattered over the night half.
    for _ in range(40):
        a = rng.rand() * math.pi
        rr = (0.25 + 0.7 * rng.rand()) * r
        x, y = cx + math.cos(a) * rr, cy - math.sin(a) * rr
        if math.hypot(x - mx, y - my) < r * 0.22:
            continue
        s = 0.5 + rng.rand() * 0.9
        c.paint(c.ellipse(x, y, s, s) * disc, col("#ffffff"), 0.55 + 0.45 * rng.rand())
    # A thin rim keeps the disc crisp against the interface.
    ring = (d > 0.965) & (d <= 1.0)
    c.paint(ring.astype(float), col("#1b1b2a"), 0.8)
    return c.image(outline=False)


# ---------------------------------------------------------------------------------------
# Title banner for the options panel (400 px wide panel, 100 px high).

def title_banner(name, w=400, h=100):
    rng = rng_for(name)
    c = Canvas(w, h, ss=2)
    c.paint(np.ones_like(c.X), c.vgrad(0, h * 0.62, col("#ff9a5a"), col("#ffd89a")))
    sun = c.ellipse(w * 0.9, h * 0.66, 22, 22)
    c.paint(sun, col("#fff1c0"), 0.9)
    sea_y = h * 0.64
    c.paint((c.Y >= sea_y).astype(float), c.vgrad(sea_y, h, col("#2a7fb0"), col("#0d3f66")))
    for i in range(14):
        y = sea_y + 3 + i * 2.6
        x = w * 0.9 + rng.randint(-20, 20)
        ln = 22 - i * 1.5
        if ln > 4:
            c.paint(c.rect(x - ln, y, x + ln, y + 1.2), col("#ffe6a8"), 0.55)
    # Island with a palm on the left.
    c.paint(c.ellipse(w * 0.08, sea_y + 2, w * 0.1, 8) * (c.Y <= sea_y + 2), col("#e2c77f"))
    px, py = 40, sea_y - 44
    trunk = c.line([(30, sea_y - 1), (32, sea_y - 18), (36, sea_y - 34), (px, py)], 3.0)
    c.paint(trunk, col("#5a3d22"))
    for ang in (-165, -125, -80, -35, 5, 40, 150):
        a = math.radians(ang)
        ex, ey = px + math.cos(a) * 24, py + math.sin(a) * 12 + 9
        leaf(c, px, py, ex, ey, 3.4, col("#24562a"))
    img = c.image(outline=False)
    # Title text: sand-coloured letters with a dark soft outline and a drop shadow.
    font = ImageFont.truetype(BOLD, 54)
    text = "Sandreef"
    draw = ImageDraw.Draw(img)
    tw = draw.textlength(text, font=font)
    tx, ty = max(72, (w - tw) / 2 + 24), 12
    shadow = Image.new("L", img.size, 0)
    ImageDraw.Draw(shadow).text((tx + 3, ty + 4), text, font=font, fill=200)
    shadow = shadow.filter(ImageFilter.GaussianBlur(3))
    img.paste((40, 20, 10), (0, 0), shadow)
    outline = Image.new("L", img.size, 0)
    ImageDraw.Draw(outline).text((tx, ty), text, font=font, fill=255, stroke_width=3,
                                 stroke_fill=255)
    img.paste((70, 40, 20), (0, 0), outline)
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).text((tx, ty), text, font=font, fill=255)
    grad = Canvas(w, h, ss=1)
    fill = from_array(np.dstack([grad.vgrad(ty + 8, ty + 56, col("#fff6d8"), col("#e0a850")),
                                 np.ones((h, w))]))
    img.paste(fill, (0, 0), mask)
    return img.convert("RGBA")


# ---------------------------------------------------------------------------------------
# Frame box: the top-left corner and a piece of the top edge. The game mirrors and turns
# them for the other corners and edges, and fills the inside itself, so the frame's rows run
# from a dark rim outside through a light band to a soft inner edge.

BOX = 8
BOX_ROWS = [("#2a1c10", 0.95), ("#f4e6c4", 1.0), ("#e2cc98", 1.0), ("#c8a870", 1.0),
            ("#a8844e", 1.0), ("#7a5a32", 1.0), ("#3a2814", 0.85), ("#1a120a", 0.45)]


def box_pictures():
    side = np.zeros((BOX, BOX, 4))
    for i, (hexc, a) in enumerate(BOX_ROWS):
        side[i, :, :3] = col(hexc)
        side[i, :, 3] = a
    # Corner: the row index becomes the distance from the rounding centre at the inner
    # corner, so the bands bend round without a seam where they meet the sides.
    ss = 8
    ys, xs = np.mgrid[0:BOX * ss, 0:BOX * ss]
    px, py = (xs + 0.5) / ss, (ys + 0.5) / ss
    r0 = BOX  # centre of the rounding at (BOX, BOX)
    dist = r0 - np.hypot(np.maximum(BOX - px, 0), np.maximum(BOX - py, 0))
    idx = np.clip(np.floor(dist), -1, BOX - 1).astype(int)
    rgba = np.zeros((BOX * ss, BOX * ss, 4))
    for i, (hexc, a) in enumerate(BOX_ROWS):
        m = idx == i
        rgba[m, :3] = col(hexc)
        rgba[m, 3] = a
    prem = rgba[..., :3] * rgba[..., 3:4]
    prem = prem.reshape(BOX, ss, BOX, ss, 3).mean(axis=(1, 3))
    alpha = rgba[..., 3].reshape(BOX, ss, BOX, ss).mean(axis=(1, 3))
    rgb = np.where(alpha[..., None] > 0, prem / np.maximum(alpha[..., None], 1e-6), 0)
    corner = np.dstack([rgb, alpha])
    return from_array(corner), from_array(side)


# ---------------------------------------------------------------------------------------
# Rain drop: a short bright streak.

def rain_drop(name, w=2, h=3):
    """Tiny: the game stretches it into a streak. Fainter at the tail, bright at the head."""
    rgba = np.zeros((h, w, 4))
    rgba[..., :3] = col("#d4e2f0")
    rgba[..., 3] = np.linspace(0.35, 0.9, h)[:, None]
    return from_array(rgba)


# ---------------------------------------------------------------------------------------
# The general pictures and tiles of the content list and what draws each. A mask takes its
# corners from its line's description, so the list and the picture cannot disagree.

def _texture(draw):
    return lambda r: Pic(draw(r.name))


def _listed_mask(r):
    link = link_of(r.desc)
    if link is None:
        raise ListError(r.path + ": the description must say which corners the mask covers"
                         " (\"link a,b,c,d\")")
    return Pic(transition_mask(r.name, link))


def _sea(r):
    img, frames = water_strip(r.name, r.h or 128, r.frames if r.frames > 1 else 8)
    return Pic(img, frames, (0.5, 0.5))


pictures("gfx", {
    "title": lambda r: Pic(title_banner(r.name, r.w or 400, r.h or 100)),
    "water": _sea,
    "sky": lambda r: Pic(sky_disc(r.name, r.w or 160)),
    "rain": lambda r: Pic(rain_drop(r.name, r.w or 2, r.h or 3)),
    "box c": lambda r: Pic(box_pictures()[0]),
    "box s": lambda r: Pic(box_pictures()[1]),
})

pictures("gfx/tiles", {
    "sea": _texture(tile_deep_sea),
    "shallows": _texture(tile_shallow),
    "beach": _texture(tile_beach),
    "dunes": _texture(tile_dunes),
    "meadow": _texture(tile_meadow),
    "grassland": _texture(tile_grassland),
    "bush": _texture(tile_scrub),
    "forest": _texture(tile_forest),
    "jungle": _texture(tile_jungle),
    "hills": _texture(tile_rock),
    "mask_corner": _listed_mask,
    "mask_edge": _listed_mask,
    "mask_side": _listed_mask,
    "mask_three": _listed_mask,
    "mask_diagonal": _listed_mask,
    "mask_post": _listed_mask,
})
