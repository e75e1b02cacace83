"""Interface pictures: need gauges, the illness badge and the full-screen illness overlays."""
import math

import numpy as np

from gfxlib import Canvas, col, from_array, mix, periodic_noise, rng_for, smoothstep
from registry import Pic, pictures
from shapes import blob

# The game draws the whole gauge and darkens the part above the current value, so the
# picture is the full gauge: a coloured tube with its emblem at the top.
METERS = {
    "health": ("#d83a3a", "#8a1a1a", "heart"),
    "thirst": ("#3a8ad8", "#1a4a8a", "drop"),
    "hunger": ("#d8862a", "#7a4a1a", "bowl"),
    "warmth": (None, None, "thermo"),
    "sleep": ("#8a5ad0", "#4a2a7a", "moon"),
}


def _emblem(c, kind, cx, cy, r):
    white = col("#fff8f0")
    if kind == "heart":
        m = np.maximum(c.ellipse(cx - r * 0.45, cy - r * 0.2, r * 0.5, r * 0.5),
                       c.ellipse(cx + r * 0.45, cy - r * 0.2, r * 0.5, r * 0.5))
        m = np.maximum(m, c.polygon([(cx - r * 0.92, cy), (cx + r * 0.92, cy), (cx, cy + r * 0.9)]))
        c.paint(m, white)
    elif kind == "drop":
        m = np.maximum(c.ellipse(cx, cy + r * 0.25, r * 0.6, r * 0.6),
                       c.polygon([(cx - r * 0.55, cy + r * 0.1), (cx, cy - r * 0.95), (cx + r * 0.55, cy + r * 0.1)]))
        c.paint(m, white)
    elif kind == "bowl":
        c.paint(c.ellipse(cx, cy, r * 0.85, r * 0.6) * (c.Y >= cy), white)
        c.paint(c.ellipse(cx, cy, r * 0.85, r * 0.22), white)
        c.paint(c.line([(cx + r * 0.2, cy - r * 0.1), (cx + r * 0.7, cy - r * 0.9)], 1.2), white)
    elif kind == "moon":
        c.paint(c.ellipse(cx, cy, r * 0.75, r * 0.75) * (1 - c.ellipse(cx + r * 0.4, cy - r * 0.25, r * 0.6, r * 0.6)),
                white)
    elif kind == "thermo":
        c.paint(c.rect(cx - r * 0.22, cy - r * 0.9, cx + r * 0.22, cy + r * 0.4, r * 0.22), white)
        c.paint(c.ellipse(cx, cy + r * 0.45, r * 0.45, r * 0.45), white)
        c.paint(c.ellipse(cx, cy + r * 0.45, r * 0.28, r * 0.28), col("#d83a3a"))


def meter(name, key, w=24, h=96):
    light, dark, emblem = METERS[key]
    c = Canvas(w, h)
    c.paint(c.rect(0, 0, w, h, 6), col("#2a2018"), 0.9)
    tube = c.rect(3, 3, w - 3, h - 3, 4)
    if key == "warmth":
        fill = c.vgrad(h * 0.2, h, col("#e8402a"), col("#3a7ae0"))
        fill = mix(fill, col("#f0e0a0"), smoothstep(0.12, 0.0, np.abs(c.Y / h - 0.55))[..., None] * 0.3)
    else:
        fill = c.vgrad(3, h, col(light) * 1.1, col(dark))
    across = 0.75 + 0.4 * np.clip(1 - np.abs(c.X - w * 0.38) / (w * 0.45), 0, 1)
    c.paint(tube, np.clip(fill * across[..., None], 0, 1))
    for k in range(1, 4):
        y = h * k / 4
        c.paint(c.rect(3, y - 0.5, 7, y + 0.5), col("#ffffff"), 0.35)
    c.paint(c.ellipse(w / 2, 13, 9.5, 9.5), col("#2a2018"), 0.55)
    _emblem(c, emblem, w / 2, 13, 8)
    return Pic(c.image(outline=False))


