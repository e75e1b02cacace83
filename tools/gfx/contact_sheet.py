#!/usr/bin/python3
"""Contact sheet of the generated pictures, for looking at them all at once.

Usage: contact_sheet.py [gfx folder] [output png] [--zoom N] [--filter TEXT]
Writes outside data/ (default /tmp/gfx_contact.png). Pictures stand on a grass and a sand
swatch so soft outlines and transparency can be judged; strips are shown frame by frame."""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def read_frames(png):
    txt = os.path.splitext(png)[0] + ".txt"
    frames = 1
    if os.path.exists(txt):
        for line in open(txt, encoding="latin-1"):
            line = line.split(";")[0]
            if "=" in line:
                k, v = line.split("=", 1)
                if k.strip().lower() == "frames":
                    try:
                        frames = max(1, int(v.strip()))
                    except ValueError:
                        pass
    return frames


def swatch(w, h):
    bg = Image.new("RGBA", (w, h), (94, 150, 60, 255))
    ImageDraw.Draw(bg).rectangle([w // 2, 0, w, h], fill=(222, 200, 146, 255))
    return bg


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    zoom = 1
    filt = ""
    for i, a in enumerate(argv):
        if a == "--zoom":
            zoom = int(argv[i + 1])
        if a == "--filter":
            filt = argv[i + 1]
    args = [a for a in args if a not in (str(zoom), filt)]
    root = args[0] if args else os.path.join(HERE, "..", "..", "data", "gfx")
    out = args[1] if len(args) > 1 else "/tmp/gfx_contact.png"
    files = []
    for d, _, names in os.walk(root):
        for n in sorted(names):
            if n.endswith(".png") and filt in os.path.join(d, n):
                files.append(os.path.join(d, n))
    files.sort()
    font = ImageFont.truetype(FONT, 11)
    tiles = []
    for f in files:
        img = Image.open(f).convert("RGBA")
        frames = read_frames(f)
        fw = img.width // frames
        if img.width > 900 and frames == 1:
            img = img.crop((0, 0, 900, img.height))
            fw = img.width
        cells = [img.crop((i * fw, 0, (i + 1) * fw, img.height)) for i in range(frames)]
        cells = cells[:12]
        cw, ch = fw * zoom, img.height * zoom
        block = Image.new("RGBA", (max(len(cells) * (cw + 4), 120), ch + 16), (60, 60, 60, 255))
        for i, cell in enumerate(cells):
            bg = swatch(cw, ch)
            bg.alpha_composite(cell.resize((cw, ch), Image.NEAREST))
            block.paste(bg, (i * (cw + 4), 14))
        ImageDraw.Draw(block).text((2, 0), os.path.relpath(f, root) + " %dx%d x%d" % (fw, img.height, frames),
                                   font=font, fill=(255, 255, 255))
        tiles.append(block)
    width = 1600
    x = y = rowh = 0
    placed = []
    for t in tiles:
        if x + t.width > width:
            x, y, rowh = 0, y + rowh + 6, 0
        placed.append((t, x, y))
        x += t.width + 6
        rowh = max(rowh, t.height)
    sheet = Image.new("RGBA", (width, max(1, y + rowh + 6)), (40, 40, 40, 255))
    for t, px, py in placed:
        sheet.paste(t, (px, py))
    sheet.save(out)
    print(out, sheet.size, len(files), "pictures")


if __name__ == "__main__":
    main(sys.argv[1:])
