"""Reusable painted forms (shaded blobs, planks, leaves) shared by objects, creatures, items."""
import math

import numpy as np

from gfxlib import col, mix


def blob(c, cx, cy, rx, ry, color, rng=None, rot=0.0, tex=0.12, cells=5, alpha=1.0,
         amb=0.55, dif=0.6, ragged=0.0):
    """A lit, slightly textured ellipse: the basic volume of almost every sprite. `ragged`
    frays the outline with noise (foliage)."""
    if ragged and rng is not None:
        u, v = c.ellipse_uv(cx, cy, rx, ry, rot)
        edge = c.noise(rng, 14, 2)
        m = ((u * u + v * v) <= 1 + ragged * (edge - 0.5) * 2).astype(float)
    else:
        m = c.ellipse(cx, cy, rx, ry, rot)
    shade = c.sphere_shade(cx, cy, rx, ry, rot, amb, dif)
    colour = np.asarray(color)[None, None, :] * shade[..., None]
    if rng is not None and tex:
        n = c.noise(rng, cells, 2)
        colour = colour * (1 - tex + 2 * tex * n[..., None])
    c.paint(m, np.clip(colour, 0, 1), alpha)
    return m


def cylinder(c, x0, y0, x1, y1, r, color, rng=None, tex=0.1):
    """A round stick from (x0, y0) to (x1, y1), shaded across its width."""
    m = c.line([(x0, y0), (x1, y1)], 2 * r)
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / ln, dx / ln
    across = ((c.X - x0) * nx + (c.Y - y0) * ny) / max(r, 0.5)
    lit = np.clip(-(nx * -0.6 + ny * -0.45), -1, 1)
    shade = 0.75 + 0.35 * np.clip(1 - (across - lit * 0.5) ** 2, 0, 1)
    colour = np.asarray(color)[None, None, :] * shade[..., None]
    if rng is not None and tex:
        n = c.noise(rng, 8, 2)
        colour = colour * (1 - tex + 2 * tex * n[..., None])
    c.paint(m, np.clip(colour, 0, 1))
    return m


def leaf(c, x0, y0, x1, y1, width, color, rng=None, alpha=1.0):
    """A pointed leaf from its stem (x0, y0) to its tip (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / ln, dx / ln
    pts = []
    steps = 10
    for i in range(steps + 1):
        t = i / steps
        w = width * math.sin(math.pi * t) ** 0.8 * (1 - 0.3 * t)
        pts.append((x0 + dx * t + nx * w, y0 + dy * t + ny * w))
    for i in range(steps, -1, -1):
        t = i / steps
        w = width * math.sin(math.pi * t) ** 0.8 * (1 - 0.3 * t)
        pts.append((x0 + dx * t - nx * w, y0 + dy * t - ny * w))
    m = c.polygon(pts)
    side = ((c.X - x0) * nx + (c.Y - y0) * ny) > 0
    colour = np.where(side[..., None], np.asarray(color) * 1.12, np.asarray(color) * 0.86)
    c.paint(m, np.clip(colour, 0, 1), alpha)
    rib = c.line([(x0, y0), (x0 + dx * 0.9, y0 + dy * 0.9)], 0.6)
    c.paint(rib * m, np.asarray(color) * 0.65, 0.7)
    return m


def plank(c, x0, y0, x1, y1, color, rng=None, radius=1.0, grain=True):
    m = c.rect(x0, y0, x1, y1, radius)
    shade = 0.85 + 0.25 * np.clip(1 - (c.Y - y0) / max(1, y1 - y0), 0, 1)
    colour = np.asarray(color)[None, None, :] * shade[..., None]
    if grain and rng is not None:
        n = c.noise(rng, 3, 2)
        stripes = 0.9 + 0.2 * np.sin((c.Y * 1.7 + n * 14))
        colour = colour * stripes[..., None]
    c.paint(m, np.clip(colour, 0, 1))
    edge = m - c.rect(x0 + 0.6, y0 + 0.6, x1 - 0.6, y1 - 0.6, max(0, radius - 0.6))
    c.paint(np.clip(edge, 0, 1), np.asarray(color) * 0.55, 0.8)
    return m


def ground_shadow(c, cx, cy, rx, ry, alpha=0.28):
    """A soft contact shadow under objects that the game draws no cast shadow for."""
    d = ((c.X - cx) / rx) ** 2 + ((c.Y - cy) / ry) ** 2
    c.paint(np.clip(1 - d, 0, 1) ** 1.5, col("#000000"), alpha)


def stones_ring(c, cx, cy, rx, ry, rng, n=9, size=4.5, color="#8d877b"):
    for i in range(n):
        a = 2 * math.pi * i / n + rng.rand() * 0.3
        x, y = cx + math.cos(a) * rx, cy + math.sin(a) * ry
        s = size * (0.8 + 0.4 * rng.rand())
        blob(c, x, y, s, s * 0.8, col(color) * (0.85 + 0.3 * rng.rand()), rng, tex=0.15)


def flame(c, cx, base_y, w, h, phase, rng, alpha=1.0):
    """One flickering flame shape; `phase` (0..1) moves the tongues."""
    cover = np.zeros_like(c.X)
    tongues = 5
    for i in range(tongues):
        t = (i + 0.5) / tongues
        x = cx + (t - 0.5) * w * 0.9
        hh = h * (0.55 + 0.45 * math.sin(math.pi * t)) * (0.8 + 0.3 * math.sin(
            2 * math.pi * (phase + i * 0.37)))
        sway = math.sin(2 * math.pi * (phase * 2 + i * 0.21)) * w * 0.12
        u = (c.X - x - sway * np.clip((base_y - c.Y) / hh, 0, 1)) / (w * 0.22)
        v = (base_y - c.Y) / hh
        shape = (v >= -0.15) & (v <= 1) & (np.abs(u) <= np.clip(1 - v, 0, None) ** 0.8 * (1 + 0.4 * (v < 0)))
        cover = np.maximum(cover, shape.astype(float))
    heat = np.clip((base_y - c.Y) / h, 0, 1)
    colour = mix(col("#fff2a0"), col("#ff7a1a"), heat[..., None] ** 0.7)
    colour = mix(colour, col("#d23a10"), np.clip(heat[..., None] * 1.6 - 0.9, 0, 1))
    c.paint(cover, colour, alpha)
    inner = np.zeros_like(c.X)
    u = (c.X - cx) / (w * 0.25)
    v = (base_y - c.Y) / (h * 0.55)
    inner = ((v >= -0.1) & (v <= 1) & (np.abs(u) <= (1 - v))).astype(float)
    c.paint(inner, col("#fffbe0"), 0.75 * alpha)
    return cover
