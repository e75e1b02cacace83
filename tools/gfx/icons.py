"""The program's icon at the sizes the desktop asks for: a palm island in a sunset sea."""
import math

import numpy as np

from gfxlib import Canvas, col, rng_for
from registry import Pic, pictures
from shapes import leaf


def island_icon(name, size):
    """Drawn in a 64-unit square scaled to `size`, so every size shows the same picture; the
    smaller ones get a few more subsamples to stay crisp."""
    s = size / 64.0
    rng = rng_for(name)
    c = Canvas(size, size, ss=4 if size <= 64 else 2)
    frame = c.rect(2 * s, 2 * s, 62 * s, 62 * s, radius=12 * s)
    # Sunset sky over a deep sea, the sun low on the horizon.
    horizon = 38 * s
    c.paint(frame, c.vgrad(2 * s, horizon, col("#ff8a4c"), col("#ffd88e")))
    c.paint(frame * c.ellipse(44 * s, horizon - 1 * s, 9 * s, 9 * s), col("#fff0bc"), 0.95)
    sea = frame * (c.Y >= horizon)
    c.paint(sea, c.vgrad(horizon, 62 * s, col("#2c86b8"), col("#0c3a62")))
    for i in range(6):
        y = horizon + (2.0 + i * 2.2) * s
        half = (8.0 - i * 1.1) * s
        x = 44 * s + rng.uniform(-1.5, 1.5) * s
        c.paint(frame * c.rect(x - half, y, x + half, y + 0.8 * s), col("#ffe3a0"), 0.6)
    # The island: wet rim, dry sand, a palm leaning over it.
    c.paint(frame * c.ellipse(22 * s, horizon + 9 * s, 17 * s, 6.5 * s), col("#cfae6a"))
    c.paint(frame * c.ellipse(22 * s, horizon + 8 * s, 15 * s, 5 * s), col("#f0d594"))
    top_x, top_y = 27 * s, 17 * s
    trunk = c.line([(18 * s, horizon + 8 * s), (21 * s, horizon - 4 * s), (24.5 * s, 26 * s),
                    (top_x, top_y)], 2.6 * s)
    c.paint(trunk, col("#5a3d22"))
    for ang in (-170, -130, -95, -55, -15, 20, 150):
        a = math.radians(ang)
        ex, ey = top_x + math.cos(a) * 14 * s, top_y + math.sin(a) * 7 * s + 6 * s
        leaf(c, top_x, top_y, ex, ey, 3.2 * s, col("#24562a"))
    c.paint(c.ellipse(top_x, top_y + 1.5 * s, 2.2 * s, 2.0 * s), col("#6b4a22"))
    # A thin dark rim keeps the rounded square apart from any panel colour.
    rim = np.clip(frame - c.rect(3.2 * s, 3.2 * s, 60.8 * s, 60.8 * s, radius=11 * s), 0, 1)
    c.paint(rim, col("#1c2a3a"), 0.85)
    return Pic(c.image(outline=False))


pictures("gfx/icon", {
    "sandreef%d" % n: (lambda r, n=n: island_icon(r.name, r.w or n)) for n in (64, 128, 256)
})
