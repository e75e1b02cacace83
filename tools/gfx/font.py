"""The bitmap font: glyph picture plus the map picture the game's font loader scans."""
import functools
import re

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from assets import ListError
from registry import Pic, pictures

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# Latin-1 codes the game can show: printable ASCII and the upper half without controls.
CODES = list(range(32, 127)) + list(range(160, 256))


def make_font(textheight=14):
    """Returns (glyphs, map) pictures of equal size: one row of cells, one per code.

    The loader measures a cell by running along pixels of the map whose red channel is the
    character code, so every cell is filled in the map and cells are separated by one
    transparent column (two neighbouring cells could otherwise never share a code, but the
    gap also keeps the scan independent of the order of codes)."""
    size = max(6, int(round(textheight * 0.82)))
    font = ImageFont.truetype(FONT_FILE, size)
    ascent, descent = font.getmetrics()
    # Rows that no glyph of the set reaches are cut away, so a cell is just as high as the
    # tallest accented capital plus the deepest descender.
    tops = [font.getbbox(bytes([c]).decode("latin-1"))[1] for c in CODES if c not in (32, 160, 173)]
    top = max(0, min(tops))
    cell_h = ascent + descent - top
    cells = []
    for code in CODES:
        # The soft hyphen has no ink in the font; in game texts it can only mean a hyphen.
        ch = "-" if code == 173 else bytes([code]).decode("latin-1")
        left, _, right, _ = font.getbbox(ch)
        advance = font.getlength(ch)
        x0 = -min(0, left)  # glyphs that reach left of the pen (j, y) are shifted into the cell
        # The game steps by cell width + 1 (spacing 1, or outline 2 and spacing -1), so the
        # cell is one pixel narrower than the pen advance unless the ink needs the room.
        width = max(int(np.ceil(right)) + x0, int(round(advance)) - 1, 1)
        if code in (32, 160):
            width = max(1, int(round(advance)) - 1)
        cells.append((code, ch, x0, width))

    total_w = sum(c[3] + 1 for c in cells)
    glyphs = Image.new("L", (total_w, cell_h), 0)
    draw = ImageDraw.Draw(glyphs)
    cmap = np.zeros((cell_h, total_w, 4), dtype=np.uint8)
    x = 0
    for code, ch, x0, width in cells:
        draw.text((x + x0, -top), ch, font=font, fill=255)
        cmap[:, x:x + width, 0] = code
        cmap[:, x:x + width, 3] = 255
        x += width + 1
    # Clean up ink that spilled over a cell edge into the gap column.
    alpha = np.asarray(glyphs).copy()
    alpha[cmap[..., 3] == 0] = 0
    white = np.full((cell_h, total_w, 4), 255, dtype=np.uint8)
    white[..., 3] = alpha
    return Image.fromarray(white, "RGBA"), Image.fromarray(cmap, "RGBA")


# ---------------------------------------------------------------------------------------
# Both font pictures of the content list, drawn at the cell height the glyph line gives.

def _cell_height(r):
    m = re.search(r"(\d+)\s*px", r.listing["gfx/font.png"].layout)
    if m is None:
        raise ListError("gfx/font.png: the size column must give the glyph cell height in px")
    return int(m.group(1))


@functools.lru_cache(maxsize=None)
def _font(cell_height):
    return make_font(cell_height)


pictures("gfx", {
    "font": lambda r: Pic(_font(_cell_height(r))[0]),
    "font d": lambda r: Pic(_font(_cell_height(r))[1]),
})
