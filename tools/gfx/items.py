"""Item icons for the inventory cells (64 x 64, content within about 56 x 56)."""
import math

import numpy as np

from gfxlib import Canvas, col, mix, rng_for, strip
from registry import Pic, pictures
from shapes import blob, cylinder, flame, leaf, plank

S = 64


def _c():
    return Canvas(S, S)


def _done(c):
    return Pic(c.image(outline_alpha=0.85))


# -- materials ---------------------------------------------------------------------------

def stick(name, colour="#8a6238", bleached=False):
    rng = rng_for(name)
    c = _c()
    base = col("#c8bca8") if bleached else col(colour)
    cylinder(c, 12, 50, 52, 14, 3.6, base, rng, tex=0.15)
    cylinder(c, 34, 30, 42, 36, 1.8, base * 0.95, rng)
    c.paint(c.ellipse(52, 14, 3, 3), base * 1.25 if not bleached else col("#e8e0d0"))
    return _done(c)


def stone(name, colour="#8d877b", flint=False):
    rng = rng_for(name)
    c = _c()
    if flint:
        pts = [(14, 40), (26, 14), (44, 12), (52, 30), (40, 50), (22, 52)]
        m = c.polygon(pts)
        n = c.noise(rng, 4, 2)
        c.paint(m, mix(col("#2e3038"), col("#5a5e6a"), n[..., None]))
        for a, b in (((26, 14), (34, 34)), ((44, 12), (34, 34)), ((52, 30), (34, 34)), ((22, 52), (34, 34))):
            c.paint(c.line([a, b], 0.7) * m, col("#8a90a0"), 0.7)
    else:
        blob(c, 32, 34, 20, 16, col(colour), rng, tex=0.18, cells=4)
    return _done(c)


def palm_leaf(name):
    """A frond: leaflets fanning out on both sides of the midrib, leaning to the tip."""
    rng = rng_for(name)
    c = _c()
    x0, y0, x1, y1 = 10, 54, 54, 10
    d = np.array([x1 - x0, y1 - y0], dtype=float)
    d /= np.linalg.norm(d)
    nrm = np.array([d[1], -d[0]])
    for i in range(10):
        t = 0.12 + i * 0.085
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        ln = 19 * math.sin(math.pi * min(1.0, t * 1.05)) + 4
        for side in (-1, 1):
            tip = np.array([x, y]) + nrm * side * ln + d * ln * 0.55
            leaf(c, x, y, tip[0], tip[1], 2.4, col("#3f8a2e") * (0.88 + 0.24 * rng.rand()), rng)
    cylinder(c, x0, y0, x1, y1, 1.3, col("#7a9a34"), None)
    return _done(c)


def coil(name, colour, thick=2.6, loops=4):
    c = _c()
    for i in range(loops):
        r = 20 - i * 3.8
        m = c.ellipse(32, 34, r + thick, (r + thick) * 0.75) - c.ellipse(32, 34, r - thick, (r - thick) * 0.75)
        shade = 0.8 + 0.3 * np.sin((np.arctan2(c.Y - 34, c.X - 32) * 8 + i))
        c.paint(np.clip(m, 0, 1), col(colour)[None, None, :] * shade[..., None])
    c.paint(c.line([(48, 36), (56, 48), (52, 56)], thick * 2), col(colour) * 0.9)
    return _done(c)


def log(name):
    rng = rng_for(name)
    c = _c()
    cylinder(c, 12, 44, 48, 22, 10, col("#6a4a2a"), rng, tex=0.2)
    c.paint(c.ellipse(49, 21, 8, 10, rot=-30), col("#c8a070"))
    for r in (6, 3.5):
        c.paint(c.ellipse(49, 21, r * 0.8, r, rot=-30) - c.ellipse(49, 21, r * 0.8 - 0.8, r - 0.8, rot=-30),
                col("#8a6238"), 0.8)
    return _done(c)


def plank_icon(name):
    rng = rng_for(name)
    c = _c()
    for k in range(2):
        plank(c, 8, 22 + k * 14, 56, 34 + k * 14, col("#b08a54") * (1 - 0.08 * k), rng, 2)
    return _done(c)


