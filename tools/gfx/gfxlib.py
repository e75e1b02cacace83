"""Drawing helpers shared by the picture generators: supersampled canvas, shapes, noise, outlines."""
import math
import os
import zlib

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

SS = 4  # supersampling factor of every canvas; the final downsample gives the antialiasing

# One light for everything: from the upper left, slightly in front, so all sprites agree.
LIGHT = np.array([-0.45, -0.6, 0.66])
LIGHT = LIGHT / np.linalg.norm(LIGHT)

OUTLINE = (34, 28, 22)


def seed_of(name):
    """A stable seed per picture name, so pictures do not shift when others are added."""
    return zlib.crc32(name.encode("utf-8")) & 0x7FFFFFFF


def rng_for(name):
    return np.random.RandomState(seed_of(name))


def col(hexstr):
    """'#rrggbb' to a float triple 0..1."""
    h = hexstr.lstrip("#")
    return np.array([int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)])


def mix(a, b, t):
    return np.asarray(a) * (1 - t) + np.asarray(b) * t


# ---------------------------------------------------------------------------------------
# Noise

def periodic_noise(w, h, cells, rng, octaves=4, persistence=0.5):
    """Value noise that wraps around at w x h (tiles meet their neighbours without seams).
    `cells` is the lattice count of the first octave across the width."""
    out = np.zeros((h, w))
    amp, total = 1.0, 0.0
    for o in range(octaves):
        cx = max(1, cells * (2 ** o))
        cy = max(1, int(round(cx * h / w)))
        lat = rng.rand(cy, cx)
        xs = np.arange(w) * cx / w
        ys = np.arange(h) * cy / h
        x0 = np.floor(xs).astype(int)
        y0 = np.floor(ys).astype(int)
        fx = xs - x0
        fy = ys - y0
        fx = fx * fx * (3 - 2 * fx)
        fy = fy * fy * (3 - 2 * fy)
        x1 = (x0 + 1) % cx
        y1 = (y0 + 1) % cy
        x0 %= cx
        y0 %= cy
        a = lat[np.ix_(y0, x0)]
        b = lat[np.ix_(y0, x1)]
        c = lat[np.ix_(y1, x0)]
        d = lat[np.ix_(y1, x1)]
        top = a + (b - a) * fx[None, :]
        bot = c + (d - c) * fx[None, :]
        out += amp * (top + (bot - top) * fy[:, None])
        total += amp
        amp *= persistence
    return out / total


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


# ---------------------------------------------------------------------------------------
# Canvas