def illness_icon(name, size=32):
    c = Canvas(size, size)
    blob(c, size / 2, size / 2, size * 0.44, size * 0.44, col("#f2f2ea"), None, amb=0.75, dif=0.35)
    ring = c.ellipse(size / 2, size / 2, size * 0.46, size * 0.46) - c.ellipse(size / 2, size / 2, size * 0.4, size * 0.4)
    c.paint(np.clip(ring, 0, 1), col("#2a7a3a"))
    a, b = size * 0.12, size * 0.3
    cross = np.maximum(c.rect(size / 2 - a, size / 2 - b, size / 2 + a, size / 2 + b, 1),
                       c.rect(size / 2 - b, size / 2 - a, size / 2 + b, size / 2 + a, 1))
    c.paint(cross, col("#2aa04a"))
    return Pic(c.image())


def _wrapped_edge_distance(w, h):
    """Distance to the nearest picture edge, in 0..1; equal on opposite edges, so the
    overlay still joins itself when the game scrolls and repeats it."""
    ys, xs = np.mgrid[0:h, 0:w]
    dx = np.minimum(xs + 0.5, w - xs - 0.5) / (w / 2)
    dy = np.minimum(ys + 0.5, h - ys - 0.5) / (h / 2)
    return np.minimum(dx, dy)


def overlay_cold(name, w=256, h=192):
    """Multiplied over the view: white leaves the view as it is, pale blue frosts its rim."""
    rng = rng_for(name)
    d = _wrapped_edge_distance(w, h)
    n = periodic_noise(w, h, 6, rng, 4)
    crystals = periodic_noise(w, h, 24, rng, 2)
    frost = smoothstep(0.55, 0.05, d + (n - 0.5) * 0.5)
    frost = np.clip(frost + (crystals > 0.7) * frost * 0.6, 0, 1)
    # Multiplication ignores opacity, so the frost is mild: at most a cool tint at the rim.
    rgb = mix(np.ones(3), col("#bcd6f4"), frost[..., None])
    return Pic(from_array(np.dstack([rgb, np.ones((h, w))])))


def overlay_poison(name, w=256, h=192):
    """Sickly green blotches that let the view show between them (fit for alpha or light
    blending alike: transparent and black both leave the view alone)."""
    rng = rng_for(name)
    n = periodic_noise(w, h, 4, rng, 4)
    blot = smoothstep(0.45, 0.75, n)
    rgb = mix(col("#4a8a18"), col("#9ac83a"), blot[..., None])
    return Pic(from_array(np.dstack([rgb, 0.15 + 0.75 * blot])))


def overlay_daze(name, w=256, h=192):
    """XOR-ed with the view. Small values: the colours shimmer instead of turning to noise."""
    ys, xs = np.mgrid[0:h, 0:w]
    u = xs / w * 2 * math.pi
    v = ys / h * 2 * math.pi
    swirl = np.sin(2 * u + 3 * np.sin(v)) + np.sin(3 * v + 2 * np.sin(u))
    t = (swirl + 2) / 4
    rgb = np.dstack([t * 0.25, (1 - t) * 0.22, np.abs(np.sin(u + v)) * 0.25])
    return Pic(from_array(np.dstack([rgb, np.ones((h, w))])))


# ---------------------------------------------------------------------------------------
# The interface pictures of the content list and what draws each.

pictures("gfx/ui", {
    "meter_health": lambda r: meter(r.name, "health", r.w or 24, r.h or 96),
    "meter_thirst": lambda r: meter(r.name, "thirst", r.w or 24, r.h or 96),
    "meter_hunger": lambda r: meter(r.name, "hunger", r.w or 24, r.h or 96),
    "meter_warmth": lambda r: meter(r.name, "warmth", r.w or 24, r.h or 96),
    "meter_sleep": lambda r: meter(r.name, "sleep", r.w or 24, r.h or 96),
    "illness": lambda r: illness_icon(r.name, r.w or 32),
    "overlay_cold": lambda r: overlay_cold(r.name, r.w or 256, r.h or 192),
    "overlay_poison": lambda r: overlay_poison(r.name, r.w or 256, r.h or 192),
    "overlay_daze": lambda r: overlay_daze(r.name, r.w or 256, r.h or 192),
})