def cloth(name, colour="#e6dcc4", pattern=None):
    rng = rng_for(name)
    c = _c()
    m = c.polygon([(10, 22), (50, 14), (56, 44), (18, 52)])
    n = c.noise(rng, 3, 2)
    c.paint(m, mix(col(colour), col(colour) * 0.8, n[..., None]))
    for y in (26, 36, 46):
        c.paint(c.line([(12, y), (52, y - 6)], 0.6) * m, col(colour) * 0.7, 0.6)
    return _done(c)


def bamboo(name):
    rng = rng_for(name)
    c = _c()
    cylinder(c, 14, 54, 50, 10, 5, col("#b8b460"), rng, tex=0.05)
    for t in (0.25, 0.55, 0.85):
        x, y = 14 + 36 * t, 54 - 44 * t
        c.paint(c.line([(x - 4.5, y - 3.6), (x + 4.5, y + 3.6)], 1.4), col("#7a7a30"))
    leaf(c, 40, 24, 56, 26, 3, col("#5a9a3a"), rng)
    return _done(c)


def lump(name, colour, shine=False, rough=0.2):
    rng = rng_for(name)
    c = _c()
    blob(c, 32, 36, 19, 14, col(colour), rng, tex=rough, cells=4)
    blob(c, 24, 28, 10, 8, col(colour) * 1.05, rng, tex=rough, cells=4)
    if shine:
        c.paint(c.ellipse(24, 26, 4, 2.5, rot=-30), col("#fff6c0"), 0.7)
    return _done(c)


def wool(name):
    rng = rng_for(name)
    c = _c()
    for _ in range(9):
        blob(c, 22 + rng.rand() * 20, 24 + rng.rand() * 18, 7 + rng.rand() * 3, 6 + rng.rand() * 3,
             col("#f2ece0"), rng, tex=0.1)
    return _done(c)


def bowl(name, content=None, steam=False):
    c = _c()
    c.paint(c.ellipse(32, 46, 24, 8), col("#000000"), 0.2)
    body = c.ellipse(32, 34, 24, 16) * (c.Y >= 30)
    shade = 0.75 + 0.35 * np.clip(1 - np.abs(c.X - 26) / 24, 0, 1)
    c.paint(body, col("#b8623a")[None, None, :] * shade[..., None])
    c.paint(c.ellipse(32, 30, 24, 8), col("#8a4424"))
    if content:
        c.paint(c.ellipse(32, 31, 21, 6.5), col(content))
        c.paint(c.ellipse(26, 30, 6, 1.8), col("#ffffff"), 0.35)
    else:
        c.paint(c.ellipse(32, 31, 21, 6.5), col("#6a3418"))
    if steam:
        for x in (24, 32, 40):
            c.paint(c.line([(x, 24), (x - 3, 18), (x + 2, 12), (x - 1, 6)], 1.6), col("#ffffff"), 0.55)
    return _done(c)


# -- food ----------------------------------------------------------------------------------

def round_fruit(name, colour, rx=16, ry=16, leafy=True):
    rng = rng_for(name)
    c = _c()
    blob(c, 32, 36, rx, ry, col(colour), rng, tex=0.12)
    if leafy:
        cylinder(c, 32, 22, 34, 16, 1.3, col("#5a4020"), None)
        leaf(c, 34, 18, 46, 12, 4, col("#4a8a2e"), rng)
    return _done(c)


def coconut(name):
    rng = rng_for(name)
    c = _c()
    blob(c, 32, 34, 18, 17, col("#6b4a26"), rng, tex=0.3, cells=8)
    for x, y in ((27, 28), (33, 26), (31, 32)):
        c.paint(c.ellipse(x, y, 1.8, 1.8), col("#2a1a0a"))
    return _done(c)


def banana(name):
    c = _c()
    for k in range(4):
        a = math.radians(-40 + k * 22)
        pts = []
        for i in range(9):
            t = i / 8
            r = 8 + 30 * t
            ang = a + 0.7 * t
            pts.append((14 + math.cos(ang) * r * 0.9, 16 + math.sin(ang) * r))
        m = c.line(pts, 6.5)
        c.paint(m, col("#f2d43a") * (0.9 + 0.05 * k))
        c.paint(c.ellipse(pts[-1][0], pts[-1][1], 2, 2), col("#5a4020"))
    cylinder(c, 10, 12, 16, 18, 2.5, col("#6a8a30"), None)
    return _done(c)