class Canvas:
    """A picture drawn at SS times its size in premultiplied float RGBA, then reduced."""

    def __init__(self, w, h, ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.rgb = np.zeros((h * ss, w * ss, 3))
        self.a = np.zeros((h * ss, w * ss))
        ys, xs = np.mgrid[0:h * ss, 0:w * ss]
        # Coordinates in output pixels of each subsample's centre.
        self.X = (xs + 0.5) / ss
        self.Y = (ys + 0.5) / ss

    # -- compositing ------------------------------------------------------------------
    def paint(self, cov, color, alpha=1.0):
        """Paints `color` (triple or HxWx3 array, 0..1) where `cov` (0..1) covers."""
        cov = np.clip(cov, 0, 1) * alpha
        color = np.asarray(color, dtype=float)
        if color.ndim == 1:
            color = color[None, None, :]
        self.rgb = color * cov[..., None] + self.rgb * (1 - cov[..., None])
        self.a = cov + self.a * (1 - cov)

    def tint(self, cov, factor):
        """Scales existing colour under `cov` (shading without changing coverage)."""
        f = 1 + (np.asarray(factor) - 1) * np.clip(cov, 0, 1)
        self.rgb = np.clip(self.rgb * (f[..., None] if np.ndim(f) == 2 else f), 0, None)

    # -- shapes (coverage masks) --------------------------------------------------------
    def ellipse(self, cx, cy, rx, ry, rot=0.0):
        u, v = self._local(cx, cy, rot)
        return ((u / rx) ** 2 + (v / ry) ** 2 <= 1.0).astype(float)

    def ellipse_uv(self, cx, cy, rx, ry, rot=0.0):
        u, v = self._local(cx, cy, rot)
        return u / rx, v / ry

    def _local(self, cx, cy, rot):
        dx, dy = self.X - cx, self.Y - cy
        if rot:
            r = math.radians(rot)
            c, s = math.cos(r), math.sin(r)
            return dx * c + dy * s, -dx * s + dy * c
        return dx, dy

    def _pil_mask(self, fn):
        im = Image.new("L", (self.w * self.ss, self.h * self.ss), 0)
        fn(ImageDraw.Draw(im), self.ss)
        return np.asarray(im, dtype=float) / 255.0

    def polygon(self, pts):
        return self._pil_mask(lambda d, s: d.polygon([(x * s, y * s) for x, y in pts], fill=255))

    def line(self, pts, width):
        def fn(d, s):
            sp = [(x * s, y * s) for x, y in pts]
            d.line(sp, fill=255, width=max(1, int(round(width * s))), joint="curve")
            r = width * s / 2
            for x, y in (sp[0], sp[-1]):
                d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return self._pil_mask(fn)

    def rect(self, x0, y0, x1, y1, radius=0):
        return self._pil_mask(lambda d, s: d.rounded_rectangle(
            [x0 * s, y0 * s, x1 * s - 1, y1 * s - 1], radius=radius * s, fill=255))

    # -- shading helpers ------------------------------------------------------------------
    def sphere_shade(self, cx, cy, rx, ry, rot=0.0, amb=0.55, dif=0.6):
        """Brightness of a dome over the ellipse lit by LIGHT (for rounded top-down forms)."""
        u, v = self.ellipse_uv(cx, cy, rx, ry, rot)
        if rot:
            r = math.radians(rot)
            c, s = math.cos(r), math.sin(r)
            u, v = u * c - v * s, u * s + v * c
        nz = np.sqrt(np.clip(1 - u * u - v * v, 0, 1))
        d = u * LIGHT[0] + v * LIGHT[1] + nz * LIGHT[2]
        return amb + dif * np.clip(d, 0, 1)

    def vgrad(self, y0, y1, c0, c1):
        t = np.clip((self.Y - y0) / max(1e-6, y1 - y0), 0, 1)[..., None]
        return np.asarray(c0) * (1 - t) + np.asarray(c1) * t

    def noise(self, rng, cells=6, octaves=3):
        n = periodic_noise(self.w * self.ss, self.h * self.ss, cells, rng, octaves)
        return n

    # -- result -------------------------------------------------------------------------
    def image(self, outline=True, outline_color=OUTLINE, outline_alpha=0.75):
        s = self.ss
        h, w = self.h, self.w
        prgb = self.rgb.reshape(h, s, w, s, 3).mean(axis=(1, 3))
        a = self.a.reshape(h, s, w, s).mean(axis=(1, 3))
        rgb = np.where(a[..., None] > 1e-6, prgb / np.maximum(a[..., None], 1e-6), 0)
        out = np.dstack([np.clip(rgb, 0, 1) * 255, np.clip(a, 0, 1) * 255])
        img = Image.fromarray(np.round(out).astype(np.uint8), "RGBA")
        if outline:
            img = add_outline(img, outline_color, outline_alpha)
        return img


def add_outline(img, color=OUTLINE, strength=0.75):
    """A soft dark rim around the silhouette: keeps shapes readable on any ground."""
    a = img.getchannel("A")
    grown = a.filter(ImageFilter.MaxFilter(3)).filter(ImageFilter.GaussianBlur(0.6))
    rim = Image.new("RGBA", img.size, tuple(color) + (0,))
    rim.putalpha(grown.point(lambda v: int(v * strength)))
    return Image.alpha_composite(rim, img)


def from_array(rgba):
    """Float HxWx4 array 0..1 (straight alpha) to an RGBA picture."""
    return Image.fromarray(np.round(np.clip(rgba, 0, 1) * 255).astype(np.uint8), "RGBA")


def strip(frames):
    """Frames side by side: the layout of every animated picture."""
    w, h = frames[0].size
    out = Image.new("RGBA", (w * len(frames), h), (0, 0, 0, 0))
    for i, f in enumerate(frames):
        out.paste(f, (i * w, 0))
    return out


# ---------------------------------------------------------------------------------------
# Output

def clean_rgba(img):
    """Fully transparent pixels carry no colour, so files stay small and identical."""
    arr = np.asarray(img.convert("RGBA")).copy()
    arr[arr[..., 3] == 0] = 0
    return Image.fromarray(arr, "RGBA")


def save_png(img, root, rel):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    clean_rgba(img).save(path, format="PNG", optimize=True)
    return path


def save_sidecar(root, rel_png, frames, center=None, speed=None):
    """The ".txt" beside an animated strip: frame count, and handle and speed when given."""
    path = os.path.join(root, os.path.splitext(rel_png)[0] + ".txt")
    lines = ["; written by tools/gfx/make_gfx.py", "frames=%d" % frames]
    if center is not None:
        lines.append("center=%g,%g" % tuple(center))
    if speed is not None:
        lines.append("speed=%g" % speed)
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    return path