def berries(name):
    rng = rng_for(name)
    c = _c()
    leaf(c, 18, 46, 46, 30, 8, col("#3f8a2e"), rng)
    for _ in range(11):
        x, y = 22 + rng.rand() * 22, 22 + rng.rand() * 20
        blob(c, x, y, 5, 5, col("#c42a3a"), None)
        c.paint(c.ellipse(x - 1.5, y - 1.5, 1.2, 1.2), col("#ffffff"), 0.6)
    return _done(c)


def mushroom(name):
    c = _c()
    cylinder(c, 32, 54, 32, 34, 5, col("#efe6d2"), None)
    m = c.ellipse(32, 32, 20, 14) * (c.Y <= 36)
    c.paint(m, col("#d8322a")[None, None, :] * c.sphere_shade(32, 36, 20, 18)[..., None])
    for x, y, r in ((24, 26, 2.6), (36, 24, 2.2), (42, 31, 2), (30, 31, 1.8)):
        c.paint(c.ellipse(x, y, r, r * 0.8), col("#fff8ea"))
    return _done(c)


def fish(name, colour="#b8c8d0", big=False, grilled=False):
    rng = rng_for(name)
    c = _c()
    rx, ry = (21, 10) if big else (20, 8)
    blob(c, 28, 32, rx, ry, col(colour), rng, rot=-15, tex=0.08)
    tx = 28 + rx - 3
    c.paint(c.polygon([(tx, 32 - 5), (tx + 12, 32 - 14), (tx + 9, 32 + 6), (tx, 32 + 3)]),
            col(colour) * 0.85)
    c.paint(c.ellipse(14, 28, 2.2, 2.2), col("#111111" if not grilled else "#ffffff"))
    if grilled:
        for x in (20, 28, 36, 44):
            c.paint(c.line([(x - 4, 24), (x + 2, 40)], 1.6), col("#3a2010"), 0.9)
    return _done(c)


def steak(name, colour, grilled=False, bone=False):
    rng = rng_for(name)
    c = _c()
    if bone:
        cylinder(c, 40, 40, 54, 52, 3, col("#f2ead8"), None)
        blob(c, 55, 53, 4, 4, col("#f2ead8"), None)
    blob(c, 30, 32, 20, 15, col(colour), rng, rot=-20, tex=0.15)
    c.paint(c.ellipse(30, 32, 20, 15, rot=-20) - c.ellipse(30, 32, 17, 12, rot=-20),
            col("#f0d8c0") if not grilled else col("#5a2a10"), 0.7)
    if grilled:
        for x in (22, 30, 38):
            c.paint(c.line([(x - 5, 22), (x + 3, 42)], 1.8), col("#2a1408"), 0.8)
    return _done(c)


def mussels(name, cooked=False):
    rng = rng_for(name)
    c = _c()
    for k, (x, y, a) in enumerate(((24, 30, -30), (40, 28, 25), (32, 42, 0))):
        blob(c, x, y, 8, 13, col("#2a2e4a"), rng, rot=a, tex=0.15)
        if cooked:
            blob(c, x, y, 5.5, 9, col("#f0a060"), None, rot=a)
    return _done(c)


def corn(name, roasted=False):
    rng = rng_for(name)
    c = _c()
    leaf(c, 16, 52, 40, 10, 7, col("#7aa040"), rng)
    m = c.ellipse(34, 30, 9, 22, rot=30)
    kern = 0.75 + 0.3 * ((np.sin(c.X * 2.2) * np.sin(c.Y * 2.2)) > 0)
    base = col("#f0c840")
    c.paint(m, base[None, None, :] * kern[..., None])
    if roasted:
        for _ in range(14):
            x, y = 34 + (rng.rand() - 0.5) * 14, 30 + (rng.rand() - 0.5) * 36
            c.paint(c.ellipse(x, y, 1.8, 1.6) * m, col("#4a2a10"), 0.9)
    leaf(c, 22, 50, 26, 20, 5, col("#8ab04a"), rng)
    return _done(c)


def crab_icon(name, cooked=False):
    import creatures
    img = creatures.crab(name, 56, 56, 1).img
    arr = np.asarray(img).astype(float)
    if cooked:
        # Cooking turns the shell bright orange-red.
        arr[..., 0] = np.clip(arr[..., 0] * 1.1 + 30, 0, 255)
        arr[..., 1] = np.clip(arr[..., 1] * 1.3 + 25, 0, 255)
    else:
        # A live crab is a dull brownish red.
        arr[..., 0] = arr[..., 0] * 0.72
        arr[..., 1] = arr[..., 1] * 0.8 + 8
        arr[..., 2] = arr[..., 2] * 0.9 + 16
    from PIL import Image
    img = Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGBA")
    from PIL import Image
    out = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    out.alpha_composite(img, (4, 4))
    return Pic(out)


def herb(name):
    rng = rng_for(name)
    c = _c()
    cylinder(c, 30, 56, 32, 14, 1.2, col("#4a7a2a"), None)
    for i in range(7):
        y = 46 - i * 5
        side = 1 if i % 2 else -1
        leaf(c, 31, y, 31 + side * 14, y - 7, 3.6, col("#5aa83a") * (0.9 + 0.2 * rng.rand()), rng)
    return _done(c)


def seed(name):
    rng = rng_for(name)
    c = _c()
    c.paint(c.ellipse(32, 46, 20, 7), col("#6a4a2c"))
    blob(c, 32, 40, 9, 7, col("#b08a4a"), rng)
    cylinder(c, 32, 36, 33, 22, 1.4, col("#6aa83a"), None)
    leaf(c, 33, 24, 44, 16, 4, col("#6aa83a"), rng)
    leaf(c, 33, 24, 22, 16, 4, col("#5a9a32"), rng)
    return _done(c)


# -- tools and clothing ------------------------------------------------------------------

def hand(name):
    rng = rng_for(name)
    c = _c()
    skin = col("#e0aa78")
    blob(c, 32, 40, 13, 13, skin, rng, tex=0.05)
    for i, (x, ln) in enumerate(((22, 16), (28, 20), (34, 21), (40, 18))):
        cylinder(c, x, 34, x + (i - 1.5) * 1.2, 34 - ln, 3, skin, None)
    cylinder(c, 44, 44, 54, 34, 3.2, skin, None)
    return _done(c)


def hafted(name, head="stone"):
    """A stick with a bound head: hammer, axe or spear."""
    rng = rng_for(name)
    c = _c()
    if head == "spear":
        cylinder(c, 10, 56, 46, 16, 2.4, col("#c8c070"), rng)
        c.paint(c.polygon([(44, 18), (56, 6), (50, 22)]), col("#3a3c44"))
        c.paint(c.polygon([(44, 18), (56, 6), (48, 12)]), col("#6a6e7a"))
        c.paint(c.line([(42, 20), (47, 15)], 3), col("#c8b080"))
        return _done(c)
    cylinder(c, 16, 56, 42, 14, 2.8, col("#8a6238"), rng)
    if head == "axe":
        c.paint(c.polygon([(36, 16), (54, 10), (58, 26), (40, 28)]), col("#4a4c56"))
        c.paint(c.line([(54, 10), (58, 26)], 1.4), col("#a8aeb8"))
    else:
        blob(c, 40, 16, 13, 8, col("#8d877b"), rng, rot=30, tex=0.2)
    c.paint(c.line([(36, 20), (44, 24)], 2.6), col("#d8c090"))
    c.paint(c.line([(38, 16), (42, 26)], 2.0), col("#c8b080"))
    return _done(c)


def fishingrod(name):
    rng = rng_for(name)
    c = _c()
    cylinder(c, 8, 58, 50, 8, 2.2, col("#8a6238"), rng)
    c.paint(c.line([(50, 8), (56, 30), (52, 46)], 0.8), col("#5aa040"))
    c.paint(c.line([(52, 46), (50, 50), (53, 52)], 1.2), col("#d8d8d8"))
    return _done(c)


def drumsticks(name):
    rng = rng_for(name)
    c = _c()
    for a, b in (((12, 54), (48, 14)), ((52, 54), (16, 14))):
        cylinder(c, a[0], a[1], b[0], b[1], 2.4, col("#a07a48"), rng)
        blob(c, b[0], b[1], 5, 5, col("#e8dcc0"), None)
    return _done(c)


def torch(name, flames=4):
    rng = rng_for(name)
    cells = []
    for f in range(flames):
        c = _c()
        flame(c, 42, 22, 16, 22, f / flames, rng_for(name))
        cells.append(c.image(outline=False))
    c = _c()
    cylinder(c, 18, 58, 40, 22, 3, col("#8a6238"), rng)
    blob(c, 41, 20, 7, 6, col("#4a3a2a"), rng, rot=-30, tex=0.2)
    c.paint(c.line([(36, 26), (44, 22)], 2), col("#c8b080"))
    cells.append(c.image(outline_alpha=0.85))
    return Pic(strip(cells), flames + 1, (0.5, 0.5), None)


def leafcape(name):
    rng = rng_for(name)
    c = _c()
    for i in range(9):
        x = 14 + i * 4.5
        leaf(c, 32, 12, x, 56, 5, col("#3f8a2e") * (0.85 + 0.3 * rng.rand()), rng)
    c.paint(c.line([(18, 14), (46, 14)], 3), col("#8a6238"))
    return _done(c)


def poncho(name):
    rng = rng_for(name)
    c = _c()
    m = c.polygon([(32, 8), (58, 40), (44, 54), (20, 54), (6, 40)])
    stripes = (np.floor(c.Y / 6) % 3)
    colour = np.where((stripes == 0)[..., None], col("#c84a2a"), np.where((stripes == 1)[..., None],
                                                                        col("#e8c060"), col("#6a3a8a")))
    c.paint(m, colour * (0.9 + 0.1 * c.noise(rng, 6, 2))[..., None])
    c.paint(c.ellipse(32, 14, 6, 4), col("#3a2414"))
    return _done(c)


# -- building plans: a sketch on a leaf ----------------------------------------------------

def plan(name, what, frames=1):
    cells = []
    for f in range(frames):
        rng = rng_for(name)
        c = _c()
        leaf(c, 8, 56, 58, 8, 24, col("#b8c878"), rng)
        ink = col("#3a3020")
        L = lambda pts, w=1.4: c.paint(c.line(pts, w), ink, 0.9)
        if what == "tent":
            L([(18, 44), (32, 18), (46, 44), (18, 44)])
            L([(32, 26), (28, 44)])
        elif what == "treehouse":
            L([(20, 34), (44, 34)]); L([(22, 34), (32, 22), (42, 34)])
            L([(24, 34), (24, 50)]); L([(40, 34), (40, 50)])
        elif what == "windpump":
            L([(22, 50), (30, 26)]); L([(42, 50), (34, 26)])
            for a in (0, 90, 180, 270):
                r = math.radians(a + 30)
                L([(32, 24), (32 + math.cos(r) * 12, 24 + math.sin(r) * 12)])
        elif what == "drum":
            c.paint(c.rect(22, 24, 42, 44, 4) - c.rect(23.5, 25.5, 40.5, 42.5, 3), ink, 0.9)
            L([(22, 28), (42, 28)])
        elif what == "fishbasket":
            c.paint(c.ellipse(32, 34, 12, 10) - c.ellipse(32, 34, 10.5, 8.5), ink, 0.9)
            L([(26, 34), (38, 34)], 1.0); L([(32, 26), (32, 42)], 1.0)
        elif what == "sluice":
            L([(20, 20), (20, 48)]); L([(44, 20), (44, 48)])
            for y in (26, 32, 38):
                L([(20, y), (44, y)], 1.0)
        elif what == "channel":
            t = f / max(1, frames)
            c.paint(c.rect(16, 28, 48, 38, 3), col("#6a5434"), 0.9)
            water = c.rect(17, 30, 47, 36, 2)
            rip = 0.5 + 0.5 * np.sin((c.X - t * 12) * 0.8)
            c.paint(water, mix(col("#2a80b0"), col("#a8e0f0"), rip[..., None] * 0.6))
        elif what == "field":
            for y in (24, 32, 40):
                L([(18, y), (46, y)])
                for x in (22, 30, 38, 44):
                    L([(x, y), (x, y - 5)], 1.0)
        elif what == "chest":
            c.paint(c.rect(20, 26, 44, 44, 2) - c.rect(21.5, 27.5, 42.5, 42.5, 1), ink, 0.9)
            L([(20, 32), (44, 32)])
        elif what == "sos":
            L([(24, 24), (18, 26), (18, 30), (24, 32), (24, 36), (18, 38)])
            c.paint(c.ellipse(32, 31, 4, 7) - c.ellipse(32, 31, 2.6, 5.6), ink, 0.9)
            L([(46, 24), (40, 26), (40, 30), (46, 32), (46, 36), (40, 38)])
        else:
            raise ValueError("no plan sketch of " + what)
        cells.append(c.image(outline_alpha=0.85))
    if frames > 1:
        return Pic(strip(cells), frames, (0.5, 0.5), None)
    return Pic(cells[0])


# -- the items of the content list and what draws each ------------------------------------

pictures("gfx/items", {
    "hand": lambda r: hand(r.name),
    "hammer": lambda r: hafted(r.name, "stone"),
    "axe": lambda r: hafted(r.name, "axe"),
    "spear": lambda r: hafted(r.name, "spear"),
    "fishingrod": lambda r: fishingrod(r.name),
    "drumsticks": lambda r: drumsticks(r.name),
    "stick": lambda r: stick(r.name),
    "driftwood": lambda r: stick(r.name, bleached=True),
    "stone": lambda r: stone(r.name),
    "flint": lambda r: stone(r.name, flint=True),
    "leaf": lambda r: palm_leaf(r.name),
    "liana": lambda r: coil(r.name, "#5a9a3a", 2.0),
    "rope": lambda r: coil(r.name, "#c8a870", 2.6),
    "log": lambda r: log(r.name),
    "plank": lambda r: plank_icon(r.name),
    "sailcloth": lambda r: cloth(r.name),
    "bamboo": lambda r: bamboo(r.name),
    "clay": lambda r: lump(r.name, "#b8583a"),
    "resin": lambda r: lump(r.name, "#e0a030", shine=True, rough=0.05),
    "wool": lambda r: wool(r.name),
    "bowl": lambda r: bowl(r.name),
    "water": lambda r: bowl(r.name, "#3a9ad0"),
    "tea": lambda r: bowl(r.name, "#8a9a3a", steam=True),
    "coconut": lambda r: coconut(r.name),
    "banana": lambda r: banana(r.name),
    "mango": lambda r: round_fruit(r.name, "#f29a2a", 15, 19),
    "berries": lambda r: berries(r.name),
    "mushroom": lambda r: mushroom(r.name),
    "fish": lambda r: fish(r.name),
    "grilledfish": lambda r: fish(r.name, "#c89050", grilled=True),
    "tuna": lambda r: fish(r.name, "#5a6a8a", big=True),
    "grilledtuna": lambda r: steak(r.name, "#a86a40", grilled=True),
    "meat": lambda r: steak(r.name, "#c8404a"),
    "roastmeat": lambda r: steak(r.name, "#8a4a24", grilled=True, bone=True),
    "mussels": lambda r: mussels(r.name),
    "cookedmussels": lambda r: mussels(r.name, cooked=True),
    "corn": lambda r: corn(r.name),
    "roastcorn": lambda r: corn(r.name, roasted=True),
    "crab": lambda r: crab_icon(r.name),
    "cookedcrab": lambda r: crab_icon(r.name, cooked=True),
    "herb": lambda r: herb(r.name),
    "torch": lambda r: torch(r.name, max(1, r.frames - 1)),
    "leafcape": lambda r: leafcape(r.name),
    "poncho": lambda r: poncho(r.name),
    "seed": lambda r: seed(r.name),
    "plan_tent": lambda r: plan(r.name, "tent", r.frames),
    "plan_treehouse": lambda r: plan(r.name, "treehouse", r.frames),
    "plan_windpump": lambda r: plan(r.name, "windpump", r.frames),
    "plan_drum": lambda r: plan(r.name, "drum", r.frames),
    "plan_fishbasket": lambda r: plan(r.name, "fishbasket", r.frames),
    "plan_sluice": lambda r: plan(r.name, "sluice", r.frames),
    "plan_channel": lambda r: plan(r.name, "channel", r.frames),
    "plan_field": lambda r: plan(r.name, "field", r.frames),
    "plan_chest": lambda r: plan(r.name, "chest", r.frames),
    "plan_sos": lambda r: plan(r.name, "sos", r.frames),
})
